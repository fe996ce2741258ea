// How long a returning player waits from starting the program to the main
// screen: the whole process (loading the program, the boot, the data update
// and table preload, the templates, the account and game servers' replies),
// headless as the program runs without a window, the local servers in a
// process of their own with the long-played account. The data folder is
// made once by a first start that types the account in; each iteration then
// starts a returning player, who closes the account server's notice and
// enters the game. The client is a program of its own beside this one
// (client_child: the client's libraries and the scripted road, not
// the benchmark framework's nor the local servers'), so the process loads
// what the client loads. The baseline is a process of that same program that
// only starts and ends. Times are wall clock (the subject's own counter) and the
// child's CPU.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BenchTiming.h"
#include "ChildProcess.h"
#include "HeavyServers.h"

namespace {

namespace fs = std::filesystem;
constexpr double kChildSeconds = 60;

// The end of the children's log, for the message of a failed start.
std::string LogTail(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::size_t kTail = 4000;
  return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

struct Started {
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

// Starts the child and waits for its first line, which must begin with
// `word` and carry its CPU seconds; then lets it end.
Started Start(const std::vector<std::string>& arguments, const char* word, const fs::path& log) {
  const auto begin = std::chrono::steady_clock::now();
  bench::ChildProcess child(arguments, log, bench::ClientChildProgram());
  std::istringstream line(child.ReadLine(kChildSeconds));
  const auto end = std::chrono::steady_clock::now();
  std::string said;
  Started started;
  line >> said >> started.cpuSeconds;
  if (said != word) {
    throw std::runtime_error("the child (" + arguments.back() + ") said " + said + " after " +
                             std::to_string(std::chrono::duration<double>(end - begin).count()) +
                             " s: " + LogTail(log));
  }
  rusage usage{};
  if (const int status = child.Wait(usage); status != 0) {
    throw std::runtime_error("the child ended with " + std::to_string(status) + ": " + LogTail(log));
  }
  started.wallSeconds = std::chrono::duration<double>(end - begin).count();
  return started;
}

void BM_StartUp(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const fs::path log = folder / "client.log";
  try {
    bench::HeavyServers servers(folder);
    const std::string config = servers.WriteClientConfig(folder).string();
    const std::string data = (folder / "data").string();
    static_cast<void>(Start({"startup", config, data, "first"}, "main", log));

    double wall = 0, cpu = 0, emptyWall = 0, emptyCpu = 0;
    for (auto _ : state) {
      const Started empty = Start({"empty"}, "ready", log);
      const Started client = Start({"startup", config, data, "returning"}, "main", log);
      state.SetIterationTime(client.wallSeconds);
      wall += client.wallSeconds;
      cpu += client.cpuSeconds;
      emptyWall += empty.wallSeconds;
      emptyCpu += empty.cpuSeconds;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = wall / n * 1e3;
    state.counters["startup_cpu_ms"] = cpu / n * 1e3;
    state.counters["empty_process_ms"] = emptyWall / n * 1e3;
    state.counters["empty_process_cpu_ms"] = emptyCpu / n * 1e3;
    if (emptyWall > 0) state.counters["vs_empty"] = wall / emptyWall;
  } catch (const std::exception& error) {
    // What the local servers saw goes with it.
    state.SkipWithError((std::string(error.what()) + "\nlocal servers: " + LogTail(folder / "servers.log")).c_str());
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::ShortRun() ? 2 : 10);

}  // namespace
