#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/Tween.h"

namespace engine::ui {
class Button;
}
class PanelBinder;
class Window;

// The main screen's sliding shortcut list ("Assistant"): the toggle that
// slides it out and back, and its buttons (the gold basin, the offline
// rewards, the month and year cards, two that do nothing yet). The screen
// owns it; it binds and owns its controls (Parts) and the slide.
// Touches: its Parts; the feature navigation. Main thread.
class MainShortcutList {
 public:
  static constexpr float kSlideSeconds = 0.1f;

  struct Parts {
    engine::Handle<engine::GameObject> assistant;
    engine::Handle<engine::ui::Button> btnAssistant;
    engine::Handle<engine::GameObject> AssistantOn;
    engine::Handle<engine::GameObject> AssistantOff;
    engine::Handle<engine::RectTransform> List;
    engine::Handle<engine::RectTransform> Grid;
    engine::Handle<engine::ui::Button> btnBowl;
    engine::Handle<engine::ui::Button> btnCat;
    engine::Handle<engine::ui::Button> btnOffline;
    engine::Handle<engine::ui::Button> btnBox;
    engine::Handle<engine::ui::Button> btnMonth;
    engine::Handle<engine::ui::Button> btnYear;
  };

  explicit MainShortcutList(Window& owner) : owner_(owner) {}
  MainShortcutList(const MainShortcutList&) = delete;
  MainShortcutList& operator=(const MainShortcutList&) = delete;

  // screen: the look-ups below the screen's root.
  void Bind(PanelBinder screen);
  // The whole list, shown only in the normal configuration.
  void SetShown(bool shown);
  // The list out (shown) or back, at once.
  void ShowShortcutList(bool shown);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

  // The slide under way.
  engine::ui::Tween AssistantTw;

 private:
  void ToggleAssistant();

  Window& owner_;
  Parts parts_;
};
