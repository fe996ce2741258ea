#include "app/GameStart.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string_view>

#include "app/BootServices.h"
#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "app/GameEngine.h"
#include "app/GameSettings.h"
#include "app/INetManager.h"
#include "app/IPlatformSdk.h"
#include "app/IWindowManager.h"
#include "app/UrlUtil.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/TableFile.h"
#include "engine/Application.h"
#include "engine/Destroy.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"

namespace {

constexpr const char* kTextTableFile = "textConfig.cb";
constexpr const char* kTextTableName = "textConfig";
constexpr int kFrameRate = 30;

std::optional<int32_t> ParseDecimalPort(const std::string& text) {
  int32_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return port;
}

}  // namespace

GameStart::GameStart(const ClientConfig& config)
    : enableLog(config.enableLog),
      enableStory(config.enableStory),
      ConnectRelease(config.ConnectRelease),
      ClientVer(config.ClientVer),
      ResourceVer(config.ResourceVer),
      TestIp(config.TestIp),
      LoginPort(config.LoginPort),
      autoCoin(config.autoCoin),
      autoDrop(config.autoDrop),
      autoExp(config.autoExp),
      autoTime(config.autoTime),
      autoBoss(config.autoBoss),
      autoPet(config.autoPet),
      autoCon(config.autoCon) {
  // The configuration is checked to hold two of each; a hand-made one may not.
  const auto at = [](const std::vector<ClientConfig::ServerAddress>& list, std::size_t index) {
    return index < list.size() ? list[index] : ClientConfig::ServerAddress{"127.0.0.1", 17302};
  };
  releaseAddresses_[0] = at(config.releaseAddresses, 0);
  releaseAddresses_[1] = at(config.releaseAddresses, 1);
  developmentAddress_ = at(config.developmentAddresses, 1);
}

void GameStart::Awake() {
  // The engine's analytics, leak detection and screen dimming have no
  // counterpart on the desktop.
  if (GameStart* first = inst_.Get(); first && first != this) {
    engine::Destroy(*this);
    return;
  }
  inst_ = this;
  curPlatform = "PC";

  Debuger::ConnectRelease = ConnectRelease;
  Debuger::EnableLog = enableLog;
  Debuger::EnableStory = enableStory;

  engine::Application::SetTargetFrameRate(kFrameRate);

  const BootServices& services = BootServices::Current();
  GlobalData::ResourceVer = ResourceVer;
  engine::DontDestroyOnLoad(CachedGameObject());
  if (services.platformSdk) Debuger::language = services.platformSdk().GetLanguage();
  if (services.useServerDataSource) services.useServerDataSource();

  Debuger::autoCoin = autoCoin;
  Debuger::autoDrop = autoDrop;
  Debuger::autoExp = autoExp;
  Debuger::autoTime = autoTime;
  Debuger::autoBoss = autoBoss;
  Debuger::autoPet = autoPet;
  Debuger::autoCon = autoCon;

  GameEngine::StartGameEngine(CachedGameObject());

  const ServerAddress address = ChooseServerAddress();
  if (services.netManager) services.netManager().SetConnetAddress(address.host, address.port);
}

GameStart::ServerAddress GameStart::ChooseServerAddress() const {
  if (!TestIp.empty() && !LoginPort.empty()) {
    if (const auto port = ParseDecimalPort(LoginPort)) return {TestIp, *port};
    Debuger::LogError("LoginPort 不是十进制整数：" + LoginPort);
  }
  if (ConnectRelease) {
    const int randIndex = engine::Random::Range(1, 3);
    const ClientConfig::ServerAddress& chosen = releaseAddresses_[randIndex == 1 ? 0 : 1];
    return {chosen.host, chosen.port};
  }
  Debuger::Log("randIndex 2");
  return {developmentAddress_.host, developmentAddress_.port};
}

void GameStart::Start() {
  // A second boot object (the first scene loaded again) is on its way out.
  if (inst_.Get() != this) return;
  LoadSound();
  // The first window does not wait for the texts: it falls back to its
  // default texts until the table is in.
  WindowService().OpenWindow(WindowIDs::DefenceIndulgeWindow);
}

void GameStart::LoadSound() { StartRoutine(LoadLocal()); }

engine::Routine GameStart::LoadLocal() {
  std::string path = UrlUtil::Combine(GameSettings::RAW_FOLDER(), kTextTableFile);
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    path = UrlUtil::Combine(GameSettings::RAW_READONLY_FOLDER(), kTextTableFile);
  }
  // A local file arrives like any web request: at the earliest next frame.
  co_await engine::NextFrame();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // The texts then fall back to their defaults, and every reader finds a
    // table, empty, as after a file with no rows.
    Debuger::LogError("文本表读取失败：" + path);
    DataManager::FillCsvData(kTextTableName, std::span<const std::string_view>{});
    co_return;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  DataManager::FillCsvData(kTextTableName, TableFile::DecodeLines(bytes.str(), Encrypter::cbKeys()));
}
