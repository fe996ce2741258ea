#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/IWindowManager.h"
#include "app/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/ClickPosData.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/WindowID.h"
#include "ui/windows/WindowManagerHooks.h"

namespace engine::ui {
class Canvas;
class CanvasScaler;
}  // namespace engine::ui
class ClickEffect;
class EquipSvrData;
class PopupWindow;
class StageCsvData;
class TaskCsvData;
class TitleCsvData;
class Window;

// Orders the repeated-tap records by their spot, x first.
struct ClickPosLess {
  bool operator()(engine::Vector2 a, engine::Vector2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

// Creates, stacks, shows and hides every window by its id. It finds or makes
// the UI root ("UIRoot": the canvas, the four layer parents under "UIWin",
// "Effect" for the tap effect and "Mask" with the two bars), makes each
// window once from its template on the first open and keeps it for the whole
// run, brings a window to the top of its layer on every open, and closes
// groups of windows when the game changes mode. It also holds the screen
// sizes the screen adaptation publishes and shows the tap effect each frame.
// A singleton on the persistent "Singleton" node; the windows live in the UI
// root's tree. Main thread only.
class WindowManager : public Singleton<WindowManager>, public IWindowManager {
 public:
  static constexpr const char* kUIMount = "UIRoot";

  bool IsDraging = false;
  std::string kWindowPath = "UI/Window/";

  // Set by the screen adaptation; 750 by 1334 until it has run.
  float TopPosY = 0;
  float BottomPosY = 0;
  engine::Vector2 XBgSize{750, 1334};
  engine::Vector2 winSize{750, 1334};

  // The tap-effect state: a press was seen and its effect not yet shown.
  bool isDown = false;

  // The manager as the boot installs it for the windows and the layers
  // below (BootServices::windowManager): the singleton.
  [[nodiscard]] static IWindowManager& Service() { return *GetSingleton(); }

  [[nodiscard]] engine::GameObject* UIRoot() const override { return uiRoot.Get(); }
  // Looked up on the root once, then remembered.
  [[nodiscard]] engine::ui::Canvas* RootCanvas() override;
  // IsDraging.
  [[nodiscard]] bool& DragLock() override { return IsDraging; }

  void Initialize() override;
  // Clears the repeated-tap records; the windows stay as they are.
  void ResetData() override;
  void Release() override;

  // Opens the window (creating it on the first open) on top of its layer and
  // returns it; nullptr when it cannot be made (no UI root, no template, no
  // window component in it).
  Window* OpenWindow(WindowID windowID, const WindowArgs& args = {}) override;
  // The created window with the id, shown or hidden; nullptr when it was
  // never created.
  [[nodiscard]] Window* GetWindow(WindowID windowID) const override;
  Window* CreateWindow(WindowID windowID, const WindowArgs& args);
  // OnClose of the window when it was ever created, shown or not.
  void CloseWindow(WindowID windowID) override;
  [[nodiscard]] bool WindowExists(WindowID windowID) const override;
  [[nodiscard]] bool CanOpenWindow(WindowID windowID) const override;
  [[nodiscard]] bool IsWindowOpen(WindowID windowID) const override;
  void ReadTemplateAhead(WindowID windowID) override;
  // Closes every shown window but the marquee, then the top bar again.
  void CloseAllWindow() override;
  // The same, sparing also the window of the id.
  void CloseOtherWindows(WindowID windowID) override;
  // Back to the login screen, then on by platform and channel.
  void ReturnLogin() override;

  // The repeated-tap detector: fed by each press on the result window's
  // centre.
  void AddClickData();
  // The detector's records by the spot of their first tap.
  std::map<engine::Vector2, ClickPosData, ClickPosLess> dicClick;
  // The battle's current stage (FightManager's curStage), filled in by the
  // battle at start-up; a record's stage is 0 while it is empty.
  std::function<int32_t()> curFightStageId;

  // The dialog shortcuts: each opens the shared popup with its view and fills
  // it; nothing is filled when the popup cannot be opened.
  void OpenOneBtnPopup(const std::string& content, Action btnSure = {}) override;
  void OpenTwoBtnPopup(const std::string& content, Action btnSure = {}, Action btnNo = {}) override;
  void OpenGetProp(const RewardRows& dicReward) override;
  void OpenDecomposition(DecomposeCallback callBack) override;
  void OpenAutoDecomposition(DecomposeCallback callBack) override;
  void OpenNewStage(const StageCsvData& stageCsvData) override;
  void OpenReborn(Action btnSure, Action btnNo) override;
  void OpenReset(Action btnSure, Action btnNo) override;
  void OpenResetTask(Action btnSure, Action btnNo) override;
  void OpenBossReborn(Action btnSure, Action btnNo) override;
  void OpenAdventure(int32_t Type, const std::string& title, Action btnSure, Action btnNo) override;
  void OpenWildBossBuy(const std::string& title, const std::string& Desc, Action btnSure, Action btnNo) override;
  void OpenEquipHole(const EquipSvrData& equipSvr, int32_t index) override;
  void OpenGetAchieve(const TaskCsvData& taskCsv) override;
  void OpenGetTitle(const TitleCsvData& titleCsv) override;
  // A toast with the text; the text id's form is the service's.
  void ShowTips(const std::string& content) override;
  using IWindowManager::ShowTips;

  void PlaySE(int32_t seType) override;

  // The links to the platform SDK, filled by the boot.
  [[nodiscard]] WindowManagerHooks& Hooks() { return hooks_; }
  // Every created window, in creation order.
  [[nodiscard]] const std::vector<engine::Handle<Window>>& CreatedWindows() const { return windList; }
  [[nodiscard]] ClickEffect* TapEffect() const { return clickEffect.Get(); }

 protected:
  // The tap effect.
  void Update() override;

 private:
  // The template a window is made from, by the window's class name.
  [[nodiscard]] std::string WindowTemplatePath(std::string_view name) const;
  void FindRootNodes();
  void ApplyMaskBars(WindowID windowID);
  void CloseGroup(WindowID spared);
  [[nodiscard]] engine::Transform* LayerParent(eWindowLayer layer) const;
  [[nodiscard]] engine::ui::CanvasScaler* RootScaler() const;
  void ShowTapEffect();
  [[nodiscard]] PopupWindow* OpenPopup(ePopupType type);

  engine::Handle<engine::GameObject> uiRoot;
  engine::Handle<engine::ui::Canvas> canvas;
  std::vector<engine::Handle<Window>> windList;
  engine::Handle<engine::Transform> UIWin;
  engine::Handle<engine::Transform> Normal;
  engine::Handle<engine::Transform> Dialog;
  engine::Handle<engine::Transform> Toast;
  engine::Handle<engine::Transform> Alert;
  engine::Handle<engine::Transform> Effect;
  engine::Handle<engine::Transform> MaskTf;
  engine::Handle<ClickEffect> clickEffect;
  WindowManagerHooks hooks_;
};
