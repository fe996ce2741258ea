// What a long-played game holds in memory once the player has looked at
// everything: the client in a process of its own (the client's libraries
// only, child/EveryWindowChild.h), logged in with the long-played account
// (thousands of mails, a full bag, the most pets; the local servers in
// another child push leaderboards a thousand long), its resident memory read
// on the main screen and again after every window was opened once and
// closed. Windows are kept for the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ChildProcess.h"
#include "HeavyServers.h"

namespace {

namespace fs = std::filesystem;
constexpr double kChildSeconds = 300;

// The child's next line, which must begin with `word`; the numbers after it.
std::istringstream Expect(bench::ChildProcess& child, const char* word) {
  std::istringstream line(child.ReadLine(kChildSeconds));
  std::string said;
  line >> said;
  if (said != word) throw std::runtime_error(std::string("the client said ") + said + " where " + word + " was due");
  return line;
}

void BM_EveryWindowMemory(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("bench-memory-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  double mainScreenMb = 0;
  double everyWindowMb = 0;
  double windows = 0;
  try {
    for (auto _ : state) {
      bench::HeavyServers servers(folder);
      const std::string config = servers.WriteClientConfig(folder).string();
      fs::remove_all(folder / "data");
      fs::create_directories(folder / "data");
      bench::ChildProcess client({"every-window", config, (folder / "data").string()}, folder / "client.log",
                                 bench::ClientChildProgram());
      Expect(client, "main") >> mainScreenMb;
      servers.PushLongLeaderboards();
      client.WriteLine("go");
      Expect(client, "every") >> everyWindowMb >> windows;
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
  state.counters["main_screen_rss_mb"] = mainScreenMb;
  state.counters["every_window_rss_mb"] = everyWindowMb;
  state.counters["windows"] = windows;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_EveryWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
