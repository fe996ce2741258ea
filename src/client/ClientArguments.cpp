#include "client/ClientArguments.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  // Stores the value; false when it is not acceptable.
  std::function<bool(ClientOptions&, std::string_view)> apply;
};

bool ParsePositive(std::string_view text, int& out) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return false;
  out = value;
  return true;
}

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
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
      {"--resources", "DIR", "the resource folder (default: <exe dir>/../../resources)",
       [](ClientOptions& options, std::string_view value) {
         options.resourcesDir = std::string(value);
         return !value.empty();
       }},
      {"--screenshot", "FILE", "save the last frame as a PNG file at the end (headless too: no display needed)",
       [](ClientOptions& options, std::string_view value) {
         options.screenshot = std::string(value);
         return !value.empty();
       }},
      {"--font", "FILE", "the font for texts (default: the fonts-wqy-microhei CJK font)",
       [](ClientOptions& options, std::string_view value) {
         options.font = std::string(value);
         return !value.empty();
       }},
      {"--template", "PATH", "show the UI template at PATH below the resources (a developer view)",
       [](ClientOptions& options, std::string_view value) {
         options.templatePath = std::string(value);
         return !value.empty();
       }},
      {"--config", "FILE", "the configuration file (default: <resources>/config/client.json)",
       [](ClientOptions& options, std::string_view value) {
         options.configFile = std::string(value);
         return !value.empty();
       }},
  };
  return flags;
}

}  // namespace

std::optional<ClientOptions> ClientArguments::Parse(const std::vector<std::string_view>& arguments) {
  ClientOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const Flag* flag = nullptr;
    for (const Flag& candidate : Flags()) {
      if (candidate.name == argument) flag = &candidate;
    }
    if (!flag && argument.starts_with("--") && argument.find('=') != std::string_view::npos) {
      // Configuration overrides are checked by the configuration itself.
      options.configOverrides.emplace_back(argument);
      continue;
    }
    if (!flag) {
      error_ = "unknown argument: " + std::string(argument);
      return std::nullopt;
    }
    std::string_view value;
    if (!flag->valueName.empty()) {
      if (i + 1 >= arguments.size()) {
        error_ = std::string(flag->name) + " needs " + std::string(flag->valueName);
        return std::nullopt;
      }
      value = arguments[++i];
    }
    if (!flag->apply(options, value)) {
      error_ = "bad value for " + std::string(flag->name) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  if (options.headless && !options.frames) {
    error_ = "--headless needs --frames N";
    return std::nullopt;
  }
  return options;
}

std::string ClientArguments::Usage() {
  std::string usage = "usage: client [options]\n";
  for (const Flag& flag : Flags()) {
    std::string left = "  " + std::string(flag.name);
    if (!flag.valueName.empty()) left += " " + std::string(flag.valueName);
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    usage += left + std::string(flag.help) + "\n";
  }
  usage += "  --<key>=<value>       override a key of the configuration file (--data-dir=DIR, --TestIp=HOST, ...)\n";
  return usage;
}
