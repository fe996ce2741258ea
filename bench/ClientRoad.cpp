#include "ClientRoad.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/BootServices.h"
#include "app/NotifierManager.h"
#include "client/ClientArguments.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiModule.h"
#include "net/account/AccountHttp.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A valid identity number of someone born in 1949.
constexpr const char* kIdentity = "11010519491231002X";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool IsOpen(WindowID id) {
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  return window && window->IsActive;
}

std::string PathIn(WindowID id, const std::string& relative) {
  static constexpr const char* kLayers[] = {"Normal", "Dialog", "Toast", "Alert"};
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  const int layer = window ? static_cast<int>(window->WindowLayer) : 0;
  return std::string("UIRoot/UIWin/") + kLayers[layer] + "/p_" + std::string(WindowIDName(id)) + "/" + relative;
}

bool Shows(WindowID id, const std::string& relative) {
  return engine::ui::ScriptedInput::ScreenPointOf(PathIn(id, relative)).has_value();
}

}  // namespace

SandboxProcess::SandboxProcess(const fs::path& folder) {
  const std::string program = std::string(CLIENT_BINARY_DIR) + "/tools/sandbox_server/sandbox_server";
  const std::string accounts = "--accounts=" + (folder / "accounts.sqlite").string();
  const fs::path log = folder / "sandbox.log";
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start the local servers");
  if (pid_ == 0) {
    // Only calls that are safe after fork until the exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::execl(program.c_str(), program.c_str(), "--account-port=0", "--resource-port=0", "--game-port=0",
            accounts.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::regex ready(R"(ready: account 127\.0\.0\.1:(\d+), resources 127\.0\.0\.1:(\d+), game 127\.0\.0\.1:(\d+))");
  for (int i = 0; i < 1000; ++i) {
    std::smatch match;
    const std::string text = ReadText(log);
    if (std::regex_search(text, match, ready)) {
      accountPort_ = std::stoi(match[1]);
      resourcePort_ = std::stoi(match[2]);
      gamePort_ = std::stoi(match[3]);
      return;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("the local servers did not start: " + text);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("the local servers are not ready");
}

SandboxProcess::~SandboxProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

fs::path SandboxProcess::WriteClientConfig(const fs::path& folder) const {
  std::string config = ReadText(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
  config = ReplaceAll(config, "17300", std::to_string(accountPort_));
  config = ReplaceAll(config, "17301", std::to_string(resourcePort_));
  config = ReplaceAll(config, "17302", std::to_string(gamePort_));
  const fs::path file = folder / "client.json";
  std::ofstream(file, std::ios::binary) << config;
  return file;
}

ClientAtMainScreen::ClientAtMainScreen() {
  folder_ = fs::temp_directory_path() / ("bench-client-" + std::to_string(::getpid()));
  fs::remove_all(folder_);
  fs::create_directories(folder_ / "data");
  servers_ = std::make_unique<SandboxProcess>(folder_);
  DataManager::ReleaseStore();

  ClientOptions options;
  options.headless = true;
  options.configFile = servers_->WriteClientConfig(folder_).string();
  options.configOverrides = {"--data-dir=" + (folder_ / "data").string()};
  const fs::path resources = fs::path(CLIENT_BINARY_DIR) / "resources";

  fonts_ = std::make_shared<engine::sdl::FontSet>(engine::sdl::FontSettings{});
  if (!fonts_->Ok()) throw std::runtime_error("no font: " + fonts_->Error());
  engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::sdl::TtfFontMetrics>(fonts_));
  auto renderer = std::make_unique<SwitchRenderer>(engine::sdl::SdlRenderer::CreateOffscreen(fonts_));
  renderer_ = renderer.get();
  engine::EngineOptions engineOptions;
  engineOptions.clock = &clock_;
  engineOptions.resourceRoot = resources;
  engineOptions.renderer = std::move(renderer);

  game_ = std::make_unique<GameBoot>();
  engine_ = std::make_unique<engine::Engine>(std::move(engineOptions));
  engine::ui::InstallUi(*engine_);
  GameBoot::RegisterClasses(*engine_);
  BootInputs inputs;
  inputs.options = options;
  inputs.resourceFolder = resources;
  if (!game_->Boot(inputs)) throw std::runtime_error("the game did not boot");
  input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, 1.0 / 30);
  Road();
}

ClientAtMainScreen::~ClientAtMainScreen() {
  AccountHttp::Reset();
  input_.reset();
  NotifierManager::Unreg();
  engine_.reset();
  game_.reset();
  engine::ui::FontMetrics::SetCurrent(nullptr);
  BootServices::Install({});
  DataManager::ReleaseStore();
  servers_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void ClientAtMainScreen::Frame() { input_->StepFrames(); }

bool ClientAtMainScreen::FramesUntil(const std::function<bool()>& done, const char* step) {
  // Frames of a millisecond, each after a real millisecond, so loopback
  // replies and worker jobs arrive while the game's clock barely moves.
  for (int i = 0; i < 20000; ++i) {
    clock_.Advance(0.001);
    engine_->Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (done()) return true;
  std::string shown;
  if (engine::GameObject* windows = engine::GameObject::Find("UIRoot/UIWin")) {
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
      }
    }
  }
  throw std::runtime_error(std::string("the road to the main screen stopped: ") + step + " (showing" + shown + ")");
}

void ClientAtMainScreen::Tap(WindowID id, const std::string& relative) {
  input_->StepFrames();
  if (!input_->Tap(PathIn(id, relative))) throw std::runtime_error("nothing to tap at " + relative);
}

void ClientAtMainScreen::TypeInto(WindowID id, const std::string& relative, const std::string& text) {
  Tap(id, relative);
  input_->Type(text);
}

void ClientAtMainScreen::Road() {
  input_->StepFrames();
  input_->StepSeconds(0.3);
  FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }, "the account window");
  input_->StepSeconds(3.0);

  Tap(WindowID::AccountInfoWindow, "Center/Login/BtnResig");
  TypeInto(WindowID::AccountInfoWindow, "Center/Resig/AccountInput3", "bench01");
  TypeInto(WindowID::AccountInfoWindow, "Center/Resig/PasswordInput2", "secret-pass");
  TypeInto(WindowID::AccountInfoWindow, "Center/Resig/passwordConfirm", "secret-pass");
  Tap(WindowID::AccountInfoWindow, "Center/Resig/BtnSureResig");
  FramesUntil([] { return IsOpen(WindowID::RealNameWindow); }, "the real-name window");

  TypeInto(WindowID::RealNameWindow, "Center/NameUnput", "张三");
  TypeInto(WindowID::RealNameWindow, "Center/NameCodeInput", kIdentity);
  Tap(WindowID::RealNameWindow, "Center/btnCheck");
  FramesUntil([] { return Shows(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk"); }, "the verified notice");
  Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");

  FramesUntil([] { return Shows(WindowID::LoginWindow, "Center/serverElement"); }, "the server box");
  // The account server's notice lies over the server choice until closed.
  FramesUntil([] { return IsOpen(WindowID::AnnouncementWindow); }, "the account server's notice");
  Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
  Tap(WindowID::LoginWindow, "Center/serverElement");
  FramesUntil([] { return Shows(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)"); },
              "the server list");
  Tap(WindowID::LoginWindow, "ServerList/ServerGrid/c_ServerElement(Clone)");
  Tap(WindowID::LoginWindow, "Center/agreeXieyi");
  Tap(WindowID::LoginWindow, "Center/btnButton");
  // The local server's new role has no name: the player names it, then
  // watches the opening.
  FramesUntil([] { return IsOpen(WindowID::CreatingCharacterWindow); }, "the role creation");
  input_->StepSeconds(1.0);
  TypeInto(WindowID::CreatingCharacterWindow, "Center/NameInput", "晨光勇者");
  Tap(WindowID::CreatingCharacterWindow, "Center/btnSure");
  FramesUntil([] { return IsOpen(WindowID::OpenWindow); }, "the opening");
  input_->StepSeconds(4.0);
  FramesUntil([] { return IsOpen(WindowID::MainWindow) && IsOpen(WindowID::MainTitleWindow); }, "the main screen");
  // Opening animations and the first replies settle; the player then
  // confirms the notices of whatever the local servers do not answer.
  input_->StepSeconds(3.0);
  for (int i = 0; i < 10 && Shows(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk"); ++i) {
    Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
    input_->StepSeconds(0.5);
  }
}

}  // namespace bench
