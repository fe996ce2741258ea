#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdlib>
#include <string>

// Timing shared by the benchmarks. Each one measures a subject against a
// baseline in the same process, on the same bytes, and reports both raw
// figures next to their ratio, so a run on a shared, noisy machine still
// compares like with like. Times are the CPU time of the calling thread.
namespace bench {

// Seconds of CPU the calling thread has used.
[[nodiscard]] inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The largest resident set of this process so far, in megabytes.
[[nodiscard]] inline double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The thread CPU seconds that fn takes.
template <typename Fn>
[[nodiscard]] double TimeOf(Fn&& fn) {
  const double start = ThreadSeconds();
  fn();
  return ThreadSeconds() - start;
}

// Sums the subject's and the baseline's times over a benchmark's iterations
// and reports them per operation in microseconds ("<subject>_us",
// "<baseline>_us") with their ratio. With a subject time per iteration the
// benchmark's own time column is the subject's (UseManualTime).
class Paired {
 public:
  Paired(std::string subject, std::string baseline) : subject_(std::move(subject)), baseline_(std::move(baseline)) {}

  void AddSubject(double seconds, double operations = 1) {
    subjectSeconds_ += seconds;
    subjectOps_ += operations;
  }
  void AddBaseline(double seconds, double operations = 1) {
    baselineSeconds_ += seconds;
    baselineOps_ += operations;
  }

  [[nodiscard]] double SubjectPerOp() const { return subjectOps_ > 0 ? subjectSeconds_ / subjectOps_ : 0; }
  [[nodiscard]] double BaselinePerOp() const { return baselineOps_ > 0 ? baselineSeconds_ / baselineOps_ : 0; }

  // ratioName is subject / baseline; a speed ratio (baseline / subject) is
  // reported as well when asked, for "how close to the raw speed".
  void Report(benchmark::State& state, const std::string& ratioName, const std::string& speedName = {}) const {
    const double subject = SubjectPerOp();
    const double baseline = BaselinePerOp();
    state.counters[subject_ + "_us"] = subject * 1e6;
    state.counters[baseline_ + "_us"] = baseline * 1e6;
    if (baseline > 0) state.counters[ratioName] = subject / baseline;
    if (!speedName.empty() && subject > 0) state.counters[speedName] = baseline / subject;
  }

 private:
  std::string subject_;
  std::string baseline_;
  double subjectSeconds_ = 0;
  double baselineSeconds_ = 0;
  double subjectOps_ = 0;
  double baselineOps_ = 0;
};

// scripts/bench --short: each benchmark only proves it runs, so those that
// set their own number of runs take the fewest.
[[nodiscard]] inline bool ShortRun() { return std::getenv("CLIENT_BENCH_SHORT") != nullptr; }

// A 30-frames-a-second frame, the budget a frame's work is measured against.
inline constexpr double kFrameSeconds = 1.0 / 30.0;

}  // namespace bench
