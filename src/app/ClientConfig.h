#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ClientConfigLoadResult;

// The client's configuration: what the boot object's designer-set fields, the
// server addresses and the built-in keys were. Read once at start-up from
// resources/config/client.json (a missing key keeps its default), then
// overridden from the command line; after the boot installs it, other parts
// read it through Active(). Main thread at start-up, read-only afterwards.
class ClientConfig {
 public:
  struct ServerAddress {
    std::string host;
    int32_t port = 0;
  };
  struct AccountServer {
    std::string scheme = "http";
    std::string host = "127.0.0.1";
    int32_t port = 17300;
  };
  // Expected MD5 digests (32 hex digits) of the hidden modes' marker files;
  // empty switches a mode off for good.
  struct HiddenModeDigests {
    std::string debug;
    std::string autoAdventure;
    std::string eggshell;
  };
  // One of the maker's other games on the settings' more-games page.
  struct OtherGame {
    std::string name;
    // Its store page: http:// or https:// only.
    std::string url;
  };
  static constexpr size_t kOtherGames = 3;

  bool enableLog = false;
  bool enableStory = false;
  bool ConnectRelease = false;
  std::string ClientVer = "1.0.0";
  std::string ResourceVer = "1";
  // The explicit game-server address; used only when both are set.
  std::string TestIp;
  std::string LoginPort;
  bool autoCoin = false;
  bool autoDrop = false;
  bool autoExp = false;
  bool autoTime = false;
  bool autoBoss = false;
  bool autoPet = false;
  bool autoCon = false;
  // Release builds pick one of the first two at random; development builds
  // take the second.
  std::vector<ServerAddress> releaseAddresses{{"127.0.0.1", 17302}, {"127.0.0.1", 17302}};
  std::vector<ServerAddress> developmentAddresses{{"127.0.0.1", 17302}, {"127.0.0.1", 17302}};
  AccountServer accountServer;
  std::string resourceServerUrl = "http://127.0.0.1:17301/";
  // The writable data folder; empty leaves the platform's default.
  std::string dataDir;
  std::string tableKey;
  std::string bodyKey;
  HiddenModeDigests hiddenModeDigests;
  // The settings' contact pages: the QQ numbers of the player group (iOS and
  // PC), of the Android player group and of customer service. The defaults
  // name nobody (a QQ number never starts with 0).
  std::string qqGroup = "000000001";
  std::string androidQQGroup = "000000002";
  std::string serviceQQ = "000000003";
  // The player group a contact line names: the Android group on Android, the
  // other one elsewhere.
  [[nodiscard]] const std::string& PlayerGroup(bool android) const { return android ? androidQQGroup : qqGroup; }
  // Exactly kOtherGames entries; the defaults point at the reserved example
  // domain.
  // Purchases on the desktop ("PC") are paid by the local servers' test
  // store, at the account server's address, as the phone's SDK pays them;
  // off, an order on the desktop pays nothing.
  bool testStore = false;
  std::vector<OtherGame> moreGames{{"更多游戏 1", "https://example.com/games/1"},
                                   {"更多游戏 2", "https://example.com/games/2"},
                                   {"更多游戏 3", "https://example.com/games/3"}};

  [[nodiscard]] static ClientConfigLoadResult Load(const std::string& path);
  // Parses the JSON text of a configuration file; origin names it in errors.
  [[nodiscard]] static ClientConfigLoadResult Parse(std::string_view json, std::string_view origin);

  // Command-line overrides, "--<key>=<value>" for every scalar key of the file
  // ("--TestIp=127.0.0.1", "--enableLog=true", "--tableKey=..."), plus
  // "--account-server=host:port" and "--data-dir=path". Other arguments are
  // left to their owners. Returns an error text for a bad value, else empty.
  [[nodiscard]] std::string ApplyArguments(std::span<const std::string_view> arguments);
  // The keys ApplyArguments takes, without their dashes.
  [[nodiscard]] static std::vector<std::string_view> OverrideKeys();

  // The configuration the boot installed (defaults until then).
  [[nodiscard]] static const ClientConfig& Active();
  static void Install(ClientConfig config);

 private:
  [[nodiscard]] std::string Validate() const;
};

struct ClientConfigLoadResult {
  std::optional<ClientConfig> config;
  // Names the file and the offending key when config is empty.
  std::string error;
};
