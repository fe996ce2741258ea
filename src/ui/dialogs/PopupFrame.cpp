/*
 * Switches the popup between its views and decides what a tap on the surrounding mask does. Bind
 * looks the nodes up once; ShowOnly then activates one view, deactivates the rest and installs or
 * clears the mask handler to suit it. A view that needs another tap action must call SetMaskTap
 * after ShowOnly, which would otherwise overwrite it.
 */
#include "ui/dialogs/PopupFrame.h"

#include <string>
#include <utility>

#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Entry i names the node of the view whose ePopupType value is i, so this order must follow the
// enum; a swap would show the wrong view.
constexpr std::array<const char*, kPopupTypeCount> kViewNames{
    "OneBtnText", "TwoBtnDesc",     "GetProp",  "Decomposition", "NewStage", "Reborn",
    "Adventure",  "GetAchievement", "GetTitle", "Offline",       "Question",
};

// The views whose mask tap closes the dialog; the others ignore it.
bool MaskCloses(ePopupType type) {
  switch (type) {
    case ePopupType::GetProp:
    case ePopupType::Decomposition:
    case ePopupType::NewStage:
    case ePopupType::GetAchievement:
    case ePopupType::GetTitle:
    case ePopupType::Offline:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PopupFrame::Bind(PanelBinder window) {
  for (size_t i = 0; i < kViewNames.size(); ++i) {
    parts_.views[i] = window.BindObject(std::string("Center/") + kViewNames[i]);
  }
  parts_.mask = window.BindObject("img_Mask");
}

void PopupFrame::ShowOnly(ePopupType type) {
  for (int32_t view = 0; view < kPopupTypeCount; ++view) {
    SetShown(static_cast<ePopupType>(view), view == static_cast<int32_t>(type));
  }
  if (MaskCloses(type)) {
    SetMaskTap([this] { MaskClose(); });
  } else {
    // Clears the handler a previous view may have left, which would otherwise still answer taps.
    SetMaskTap(nullptr);
  }
}

void PopupFrame::SetShown(ePopupType type, bool shown) {
  ControlSteps::SetActive(parts_.views[static_cast<size_t>(type)].Get(), shown);
}

void PopupFrame::SetMaskTap(std::function<void()> onTap) {
  engine::GameObject* mask = parts_.mask.Get();
  if (!mask) return;
  EventTriggerListener& listener = EventTriggerListener::Get(*mask);
  // An empty function must not be wrapped below: calling it on a tap would throw
  // std::bad_function_call.
  if (!onTap) {
    listener.onClick = nullptr;
    return;
  }
  listener.onClick = [onTap = std::move(onTap)](engine::GameObject&) { onTap(); };
}

void PopupFrame::MaskClose() {
  for (ePopupType type : {ePopupType::GetProp, ePopupType::NewStage, ePopupType::Decomposition,
                          ePopupType::GetAchievement, ePopupType::GetTitle}) {
    SetShown(type, false);
  }
  owner_.Close();
}
