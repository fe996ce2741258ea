#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "screens/main/TopBarReadouts.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

// The top bar's two modes: over the main screen with the main buttons and
// the main music, or over a feature window with the buttons hidden.
enum class eMainTitle : int32_t {
  Main = 1,
  Other = 2,
};

// The heads-up bar over the main screen and most feature windows (window 1):
// the player's name, worn title, level or deify level with experience, coin
// and gold, the active buffs and the offline-reward button on top, and the
// seven main buttons with their red dots below. A feature window asks for
// Other mode when it opens and for Main mode when it closes; the bar keeps
// Other mode while another window still shows. Its template puts it on the
// Toast layer, drawn between the Normal and Dialog layers: the windows it
// watches never include itself, and a dialog's backdrop covers it. The bar
// keeps its mode, its buttons and the observers; its readouts are a class
// of their own that binds and owns their controls (TopBarReadouts). Made
// once by the window manager and kept for the run; main thread only.
class MainTitleWindow : public Window {
 public:
  static constexpr const char* kMainWindowObject = "p_MainWindow";

  engine::Handle<engine::ui::Button> btnRecharge;
  engine::Handle<engine::ui::Button> btnSilver;
  engine::Handle<engine::ui::Button> btnMain1;
  engine::Handle<engine::ui::Button> btnMain2;
  engine::Handle<engine::ui::Button> btnMain3;
  engine::Handle<engine::ui::Button> btnMain4;
  engine::Handle<engine::ui::Button> btnMain5;
  engine::Handle<engine::ui::Button> btnMain6;
  engine::Handle<engine::ui::Button> btnMain7;
  engine::Handle<engine::ui::Button> btnReturn;
  engine::Handle<engine::ui::Button> btnOffline;
  engine::Handle<engine::GameObject> mainbtnObj;
  engine::Handle<engine::GameObject> otherbtnObj;

  eMainTitle mainTitle = eMainTitle::Main;

  void OnCreate(const WindowArgs& args) override;
  // [1] Main (also no argument) or [2] Other; a call for Main while the bar
  // shows over another window is ignored.
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void SetWinData();
  // The readouts and the offline-reward button afresh.
  void ShowUserInfo();

  bool UserBasePropUpdate(const std::string& code, const NotifierManager::Args& args);
  bool UserNameSuccess(const std::string& code, const NotifierManager::Args& args);
  bool ChangeTitle(const std::string& code, const NotifierManager::Args& args);
  bool BuffUpdate(const std::string& code, const NotifierManager::Args& args);
  bool OfflineReceive(const std::string& code, const NotifierManager::Args& args);

  // Whether a window other than the main screen shows on the Normal layer,
  // or any on the Dialog layer.
  [[nodiscard]] bool OtherWindowShowing() const;

  // The readouts, as the bar's tests look at them.
  [[nodiscard]] const TopBarReadouts& Readouts() const { return readouts_; }

 private:
  void WireButtons();
  void RegisterObservers();
  // From a main button: the window opens and the bar drops to Other mode.
  void OpenFromMainButton(WindowID id);
  // The offline-reward button, shown while a reward waits.
  void ShowOfflineButton();

  engine::Handle<engine::GameObject> bottom_;
  TopBarReadouts readouts_{*this};
};
