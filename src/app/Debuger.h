#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <string_view>

#include "app/TextFormat.h"
#include "app/eLanguage.h"

// The logging facade and the holder of the build's developer flags. The boot
// object copies its configured flags in once at start-up; everything else only
// reads them. Callable from the main thread and from worker jobs: writes to
// "Log.txt" are serialised, and logging never throws into its caller.
//
// With logging off, the one-argument Log deletes a leftover "Log.txt" instead
// of writing, so a release build does not keep an old developer log around.
// It looks for one once after each change that could leave one (a new log
// folder, an entry written), not on every call.
// Never log passwords, login tokens, receipts, ID-card numbers or real names;
// mask requests and replies with LogMask first.
class Debuger {
 public:
  static constexpr const char* kFileName = "Log.txt";

  // Read on every log call from any thread, hence atomic; the other flags are
  // written once before any worker job starts.
  static inline std::atomic<bool> EnableLog{false};
  static inline bool EnableStory = false;
  static inline bool ConnectRelease = false;
  static inline bool autoCoin = false;
  static inline bool autoDrop = false;
  static inline bool autoExp = false;
  static inline bool autoTime = false;
  static inline bool autoBoss = false;
  static inline bool autoPet = false;
  static inline bool autoCon = false;
  static inline eLanguage language = eLanguage::zhCN;

  static void Log(const std::string& message);
  // The context names the object the message is about (engine log only).
  static void Log(const std::string& message, std::string_view context);
  template <typename... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    if (!EnableLog) return;
    EngineInfo(TextFormat::FormatArgs(format, args...));
  }

  static void LogWarning(const std::string& message);
  static void LogWarning(const std::string& message, std::string_view context);
  template <typename... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    if (!EnableLog) return;
    EngineWarning(TextFormat::FormatArgs(format, args...));
  }

  static void LogError(const std::string& message);
  static void LogError(const std::string& message, std::string_view context);
  template <typename... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    if (!EnableLog) return;
    LogError(TextFormat::FormatArgs(format, args...));
  }

  static void LogException(const std::exception& exception);

  // Appends one entry to the log file whatever EnableLog says.
  static void WriteLog(const std::string& message);
  template <typename... Args>
  static void WriteLogFormat(std::string_view format, const Args&... args) {
    WriteLog(TextFormat::FormatArgs(format, args...));
  }

  // The folder that holds "Log.txt" (the resource manager's writable root).
  // Until one is set the log file is neither written nor deleted.
  static void SetLogFolder(std::string folder);
  [[nodiscard]] static std::string LogFilePath();

 private:
  static void EngineInfo(const std::string& text);
  static void EngineWarning(const std::string& text);
  static void EngineError(const std::string& text);
  static void DeleteLogFile();
};
