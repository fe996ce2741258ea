#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/IWindowManager.h"
#include "data/tables/TaskCsvData.h"

namespace testsupport {

// The window service as the layers below the UI see it, for their unit
// tests: every call lands in a journal ("open 50", "close 50", "closeAll",
// "popup <text>", "two <text>", "tip <text>", "getProp", "returnLogin",
// "se 118", "resetClickData", "achieve <task id>", "closeOthers 50", and the
// other popups by their name), popups keep their buttons for the test to
// press, and opened windows count as open until closed. A test may share its
// own journal, so that requests, events and windows read in one order.
// Installed as BootServices::windowManager by ScopedWindowService. Main
// thread.
class RecordingWindowService : public IWindowManager {
 public:
  struct Popup {
    std::string text;
    Action confirm;
    Action cancel;
    bool twoButtons = false;
  };

  RecordingWindowService() : calls(ownCalls_) {}
  explicit RecordingWindowService(std::vector<std::string>& journal) : calls(journal) {}
  RecordingWindowService(const RecordingWindowService&) = delete;
  RecordingWindowService& operator=(const RecordingWindowService&) = delete;

  Window* OpenWindow(WindowID windowID, const Arguments& arguments) override {
    const auto windowId = static_cast<int32_t>(windowID);
    Note("open " + std::to_string(windowId));
    windowArgs.push_back(arguments);
    if (onOpen) onOpen(windowId);
    if (!openSucceeds) return nullptr;
    created.insert(windowId);
    open.insert(windowId);
    // No window object stands behind the record: the caller reads the
    // outcome from IsWindowOpen.
    return nullptr;
  }
  void CloseWindow(WindowID windowID) override {
    const auto windowId = static_cast<int32_t>(windowID);
    Note("close " + std::to_string(windowId));
    open.erase(windowId);
  }
  [[nodiscard]] Window* GetWindow(WindowID) const override { return nullptr; }
  [[nodiscard]] bool WindowExists(WindowID windowID) const override {
    return created.contains(static_cast<int32_t>(windowID));
  }
  [[nodiscard]] bool CanOpenWindow(WindowID) const override { return openSucceeds; }
  [[nodiscard]] bool IsWindowOpen(WindowID windowID) const override {
    return open.contains(static_cast<int32_t>(windowID));
  }
  void CloseAllWindow() override {
    Note("closeAll");
    open.clear();
  }
  void CloseOtherWindows(WindowID windowID) override {
    const auto spared = static_cast<int32_t>(windowID);
    Note("closeOthers " + std::to_string(spared));
    std::erase_if(open, [spared](int32_t id) { return id != spared; });
  }
  void OpenOneBtnPopup(const std::string& text, Action ok) override {
    Note("popup " + text);
    popups.push_back({text, std::move(ok), nullptr, false});
  }
  void OpenTwoBtnPopup(const std::string& text, Action confirm, Action cancel) override {
    Note("two " + text);
    popups.push_back({text, std::move(confirm), std::move(cancel), true});
  }
  void ShowTips(const std::string& text) override {
    Note("tip " + text);
    tips.push_back(text);
  }
  void OpenGetProp(const RewardRows& rows) override {
    Note("getProp");
    rewardRows.push_back(rows);
  }
  void OpenGetAchieve(const TaskCsvData& taskCsv) override { Note("achieve " + std::to_string(taskCsv.Id)); }
  void OpenDecomposition(DecomposeCallback) override { Note("decomposition"); }
  void OpenAutoDecomposition(DecomposeCallback) override { Note("autoDecomposition"); }
  void OpenNewStage(const StageCsvData&) override { Note("newStage"); }
  void OpenReborn(Action, Action) override { Note("reborn"); }
  void OpenReset(Action, Action) override { Note("reset"); }
  void OpenResetTask(Action, Action) override { Note("resetTask"); }
  void OpenBossReborn(Action, Action) override { Note("bossReborn"); }
  void OpenAdventure(int32_t, const std::string& title, Action, Action) override { Note("adventure " + title); }
  void OpenWildBossBuy(const std::string& title, const std::string&, Action, Action) override {
    Note("wildBossBuy " + title);
  }
  void OpenEquipHole(const EquipSvrData&, int32_t index) override { Note("equipHole " + std::to_string(index)); }
  void OpenGetTitle(const TitleCsvData&) override { Note("title"); }
  void ReturnLogin() override { Note("returnLogin"); }
  void PlaySE(int32_t seType) override { Note("se " + std::to_string(seType)); }
  void ResetData() override { Note("resetClickData"); }
  [[nodiscard]] engine::GameObject* UIRoot() const override { return nullptr; }
  [[nodiscard]] engine::ui::Canvas* RootCanvas() override { return nullptr; }
  [[nodiscard]] bool& DragLock() override { return dragLock; }
  using IWindowManager::ShowTips;

  [[nodiscard]] int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

 private:
  std::vector<std::string> ownCalls_;

 public:
  // The journal: the service's own, or the one given.
  std::vector<std::string>& calls;
  std::set<int32_t> created;
  std::set<int32_t> open;
  std::vector<Popup> popups;
  std::vector<std::string> tips;
  std::vector<RewardRows> rewardRows;
  std::vector<std::vector<std::any>> windowArgs;
  // False: every window fails to open (no template).
  bool openSucceeds = true;
  bool dragLock = false;
  // Runs at each open, before the window counts as open.
  std::function<void(int32_t windowId)> onOpen;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};

// Installs the service as BootServices::windowManager for its lifetime,
// keeping the other services, and puts the earlier ones back at the end.
class ScopedWindowService {
 public:
  explicit ScopedWindowService(IWindowManager& windows) : saved_(BootServices::Current()) {
    BootServices services = saved_;
    services.windowManager = [&windows]() -> IWindowManager& { return windows; };
    BootServices::Install(std::move(services));
  }
  ~ScopedWindowService() { BootServices::Install(saved_); }
  ScopedWindowService(const ScopedWindowService&) = delete;
  ScopedWindowService& operator=(const ScopedWindowService&) = delete;

 private:
  BootServices saved_;
};

}  // namespace testsupport
