#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// One flag as given on a command line: "--name value", "--name=value", or
// "--name" alone for a switch.
struct CommandLineFlag {
  std::string name;   // with its dashes: "--frames"
  std::string value;  // empty for a switch
  friend bool operator==(const CommandLineFlag&, const CommandLineFlag&) = default;
};

// A line of a program's usage text: the flag, the name of its value (empty
// for a switch), and what it does.
struct UsageLine {
  std::string_view flag;       // "--frames"
  std::string_view valueName;  // "N"
  std::string_view help;
};

// The command-line conventions the programs share: every flag takes its value
// either after "=" or as the next argument, and anything unknown is refused
// by name so that a typing error never passes silently. Each program keeps
// its own table of flags. Pure; any thread.
namespace CommandLine {

// What a flag takes: nothing for an unknown one, "" for a switch, otherwise
// the name of its value ("N", "FILE").
using Lookup = std::function<std::optional<std::string_view>(std::string_view name)>;

// The flags of the arguments after the program name, in order. Fails, naming
// the argument, on one that is no "--" flag, a flag the lookup does not know,
// a switch given a value, and a flag without its value (in the two-argument
// form the value may not itself start with "--").
[[nodiscard]] Result<std::vector<CommandLineFlag>> Split(std::span<const std::string_view> arguments,
                                                         const Lookup& lookup);

// "usage: <synopsis>" and one aligned line per flag.
[[nodiscard]] std::string Usage(std::string_view synopsis, std::span<const UsageLine> lines);

}  // namespace CommandLine
}  // namespace platform
