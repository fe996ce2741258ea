#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Opens web pages in the desktop's browser: the address goes, as one
// argument, to the desktop's opener program (xdg-open), which is started
// directly, never through a shell, so nothing in the address is read as a
// command. Only "http://" and "https://" addresses are opened; anything else
// is refused and logged. The opener runs on its own and is reaped on a
// background thread. Tests replace the launcher to record the call. Any
// thread; SetLauncher before the first use.
class WebOpener {
 public:
  static constexpr const char* kOpenerProgram = "xdg-open";

  // Starts the program of argv[0] (looked up on PATH) with the arguments.
  using Launcher = std::function<Status(const std::vector<std::string>& argv)>;

  // Whether the address is one the opener takes: "http://" or "https://"
  // (in any case) followed by something.
  [[nodiscard]] static bool IsWebAddress(std::string_view address);

  // Hands the address to the opener; refuses what is not a web address.
  static Status Open(std::string_view address);

  // nullptr puts the real launcher (SpawnDetached) back.
  static void SetLauncher(Launcher launcher);

  // Starts the program without a shell and without waiting for it.
  static Status SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace platform
