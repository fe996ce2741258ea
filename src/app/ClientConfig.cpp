/*
 * Builds a ClientConfig from JSON text and command-line overrides, reporting a failure as a text
 * where empty means success. Load hands the file to Parse, which fills a fresh object from the
 * scalar table, then from the nested sections, and ends with Validate. ApplyArguments changes an
 * existing object through the same table and validates it again. Neither puts anything in force:
 * that takes Install, which replaces the one object Active returns.
 */
#include "app/ClientConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/WebOpener.h"

namespace {

using Json = nlohmann::json;

// One scalar key of the file: how to read it from a JSON value and from the
// text of a command-line override. Both return an error text or empty.
struct ScalarField {
  // Points to a string literal, so the lambdas may capture it and OverrideKeys may hand out views
  // of it.
  const char* name;
  std::function<std::string(ClientConfig&, const Json&)> fromJson;
  std::function<std::string(ClientConfig&, std::string_view)> fromText;
};

std::string TypeError(std::string_view key, std::string_view expected) {
  return "键 \"" + std::string(key) + "\" 应为" + std::string(expected);
}

// Takes the whole text or nothing: "80a" stops before its end, "70000" fails the range, and a
// number too large for int32_t is an error from from_chars.
std::optional<int32_t> ParsePort(std::string_view text) {
  int32_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

ScalarField BoolField(const char* name, bool ClientConfig::*member) {
  return ScalarField{
      name,
      [name, member](ClientConfig& config, const Json& value) -> std::string {
        if (!value.is_boolean()) return TypeError(name, "true 或 false");
        config.*member = value.get<bool>();
        return {};
      },
      [name, member](ClientConfig& config, std::string_view text) -> std::string {
        // A bare --autoCoin arrives here as an empty text and switches the key on.
        if (text == "true" || text == "1" || text.empty()) {
          config.*member = true;
        } else if (text == "false" || text == "0") {
          config.*member = false;
        } else {
          return TypeError(name, "true 或 false");
        }
        return {};
      }};
}

// Text keys also take a JSON number, written as its decimal text (ports were
// written both ways).
ScalarField TextField(const char* name, std::string ClientConfig::*member) {
  return ScalarField{
      name,
      [name, member](ClientConfig& config, const Json& value) -> std::string {
        if (value.is_string()) {
          config.*member = value.get<std::string>();
        } else if (value.is_number_integer()) {
          // Only integers get here: 8001 becomes "8001", while 8001.5 is a type error.
          config.*member = std::to_string(value.get<int64_t>());
        } else {
          return TypeError(name, "文本");
        }
        return {};
      },
      [member](ClientConfig& config, std::string_view text) -> std::string {
        config.*member = std::string(text);
        return {};
      }};
}

// Each name serves as both the JSON key and the argument after "--", so a row added here works in
// both routes and appears in OverrideKeys. Arrays and objects are read by ReadObjects instead.
const std::vector<ScalarField>& ScalarFields() {
  static const std::vector<ScalarField> fields = {
      BoolField("enableLog", &ClientConfig::enableLog),
      BoolField("enableStory", &ClientConfig::enableStory),
      BoolField("ConnectRelease", &ClientConfig::ConnectRelease),
      TextField("ClientVer", &ClientConfig::ClientVer),
      TextField("ResourceVer", &ClientConfig::ResourceVer),
      TextField("TestIp", &ClientConfig::TestIp),
      TextField("LoginPort", &ClientConfig::LoginPort),
      BoolField("autoCoin", &ClientConfig::autoCoin),
      BoolField("autoDrop", &ClientConfig::autoDrop),
      BoolField("autoExp", &ClientConfig::autoExp),
      BoolField("autoTime", &ClientConfig::autoTime),
      BoolField("autoBoss", &ClientConfig::autoBoss),
      BoolField("autoPet", &ClientConfig::autoPet),
      BoolField("autoCon", &ClientConfig::autoCon),
      TextField("dataDir", &ClientConfig::dataDir),
      TextField("tableKey", &ClientConfig::tableKey),
      TextField("bodyKey", &ClientConfig::bodyKey),
      TextField("qqGroup", &ClientConfig::qqGroup),
      TextField("androidQQGroup", &ClientConfig::androidQQGroup),
      TextField("serviceQQ", &ClientConfig::serviceQQ),
      BoolField("testStore", &ClientConfig::testStore),
  };
  return fields;
}

// A port as the file writes it: an integer from 1 to 65535, never a larger
// one cut to 32 bits.
std::optional<int32_t> JsonPort(const Json& value) {
  // The JSON parser stores a non-negative integer as unsigned, so from parsed text the signed
  // branch below sees negative ones. The range is checked in 64 bits: 4294967297 cut to 32 bits
  // first would pass as 1.
  if (value.is_number_unsigned()) {
    const uint64_t port = value.get<uint64_t>();
    return port >= 1 && port <= 65535 ? std::optional<int32_t>(static_cast<int32_t>(port)) : std::nullopt;
  }
  if (!value.is_number_integer()) return std::nullopt;
  const int64_t port = value.get<int64_t>();
  return port >= 1 && port <= 65535 ? std::optional<int32_t>(static_cast<int32_t>(port)) : std::nullopt;
}

std::string ReadAddresses(const Json& value, std::string_view key, std::vector<ClientConfig::ServerAddress>& out) {
  if (!value.is_array()) return TypeError(key, "地址数组");
  // Collected aside so that a bad entry leaves the output untouched. An empty array passes here
  // and is refused by Validate, which wants two addresses.
  std::vector<ClientConfig::ServerAddress> addresses;
  for (const Json& entry : value) {
    // The key must be known to exist before it is read: operator[] on a const JSON object is
    // undefined for a missing key.
    const std::optional<int32_t> port =
        entry.is_object() && entry.contains("port") ? JsonPort(entry["port"]) : std::nullopt;
    if (!entry.is_object() || !entry.contains("host") || !entry["host"].is_string() || !port) {
      return TypeError(key, "{ \"host\": 文本, \"port\": 1 到 65535 的整数 } 的数组");
    }
    addresses.push_back({entry["host"].get<std::string>(), *port});
  }
  out = std::move(addresses);
  return {};
}

// A missing key is no error and keeps the value already in the output; one present with another
// type, null included, is an error. The path only serves the message, as in "accountServer.host".
std::string ReadString(const Json& object, const char* key, std::string_view path, std::string& out) {
  if (!object.contains(key)) return {};
  const Json& value = object[key];
  if (!value.is_string()) return TypeError(std::string(path) + "." + key, "文本");
  out = value.get<std::string>();
  return {};
}

std::string ReadGames(const Json& value, std::vector<ClientConfig::OtherGame>& out) {
  if (!value.is_array()) return TypeError("moreGames", "游戏数组");
  std::vector<ClientConfig::OtherGame> games;
  for (const Json& entry : value) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("url") ||
        !entry["url"].is_string()) {
      return TypeError("moreGames", "{ \"name\": 文本, \"url\": 文本 } 的数组");
    }
    games.push_back({entry["name"].get<std::string>(), entry["url"].get<std::string>()});
  }
  out = std::move(games);
  return {};
}

// Writes into the config section by section and stops at the first error, so a failure can leave
// earlier sections filled. Parse then drops its local object, and none of it gets out.
std::string ReadObjects(const Json& root, ClientConfig& config) {
  if (root.contains("moreGames")) {
    if (auto error = ReadGames(root["moreGames"], config.moreGames); !error.empty()) return error;
  }
  if (root.contains("releaseAddresses")) {
    if (auto error = ReadAddresses(root["releaseAddresses"], "releaseAddresses", config.releaseAddresses); !error.empty()) {
      return error;
    }
  }
  if (root.contains("developmentAddresses")) {
    if (auto error = ReadAddresses(root["developmentAddresses"], "developmentAddresses", config.developmentAddresses);
        !error.empty()) {
      return error;
    }
  }
  if (root.contains("accountServer")) {
    const Json& account = root["accountServer"];
    if (!account.is_object()) return TypeError("accountServer", "对象");
    if (auto error = ReadString(account, "scheme", "accountServer", config.accountServer.scheme); !error.empty()) return error;
    if (auto error = ReadString(account, "host", "accountServer", config.accountServer.host); !error.empty()) return error;
    if (account.contains("port")) {
      const std::optional<int32_t> port = JsonPort(account["port"]);
      if (!port) return TypeError("accountServer.port", "1 到 65535 的整数");
      config.accountServer.port = *port;
    }
  }
  if (root.contains("resourceServer")) {
    const Json& resource = root["resourceServer"];
    if (!resource.is_object()) return TypeError("resourceServer", "对象");
    if (auto error = ReadString(resource, "url", "resourceServer", config.resourceServerUrl); !error.empty()) return error;
  }
  if (root.contains("hiddenModeDigests")) {
    const Json& digests = root["hiddenModeDigests"];
    if (!digests.is_object()) return TypeError("hiddenModeDigests", "对象");
    auto& out = config.hiddenModeDigests;
    if (auto error = ReadString(digests, "debug", "hiddenModeDigests", out.debug); !error.empty()) return error;
    if (auto error = ReadString(digests, "autoAdventure", "hiddenModeDigests", out.autoAdventure); !error.empty()) {
      return error;
    }
    if (auto error = ReadString(digests, "eggshell", "hiddenModeDigests", out.eggshell); !error.empty()) return error;
  }
  return {};
}

// True for an empty text, so the caller checks the length itself. The cast matters because isalnum
// is undefined for a negative char, as a byte of UTF-8 can be.
bool IsAsciiAlnum(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Empty counts as valid; otherwise exactly 32 hex digits in either case.
bool IsDigest(std::string_view text) {
  return text.empty() ||
         (text.size() == 32 &&
          std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }));
}

ClientConfig& ActiveConfig() {
  static ClientConfig config;
  return config;
}

}  // namespace

ClientConfigLoadResult ClientConfig::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, path + ": 无法打开配置文件"};
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

ClientConfigLoadResult ClientConfig::Parse(std::string_view json, std::string_view origin) {
  const auto fail = [origin](const std::string& error) { return ClientConfigLoadResult{std::nullopt, std::string(origin) + ": " + error}; };
  // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) return fail("不是合法的 JSON");
  if (!root.is_object()) return fail("顶层应为对象");
  ClientConfig config;
  for (const ScalarField& field : ScalarFields()) {
    // Keys the table does not know are ignored, and a missing one keeps its default.
    if (!root.contains(field.name)) continue;
    if (auto error = field.fromJson(config, root[field.name]); !error.empty()) return fail(error);
  }
  if (auto error = ReadObjects(root, config); !error.empty()) return fail(error);
  // Runs on the finished object, defaults included, so a key left out passes only when its default
  // meets the rules.
  if (auto error = config.Validate(); !error.empty()) return fail(error);
  return {std::move(config), {}};
}

// Applies the arguments in order, so the last of a repeated key wins. The object is changed in
// place: after an error the arguments before it stay applied. One without "--" or with an unknown
// key is passed over.
std::string ClientConfig::ApplyArguments(std::span<const std::string_view> arguments) {
  for (std::string_view argument : arguments) {
    if (!argument.starts_with("--")) continue;
    argument.remove_prefix(2);
    const std::size_t equals = argument.find('=');
    // Without '=' the position is npos, and substr then takes the whole argument as the key.
    // Splitting at the first '=' lets the value contain more of them.
    const std::string_view key = argument.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
    if (key == "account-server") {
      // Split at the last colon: "localhost:8080" has it at 9, giving host "localhost" and port
      // 8080. A colon at 0 means an empty host and is refused.
      const std::size_t colon = value.rfind(':');
      const auto port = colon == std::string_view::npos ? std::nullopt : ParsePort(value.substr(colon + 1));
      if (!port || colon == 0) return "--account-server 应为 host:port";
      accountServer.host = std::string(value.substr(0, colon));
      accountServer.port = *port;
      continue;
    }
    if (key == "data-dir") {
      dataDir = std::string(value);
      continue;
    }
    for (const ScalarField& field : ScalarFields()) {
      if (key != field.name) continue;
      if (auto error = field.fromText(*this, value); !error.empty()) return "--" + error;
    }
  }
  return Validate();
}

std::vector<std::string_view> ClientConfig::OverrideKeys() {
  std::vector<std::string_view> keys = {"account-server", "data-dir"};
  for (const ScalarField& field : ScalarFields()) keys.emplace_back(field.name);
  return keys;
}

// Returns the text of the first broken rule, or an empty one. Key sizes count bytes, not
// characters.
std::string ClientConfig::Validate() const {
  if (tableKey.size() != 16 || !IsAsciiAlnum(tableKey)) return "tableKey 应为 16 个 ASCII 字母或数字";
  // Printable ASCII without the space. A byte above 127 fails either way: it is negative where
  // char is signed and too large where it is not.
  if (bodyKey.size() != 8 || !std::all_of(bodyKey.begin(), bodyKey.end(), [](char c) { return c > ' ' && c < 127; })) {
    return "bodyKey 应为 8 个 ASCII 字符";
  }
  if (!LoginPort.empty() && !ParsePort(LoginPort)) return "LoginPort 应为 1 到 65535 的十进制整数";
  if (releaseAddresses.size() < 2) return "releaseAddresses 应有两个地址";
  if (developmentAddresses.size() < 2) return "developmentAddresses 应有两个地址";
  for (const auto* list : {&releaseAddresses, &developmentAddresses}) {
    for (const ServerAddress& address : *list) {
      if (address.host.empty() || address.port < 1 || address.port > 65535) return "服务器地址应有主机名和 1 到 65535 的端口";
    }
  }
  const HiddenModeDigests& digests = hiddenModeDigests;
  if (!IsDigest(digests.debug) || !IsDigest(digests.autoAdventure) || !IsDigest(digests.eggshell)) {
    return "hiddenModeDigests 的值应为空或 32 位十六进制";
  }
  if (moreGames.size() != kOtherGames) return "moreGames 应有 3 个游戏";
  for (const OtherGame& game : moreGames) {
    if (!platform::WebOpener::IsWebAddress(game.url)) return "moreGames 的 url 应以 http:// 或 https:// 开头";
  }
  return {};
}

const ClientConfig& ClientConfig::Active() { return ActiveConfig(); }

// Validates nothing, so the config has to be checked before. The assignment keeps the same object,
// so a reference from Active stays valid and sees the new values.
void ClientConfig::Install(ClientConfig config) { ActiveConfig() = std::move(config); }
