/*
 * Gives callers a window manager at any time, whether or not the boot has installed one.
 * WindowService asks the boot services on each call and falls back to a single do-nothing object,
 * so callers need no null check on the service itself. The text-id form of ShowTips looks up and
 * fills the text, then hands it to the string form that each manager implements.
 */
#include <utility>

#include "app/BootServices.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/TextFormat.h"

namespace {

// Stands in for the UI until a window manager is installed: every call is
// dropped and no window counts as open.
class NoWindows final : public IWindowManager {
 public:
  Window* OpenWindow(WindowID, const Arguments&) override { return nullptr; }
  void CloseWindow(WindowID) override {}
  [[nodiscard]] Window* GetWindow(WindowID) const override { return nullptr; }
  [[nodiscard]] bool WindowExists(WindowID) const override { return false; }
  [[nodiscard]] bool CanOpenWindow(WindowID) const override { return false; }
  [[nodiscard]] bool IsWindowOpen(WindowID) const override { return false; }
  void CloseAllWindow() override {}
  void CloseOtherWindows(WindowID) override {}
  void ReturnLogin() override {}
  void OpenOneBtnPopup(const std::string&, Action) override {}
  // Neither action is kept or run, so a question asked this early gets no answer.
  void OpenTwoBtnPopup(const std::string&, Action, Action) override {}
  void OpenGetProp(const RewardRows&) override {}
  void OpenDecomposition(DecomposeCallback) override {}
  void OpenAutoDecomposition(DecomposeCallback) override {}
  void OpenNewStage(const StageCsvData&) override {}
  void OpenReborn(Action, Action) override {}
  void OpenReset(Action, Action) override {}
  void OpenResetTask(Action, Action) override {}
  void OpenBossReborn(Action, Action) override {}
  void OpenAdventure(int32_t, const std::string&, Action, Action) override {}
  void OpenWildBossBuy(const std::string&, const std::string&, Action, Action) override {}
  void OpenEquipHole(const EquipSvrData&, int32_t) override {}
  void OpenGetAchieve(const TaskCsvData&) override {}
  void OpenGetTitle(const TitleCsvData&) override {}
  void ShowTips(const std::string&) override {}
  void PlaySE(int32_t) override {}
  void ResetData() override {}
  [[nodiscard]] engine::GameObject* UIRoot() const override { return nullptr; }
  [[nodiscard]] engine::ui::Canvas* RootCanvas() override { return nullptr; }
  [[nodiscard]] bool& DragLock() override { return dragLock_; }

 private:
  bool dragLock_ = false;
};

}  // namespace

void IWindowManager::ShowTips(int32_t textId, std::initializer_list<std::string> args) {
  std::string text = Localization::GetText(textId, "");
  // Without arguments the text skips Format, so doubled braces in it stay doubled.
  ShowTips(args.size() == 0 ? text : TextFormat::Format(text, args));
}

IWindowManager& WindowService() {
  if (const auto& installed = BootServices::Current().windowManager) return installed();
  static NoWindows none;
  return none;
}
