#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/IWindowManager.h"

namespace testsupport {

// A popup a window asked for; Confirm runs its OK action.
struct RecordedPopup {
  std::string text;
  std::function<void()> ok;
  void Confirm() const {
    if (ok) ok();
  }
};

// The installed window service (the real window manager) with its
// one-button popups and tips recorded instead of shown, so a test of the
// screens can answer them itself. Install puts it in the service's place,
// forwarding everything else to the one it replaced, until it is destroyed.
// Main thread.
class DialogRecorder final : public IWindowManager {
 public:
  DialogRecorder() = default;
  ~DialogRecorder() override { Uninstall(); }
  // Call once the boot services hold the real window service.
  void Install() {
    saved_ = BootServices::Current();
    BootServices services = saved_;
    services.windowManager = [this]() -> IWindowManager& { return *this; };
    BootServices::Install(std::move(services));
    installed_ = true;
  }
  // Puts the replaced services back.
  void Uninstall() {
    if (!installed_) return;
    installed_ = false;
    BootServices::Install(saved_);
  }
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  void OpenOneBtnPopup(const std::string& text, Action ok) override { popups.push_back({text, std::move(ok)}); }
  void ShowTips(const std::string& text) override { tips.push_back(text); }

  bool OpenWindow(int32_t windowId, std::vector<std::any> arguments) override {
    return Inner().OpenWindow(windowId, std::move(arguments));
  }
  void CloseWindow(int32_t windowId) override { Inner().CloseWindow(windowId); }
  [[nodiscard]] bool WindowExists(int32_t windowId) const override { return Inner().WindowExists(windowId); }
  [[nodiscard]] bool IsWindowOpen(int32_t windowId) const override { return Inner().IsWindowOpen(windowId); }
  void CloseAllWindow() override { Inner().CloseAllWindow(); }
  void OpenTwoBtnPopup(const std::string& text, Action confirm, Action cancel) override {
    Inner().OpenTwoBtnPopup(text, std::move(confirm), std::move(cancel));
  }
  void OpenGetProp(const RewardRows& rows) override { Inner().OpenGetProp(rows); }
  void OpenGetAchieve(const TaskCsvData& taskCsv) override { Inner().OpenGetAchieve(taskCsv); }
  void ReturnLogin() override { Inner().ReturnLogin(); }
  void PlaySE(int32_t seType) override { Inner().PlaySE(seType); }
  void ResetData() override { Inner().ResetData(); }

  std::vector<RecordedPopup> popups;
  std::vector<std::string> tips;

 private:
  [[nodiscard]] IWindowManager& Inner() const { return saved_.windowManager(); }

  BootServices saved_;
  bool installed_ = false;
};

}  // namespace testsupport
