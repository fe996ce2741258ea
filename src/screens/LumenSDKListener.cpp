/*
 * Takes the SDK's queued messages each frame and hands each to the callback whose name it carries.
 * Initialisation and login answers must be well formed before their result code is read, and a bad
 * one takes the same path as a failure. A good login is passed on to the account server, whose
 * reply leads to the age gate in AgeContinuation, while a failed request leads back to the
 * channel's own login. Update also watches that request, so that the busy overlay does not stay up
 * when it ends without either path running.
 */
#include "screens/LumenSDKListener.h"

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountNetAPI.h"
#include "screens/GameSDK.h"
#include "screens/ScreenDialogs.h"
#include "screens/SdkPayload.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kStoreChannel = 3;
constexpr int32_t kFirstSdkLoginChannel = 4;
constexpr int32_t kLastSdkChannel = 8;
constexpr int32_t kMinorTextId = 10004;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kServerChoiceMode = 1;
// Shown when the SDK's answer lacks what its callback needs.
constexpr const char* kBrokenLoginText = "登录失败";
constexpr const char* kBrokenInitText = "初始化失败";

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

// Covers 4 to 8, both ends included. Channel 3 is not among them and is handled separately, since
// its login has a window of its own.
bool IsSdkLoginChannel(int32_t channel) { return channel >= kFirstSdkLoginChannel && channel <= kLastSdkChannel; }

}  // namespace

void LumenSDKListener::Update() {
  // The request has ended when it is freed or no longer at the front. The expired test is needed
  // as well: a freed request locks to null, which would equal a null front request and look like
  // one still running.
  if (waitingAccountLogin_ && (accountLogin_.expired() || AccountHttp::FrontRequest() != accountLogin_.lock())) {
    waitingAccountLogin_ = false;
    Windows().CloseWindow(WindowID::ConnectServerWindow);
  }
  GameSDK::Bridge().Poll();
  // Takes messages until none is due, so several answers can be handled in one frame.
  SdkMessageQueue::Message message;
  while (GameSDK::Messages().TakeDue(message)) Receive(message.name, message.text);
}

// Names are compared exactly, including case, so they must stay the same as the ones the SDK side
// sends.
void LumenSDKListener::Receive(const std::string& name, const std::string& text) {
  if (name == "AndroidSDKInitCallback") return AndroidSDKInitCallback(text);
  if (name == "AndroidSDKLoginCallback") return AndroidSDKLoginCallback(text);
  if (name == "AndroidSDKLogoutCallback") return AndroidSDKLogoutCallback(text);
  if (name == "AndroidSDKExitCallback") return AndroidSDKExitCallback(text);
  if (name == "AndroidSDKPayCallback") return AndroidSDKPayCallback(text);
  if (name == "OnIAPCallback") return OnIAPCallback(text);
  if (name == "OnSuperSDKCallback") return OnSuperSDKCallback(text);
  engine::Log::Warning("SDK listener: no callback named \"" + name + "\"; dropped");
}

// The SDK's own error text is used only when the answer has a data object. Callers with a
// malformed answer pass an empty payload to get the fixed text instead.
void LumenSDKListener::ShowFailure(const SdkPayload& payload, const char* malformedText) {
  Windows().CloseWindow(WindowID::ConnectServerWindow);
  const std::string error = payload.dataObject ? payload.Data("error") : std::string(malformedText);
  ScreenDialogs::OpenOneBtnPopup(error, [] { engine::Application::Quit(); });
}

void LumenSDKListener::AndroidSDKInitCallback(const std::string& info) {
  const SdkPayload payload = SdkPayload::Parse(info);
  Debuger::Log(payload.LogText("init"));
  if (payload.isNull) return;
  // Must come before the result code is read, as payload.ret is dereferenced below without a test
  // of its own.
  if (!payload.WellFormed(false)) {
    engine::Log::Error("SDK init callback: the answer is not well formed");
    return ShowFailure(SdkPayload{}, kBrokenInitText);
  }
  // Only a failure reads the data: a success needs none.
  if (*payload.ret != 0) ShowFailure(payload, kBrokenInitText);
}

void LumenSDKListener::AndroidSDKLoginCallback(const std::string& info) {
  // The answer carries the login token: only its result code is logged.
  const SdkPayload payload = SdkPayload::Parse(info);
  Debuger::Log(payload.LogText("login"));
  if (payload.isNull) return;
  if (!payload.WellFormed(true)) {
    engine::Log::Error("SDK login callback: the answer is not well formed");
    return ShowFailure(SdkPayload{}, kBrokenLoginText);
  }
  if (*payload.ret != 0) return ShowFailure(payload, kBrokenLoginText);
  const int32_t channel = GameSDK::ChannalId();
  const bool store = channel == kStoreChannel;
  // Other channels have no SDK login to continue. For example, channel 2 stops here, while 3 goes
  // on as the store and 4 to 8 as SDK logins.
  if (!store && !IsSdkLoginChannel(channel)) return;
  if (!payload.HasData("token") || !payload.HasData("openid")) {
    engine::Log::Error("SDK login callback: the answer has no token or openid");
    return ShowFailure(SdkPayload{}, kBrokenLoginText);
  }
  // Both callbacks run after this method has returned, so store is captured by value. A failure
  // closes the overlay first, then starts the account step again when the popup is confirmed.
  AccountNetAPI::LoginAndroidAccount([store] { AgeContinuation(store); }, payload.Data("openid"),
                                     payload.Data("token"), payload.dataText.value_or(""), [] {
                                       Windows().CloseWindow(WindowID::ConnectServerWindow);
                                       ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText,
                                                                      [] { RestartAccountStep(); });
                                     });
  // Held weakly, so the listener does not keep a finished request alive; the expired test in
  // Update depends on that.
  accountLogin_ = AccountHttp::FrontRequest();
  waitingAccountLogin_ = true;
}

void LumenSDKListener::AgeContinuation(bool store) {
  Windows().CloseWindow(WindowID::ConnectServerWindow);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A missing user record counts as age 0 and leads to the real-name step. Age 17 gets the minors'
  // popup and goes no further, and 18 opens the server choice.
  const int32_t age = user ? user->age : 0;
  if (age <= 0) {
    Windows().OpenWindow(WindowID::RealNameWindow);
  } else if (age < kAdultAge) {
    ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::Text(kMinorTextId));
  } else {
    if (store) Windows().CloseWindow(WindowID::TencentLoginWindow);
    // The argument makes LoginWindow request the notices and servers; without it, it would open
    // only as a background.
    Windows().OpenWindow(WindowID::LoginWindow, {kServerChoiceMode});
  }
}

void LumenSDKListener::RestartAccountStep() {
  if (GameSDK::ChannalId() == kStoreChannel) {
    Windows().OpenWindow(WindowID::TencentLoginWindow);
  } else {
    GameSDK::AndroidSdkLogin(1);
  }
}

void LumenSDKListener::AndroidSDKLogoutCallback(const std::string& info) {
  const SdkPayload payload = SdkPayload::Parse(info);
  Debuger::Log(payload.LogText("logout"));
  if (payload.isNull) return;
  // Removed before the login starts again, so the next step cannot read the previous player's
  // record. The result code is not consulted: any answer that is not null counts as a logout.
  DataManager::RemoveTable<UserInfoData>();
  const int32_t channel = GameSDK::ChannalId();
  if (channel == kStoreChannel) {
    Windows().OpenWindow(WindowID::TencentLoginWindow);
  } else if (IsSdkLoginChannel(channel)) {
    GameSDK::AndroidSdkLogin(1);
  }
}

void LumenSDKListener::AndroidSDKExitCallback(const std::string& info) {
  const SdkPayload payload = SdkPayload::Parse(info);
  Debuger::Log(payload.LogText("exit"));
  if (payload.isNull) return;
  // The result code plays no part; the channel alone decides whether the client quits.
  if (IsSdkLoginChannel(GameSDK::ChannalId())) engine::Application::Quit();
}
