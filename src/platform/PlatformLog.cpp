#include "platform/PlatformLog.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

LogHandler& Handler() {
  static LogHandler handler;
  return handler;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

}  // namespace

void SetLogHandler(LogHandler handler) {
  std::lock_guard lock(HandlerMutex());
  Handler() = std::move(handler);
}

void Log(LogLevel level, std::string_view text) {
  // Held while the handler runs so that lines from two threads never interleave and a
  // handler being replaced is never called half-destroyed.
  std::lock_guard lock(HandlerMutex());
  if (Handler()) {
    Handler()(level, text);
    return;
  }
  std::fprintf(stderr, "[platform %s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace platform
