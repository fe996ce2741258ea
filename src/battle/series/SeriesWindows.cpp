#include "battle/series/SeriesWindows.h"

#include <memory>

#include "battle/series/IHangUpStep.h"
#include "data/records/StageSvrData.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace SeriesWindows {

void OpenFightWindow(const StageSvrData& stageSvrData) {
  WindowManager* manager = WindowManager::Instance();
  manager->CloseAllWindow();
  manager->OpenWindow(WindowID::FightWindow, {std::make_shared<StageSvrData>(stageSvrData)});
}

bool RunItemPopupHangUp() {
  Window* popup = WindowManager::Instance()->GetWindow(WindowID::BagPopupWindow);
  auto* step = dynamic_cast<IHangUpStep*>(popup);
  if (!step || !popup->IsActive) return false;
  step->HangUp();
  return true;
}

}  // namespace SeriesWindows
