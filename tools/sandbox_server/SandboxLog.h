#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sandbox {

// The local servers' log: one line per event, to standard error unless a
// sink is set (tests capture it). Lines never carry passwords, tokens or the
// real-name data. Any thread; lines are written whole.
class SandboxLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static void Write(std::string_view part, std::string_view text);
  // An empty sink writes to standard error again.
  static void SetSink(Sink sink);
};

}  // namespace sandbox
