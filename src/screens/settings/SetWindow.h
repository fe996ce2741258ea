#pragma once

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Scrollbar;
class Text;
}  // namespace engine::ui

// The settings window (25), opened from the main screen with the top bar in
// its other mode: the player's role, account, server, VIP level and client
// version; the effect and music volumes, applied and saved as they move;
// logging in again with another own account; and the way to the agreement,
// the privacy policy, the gift codes and the small pages of PopupSetWindow
// (about, rating, QQ group, more games, sharing). Which buttons show depends
// on the version record's type, the channel and the platform
// (SettingsRules); the rating and share buttons carry a "new" mark until the
// player has opened their page. Every close gives the top bar its main mode
// back. Made once, read again at each opening; main thread.
class SetWindow : public Window {
 public:
  engine::Handle<engine::ui::Text> RoleId;
  engine::Handle<engine::ui::Text> Account;
  engine::Handle<engine::ui::Text> Server;
  engine::Handle<engine::ui::Text> VipVal;
  engine::Handle<engine::ui::Text> VerValue;
  engine::Handle<engine::ui::Scrollbar> Effect;
  engine::Handle<engine::ui::Scrollbar> Music;
  engine::Handle<engine::ui::Button> btnReLogin;
  engine::Handle<engine::ui::Button> btnAbout;
  engine::Handle<engine::ui::Button> btnXieYi;
  engine::Handle<engine::ui::Button> btnPrivacy;
  engine::Handle<engine::ui::Button> btnCode;
  engine::Handle<engine::ui::Button> btnGame;
  engine::Handle<engine::ui::Button> btnScore;
  engine::Handle<engine::ui::Button> btnQQ;
  engine::Handle<engine::ui::Button> btnShare;
  engine::Handle<engine::ui::Button> btnBack;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 private:
  void BindControls();
  void WireButtons();
  void ShowButtons();
  void ShowInfo();
  void OnEffectChanged(float value);
  void OnMusicChanged(float value);
  void ReLogin();

  engine::Handle<engine::GameObject> scoreNew_;
  engine::Handle<engine::GameObject> shareNew_;
};
