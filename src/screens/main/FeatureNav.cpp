#include "screens/main/FeatureNav.h"

#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "data/DataHelperQueries.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "ui/windows/WindowManager.h"

namespace FeatureNav {

void PlayTap() { SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button01); }

void PlayBack() { SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03); }

bool CheckUnlock(int32_t type, MainScreenRules::UnlockTipStyle style) {
  if (DataHelper::GetSystemOpenState(type)) return true;
  ShowTip(MainScreenRules::UnlockTip(type, style));
  return false;
}

bool CanOpen(WindowID id) {
  WindowManager& manager = *WindowManager::GetSingleton();
  if (manager.GetWindow(id) != nullptr) return true;
  const std::string name(WindowIDName(id));
  if (name.empty() || !engine::Engine::Current().Components().Contains(name)) return false;
  return engine::Resources::Load<engine::Template>(manager.kWindowPath + "p_" + name) != nullptr;
}

bool OpenFeature(WindowID id, const WindowArgs& args) {
  if (CanOpen(id) && WindowManager::GetSingleton()->OpenWindow(id, args) != nullptr) return true;
  engine::Log::Info("FeatureNav: " + std::string(WindowIDName(id)) + " is not part of this client; tip shown");
  std::string text = Localization::GetText(kNotOpenText, "");
  ShowTip(text.empty() ? "暂未开放" : text);
  return false;
}

void ShowTip(const std::string& text) { WindowManager::GetSingleton()->ShowTips(text); }

}  // namespace FeatureNav
