/*
 * Builds the servers' options from two sources: the client configuration gives the starting values
 * and the command line overrides them. One table of flags drives the splitting of the arguments,
 * the usage text and the storing of values. Parse comes first, since it yields the configuration
 * path; FromConfig then creates fresh options, and ApplyArguments must follow it for the flags to
 * win.
 */
#include "SandboxOptions.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <string>

#include "app/ClientConfig.h"

namespace sandbox {
namespace {

// The whole text has to be a number from 0 to 65535: "8080x", "70000" and an empty text are
// refused, and port then keeps its old value. Zero is accepted, because the port flags use it for
// any free port.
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

struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  // Stores the value in the options; an error text, or empty. Switches and
  // the configuration file are read by SandboxArguments and need none.
  std::function<std::string(SandboxOptions&, std::string_view)> apply;
};

// Makes the storing function for one port option, with the member pointer choosing the field. The
// name is captured as a view, so it must outlive the function; the table passes literals.
std::function<std::string(SandboxOptions&, std::string_view)> Port(uint16_t SandboxOptions::*member,
                                                                    std::string_view name) {
  return [member, name](SandboxOptions& options, std::string_view value) -> std::string {
    if (ReadPort(value, options.*member)) return {};
    return std::string(name) + " is not a port: " + std::string(value);
  };
}

// Refuses only an empty value; whether the path exists is not checked here.
std::function<std::string(SandboxOptions&, std::string_view)> Path(std::filesystem::path SandboxOptions::*member,
                                                                    std::string_view name) {
  return [member, name](SandboxOptions& options, std::string_view value) -> std::string {
    if (value.empty()) return std::string(name) + " needs a path";
    options.*member = std::filesystem::path(value);
    return {};
  };
}

// Trailing characters and levels outside the range are refused, so "7a" and "0" give an error text
// and leave the options unchanged. The help text in Flags spells the range out and must change
// together with kTopStartLevel.
std::string StartLevel(SandboxOptions& options, std::string_view value) {
  int level = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
  if (error != std::errc() || end != value.data() + value.size() || level < 1 ||
      level > SandboxOptions::kTopStartLevel) {
    return "--start-level is not a level from 1 to " + std::to_string(SandboxOptions::kTopStartLevel) + ": " +
           std::string(value);
  }
  options.startLevel = level;
  return {};
}

// Built once on first use and not changed afterwards, so pointers and views into it stay valid
// while the program runs. The usage text lists the flags in this order.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", "", "print this text and stop", {}},
      {"--config", "FILE", "the client configuration to take ports and keys from (default: the build's)", {}},
      {"--account-port", "N", "the account server's port (0: any free one)",
       Port(&SandboxOptions::accountPort, "--account-port")},
      {"--resource-port", "N", "the resource server's port (0: any free one)",
       Port(&SandboxOptions::resourcePort, "--resource-port")},
      {"--game-port", "N", "the game server's port (0: any free one)", Port(&SandboxOptions::gamePort, "--game-port")},
      {"--resources", "DIR", "the packed tables to publish (default: <build>/data/raw)",
       Path(&SandboxOptions::resourceFolder, "--resources")},
      {"--accounts", "FILE", "the database of the accounts and their roles (default: <build>/sandbox/accounts.sqlite)",
       Path(&SandboxOptions::accountDatabase, "--accounts")},
      {"--fresh", "", "start an empty world: every role of the database is dropped, the accounts are kept",
       [](SandboxOptions& options, std::string_view) {
         options.freshWorld = true;
         return std::string();
       }},
      {"--start-level", "N", "the level new roles start at (1 to 100; default 1)", StartLevel},
      {"--store-secret", "FILE", "the test store's signing secret, made when missing (default: <build>/sandbox/store-secret)",
       Path(&SandboxOptions::storeSecretFile, "--store-secret")},
  };
  return flags;
}

const Flag* FindFlag(std::string_view name) {
  for (const Flag& flag : Flags()) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

}  // namespace

// The callback tells the splitter what a name is: nothing for an unknown flag, an empty value name
// for a switch, a filled one for a flag with a value. Of the values, only the configuration path
// is picked out here; ports, paths and levels are checked later, in ApplyArguments.
platform::Result<SandboxArguments> SandboxArguments::Parse(std::span<const std::string_view> arguments) {
  auto flags = platform::CommandLine::Split(arguments, [](std::string_view name) -> std::optional<std::string_view> {
    const Flag* flag = FindFlag(name);
    return flag ? std::optional(flag->valueName) : std::nullopt;
  });
  if (!flags) return platform::Result<SandboxArguments>::Fail(flags.Error());
  SandboxArguments parsed;
  // Each match overwrites the one before, so the last of several --config flags counts. The list
  // is moved into the result only after this loop has read it.
  for (const platform::CommandLineFlag& flag : flags.Value()) {
    if (flag.name == "--help") parsed.help = true;
    if (flag.name == "--config") parsed.configPath = flag.value;
  }
  parsed.flags = std::move(flags).Value();
  return platform::Result<SandboxArguments>::Ok(std::move(parsed));
}

std::string SandboxArguments::Usage() {
  std::vector<platform::UsageLine> lines;
  for (const Flag& flag : Flags()) lines.push_back({flag.name, flag.valueName, flag.help});
  return platform::CommandLine::Usage("sandbox_server [options]", lines) +
         "Runs the local account, resource and game servers on 127.0.0.1 until stopped (SIGINT, SIGTERM).\n"
         "Ports default to those of the client configuration. Every flag takes its value as \"--flag value\"\n"
         "or \"--flag=value\".\n"
         "Accounts and roles are kept in the database between runs; deleting it (with its -wal and -shm\n"
         "files) starts an empty world without accounts.\n";
}

// The account port and the resource URL's port are required, and failing either ends the call with
// an error. A port of 0 is refused for the account server here, although --account-port accepts
// it.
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
  // LoginPort is tried first, so "9000" is taken directly. If it is empty or not a port, the
  // second development address is used, and if that has no valid port either, gamePort keeps its
  // default without an error.
  if (!config.LoginPort.empty() && ReadPort(config.LoginPort, gamePort)) {
    options.gamePort = gamePort;
  } else if (config.developmentAddresses.size() >= 2 && config.developmentAddresses[1].port > 0 &&
             config.developmentAddresses[1].port <= 65535) {
    options.gamePort = static_cast<uint16_t>(config.developmentAddresses[1].port);
  }
  return Result::Ok(std::move(options));
}

// Applies the flags in the order given, so a repeated flag ends with its last value. The first
// error stops the loop, and flags before it have already changed the options. Flags without a
// storing function, --help and --config, are skipped.
std::string SandboxOptions::ApplyArguments(const SandboxArguments& arguments) {
  for (const platform::CommandLineFlag& given : arguments.flags) {
    const Flag* flag = FindFlag(given.name);
    if (!flag || !flag->apply) continue;
    if (std::string error = flag->apply(*this, given.value); !error.empty()) return error;
  }
  return {};
}

// Seconds since the epoch. A function set in now replaces the system clock, which lets a caller
// control the time.
int64_t SandboxOptions::Now() const {
  if (now) return now();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace sandbox
