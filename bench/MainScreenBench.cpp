// What a frame of the main screen costs, as a player reaches it: the client
// booted as the program boots it and played from the first window into the
// game against the local servers (a child process). Each iteration runs one
// frame without pixels (the engine's, the game's and the UI toolkit's work:
// the subject) and one drawn by the offscreen software renderer the headless
// screenshots use. The peak resident memory is this process's, so run it on
// its own (scripts/bench does) for the figure of the client at the main
// screen. CLIENT_BENCH_SCREENSHOT=<file.png> saves the screen measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "BenchTiming.h"
#include "ClientAtMainScreen.h"

namespace {

void BM_MainScreen(benchmark::State& state) {
  // The road runs against real sockets on a shared machine: two more tries
  // before the repetition is given up (an errored repetition also stops the
  // statistics of the others).
  std::unique_ptr<bench::ClientAtMainScreen> client;
  for (int attempt = 1; !client; ++attempt) {
    try {
      client = std::make_unique<bench::ClientAtMainScreen>();
    } catch (const std::exception& error) {
      // Said, so a road that fails now and then shows before it fails thrice.
      std::fprintf(stderr, "BM_MainScreen: try %d of 3 failed: %s\n", attempt, error.what());
      if (attempt < 3) continue;
      state.SkipWithError(error.what());
      return;
    }
  }
  bench::Paired paired("frame", "drawn_frame");
  for (auto _ : state) {
    client->Renderer().draw = false;
    const double seconds = bench::TimeOf([&] { client->Frame(); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
    client->Renderer().draw = true;
    paired.AddBaseline(bench::TimeOf([&] { client->Frame(); }));
  }
  // CLIENT_BENCH_SCREENSHOT=<file.png> keeps a picture of the screen measured.
  if (const char* shot = std::getenv("CLIENT_BENCH_SCREENSHOT"); shot && *shot) {
    client->Frame();
    if (!client->Renderer().SaveScreenshot(shot)) state.SkipWithError("the screenshot was not saved");
  }
  client->Renderer().draw = false;
  paired.Report(state, "vs_drawn");
  state.counters["frame_share"] = paired.SubjectPerOp() / bench::kFrameSeconds;
  state.counters["drawn_share"] = paired.BaselinePerOp() / bench::kFrameSeconds;
  state.counters["peak_rss_mb"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_MainScreen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(bench::ShortRun() ? 100 : 1000);

}  // namespace
