/*
 * Sends each log line to the currently installed sink, falling back to a standard-error sink when
 * none is set. One mutex guards both the sink pointer and the write itself, so calls from several
 * threads reach the sink one after another. A capture swaps itself in on construction and puts the
 * earlier sink back on destruction, so nested captures must end in reverse order of their
 * creation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

class StandardErrorSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "[info] ";
    // The view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
  }
};

struct LogState {
  std::mutex mutex;
  std::shared_ptr<LogSink> sink;
};

LogState& State() {
  static LogState state;
  return state;
}

std::shared_ptr<LogSink> DefaultSink() {
  static const auto sink = std::make_shared<StandardErrorSink>();
  return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // Held during the sink's Write too: a sink that logs from there would lock this non-recursive
  // mutex again.
  std::lock_guard lock(state.mutex);
  const std::shared_ptr<LogSink>& sink = state.sink ? state.sink : DefaultSink();
  try {
    sink->Write(level, message);
  } catch (...) {
    // Losing one line is better than throwing into a caller that only logs.
  }
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The old sink goes to the caller, so if this was its last owner it is destroyed after the lock
  // is released.
  std::shared_ptr<LogSink> previous = std::move(state.sink);
  state.sink = std::move(sink);
  return previous;
}

class LogCapture::Sink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override {
    // The log's mutex orders writers only; the readers below do not take it, so the lines need
    // their own lock.
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(message)});
  }
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { previous_ = Log::SetSink(sink_); }

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->lines;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(sink_->mutex);
  for (const Line& line : sink_->lines) {
    if (line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(sink_->mutex);
  for (const Line& line : sink_->lines) {
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(sink_->mutex);
  size_t count = 0;
  for (const Line& line : sink_->lines) count += line.level == level ? 1 : 0;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->lines.clear();
}

}  // namespace engine
