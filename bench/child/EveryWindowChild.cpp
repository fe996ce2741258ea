/*
 * Measures one client process's resident memory twice, on the main screen and after the windows
 * have been opened, pausing in between until the parent answers.
 */
#include "EveryWindowChild.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "../ClientRoad.h"
#include "../EveryWindow.h"

namespace bench {
int RunEveryWindowChild(const std::vector<std::string_view>& arguments) {
  if (arguments.size() != 2) {
    std::fprintf(stderr, "every-window: expects a configuration and a data folder\n");
    return 2;
  }
  try {
    ClientSetup setup;
    setup.configFile = arguments[0];
    setup.dataFolder = arguments[1];
    auto client = std::make_unique<BenchClient>(setup);
    PlayLoginRoad(*client, true);
    SettleMainScreen(*client);
    for (int i = 0; i < kMainScreenFrames; ++i) client->Frame();
    std::printf("main %.3f\n", ResidentMegabytes());
    // A piped stdout is fully buffered, so without this flush the parent would wait for the
    // reading while this process waits for its line.
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin)) return 1;
    // Frames run here give the client time to take in what arrived during the wait.
    client->Seconds(1.0);
    const std::size_t windows = OpenEveryWindowOnce(*client);
    std::printf("every %.3f %zu\n", ResidentMegabytes(), windows);
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "every-window: %s\n", error.what());
    std::printf("failed\n");
    return 1;
  }
}

}  // namespace bench
