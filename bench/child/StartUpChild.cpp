/*
 * Reports CPU time, not elapsed time, for a client played to its main screen or for a bare
 * process, so the second figure can be subtracted from the first.
 */
#include "StartUpChild.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "../ClientRoad.h"

namespace bench {
namespace {

// CPU seconds of the whole process so far, every thread.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& value) {
    return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) * 1e-6;
  };
  // User and system time count together: 1 s 250000 us of user and 0 s 500000 us of system time
  // give 1.75.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int RunStartUpChild(const std::vector<std::string_view>& arguments) {
  if (arguments.size() != 3) {
    std::fprintf(stderr, "startup: expects a configuration, a data folder and first|returning\n");
    return 2;
  }
  // Any other word counts as returning.
  const bool first = arguments[2] == "first";
  try {
    ClientSetup setup;
    setup.configFile = arguments[0];
    setup.dataFolder = arguments[1];
    setup.drawable = false;
    auto client = std::make_unique<BenchClient>(setup);
    PlayLoginRoad(*client, first, first);
    std::printf("main %.6f\n", ProcessCpuSeconds());
    // The _exit below does not flush stdio, so a buffered line would be lost without this.
    std::fflush(stdout);
    if (!first) {
      // Measured up to here; what ending costs is not start-up.
      ::_exit(0);
    }
    client.reset();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup: %s\n", error.what());
    std::printf("failed\n");
    return 1;
  }
}

int RunEmptyChild() {
  std::printf("ready %.6f\n", ProcessCpuSeconds());
  std::fflush(stdout);
  return 0;
}

}  // namespace bench
