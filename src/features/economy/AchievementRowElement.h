#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

// What an achievement row and a group's summary row share: the name, the
// icon of the "main" atlas, the bar with its text and fill, and the claim,
// finished (with its day) and unfinished parts. Owned by the scene tree of
// the list that made the row; main thread only.
class AchievementRowElement : public Element {
 public:
  engine::Handle<engine::ui::Text> txtName;
  engine::Handle<engine::ui::Image> imgIcon;
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Text> sliderText;
  engine::Handle<engine::GameObject> receive;
  engine::Handle<engine::GameObject> finish;
  engine::Handle<engine::ui::Text> finishTime;
  engine::Handle<engine::GameObject> unfinish;

  void OnCreate() override;

 protected:
  AchievementRowElement() = default;
  AchievementRowElement(const AchievementRowElement& other) : Element(other) {}

  // Looks the parts up once, also before the row was first active.
  void FindParts();
  virtual void FindOwnParts() {}
  void ShowHead(const std::string& name, const std::string& icon);
  void ShowBar(float value, const std::string& text, const char* fill);
  void ShowState(bool claim, bool finished, bool unfinished, const std::string& time);

 private:
  bool found_ = false;
};
