#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Canvas;
}  // namespace engine::ui
class EquipSvrData;
class StageCsvData;
class TaskCsvData;
class TitleCsvData;
// The UI layer defines both: the window base and the ids of every window
// (ui/windows/Window.h, ui/windows/WindowID.h).
class Window;
enum class WindowID : int32_t;

// The window service: everything the windows, and the layers below the UI,
// ask of the window manager (open and close by id, the typed look-up of a
// created window, the shared popups and tips). The UI layer implements it on
// its WindowManager singleton and the client's boot installs it as
// BootServices::windowManager, which its link check requires. A window or
// element reaches it through itself (Window::Windows(), Element::Windows());
// everything else through WindowService(). Main thread only.
class IWindowManager {
 public:
  using Action = std::function<void()>;
  // The arguments of an open (WindowArgs): boxed values owned by the caller.
  using Arguments = std::vector<std::any>;
  // Reward rows of the got-items popup: [item id, count or level, 0 or quality].
  using RewardRows = std::vector<std::vector<int32_t>>;
  // The seven decomposition choices, in toggle order.
  using DecomposeFlags = std::array<bool, 7>;
  using DecomposeCallback = std::function<void(const DecomposeFlags& flags)>;

  virtual ~IWindowManager() = default;

  // Finds or creates the window and opens it on top of its layer with the
  // arguments; nullptr when it cannot be made. Whether it stayed open reads
  // from IsWindowOpen.
  virtual Window* OpenWindow(WindowID windowID, const Arguments& args = {}) = 0;
  // Closes the window when it was ever created, shown or not.
  virtual void CloseWindow(WindowID windowID) = 0;
  // The created window of the id, shown or hidden; nullptr when it was never
  // created.
  [[nodiscard]] virtual Window* GetWindow(WindowID windowID) const = 0;
  // The created window of the id as a T (its class, or an interface it
  // answers); nullptr when it was never created or is no T.
  template <typename T>
  [[nodiscard]] T* Find(WindowID windowID) const {
    return dynamic_cast<T*>(GetWindow(windowID));
  }
  // The window was created at some time (shown or hidden).
  [[nodiscard]] virtual bool WindowExists(WindowID windowID) const = 0;
  // An open can succeed: the window was created, or its class is registered
  // and its template loads.
  [[nodiscard]] virtual bool CanOpenWindow(WindowID windowID) const = 0;
  // The window was created and is shown now.
  [[nodiscard]] virtual bool IsWindowOpen(WindowID windowID) const = 0;
  // Reads the template of a window not yet created ahead of its first
  // opening (while the client awaits the reply that opens it, say), which
  // then finds it read; nothing for a window created already. Managers
  // without templates ignore it.
  virtual void ReadTemplateAhead(WindowID /*windowID*/) {}
  // Closes every shown window but the marquee, then the top bar again.
  virtual void CloseAllWindow() = 0;
  // The same, sparing also the window of the id.
  virtual void CloseOtherWindows(WindowID windowID) = 0;
  // Back to the login screen, then on by platform and channel.
  virtual void ReturnLogin() = 0;

  // The shared popup's views. OK closes the popup, then runs ok when there
  // is one; either button of a two-button view closes it, then runs its
  // action when there is one.
  virtual void OpenOneBtnPopup(const std::string& text, Action ok = {}) = 0;
  virtual void OpenTwoBtnPopup(const std::string& text, Action confirm = {}, Action cancel = {}) = 0;
  // The got-items popup with the rows.
  virtual void OpenGetProp(const RewardRows& rows) = 0;
  virtual void OpenDecomposition(DecomposeCallback callBack) = 0;
  virtual void OpenAutoDecomposition(DecomposeCallback callBack) = 0;
  virtual void OpenNewStage(const StageCsvData& stageCsvData) = 0;
  // The revive and reset views: the tower's revive, the tower's reset, the
  // task reset, the boss revive.
  virtual void OpenReborn(Action btnSure, Action btnNo) = 0;
  virtual void OpenReset(Action btnSure, Action btnNo) = 0;
  virtual void OpenResetTask(Action btnSure, Action btnNo) = 0;
  virtual void OpenBossReborn(Action btnSure, Action btnNo) = 0;
  virtual void OpenAdventure(int32_t Type, const std::string& title, Action btnSure, Action btnNo) = 0;
  virtual void OpenWildBossBuy(const std::string& title, const std::string& Desc, Action btnSure, Action btnNo) = 0;
  virtual void OpenEquipHole(const EquipSvrData& equipSvr, int32_t index) = 0;
  // The card announcing the achievement of the task row.
  virtual void OpenGetAchieve(const TaskCsvData& taskCsv) = 0;
  virtual void OpenGetTitle(const TitleCsvData& titleCsv) = 0;

  // A toast with the text.
  virtual void ShowTips(const std::string& text) = 0;
  // A toast with the text of the text id in the current language, its holes
  // ("{0}", "{1}") filled with the arguments in order.
  void ShowTips(int32_t textId, std::initializer_list<std::string> args = {});

  // The sound effect of the eSEType value, once (not looping).
  virtual void PlaySE(int32_t seType) = 0;
  // Clears the repeated-tap data.
  virtual void ResetData() = 0;

  // The UI root ("UIRoot") and its canvas; nullptr before the root exists.
  [[nodiscard]] virtual engine::GameObject* UIRoot() const = 0;
  [[nodiscard]] virtual engine::ui::Canvas* RootCanvas() = 0;
  // The one drag the whole UI allows at a time: true while a drag item
  // holds it.
  [[nodiscard]] virtual bool& DragLock() = 0;
};

// The installed window service (BootServices::windowManager); until one is
// installed, one that does nothing, so a layer's unit tests run without the
// UI. The real program never runs that way: its boot refuses to start
// without the service.
[[nodiscard]] IWindowManager& WindowService();

// The window ids the layers below the UI open, by their WindowID numbers.
namespace WindowIDs {
[[nodiscard]] constexpr WindowID Of(int32_t number) { return static_cast<WindowID>(number); }
inline constexpr WindowID DefenceIndulgeWindow = Of(3);
}  // namespace WindowIDs
