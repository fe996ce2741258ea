#include "ClientRoad.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "HeavyAccount.h"
#include "app/BootServices.h"
#include "app/NotifierManager.h"
#include "client/ClientArguments.h"
#include "client/OutsideWaits.h"
#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "engine/NullRenderer.h"
#include "engine/sdl/AudioDeviceFactory.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "net/account/AccountHttp.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A valid identity number of someone born in 1949.
constexpr const char* kIdentity = "11010519491231002X";
constexpr int kMostFrames = 20000;
constexpr double kFrameSeconds = 1.0 / 30;

std::string PathIn(WindowID id, const std::string& relative) {
  static constexpr const char* kLayers[] = {"Normal", "Dialog", "Toast", "Alert"};
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  const int layer = window ? static_cast<int>(window->WindowLayer) : 0;
  return std::string("UIRoot/UIWin/") + kLayers[layer] + "/p_" + std::string(WindowIDName(id)) + "/" + relative;
}

// The windows on screen, for the message of a road that stopped.
std::string ShownWindows() {
  std::string shown;
  engine::GameObject* windows = engine::GameObject::Find("UIRoot/UIWin");
  if (!windows) return shown;
  for (int layer = 0; layer < windows->GetTransform().ChildCount(); ++layer) {
    const engine::Transform& holder = *windows->GetTransform().GetChild(layer);
    for (int i = 0; i < holder.ChildCount(); ++i) {
      const engine::GameObject& window = holder.GetChild(i)->GetGameObject();
      if (!window.ActiveInHierarchy()) continue;
      shown += " " + holder.Name() + "/" + window.Name();
      if (const engine::Transform* center = window.GetTransform().Find("Center")) {
        for (int c = 0; c < center->ChildCount(); ++c) {
          if (center->GetChild(c)->GetGameObject().ActiveInHierarchy()) shown += "[" + center->GetChild(c)->Name() + "]";
        }
      }
      // A dialog says why the road stopped.
      if (holder.Name() == "Dialog") {
        for (const engine::ui::Text* text : window.GetComponentsInChildren<engine::ui::Text>()) {
          if (!text->GetText().empty()) shown += " \"" + text->GetText() + "\"";
        }
      }
    }
  }
  return shown;
}

}  // namespace

bool IsOpen(WindowID id) {
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  return window && window->IsActive;
}

bool Shows(WindowID id, const std::string& relative) {
  return engine::ui::ScriptedInput::ScreenPointOf(PathIn(id, relative)).has_value();
}

bool AtMainScreen() { return IsOpen(WindowID::MainWindow) && IsOpen(WindowID::MainTitleWindow); }

BenchClient::BenchClient(const ClientSetup& setup) {
  DataManager::ReleaseStore();
  ClientOptions options;
  options.headless = true;
  options.configFile = setup.configFile.string();
  options.configOverrides = {"--data-dir=" + setup.dataFolder.string()};
  const fs::path resources = fs::path(CLIENT_BINARY_DIR) / "resources";

  engine::EngineOptions engineOptions;
  engineOptions.clock = &clock_;
  engineOptions.resourceRoot = resources;
  engineOptions.audio = engine::sdl::OpenAudioDevice(true);
  if (setup.drawable) {
    fonts_ = std::make_shared<engine::sdl::FontSet>(engine::sdl::FontSettings{});
    if (!fonts_->Ok()) throw std::runtime_error("no font: " + fonts_->Error());
    engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::fonts::FreeTypeFontMetrics>(fonts_->Settings()));
    auto renderer = std::make_unique<SwitchRenderer>(engine::sdl::SdlRenderer::CreateOffscreen(fonts_));
    renderer_ = renderer.get();
    engineOptions.renderer = std::move(renderer);
  } else {
    engineOptions.renderer = std::make_unique<engine::NullRenderer>(engine::NullRenderer::Keep::Nothing);
  }

  game_ = std::make_unique<GameBoot>();
  engine_ = std::make_unique<engine::Engine>(std::move(engineOptions));
  engine::ui::InstallUi(*engine_);
  GameBoot::RegisterClasses(*engine_);
  BootInputs inputs;
  inputs.options = options;
  inputs.resourceFolder = resources;
  if (!game_->Boot(inputs)) throw std::runtime_error("the game did not boot");
  input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, 1.0 / 30);
}

BenchClient::~BenchClient() {
  AccountHttp::Reset();
  input_.reset();
  NotifierManager::Unreg();
  engine_.reset();
  game_.reset();
  if (fonts_) engine::ui::FontMetrics::SetCurrent(nullptr);
  BootServices::Install({});
  DataManager::ReleaseStore();
}

void BenchClient::Frame() { input_->StepFrames(); }

void BenchClient::Seconds(double seconds) { input_->StepSeconds(seconds); }

void BenchClient::FramesUntil(const std::function<bool()>& done, const char* step, bool paced) {
  for (int i = 0; i < kMostFrames; ++i) {
    if (paced) {
      clock_.Advance(0.001);
      engine_->Step();
    } else if (ClientAwaitsOutside() || IsOpen(WindowID::ConnectServerWindow)) {
      // Real time, a frame at most, so replies meet the client's time-outs
      // as on a player's device however busy the machine is. The waiting
      // window is the client's own sign of an unanswered game-server
      // request (the entry among them), which the checks above miss. No
      // sleep: a frame costs tens of microseconds, so frames run back to
      // back until the reply is in, where a sleep's wake-up came late.
      std::this_thread::yield();
      const auto now = std::chrono::steady_clock::now();
      clock_.Advance(std::min(kFrameSeconds, std::chrono::duration<double>(now - lastFrame_).count()));
      lastFrame_ = now;
      engine_->Step();
    } else {
      input_->StepFrames();
      lastFrame_ = std::chrono::steady_clock::now();
    }
    if (done()) return;
    if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (done()) return;
  throw std::runtime_error(std::string("the road stopped: ") + step + " (showing" + ShownWindows() + ")");
}

void BenchClient::Tap(WindowID id, const std::string& relative) {
  // The busy overlay covers the screen from the frame a request goes out
  // until its reply, and takes a tap there as it takes a player's: the player
  // waits for it to go. On a loaded machine the replies to what the client
  // asks on its own (after the entry, at a window's opening) come after the
  // road's next tap.
  input_->StepFrames();
  const auto idle = [] { return !ClientAwaitsOutside() && !IsOpen(WindowID::ConnectServerWindow); };
  if (!idle()) FramesUntil(idle, "the busy overlay to go", false);
  if (!input_->Tap(PathIn(id, relative))) throw std::runtime_error("nothing to tap at " + relative);
}

void BenchClient::TypeInto(WindowID id, const std::string& relative, const std::string& text) {
  Tap(id, relative);
  input_->Type(text);
}

void PlayNewPlayerRoad(BenchClient& client) {
  client.Frame();
  client.Seconds(0.3);
  client.FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }, "the account window");
  client.Seconds(3.0);

  client.Tap(WindowID::AccountInfoWindow, "Center/Login/BtnResig");
  client.TypeInto(WindowID::AccountInfoWindow, "Center/Resig/AccountInput3", "bench01");
  client.TypeInto(WindowID::AccountInfoWindow, "Center/Resig/PasswordInput2", "secret-pass");
  client.TypeInto(WindowID::AccountInfoWindow, "Center/Resig/passwordConfirm", "secret-pass");
  client.Tap(WindowID::AccountInfoWindow, "Center/Resig/BtnSureResig");
  client.FramesUntil([] { return IsOpen(WindowID::RealNameWindow); }, "the real-name window");

  client.TypeInto(WindowID::RealNameWindow, "Center/NameUnput", "张三");
  client.TypeInto(WindowID::RealNameWindow, "Center/NameCodeInput", kIdentity);
  client.Tap(WindowID::RealNameWindow, "Center/btnCheck");
  client.FramesUntil([] { return Shows(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk"); },
                     "the verified notice");
  client.Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");

  client.FramesUntil([] { return Shows(WindowID::LoginWindow, "Center/serverElement"); }, "the server box");
  // The account server's notice lies over the server choice until closed.
  client.FramesUntil([] { return IsOpen(WindowID::AnnouncementWindow); }, "the account server's notice");
  client.Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
  client.Tap(WindowID::LoginWindow, "Center/serverElement");
  client.FramesUntil([] { return Shows(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)"); },
                     "the server list");
  client.Tap(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)");
  client.Tap(WindowID::LoginWindow, "Center/agreeXieyi");
  client.Tap(WindowID::LoginWindow, "Center/btnButton");
  // The local server's new role has no name: the player names it, then
  // watches the opening.
  client.FramesUntil([] { return IsOpen(WindowID::CreatingCharacterWindow); }, "the role creation");
  client.Seconds(1.0);
  client.TypeInto(WindowID::CreatingCharacterWindow, "Center/NameInput", "晨光勇者");
  client.Tap(WindowID::CreatingCharacterWindow, "Center/btnSure");
  client.FramesUntil([] { return IsOpen(WindowID::OpenWindow); }, "the opening");
  client.Seconds(4.0);
  client.FramesUntil(AtMainScreen, "the main screen");
  SettleMainScreen(client);
}

void PlayLoginRoad(BenchClient& client, bool typeAccount, bool paced) {
  client.FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }, "the account window", paced);
  if (typeAccount) {
    client.Seconds(3.0);
    client.TypeInto(WindowID::AccountInfoWindow, "Center/Login/AccountInput1", kHeavyAccount);
    client.TypeInto(WindowID::AccountInfoWindow, "Center/Login/PasswordInput1", kHeavyPassword);
  } else {
    // A remembered account stands in the window, its password with it.
    client.FramesUntil([] { return Shows(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1"); }, "the login button",
                       paced);
  }
  client.Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
  client.FramesUntil([] { return IsOpen(WindowID::AnnouncementWindow); }, "the account server's notice", paced);
  client.FramesUntil([] { return Shows(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce"); },
                     "the notice's close button", paced);
  client.Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
  client.FramesUntil([] { return Shows(WindowID::LoginWindow, "Center/serverElement"); }, "the server box", paced);
  if (typeAccount) client.Tap(WindowID::LoginWindow, "Center/agreeXieyi");
  client.Tap(WindowID::LoginWindow, "Center/btnButton");
  client.FramesUntil(AtMainScreen, "the main screen", paced);
}

void SettleMainScreen(BenchClient& client) {
  // Opening animations and the first replies settle; the player then
  // confirms the notices of whatever the local servers do not answer.
  client.Seconds(3.0);
  for (int i = 0; i < 10 && Shows(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk"); ++i) {
    client.Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
    client.Seconds(0.5);
  }
}

}  // namespace bench
