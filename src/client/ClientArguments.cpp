/*
 * Turns the command line into ClientOptions in two passes. The platform's splitter first pairs
 * names with values, asking a lookup which names are known and take one; Parse then applies each
 * pair through its row in the flag table. A name that is not in the table but is a configuration
 * key is collected as override text instead. Usage prints from the same table, so the help and the
 * parser agree on the flags.
 */
#include "client/ClientArguments.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "app/ClientConfig.h"
#include "platform/CommandLine.h"

namespace {

struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  // Stores the value; false when it is not acceptable.
  std::function<bool(ClientOptions&, std::string_view)> apply;
};

// Accepts a whole decimal number from 1 up to the largest int and leaves out untouched otherwise.
// For "12x" the conversion yields 12 but stops at the x, so the end test refuses it; "0" and "-3"
// fail the last test, and a number too large for int comes back as an error.
bool ParsePositive(std::string_view text, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return false;
  out = value;
  return true;
}

// A flag that stores a non-empty text.
std::function<bool(ClientOptions&, std::string_view)> Text(std::string ClientOptions::*member) {
  // An empty value is still stored, but the false result makes Parse return no options at all.
  return [member](ClientOptions& options, std::string_view value) {
    options.*member = std::string(value);
    return !value.empty();
  };
}

const std::vector<Flag>& Flags() {
  // Built on the first call and kept until exit, so the pointers FindFlag returns into it stay
  // valid.
  static const std::vector<Flag> flags = {
      {"--help", "", "print this text and stop",
       [](ClientOptions& options, std::string_view) {
         options.help = true;
         return true;
       }},
      {"--headless", "", "no window and no audio device; frames run as fast as they can",
       [](ClientOptions& options, std::string_view) {
         options.headless = true;
         return true;
       }},
      {"--frames", "N", "run N frames, then quit",
       [](ClientOptions& options, std::string_view value) {
         int frames = 0;
         if (!ParsePositive(value, frames)) return false;
         options.frames = frames;
         return true;
       }},
      {"--resources", "DIR", "the resource folder (default: <exe dir>/../../resources)", Text(&ClientOptions::resourcesDir)},
      {"--screenshot", "FILE", "save the last frame as a PNG file at the end (headless too: no display needed)",
       Text(&ClientOptions::screenshot)},
      {"--font", "FILE", "the font for texts (default: the fonts-wqy-microhei CJK font)", Text(&ClientOptions::font)},
      {"--template", "PATH", "show the UI template at PATH below the resources (a developer view)",
       Text(&ClientOptions::templatePath)},
      {"--config", "FILE", "the configuration file (default: <resources>/config/client.json)",
       Text(&ClientOptions::configFile)},
  };
  return flags;
}

const Flag* FindFlag(std::string_view name) {
  for (const Flag& flag : Flags()) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// Keys are listed without dashes, so the leading "--" is required and then cut off before the
// comparison.
bool IsConfigKey(std::string_view name) {
  if (!name.starts_with("--")) return false;
  const std::vector<std::string_view> keys = ClientConfig::OverrideKeys();
  return std::find(keys.begin(), keys.end(), name.substr(2)) != keys.end();
}

}  // namespace

std::optional<ClientOptions> ClientArguments::Parse(const std::vector<std::string_view>& arguments) {
  const auto lookup = [](std::string_view name) -> std::optional<std::string_view> {
    // The table is asked before the configuration keys, so a flag would win over a key of the same
    // name; the loop below resolves names in the same order. The empty optional marks a name that
    // neither knows.
    if (const Flag* flag = FindFlag(name)) return flag->valueName;
    if (IsConfigKey(name)) return "VALUE";
    return std::nullopt;
  };
  auto flags = platform::CommandLine::Split(arguments, lookup);
  if (!flags) {
    error_ = flags.Error();
    return std::nullopt;
  }
  ClientOptions options;
  for (const platform::CommandLineFlag& given : flags.Value()) {
    const Flag* flag = FindFlag(given.name);
    if (!flag) {
      // The configuration checks the value once it is loaded.
      options.configOverrides.push_back(given.name + "=" + given.value);
      continue;
    }
    if (!flag->apply(options, given.value)) {
      error_ = "bad value for " + given.name + ": " + given.value;
      return std::nullopt;
    }
  }
  // Tested after the loop so that the order of the flags does not matter. A headless run without a
  // frame count is refused, while --help lifts the demand because nothing is run.
  if (options.headless && !options.frames && !options.help) {
    error_ = "--headless needs --frames N";
    return std::nullopt;
  }
  return options;
}

std::string ClientArguments::Usage() {
  std::vector<platform::UsageLine> lines;
  for (const Flag& flag : Flags()) lines.push_back({flag.name, flag.valueName, flag.help});
  std::string keys;
  // The separator goes in front of each key but the first, so the list has no trailing comma.
  for (std::string_view key : ClientConfig::OverrideKeys()) keys += (keys.empty() ? "" : ", ") + std::string(key);
  const std::string overrideHelp = "override a key of the configuration file: " + keys;
  lines.push_back({"--<key>", "VALUE", overrideHelp});
  return platform::CommandLine::Usage("client [options]", lines) +
         "Every flag takes its value as \"--flag value\" or \"--flag=value\".\n";
}
