#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

// Reveals a text one character at a time on the text of its own object, at
// most one step a frame and one step every writeGap seconds of game time, so
// a raised battle speed reveals faster. A rich-text colour tag appears whole
// in one step, so the text never shows half a tag; "$" stands for a line
// break. After the last character the full text holds for four more steps,
// then the callback runs. Templates carry it ("TypewriterShow"); main thread.
class TypewriterShow : public BaseBehaviour {
 public:
  // "<color=#RRGGBB>" and "</color>".
  static constexpr int kOpenTagLength = 15;
  static constexpr int kCloseTagLength = 8;
  static constexpr int kHoldSteps = 4;

  engine::Handle<engine::ui::Text> showText;
  bool beginWrite = false;
  std::string showContent;
  float intenval = 0;
  float writeGap = 0.018f;
  // 1 + the number of characters of showContent already shown.
  int32_t showindex = 1;
  std::function<void()> callback;

  TypewriterShow() = default;

  // Shows content, step by step when typewriter is set and at once
  // otherwise; call runs when the text is complete. An empty content only
  // clears the text.
  void TypeWriterShowContent(const std::string& content, std::function<void()> call, bool typewriter);

  // The first `characters` characters of text (code points, so a Chinese
  // character is never cut), with every "$" as a line break.
  [[nodiscard]] static std::string VisiblePart(std::string_view text, int characters);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  TypewriterShow(const TypewriterShow& other) : BaseBehaviour(other), writeGap(other.writeGap) {}
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Step();
  void Show(std::string text);

  // Characters in showContent, counted when a reveal starts.
  int length_ = 0;
};
