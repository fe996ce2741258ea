/*
 * Adapts the policy text to the SDK channel and carries out the acceptance. OnOpen rewrites the
 * text and lets RefitText resize it shortly after; Accept starts the SDK and leaves the change of
 * windows to OpenLoading.
 */
#include "screens/PrivacyWindow.h"

#include "data/DataManager.h"
#include "data/tables/PrivacyCsvData.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "screens/GameSDK.h"
#include "screens/LoadingWindow.h"

namespace {

constexpr float kRefitDelay = 0.15f;
constexpr float kLoadingDelay = 0.5f;
constexpr int32_t kVivoChannel = 8;
constexpr const char* kContactClause = "9. 联系我们";

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop. An empty search text would match everywhere and is refused.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void PrivacyWindow::OnCreate(const WindowArgs& args) {
  ConsentWindow::OnCreate(args);
  privacy = Bind<engine::ui::Text>("Center/privacy");
  fitter_ = Bind<engine::ui::ContentSizeFitter>("Center/privacy");
}

std::string PrivacyWindow::ChannelText(std::string text, int32_t channel, const std::string* clause) {
  if (clause) {
    std::string paragraph = *clause;
    ReplaceAll(paragraph, "$", "\n");
    ReplaceAll(text, kContactClause, "9. " + paragraph + "\n\n10. 联系我们");
  }
  // Comes after the clause is inserted, so the new wording reaches the clause too.
  if (channel == kVivoChannel) {
    ReplaceAll(text, "青禾汇", "青禾网络");
    ReplaceAll(text, "青禾游戏", "青禾网络");
    ReplaceAll(text, "股份", "");
  }
  return text;
}

void PrivacyWindow::OnOpen(const WindowArgs& args) {
  ConsentWindow::OnOpen(args);
  if (!GameSDK::IsSdkChannel() || !privacy) return;
  const int32_t channel = GameSDK::ChannalId();
  const auto* row = DataManager::Get<PrivacyCsvData>(RecordKey::Int(channel));
  // Off while the text changes; RefitText turns it on again after 0.15 s so that the size is
  // fitted to the new text.
  if (fitter_) fitter_->SetEnabled(false);
  privacy->SetText(ChannelText(privacy->GetText(), channel, row ? &row->Content : nullptr));
  StartRoutine(RefitText());
}

engine::Routine PrivacyWindow::RefitText() {
  co_await engine::WaitForSeconds(kRefitDelay);
  if (fitter_) fitter_->SetEnabled(true);
}

void PrivacyWindow::Accept() {
  GameSDK::AndroidSdkInit();
  Windows().OpenWindow(WindowID::ConnectServerWindow);
  StartRoutine(OpenLoading());
}

engine::Routine PrivacyWindow::OpenLoading() {
  // A fixed wait, not tied to the SDK's answer, which arrives through LumenSDKListener.
  co_await engine::WaitForSeconds(kLoadingDelay);
  IWindowManager& windows = Windows();
  windows.CloseWindow(WindowID::ConnectServerWindow);
  windows.OpenWindow(WindowID::LoadingWindow, {LoadingWindow::kSendVersion});
  windows.CloseWindow(windowID);
}
