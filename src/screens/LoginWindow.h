#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

class ServerElement;
class ServerInfoData;
namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

// The login screen (6). Without arguments it is the background behind the
// account step; with [1], after a login that passed the age gate, it is the
// server choice: it asks for the notices (whose reply connects the game
// server) and the server list, shows the last entered or the first server,
// lets the player pick another, and once the agreement is ticked sends the
// enter-game request. When both the entry and the player detail have
// arrived it opens role creation for a role without a name, else the top bar
// and the main screen, and closes. Made once; main thread.
class LoginWindow : public Window {
 public:
  static constexpr int32_t kServerChoiceMode = 1;
  static constexpr int32_t kAgreeFirstText = 10084;
  static constexpr float kAutoEnterDelay = 10;

  engine::Handle<engine::ui::Button> btnButton;
  engine::Handle<engine::ui::Toggle> agreeXieyi;
  engine::Handle<engine::ui::Button> btnxieyi;
  engine::Handle<engine::ui::Button> btnPrivacy;
  engine::Handle<engine::ui::Button> BtnRealName;
  engine::Handle<engine::ui::Button> BtnAccount;
  engine::Handle<engine::ui::Button> BtnNotice;
  engine::Handle<engine::ui::Button> btnDel;
  engine::Handle<engine::ui::Text> AcountT;
  engine::Handle<engine::ui::Text> AcountV;
  engine::Handle<engine::ui::Text> banbenhao;
  engine::Handle<ServerElement> serverElement;
  engine::Handle<engine::GameObject> ServerList;
  engine::Handle<engine::Transform> ServerGrid;
  std::vector<engine::Handle<ServerElement>> listServer;
  engine::Handle<engine::ui::Image> AgeWarning;
  engine::Handle<engine::GameObject> vivoTip;
  bool isEnter = false;
  bool enterSuccess = false;
  bool getInfo = false;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void SetAgree(bool enable);
  void ChooseServer(const ServerInfoData& serverSvrData);
  void GetServerList();
  void ShowServerList();

 protected:
  void Update() override;

 private:
  void RequestNotices();
  void OnNotices();
  void RequestServerList();
  void OnEnterTap();
  void EnterGame();
  void OnDeleteAccount();
  engine::Routine AutoEnter();

  engine::Handle<engine::ui::Button> listClose_;
  // Set by the enter-game request, for the next frame, once it is sent.
  bool readMainScreenAhead_ = false;
};
