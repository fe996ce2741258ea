/*
 * Runs the start-up sequence as a chain of callbacks behind one progress bar. The version reply
 * arrives as an event and starts the data update; its finish starts the Preload routine, which
 * begins the table preload; that one's finish closes this window, opens the login window and
 * chooses the account step. Update and preload share the slider and the percent text, which are
 * set back to zero between them. The order matters, because the battle constants come from tables
 * that the preload brings in.
 */
#include "screens/LoadingWindow.h"

#include <charconv>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "assets/AssetPreLoader.h"
#include "assets/QLDataHost.h"
#include "assets/QLDataUpdater.h"
#include "assets/ResourceManager.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/LoginInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/account/AccountNetAPI.h"
#include "screens/GameSDK.h"
#include "screens/LumenSDKListener.h"
#include "screens/ScreenDialogs.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kAutoCountMaxRow = 37;
constexpr int32_t kAutoVipLvRow = 38;
constexpr int32_t kDefaultAutoCountMax = 200;
constexpr int32_t kDefaultAutoVipLv = 1;
constexpr int32_t kStoreChannel = 3;
constexpr int32_t kDefaultSdkLoginType = 1;

// Takes the row only if its whole text is a number that fits: "200" gives 200, while "", "+5",
// "12a" and a value beyond int32_t are logged and give the fallback. A missing row gives the
// fallback without a log line.
int32_t ConstantOr(int32_t row, int32_t fallback) {
  const auto* constant = DataManager::Get<ConstantCsvData>(RecordKey::Int(row));
  if (!constant) return fallback;
  const std::string& text = constant->content;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("constant table row " + std::to_string(row) + ": \"" + text + "\" is not a whole number; " +
                       std::to_string(fallback) + " used");
    return fallback;
  }
  return value;
}

// The cast cuts off the fraction, so 0.756 shows "75%" and 0.999 still shows "99%".
std::string Percent(float ratio) { return std::to_string(static_cast<int32_t>(ratio * 100)) + "%"; }

}  // namespace

void LoadingWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  loadSlider = Bind<engine::ui::Slider>("Bottom/loadSlider");
  Tip = Bind<engine::ui::Text>("Bottom/Tip");
  UpPreloadRate = Bind<engine::ui::Text>("Bottom/UpPreloadRate");
  UpInfo = Bind<engine::ui::Text>("Bottom/UpInfo");
  versionStr = Bind<engine::ui::Text>("Bottom/versionStr");
  HaloObj = BindObject("HaloObj");
  haloImage_ = BindObject("HaloObj/Image");
  bottom_ = BindObject("Bottom");
}

void LoadingWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ControlSteps::SetActive(HaloObj.Get(), false);
  ControlSteps::SetActive(haloImage_.Get(), false);
  if (GameSDK::GetPlatform() == GameSDK::kPlatformAndroid) ControlSteps::SetActive(HaloObj.Get(), true);
  SetProgress(0);
  for (const auto& text : {Tip, UpPreloadRate, UpInfo, versionStr}) ControlSteps::SetText(text.Get(), "");
  // Registered before the version request below goes out, so its reply finds a handler. Opened
  // without kSendVersion, the window sends nothing and waits for the event.
  Observers().Add<std::string, std::string>(
      GameServerEvents::GetVersionInfo, [this](const std::string&, const std::string& ver, const std::string& url) {
        OnVersionInfo(ver, url);
        return false;
      });
  if (ControlSteps::FirstInt(args, 0) == kSendVersion) SendVersion();
}

void LoadingWindow::OnClose() {
  Window::OnClose();
}

void LoadingWindow::SendVersion() {
  // The callback handles failure only; a success comes back through the GetVersionInfo event. Each
  // retry passes the same callback again, so the player can retry without limit.
  AccountNetAPI::GetVersion([this] {
    ScreenDialogs::OpenOneBtnPopup(kVersionFailedText, [this] {
      // The popup can still be open after this window has closed; OK then sends nothing.
      if (IsActive) SendVersion();
    });
  });
}

void LoadingWindow::ShowAnimator() {
  const LoginInfoData* version = DataManager::Get<LoginInfoData>();
  if (version && version->type != 0) ControlSteps::SetActive(HaloObj.Get(), true);
}

void LoadingWindow::SetProgress(float ratio) {
  if (loadSlider) loadSlider->SetValue(ratio);
}

void LoadingWindow::OnVersionInfo(const std::string& ver, const std::string& url) {
  const LoginInfoData* version = DataManager::Get<LoginInfoData>();
  // Without a version record the bottom bar shows on Android only.
  const bool showBottom =
      (version && version->type == 0) || GameSDK::GetPlatform() == GameSDK::kPlatformAndroid;
  ControlSteps::SetActive(bottom_.Get(), showBottom);
  // Set before the update begins, so that it does not start on the former address. An empty url
  // keeps the address in use.
  if (!url.empty()) QLDataHost::SetUrl(url);
  SetProgress(0);
  ControlSteps::SetText(Tip.Get(), "资源更新中");
  QLDataUpdater::Begin(
      CachedGameObject(),
      [this](const std::optional<std::string>& text, float fraction) { OnUpdateDataProgress(text, fraction); },
      [this](bool codeUpdated) { OnUpdateDataFinish(codeUpdated); });
  // The handler belongs to the updater, which is looked up after Begin. It captures nothing of
  // this window, and OK looks the updater up again, so nothing is retried if it is gone by then.
  if (QLDataUpdater* updater = QLDataUpdater::Inst()) {
    updater->onError = [](const std::string& key, const std::string& reason) {
      engine::Log::Error("data update: " + key + " failed: " + reason);
      ScreenDialogs::OpenOneBtnPopup(kUpdateFailedText, [] {
        if (QLDataUpdater* running = QLDataUpdater::Inst()) running->Retry();
      });
    };
  }
  ControlSteps::SetText(versionStr.Get(), "版本号：" + GameSDK::GetAppVerison() + "(" + ver + ")");
}

void LoadingWindow::OnUpdateDataProgress(const std::optional<std::string>& curUp, float ratio) {
  // No file name means that nothing is left to fetch, so the display goes to full whatever the
  // ratio says. With "a.csv" and 0.5 it shows that name, a half-filled slider and "50%".
  if (!curUp || curUp->empty()) {
    ControlSteps::SetText(UpInfo.Get(), "更新完成");
    SetProgress(1);
    ControlSteps::SetText(UpPreloadRate.Get(), "100%");
    return;
  }
  ControlSteps::SetText(UpInfo.Get(), ratio >= 1 ? std::string("更新完成") : "正在更新：" + *curUp);
  SetProgress(ratio);
  ControlSteps::SetText(UpPreloadRate.Get(), Percent(ratio));
}

void LoadingWindow::OnUpdateDataFinish(bool /*codeUpdated*/) {
  SetProgress(0);
  ControlSteps::SetText(UpPreloadRate.Get(), "0%");
  StartRoutine(Preload());
}

engine::Routine LoadingWindow::Preload() {
  ControlSteps::SetText(UpInfo.Get(), "");
  ControlSteps::SetText(Tip.Get(), "加载本地数据");
  ResourceManager::GetSingleton()->PreLoadSprite();
  // Gives up one frame between the sprite preload and the table preload, so the two do not run in
  // the same frame.
  co_await engine::NextFrame();
  // The tables are loaded once per run; with the flag set the routine ends here and begins no
  // second preload.
  if (hadLoadCsv) co_return;
  AssetPreLoader::Begin(
      CachedGameObject(),
      [this](const std::optional<std::string>& name, float fraction) { OnPreloadProgress(name, fraction); },
      [this] { OnPreloadFinish(); });
}

void LoadingWindow::OnPreloadProgress(const std::optional<std::string>& /*name*/, float ratio) {
  SetProgress(ratio);
  ControlSteps::SetText(UpPreloadRate.Get(), Percent(ratio));
}

void LoadingWindow::OnPreloadFinish() {
  hadLoadCsv = true;
  FightManager& fights = *FightManager::GetSingleton();
  // Read only now, since the constant table is filled by the preload that has just ended.
  fights.SetAutoCountMax(ConstantOr(kAutoCountMaxRow, kDefaultAutoCountMax));
  fights.SetAutoVipLv(ConstantOr(kAutoVipLvRow, kDefaultAutoVipLv));
  // The listener is set up before the account step, which may start an SDK login whose answer is
  // meant for it.
  if (LumenSDKListener* listener = GameSDK::Listener()) listener->Init();
  IWindowManager& windows = Windows();
  windows.CloseWindow(windowID);
  windows.OpenWindow(WindowID::LoginWindow);
  // Runs on this object after its window was closed, so CloseWindow must leave the object alive.
  StartAccountStep();
}

void LoadingWindow::StartAccountStep() {
  IWindowManager& windows = Windows();
  if (GameSDK::CurPlatform() == "Android") {
    // Read once, so both comparisons see the same channel. On Android, 3 opens the Tencent window,
    // 4 and above start the SDK's login, and 0 to 2 fall through to the own account window, as
    // other platforms do.
    const int32_t channel = GameSDK::ChannalId();
    if (channel == kStoreChannel) {
      windows.OpenWindow(WindowID::TencentLoginWindow);
      return;
    }
    if (channel > kStoreChannel) {
      GameSDK::AndroidSdkLogin(kDefaultSdkLoginType);
      return;
    }
  }
  windows.OpenWindow(WindowID::AccountInfoWindow);
}
