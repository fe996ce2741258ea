// What the game's long list windows cost over a heavy role: a frame with the
// mail window, the leaderboard, or the bag, the mail window, the pet window
// and the leaderboard open together, against an empty frame of the same
// screen; opening the mail window again, and the first opening of the
// leaderboard and of the bag, against the same opening over no rows. The
// windows are the game's, from the project's templates, headless with the
// null renderer (see WindowScreen.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchTiming.h"
#include "WindowScreen.h"

namespace {

constexpr int kBaselineFrames = 60;
constexpr int kWarmUpFrames = 10;
// The heavy role's other lists, beside the rows the benchmark varies.
constexpr int kHeavyMails = 303;
constexpr int kHeavyPets = 300;
constexpr int kHeavyPieces = 1000;
constexpr int kHeavyRanks = 1011;

// The empty frame of the screen, no window open, as the baseline.
void AddEmptyFrames(bench::WindowScreen& screen, bench::Paired& paired) {
  for (int i = 0; i < kWarmUpFrames; ++i) screen.Frame();
  for (int i = 0; i < kBaselineFrames; ++i) paired.AddBaseline(bench::TimeOf([&] { screen.Frame(); }));
}

// Frames with the windows open, each a subject iteration.
void TimeFrames(benchmark::State& state, bench::WindowScreen& screen, bench::Paired& paired) {
  for (int i = 0; i < kWarmUpFrames; ++i) screen.Frame();
  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] { screen.Frame(); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_empty");
}

// Opening a window and the frame that shows it.
double TimeOpening(bench::WindowScreen& screen, WindowID id, const WindowArgs& args = {}) {
  return bench::TimeOf([&] {
    screen.Open(id, args);
    screen.Frame();
  });
}

void BM_MailWindowFrame(benchmark::State& state) {
  const int mails = static_cast<int>(state.range(0));
  bench::SetRows({.mails = mails});
  bench::WindowScreen screen;
  bench::Paired paired("frame", "empty_frame");
  AddEmptyFrames(screen, paired);
  if (!screen.Open(WindowID::EmailWindow)) return state.SkipWithError("the mail window did not open");
  TimeFrames(state, screen, paired);
  state.counters["mails"] = mails;
}
BENCHMARK(BM_MailWindowFrame)->ArgName("mails")->Arg(303)->Arg(3003)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Opening the mail window again over its mails, against opening it again
// over none.
void BM_MailWindowReopen(benchmark::State& state) {
  const int mails = static_cast<int>(state.range(0));
  bench::WindowScreen screen;
  bench::Paired paired("reopen", "reopen_empty");
  bench::SetRows({});
  screen.Open(WindowID::EmailWindow);
  screen.Frame();
  for (int i = 0; i < kWarmUpFrames; ++i) {
    screen.Close(WindowID::EmailWindow);
    screen.Frame();
    paired.AddBaseline(TimeOpening(screen, WindowID::EmailWindow));
  }
  bench::SetRows({.mails = mails});
  for (auto _ : state) {
    screen.Close(WindowID::EmailWindow);
    screen.Frame();
    const double seconds = TimeOpening(screen, WindowID::EmailWindow);
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_empty");
  state.counters["mails"] = mails;
}
BENCHMARK(BM_MailWindowReopen)->ArgName("mails")->Arg(303)->Arg(3003)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LeaderboardFrame(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  bench::SetRows({.ranks = entries});
  bench::WindowScreen screen;
  bench::Paired paired("frame", "empty_frame");
  AddEmptyFrames(screen, paired);
  if (!screen.Open(WindowID::RankWindow)) return state.SkipWithError("the leaderboard did not open");
  TimeFrames(state, screen, paired);
  state.counters["entries"] = entries;
}
BENCHMARK(BM_LeaderboardFrame)->ArgName("entries")->Arg(1011)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A window's first opening in a fresh client over the rows, against the
// same first opening over none.
void FirstOpening(benchmark::State& state, WindowID id, const bench::RoleRows& rows) {
  bench::Paired paired("first_open", "first_open_empty");
  for (auto _ : state) {
    bench::SetRows({});
    {
      bench::WindowScreen screen;
      paired.AddBaseline(TimeOpening(screen, id));
    }
    bench::SetRows(rows);
    bench::WindowScreen screen;
    const double seconds = TimeOpening(screen, id);
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_empty");
}

void BM_LeaderboardFirstOpen(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  FirstOpening(state, WindowID::RankWindow, {.ranks = entries});
  state.counters["entries"] = entries;
}
BENCHMARK(BM_LeaderboardFirstOpen)->ArgName("entries")->Arg(111)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BagFirstOpen(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  FirstOpening(state, WindowID::BagWindow, {.pieces = pieces});
  state.counters["pieces"] = pieces;
}
BENCHMARK(BM_BagFirstOpen)->ArgName("pieces")->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bag, the mail window, the pet window and the leaderboard open
// together over a heavy role.
void BM_HeavyWindowsFrame(benchmark::State& state) {
  bench::SetRows({.mails = kHeavyMails, .ranks = kHeavyRanks, .pieces = kHeavyPieces, .pets = kHeavyPets});
  bench::WindowScreen screen;
  bench::Paired paired("frame", "empty_frame");
  AddEmptyFrames(screen, paired);
  constexpr WindowID kHeavy[] = {WindowID::BagWindow, WindowID::EmailWindow, WindowID::PetWindow,
                                 WindowID::RankWindow};
  for (WindowID id : kHeavy) {
    if (!screen.Open(id)) return state.SkipWithError("a heavy window did not open");
    screen.Frame();
  }
  TimeFrames(state, screen, paired);
  int open = 0;
  for (WindowID id : kHeavy) open += screen.IsOpen(id) ? 1 : 0;
  state.counters["windows_open"] = open;
}
BENCHMARK(BM_HeavyWindowsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
