/*
 * Passes popups and tips on to the window service and looks up texts by id, keeping no state of
 * its own.
 */
#include "screens/ScreenDialogs.h"

#include <utility>

#include "app/IWindowManager.h"
#include "app/Localization.h"

void ScreenDialogs::OpenOneBtnPopup(const std::string& text, std::function<void()> ok) {
  WindowService().OpenOneBtnPopup(text, std::move(ok));
}

void ScreenDialogs::ShowTips(const std::string& text) { WindowService().ShowTips(text); }

std::string ScreenDialogs::Text(int textId) { return Localization::GetText(textId, ""); }
