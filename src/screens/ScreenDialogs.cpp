#include "screens/ScreenDialogs.h"

#include <utility>

#include "app/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

ScreenDialogHooks& Slots() {
  static ScreenDialogHooks hooks;
  return hooks;
}

}  // namespace

void ScreenDialogs::SetHooks(ScreenDialogHooks hooks) { Slots() = std::move(hooks); }

void ScreenDialogs::OpenOneBtnPopup(const std::string& text, std::function<void()> ok) {
  if (Slots().openOneBtnPopup) return Slots().openOneBtnPopup(text, std::move(ok));
  WindowManager::GetSingleton()->OpenOneBtnPopup(text, std::move(ok));
}

void ScreenDialogs::ShowTips(const std::string& text) {
  if (Slots().showTips) return Slots().showTips(text);
  WindowManager::GetSingleton()->ShowTips(text);
}

std::string ScreenDialogs::Text(int textId) { return Localization::GetText(textId, ""); }
