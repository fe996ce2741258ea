/*
 * Reaches both windows through the window service, and the popup's step through IHangUpStep, so
 * the popup's class is not needed here.
 */
#include "battle/series/SeriesWindows.h"

#include <memory>

#include "app/IWindowManager.h"
#include "battle/series/IHangUpStep.h"
#include "data/records/StageSvrData.h"
#include "ui/windows/Window.h"

namespace SeriesWindows {

void OpenFightWindow(const StageSvrData& stageSvrData) {
  IWindowManager& windows = WindowService();
  // Must come before the open, or it would close the battle window as well.
  windows.CloseAllWindow();
  windows.OpenWindow(WindowID::FightWindow, {std::make_shared<StageSvrData>(stageSvrData)});
}

bool RunItemPopupHangUp() {
  if (!WindowService().IsWindowOpen(WindowID::BagPopupWindow)) return false;
  auto* step = WindowService().Find<IHangUpStep>(WindowID::BagPopupWindow);
  if (!step) return false;
  step->HangUp();
  return true;
}

}  // namespace SeriesWindows
