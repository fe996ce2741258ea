/*
 * Splits arguments into flags by asking the caller's lookup what each one takes, and lays out the
 * usage text. Split stops at the first bad argument and returns only its error, without the flags
 * read so far.
 */
#include "platform/CommandLine.h"

#include <algorithm>

namespace platform::CommandLine {

Result<std::vector<CommandLineFlag>> Split(std::span<const std::string_view> arguments, const Lookup& lookup) {
  using Flags = Result<std::vector<CommandLineFlag>>;
  std::vector<CommandLineFlag> flags;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A bare "--" is refused too; it does not end the options.
    if (!argument.starts_with("--") || argument.size() == 2) return Flags::Fail("unknown argument: " + std::string(argument));
    const size_t equals = argument.find('=');
    // Without "=" the position is npos, and substr then takes the whole argument.
    const std::string_view name = argument.substr(0, equals);
    const std::optional<std::string_view> valueName = lookup(name);
    if (!valueName) return Flags::Fail("unknown option: " + std::string(name));
    CommandLineFlag flag{std::string(name), {}};
    if (valueName->empty()) {
      if (equals != std::string_view::npos) return Flags::Fail(flag.name + " takes no value");
    } else if (equals != std::string_view::npos) {
      // Only the first "=" divides: "--name=a=b" gives "a=b", and "--name=" gives an accepted
      // empty value.
      flag.value = std::string(argument.substr(equals + 1));
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
      // Advancing i consumes the value, so the loop does not read it as a flag. A single dash is
      // allowed, as in "-5".
      flag.value = std::string(arguments[++i]);
    } else {
      return Flags::Fail(flag.name + " needs " + std::string(*valueName));
    }
    flags.push_back(std::move(flag));
  }
  return Flags::Ok(std::move(flags));
}

std::string Usage(std::string_view synopsis, std::span<const UsageLine> lines) {
  std::vector<std::string> written;
  size_t column = 0;
  for (const UsageLine& line : lines) {
    written.push_back(std::string(line.flag) + (line.valueName.empty() ? "" : " " + std::string(line.valueName)));
    column = std::max(column, written.back().size());
  }
  std::string usage = "usage: " + std::string(synopsis) + "\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string left = "  " + written[i];
    // If "--frames N" is the widest at 10, each left part is padded to 14: two blanks before it
    // and two before the help.
    left.resize(column + 4, ' ');
    usage += left + std::string(lines[i].help) + "\n";
  }
  return usage;
}

}  // namespace platform::CommandLine
