#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui
class CatchElement;
class PanelBinder;
class Window;

// The development window's catch panel (mode 7): the catches left, the soul
// item's choice, the catch request and the story of its result, told a line
// at a time in game time. The window owns it and hands it the listener's
// result; it binds and owns the panel's controls (Parts) and its close
// button.
// Touches: its Parts; the window's tips, windows and close. Main thread.
class PetCatchPanel {
 public:
  static constexpr int32_t kLines = 4;
  struct Parts {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<CatchElement> lines[kLines];
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> timesValue;
    engine::Handle<engine::ui::Text> toolsValue;
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::ui::Button> btnDone;
  };

  explicit PetCatchPanel(Window& owner);
  PetCatchPanel(const PetCatchPanel&) = delete;
  PetCatchPanel& operator=(const PetCatchPanel&) = delete;

  // panel: the look-ups below "Center/Catch".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  [[nodiscard]] const Parts& Controls() const { return parts_; }
  // Draws the panel afresh and wires its controls.
  void Show();
  // The story of a catch: event id, drop kind and content of "NewPetGet".
  void ShowResult(int32_t eventId, int32_t result, const std::string& content);

 private:
  void OnSoulToggle(bool on);
  void CatchOne();
  void RefreshSoulStock();
  void HideLines();
  void TellLine(int32_t line, const std::string& caption, const std::string& value, std::function<void()> next);
  void End();

  Window& owner_;
  Parts parts_;
  // The held soul stack as last fetched.
  bool soulStack_ = false;
};
