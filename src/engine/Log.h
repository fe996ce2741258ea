#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where log lines end up. The default sink writes to standard error; tests
// install a LogCapture. Write may be called from any thread, but never from
// two at once: the log serialises calls.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The engine's log: the one place every layer writes info, warnings and errors,
// the game's logging facade included. Safe from any thread; a sink that throws
// loses its line, never its caller.
class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Installs a sink (nullptr restores the standard-error sink) and returns the
  // one it replaces, so a scoped capture can put it back.
  static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
};

// A sink that keeps every line, for tests. While it lives it is the log's sink;
// its destructor restores the previous one.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<Line> Lines() const;
  // True when some line of the level (any level when omitted) contains text.
  [[nodiscard]] bool Contains(std::string_view text) const;
  [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
  [[nodiscard]] size_t Count(LogLevel level) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
