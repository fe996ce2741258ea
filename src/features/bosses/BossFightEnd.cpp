/*
 * Resets the battle speed and then passes a boss fight's end to the battle window, if that is
 * open.
 */
#include "features/bosses/BossFightEnd.h"

#include "battle/core/FightManager.h"
#include "battle/screen/FightWindow.h"
#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

namespace {

FightWindow* ActiveFightWindow() {
  // Only an open window is looked up, so a closed one counts as none.
  if (!WindowService().IsWindowOpen(WindowID::FightWindow)) return nullptr;
  return WindowService().Find<FightWindow>(WindowID::FightWindow);
}

}  // namespace

namespace BossFightEnd {

void WorldBoss(bool bossKilled) {
  FightManager::Instance()->ResetSpeed();
  if (FightWindow* window = ActiveFightWindow()) window->QuitWorldBoss(bossKilled);
}

bool WildBoss(bool bossKilled, const std::string& reward, int32_t bossId) {
  // Comes before the window check, so the speed is reset even when the result is false.
  FightManager::Instance()->ResetSpeed();
  FightWindow* window = ActiveFightWindow();
  if (!window) return false;
  window->QuitWildBoss(bossKilled, reward, bossId);
  return true;
}

}  // namespace BossFightEnd
