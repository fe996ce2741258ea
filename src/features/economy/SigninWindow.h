#pragma once

#include <array>
#include <string>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "features/economy/SigninRules.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PropElement;

// The daily sign-in (window 46): the first seven days with their rewards
// times the VIP multiplier, the days signed greyed and the day that can be
// signed now selected. A day cell sends the sign-in itself; the listener's
// "SignIn" redraws. Made once by the window manager and kept; opened by the
// main screen. Main thread only.
class SigninWindow : public Window {
 public:
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Text> txtValue;
  std::array<engine::Handle<PropElement>, SigninRules::kShownDays> listDayReward;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();
  bool SignIn(const std::string& code, const NotifierManager::Args& args);
};
