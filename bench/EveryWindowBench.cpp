// What a long-played game costs on the main screen once the player has looked
// at everything: the client booted as the program boots it, logged in with
// the long-played account (thousands of mails, a full bag, the most pets,
// leaderboards a thousand long; the local servers in a child process), its
// main-screen frame timed before any window was opened (the baseline), then
// every window opened once and closed, and the frame timed again (the
// subject). Windows are kept for the run, so a hidden window must cost
// nothing per frame. Frames are without pixels, as in the main-screen
// benchmark; the figures are medians of the frames, so a busy machine's
// stalls do not count. The memory of the same road is measured in a client
// process of its own (EveryWindowMemoryBench.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "ClientAtMainScreen.h"
#include "EveryWindow.h"

namespace {


double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void BM_EveryWindow(benchmark::State& state) {
  std::unique_ptr<bench::ClientAtMainScreen> client;
  try {
    client = std::make_unique<bench::ClientAtMainScreen>(bench::ClientAtMainScreen::Player::LongPlayed);
    client->Servers().PushLongLeaderboards();
    client->Client().Seconds(1.0);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  client->Renderer().draw = false;
  std::vector<double> before;
  for (int i = 0; i < bench::kMainScreenFrames; ++i) before.push_back(bench::TimeOf([&] { client->Frame(); }));

  std::size_t windows = 0;
  try {
    windows = bench::OpenEveryWindowOnce(client->Client());
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  client->Renderer().draw = false;

  std::vector<double> after;
  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] { client->Frame(); });
    state.SetIterationTime(seconds);
    after.push_back(seconds);
  }
  const double frame = Median(after);
  const double first = Median(before);
  state.counters["frame_us"] = frame * 1e6;
  state.counters["first_frame_us"] = first * 1e6;
  if (first > 0) state.counters["vs_first"] = frame / first;
  state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(BM_EveryWindow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(bench::ShortRun() ? 200 : 2000);

}  // namespace
