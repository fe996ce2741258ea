// The client's configuration as the program takes it: the text of
// client.json, then the command line with its "--key value" and
// "--key=value" overrides of the configuration's keys. Input: the file's text
// up to the first NUL byte, then the arguments, one a line. Besides not
// crashing or throwing:
// - a file or an override that is refused names why, the file by its name;
// - an accepted configuration is sound (validating it again finds nothing),
//   and each port it holds is the number the file or an override wrote, never
//   a number wrapped into range.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/ClientConfig.h"
#include "client/ClientArguments.h"

namespace {

using Json = nlohmann::json;

constexpr std::string_view kOrigin = "client.json";

// The port the file wrote at that place, when it wrote an integer there.
std::optional<int64_t> WrittenPort(const Json& root, const char* list, size_t index) {
  if (!root.contains(list) || !root[list].is_array() || index >= root[list].size()) return std::nullopt;
  const Json& entry = root[list][index];
  if (!entry.is_object() || !entry.contains("port") || !entry["port"].is_number_integer()) return std::nullopt;
  return entry["port"].is_number_unsigned() && entry["port"].get<uint64_t>() > INT64_MAX
             ? std::optional<int64_t>(INT64_MAX)
             : std::optional<int64_t>(entry["port"].get<int64_t>());
}

void CheckPortsAsWritten(const ClientConfig& config, const Json& root) {
  for (size_t i = 0; i < config.releaseAddresses.size(); ++i) {
    if (const auto port = WrittenPort(root, "releaseAddresses", i)) {
      fuzz::Check(*port == config.releaseAddresses[i].port, "a release port is not the one the file wrote");
    }
  }
  for (size_t i = 0; i < config.developmentAddresses.size(); ++i) {
    if (const auto port = WrittenPort(root, "developmentAddresses", i)) {
      fuzz::Check(*port == config.developmentAddresses[i].port, "a development port is not the one the file wrote");
    }
  }
}

bool InRange(int32_t port) { return port >= 1 && port <= 65535; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t end = bytes.find('\0');
  const std::string_view file = bytes.substr(0, end);
  std::vector<std::string> lines;
  if (end != std::string_view::npos) {
    fuzz::Input rest(data + end + 1, size - end - 1);
    while (!rest.Empty() && lines.size() < 32) lines.push_back(rest.Line());
  }

  ClientConfigLoadResult loaded = ClientConfig::Parse(file, kOrigin);
  if (!loaded.config) {
    fuzz::Check(loaded.error.starts_with(kOrigin), "a refused file is not named");
    return 0;
  }
  ClientConfig config = std::move(*loaded.config);
  fuzz::Check(config.ApplyArguments({}).empty(), "an accepted file is not sound");
  fuzz::Check(InRange(config.accountServer.port), "an accepted account-server port is outside 1 to 65535");
  const Json root = Json::parse(file.begin(), file.end(), nullptr, false);
  CheckPortsAsWritten(config, root);
  if (root.contains("accountServer") && root["accountServer"].contains("port")) {
    fuzz::Check(root["accountServer"]["port"].is_number_integer() &&
                    root["accountServer"]["port"].get<int64_t>() == config.accountServer.port,
                "the account-server port is not the one the file wrote");
  }

  ClientArguments parser;
  const std::vector<std::string_view> arguments(lines.begin(), lines.end());
  const std::optional<ClientOptions> options = parser.Parse(arguments);
  if (!options) {
    fuzz::Check(!parser.Error().empty(), "a refused command line says nothing");
    return 0;
  }
  const std::vector<std::string_view> overrides(options->configOverrides.begin(), options->configOverrides.end());
  const std::string error = config.ApplyArguments(overrides);
  if (!error.empty()) return 0;
  fuzz::Check(config.ApplyArguments({}).empty(), "an accepted override left the configuration unsound");
  fuzz::Check(InRange(config.accountServer.port), "an overridden account-server port is outside 1 to 65535");
  // The last account-server override is the one that holds.
  for (auto override = overrides.rbegin(); override != overrides.rend(); ++override) {
    if (!override->starts_with("--account-server=")) continue;
    const std::string_view value = override->substr(std::string_view("--account-server=").size());
    const std::string_view text = value.substr(value.rfind(':') + 1);
    int64_t port = 0;
    std::from_chars(text.data(), text.data() + text.size(), port);
    fuzz::Check(port == config.accountServer.port, "the account-server port is not the one the override wrote");
    break;
  }
  return 0;
}
