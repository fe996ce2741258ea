/*
 * Writes each line under one mutex, to the sink if one is set and otherwise to standard error.
 * SetSink takes the same mutex, so a sink must not call back into the log.
 */
#include "SandboxLog.h"

#include <cstdio>
#include <mutex>

namespace sandbox {
namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

SandboxLog::Sink& CurrentSink() {
  static SandboxLog::Sink sink;
  return sink;
}

}  // namespace

void SandboxLog::Write(std::string_view part, std::string_view text) {
  std::string line = "[sandbox ";
  line.append(part).append("] ").append(text);
  std::lock_guard lock(LogMutex());
  if (CurrentSink()) {
    CurrentSink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void SandboxLog::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  CurrentSink() = std::move(sink);
}

}  // namespace sandbox
