#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TaskCsvData;

// The window service: everything the layers below the UI ask of the windows
// (the clock, the connection, the request catalogue, the account requests,
// the listeners, the data helpers). The UI layer implements it on its
// WindowManager singleton and the client's boot installs it as
// BootServices::windowManager, which its link check requires. Window ids are
// the WindowID numbers. Main thread only.
class IWindowManager {
 public:
  using Action = std::function<void()>;
  // Reward rows of the got-items popup: [item id, count or level, 0 or quality].
  using RewardRows = std::vector<std::vector<int32_t>>;

  virtual ~IWindowManager() = default;

  // Finds or creates the window and opens it on top of its layer with the
  // arguments; true when it is open afterwards.
  virtual bool OpenWindow(int32_t windowId, std::vector<std::any> arguments) = 0;
  // Closes the window when it was ever created, shown or not.
  virtual void CloseWindow(int32_t windowId) = 0;
  // The window was created at some time (shown or hidden).
  [[nodiscard]] virtual bool WindowExists(int32_t windowId) const = 0;
  // The window was created and is shown now.
  [[nodiscard]] virtual bool IsWindowOpen(int32_t windowId) const = 0;
  // Closes every shown window but the marquee, then the top bar again.
  virtual void CloseAllWindow() = 0;
  // OK closes the popup, then runs ok when there is one.
  virtual void OpenOneBtnPopup(const std::string& text, Action ok) = 0;
  // Either button closes the popup, then runs its action when there is one.
  virtual void OpenTwoBtnPopup(const std::string& text, Action confirm, Action cancel) = 0;
  // A toast with the text.
  virtual void ShowTips(const std::string& text) = 0;
  // The got-items popup with the rows.
  virtual void OpenGetProp(const RewardRows& rows) = 0;
  // The card announcing the achievement of the task row.
  virtual void OpenGetAchieve(const TaskCsvData& taskCsv) = 0;
  // Back to the login screen, then on by platform and channel.
  virtual void ReturnLogin() = 0;
  // The sound effect of the eSEType value, once (not looping).
  virtual void PlaySE(int32_t seType) = 0;
  // Clears the repeated-tap data.
  virtual void ResetData() = 0;
};

// The installed window service (BootServices::windowManager); until one is
// installed, one that does nothing, so a layer's unit tests run without the
// UI. The real program never runs that way: its boot refuses to start
// without the service.
[[nodiscard]] IWindowManager& WindowService();

// The window ids the core opens.
namespace WindowIDs {
inline constexpr int32_t DefenceIndulgeWindow = 3;
}
