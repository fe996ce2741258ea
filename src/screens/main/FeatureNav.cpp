/*
 * Opens feature windows through the window service and answers a tap that leads nowhere with a
 * tip.
 */
#include "screens/main/FeatureNav.h"

#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "data/DataHelperQueries.h"
#include "engine/Log.h"

namespace FeatureNav {

void PlayTap() { SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01); }

void PlayBack() { SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03); }

bool CheckUnlock(int32_t type, MainScreenRules::UnlockTipStyle style) {
  if (DataHelper::GetSystemOpenState(type)) return true;
  WindowService().ShowTips(MainScreenRules::UnlockTip(type, style));
  return false;
}

bool CanOpen(WindowID id) { return WindowService().CanOpenWindow(id); }

bool OpenFeature(WindowID id, const WindowArgs& args) {
  // CanOpen is asked first, so OpenWindow is not tried for a window this client cannot make; a
  // null result from it ends in the same tip.
  if (CanOpen(id) && WindowService().OpenWindow(id, args) != nullptr) return true;
  engine::Log::Info("FeatureNav: " + std::string(WindowIDName(id)) + " is not part of this client; tip shown");
  std::string text = Localization::GetText(kNotOpenText, "");
  // The fixed text keeps the tip from being blank when the localization has no entry.
  WindowService().ShowTips(text.empty() ? "暂未开放" : text);
  return false;
}

}  // namespace FeatureNav
