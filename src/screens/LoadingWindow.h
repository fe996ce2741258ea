#pragma once

#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "screens/ScreenDialogs.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The start-up screen between the advisory and the login window (38): it
// sends the version request, then on "GetVersionInfo" runs the data update
// from the resource server and the table preload (once per run), showing
// their progress, reads the two battle constants, and hands over to the
// login window and the account step of the platform and channel. A version
// request or a download that fails is shown to the player with a retry;
// nothing waits silently. Made once; main thread.
class LoadingWindow : public Window {
 public:
  // The open argument that sends the version request.
  static constexpr int32_t kSendVersion = 99;
  // Shown when the account server cannot be reached; OK asks again.
  static constexpr const char* kVersionFailedText = ScreenDialogs::kUnreachableText;
  // Shown when a data file cannot be downloaded; OK resumes the update.
  static constexpr const char* kUpdateFailedText = "资源下载失败，请检查网络后重试";

  engine::Handle<engine::ui::Slider> loadSlider;
  engine::Handle<engine::ui::Text> Tip;
  engine::Handle<engine::ui::Text> UpPreloadRate;
  engine::Handle<engine::ui::Text> UpInfo;
  engine::Handle<engine::ui::Text> versionStr;
  engine::Handle<engine::GameObject> HaloObj;
  bool hadLoadCsv = false;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Shows the halo when the version record is present with a type other than 0.
  void ShowAnimator();

  void OnUpdateDataProgress(const std::optional<std::string>& curUp, float ratio);
  void OnUpdateDataFinish(bool codeUpdated);
  void OnPreloadProgress(const std::optional<std::string>& name, float ratio);
  void OnPreloadFinish();

 private:
  void SendVersion();
  void OnVersionInfo(const std::string& ver, const std::string& url);
  void SetProgress(float ratio);
  engine::Routine Preload();
  // The login window and the platform's account step.
  void StartAccountStep();

  engine::Handle<engine::GameObject> bottom_;
  engine::Handle<engine::GameObject> haloImage_;
};
