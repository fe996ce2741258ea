#include "SandboxOptions.h"

#include <charconv>
#include <chrono>

#include "app/ClientConfig.h"

namespace sandbox {
namespace {

bool ReadPort(std::string_view text, uint16_t& port) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// The port of "http://host:port/..."; nothing when the URL names none.
bool UrlPort(std::string_view url, uint16_t& port) {
  const std::size_t scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find('/'));
  const std::size_t colon = rest.rfind(':');
  return colon != std::string_view::npos && ReadPort(rest.substr(colon + 1), port);
}

}  // namespace

platform::Result<SandboxOptions> SandboxOptions::FromConfig(const ClientConfig& config) {
  using Result = platform::Result<SandboxOptions>;
  SandboxOptions options;
  options.bodyKey = config.bodyKey;
  options.tableKey = config.tableKey;
  options.clientVersion = config.ClientVer;
  if (config.accountServer.port <= 0 || config.accountServer.port > 65535) {
    return Result::Fail("accountServer.port is not a port");
  }
  options.accountPort = static_cast<uint16_t>(config.accountServer.port);
  if (!UrlPort(config.resourceServerUrl, options.resourcePort)) {
    return Result::Fail("resourceServer.url names no port: " + config.resourceServerUrl);
  }
  // The address the client dials before the version reply names the gate.
  uint16_t gamePort = 0;
  if (!config.LoginPort.empty() && ReadPort(config.LoginPort, gamePort)) {
    options.gamePort = gamePort;
  } else if (config.developmentAddresses.size() >= 2 && config.developmentAddresses[1].port > 0 &&
             config.developmentAddresses[1].port <= 65535) {
    options.gamePort = static_cast<uint16_t>(config.developmentAddresses[1].port);
  }
  return Result::Ok(std::move(options));
}

std::string SandboxOptions::ApplyArguments(std::span<const std::string_view> arguments) {
  for (std::string_view argument : arguments) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);
    uint16_t* port = name == "--account-port"    ? &accountPort
                     : name == "--resource-port" ? &resourcePort
                     : name == "--game-port"     ? &gamePort
                                                 : nullptr;
    if (port) {
      if (!ReadPort(value, *port)) return std::string(name) + " is not a port: " + std::string(value);
    } else if (name == "--resources") {
      resourceFolder = std::string(value);
    } else if (name == "--accounts") {
      accountDatabase = std::string(value);
    }
  }
  return {};
}

int64_t SandboxOptions::Now() const {
  if (now) return now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace sandbox
