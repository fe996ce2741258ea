/*
 * Stands in for the app's window service by swapping one entry of the global boot services and
 * keeping a copy of the set it replaced. One-button popups and plain-text tips end in two public
 * lists, in the order they were asked for, and the other overridden calls go through Inner() to
 * the saved service. A test installs the recorder, drives the screens, reads the lists and runs a
 * popup's action through Confirm. The saved copy serves both the forwarding and the restoring, so
 * it has to be taken before the recorder is put in place.
 */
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
    // A popup may come without an action, and calling an empty std::function throws. The action is
    // kept after it runs, so a second Confirm runs it again.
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
    // Install once per Uninstall: a second call would save the recorder's own accessor, and
    // Inner() would then lead back here without end.
    saved_ = BootServices::Current();
    BootServices services = saved_;
    // The accessor holds a bare this, so the recorder must stay at one address while installed.
    services.windowManager = [this]() -> IWindowManager& { return *this; };
    BootServices::Install(std::move(services));
    installed_ = true;
  }
  // Puts the replaced services back.
  void Uninstall() {
    // Lets the destructor follow an explicit Uninstall, and keeps a recorder that was never
    // installed from installing its default-built saved_.
    if (!installed_) return;
    installed_ = false;
    // Installs the whole saved set, so services replaced since Install are undone too. It passes a
    // copy because Inner() still reads saved_.
    BootServices::Install(saved_);
  }
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  // Returns without running ok; the caller's action waits until the test confirms the entry.
  void OpenOneBtnPopup(const std::string& text, Action ok) override { popups.push_back({text, std::move(ok)}); }
  void ShowTips(const std::string& text) override { tips.push_back(text); }

  using IWindowManager::ShowTips;

  Window* OpenWindow(WindowID windowID, const Arguments& arguments) override {
    return Inner().OpenWindow(windowID, arguments);
  }
  void CloseWindow(WindowID windowID) override { Inner().CloseWindow(windowID); }
  [[nodiscard]] Window* GetWindow(WindowID windowID) const override { return Inner().GetWindow(windowID); }
  [[nodiscard]] bool WindowExists(WindowID windowID) const override { return Inner().WindowExists(windowID); }
  [[nodiscard]] bool CanOpenWindow(WindowID windowID) const override { return Inner().CanOpenWindow(windowID); }
  [[nodiscard]] bool IsWindowOpen(WindowID windowID) const override { return Inner().IsWindowOpen(windowID); }
  void ReadTemplateAhead(WindowID windowID) override { Inner().ReadTemplateAhead(windowID); }
  void CloseAllWindow() override { Inner().CloseAllWindow(); }
  void CloseOtherWindows(WindowID windowID) override { Inner().CloseOtherWindows(windowID); }
  // Two-button popups open for real and leave no entry in popups.
  void OpenTwoBtnPopup(const std::string& text, Action confirm, Action cancel) override {
    Inner().OpenTwoBtnPopup(text, std::move(confirm), std::move(cancel));
  }
  void OpenGetProp(const RewardRows& rows) override { Inner().OpenGetProp(rows); }
  void OpenDecomposition(DecomposeCallback callBack) override { Inner().OpenDecomposition(std::move(callBack)); }
  void OpenAutoDecomposition(DecomposeCallback callBack) override {
    Inner().OpenAutoDecomposition(std::move(callBack));
  }
  void OpenNewStage(const StageCsvData& stage) override { Inner().OpenNewStage(stage); }
  void OpenReborn(Action sure, Action no) override { Inner().OpenReborn(std::move(sure), std::move(no)); }
  void OpenReset(Action sure, Action no) override { Inner().OpenReset(std::move(sure), std::move(no)); }
  void OpenResetTask(Action sure, Action no) override { Inner().OpenResetTask(std::move(sure), std::move(no)); }
  void OpenBossReborn(Action sure, Action no) override { Inner().OpenBossReborn(std::move(sure), std::move(no)); }
  void OpenAdventure(int32_t type, const std::string& title, Action sure, Action no) override {
    Inner().OpenAdventure(type, title, std::move(sure), std::move(no));
  }
  void OpenWildBossBuy(const std::string& title, const std::string& desc, Action sure, Action no) override {
    Inner().OpenWildBossBuy(title, desc, std::move(sure), std::move(no));
  }
  void OpenEquipHole(const EquipSvrData& equip, int32_t index) override { Inner().OpenEquipHole(equip, index); }
  void OpenGetAchieve(const TaskCsvData& taskCsv) override { Inner().OpenGetAchieve(taskCsv); }
  void OpenGetTitle(const TitleCsvData& title) override { Inner().OpenGetTitle(title); }
  void ReturnLogin() override { Inner().ReturnLogin(); }
  void PlaySE(int32_t seType) override { Inner().PlaySE(seType); }
  void ResetData() override { Inner().ResetData(); }
  [[nodiscard]] engine::GameObject* UIRoot() const override { return Inner().UIRoot(); }
  [[nodiscard]] engine::ui::Canvas* RootCanvas() override { return Inner().RootCanvas(); }
  // Hands out the inner service's own flag, so a write through the reference reaches it.
  [[nodiscard]] bool& DragLock() override { return Inner().DragLock(); }

  std::vector<RecordedPopup> popups;
  std::vector<std::string> tips;

 private:
  // Asks the saved accessor on each call rather than keeping a pointer. Needs Install first, as
  // saved_ holds no real service before it.
  [[nodiscard]] IWindowManager& Inner() const { return saved_.windowManager(); }

  BootServices saved_;
  bool installed_ = false;
};

}  // namespace testsupport
