/*
 * Runs the sliding shortcut list, whose position and On/Off marks together stand for out or back.
 * Bind wires the toggle and the feature buttons. ShowShortcutList sets both marks and the position
 * at once, while ToggleAssistant reads the marks to find the current state, flips them and starts
 * a slide to the same end positions. The marks are thus the only record of the state, and no
 * separate flag is kept.
 */
#include "screens/main/MainShortcutList.h"

#include <functional>
#include <string>
#include <utility>

#include "assets/SoundTypes.h"
#include "engine/ui/Selectable.h"
#include "screens/main/FeatureNav.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

void MainShortcutList::Bind(PanelBinder screen) {
  PanelBinder list = screen.Under("Assistant");
  // The empty path stands for the binder's own root, here "Assistant" itself, which SetShown
  // switches as a whole.
  parts_.assistant = list.BindObject("");
  parts_.btnAssistant = list.Bind<engine::ui::Button>("[Toggle]Assistant");
  parts_.AssistantOn = list.BindObject("[Toggle]Assistant/On");
  parts_.AssistantOff = list.BindObject("[Toggle]Assistant/Off");
  if (engine::GameObject* shown = list.BindObject("List")) parts_.List = shown->GetRectTransform();
  if (engine::GameObject* grid = list.BindObject("List/Scroll View/Viewport/Content")) {
    parts_.Grid = grid->GetRectTransform();
  }
  if (engine::ui::Button* toggle = parts_.btnAssistant.Get()) {
    // The listener captures this, so the list must stay at its address for as long as the button
    // can call it; the deleted copy operations help to ensure that.
    toggle->OnClick().AddListener([this] { ToggleAssistant(); }, engine::Handle<engine::Object>(owner_));
  }
  PanelBinder shortcuts = list.Under("List/Scroll View/Viewport/Content");
  // Binds one button into its Parts field and wires its action. Names are relative to the scroll
  // view's content, and the action is moved because it is not used again here.
  const auto bind = [this, &shortcuts](engine::Handle<engine::ui::Button>& field, const char* name,
                                       std::function<void()> action) {
    field = shortcuts.Bind<engine::ui::Button>(name);
    ControlSteps::Wire(field.Get(), owner_, eSEType::ui_Button01, std::move(action));
  };
  bind(parts_.btnBowl, "Bowl", [] { FeatureNav::OpenFeature(WindowID::BowlWindow); });
  bind(parts_.btnCat, "Cat", [] {});
  bind(parts_.btnOffline, "Offline", [] { FeatureNav::OpenFeature(WindowID::OfflineWindow); });
  bind(parts_.btnBox, "Box", [] {});
  bind(parts_.btnMonth, "Month", [] { FeatureNav::OpenFeature(WindowID::CardWindow, {int32_t{1}}); });
  bind(parts_.btnYear, "Year", [] { FeatureNav::OpenFeature(WindowID::CardWindow, {int32_t{2}}); });
}

void MainShortcutList::SetShown(bool shown) { ControlSteps::SetActive(parts_.assistant.Get(), shown); }

void MainShortcutList::ShowShortcutList(bool shown) {
  if (engine::RectTransform* list = parts_.List.Get()) {
    const engine::Vector3 position = list->LocalPosition();
    // Out is x = 0 and back is one list width to the left: a list 300 wide goes to x = -300. y and
    // z are kept.
    list->SetLocalPosition({shown ? 0 : -list->GetRect().width, position.y, position.z});
  }
  ControlSteps::SetActive(parts_.AssistantOn.Get(), shown);
  ControlSteps::SetActive(parts_.AssistantOff.Get(), !shown);
}

void MainShortcutList::ToggleAssistant() {
  FeatureNav::PlayTap();
  // While a slide is under way a tap does nothing beyond its sound. Starting another one would
  // take its starting point from a half-moved list.
  if (AssistantTw.IsActive()) return;
  engine::RectTransform* list = parts_.List.Get();
  const engine::GameObject* on = parts_.AssistantOn.Get();
  const engine::GameObject* off = parts_.AssistantOff.Get();
  bool show = false;
  if (on && on->ActiveSelf()) {
    show = false;
  } else if (off && off->ActiveSelf()) {
    show = true;
  } else {
    // With neither mark active the current state is unknown, so nothing changes. If both are
    // active, On wins and the list goes back.
    return;
  }
  // The marks flip before the slide starts, so they already show the new state while the list
  // moves. Without a list they still flip, and only the slide is left out.
  ControlSteps::SetActive(parts_.AssistantOn.Get(), show);
  ControlSteps::SetActive(parts_.AssistantOff.Get(), !show);
  if (!list) return;
  const engine::Vector3 from = list->LocalPosition();
  const float x = show ? 0 : -list->GetRect().width;
  AssistantTw = engine::ui::Tween::MoveLocal(*list, {x, from.y, from.z}, kSlideSeconds, engine::ui::Ease::Linear);
}
