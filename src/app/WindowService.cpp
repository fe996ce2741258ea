#include <utility>

#include "app/BootServices.h"
#include "app/IWindowManager.h"

namespace {

// Stands in for the UI until a window manager is installed: every call is
// dropped and no window counts as open.
class NoWindows final : public IWindowManager {
 public:
  bool OpenWindow(int32_t, std::vector<std::any>) override { return false; }
  void CloseWindow(int32_t) override {}
  [[nodiscard]] bool WindowExists(int32_t) const override { return false; }
  [[nodiscard]] bool IsWindowOpen(int32_t) const override { return false; }
  void CloseAllWindow() override {}
  void OpenOneBtnPopup(const std::string&, Action) override {}
  void OpenTwoBtnPopup(const std::string&, Action, Action) override {}
  void ShowTips(const std::string&) override {}
  void OpenGetProp(const RewardRows&) override {}
  void OpenGetAchieve(const TaskCsvData&) override {}
  void ReturnLogin() override {}
  void PlaySE(int32_t) override {}
  void ResetData() override {}
};

}  // namespace

IWindowManager& WindowService() {
  if (const auto& installed = BootServices::Current().windowManager) return installed();
  static NoWindows none;
  return none;
}
