#include "app/Debuger.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

#include "app/DeviceTime.h"
#include "app/EngineLogSink.h"

namespace {

// One lock for the folder setting and every touch of the file: appends from
// the main thread and from worker jobs must not interleave, and two first
// writers must not both write the byte-order mark.
std::mutex& FileMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& Folder() {
  static std::string folder;
  return folder;
}

// Whether a log file may lie in the folder: set by a new folder and by every
// entry written, cleared once a logging-off call has deleted what was there.
std::atomic<bool>& MayHoldLog() {
  static std::atomic<bool> mayHold{true};
  return mayHold;
}

std::string PathLocked() {
  const std::string& folder = Folder();
  if (folder.empty()) return {};
  if (folder.back() == '/') return folder + Debuger::kFileName;
  return folder + "/" + Debuger::kFileName;
}

}  // namespace

void Debuger::SetLogFolder(std::string folder) {
  std::lock_guard lock(FileMutex());
  Folder() = std::move(folder);
  MayHoldLog() = true;
}

std::string Debuger::LogFilePath() {
  std::lock_guard lock(FileMutex());
  return PathLocked();
}

void Debuger::EngineInfo(const std::string& text) { EngineLogSink::Write(EngineLogSink::Level::Info, text); }

void Debuger::EngineWarning(const std::string& text) { EngineLogSink::Write(EngineLogSink::Level::Warning, text); }

void Debuger::EngineError(const std::string& text) { EngineLogSink::Write(EngineLogSink::Level::Error, text); }

void Debuger::Log(const std::string& message) {
  if (!EnableLog) {
    DeleteLogFile();
    return;
  }
  EngineInfo(message);
  WriteLog(message);
}

void Debuger::Log(const std::string& message, std::string_view context) {
  if (!EnableLog) return;
  EngineInfo(context.empty() ? message : message + " (" + std::string(context) + ")");
}

void Debuger::LogWarning(const std::string& message) {
  if (!EnableLog) return;
  EngineWarning(message);
}

void Debuger::LogWarning(const std::string& message, std::string_view context) {
  if (!EnableLog) return;
  EngineWarning(context.empty() ? message : message + " (" + std::string(context) + ")");
}

void Debuger::LogError(const std::string& message) {
  if (!EnableLog) return;
  EngineError(message);
  WriteLog(message);
}

void Debuger::LogError(const std::string& message, std::string_view context) {
  if (!EnableLog) return;
  EngineError(context.empty() ? message : message + " (" + std::string(context) + ")");
  WriteLog(message);
}

void Debuger::LogException(const std::exception& exception) {
  if (!EnableLog) return;
  EngineError(std::string("exception: ") + exception.what());
}

void Debuger::WriteLog(const std::string& message) {
  // Read the clock outside the lock: an injected clock may itself log.
  const std::string clock = DeviceTime::Now().ToClockText();
  std::lock_guard lock(FileMutex());
  const std::string path = PathLocked();
  if (path.empty()) return;
  MayHoldLog() = true;
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  std::ofstream file(path, std::ios::binary | std::ios::app);
  if (!file) {
    // Logging must never fail its caller (a worker job would lose its
    // reply); the engine log still has the message.
    return;
  }
  if (!existed) file << "\xEF\xBB\xBF";
  file << " \n" << clock << ":  " << message << "\n";
}

void Debuger::DeleteLogFile() {
  // Checked once per folder and per entry written, not per call: logging off
  // is the release build's usual state and Log is called all the time.
  if (!MayHoldLog().exchange(false)) return;
  std::error_code error;
  {
    std::lock_guard lock(FileMutex());
    const std::string path = PathLocked();
    if (path.empty()) {
      MayHoldLog() = true;  // nothing looked at yet
      return;
    }
    std::filesystem::remove(path, error);
  }
  if (error) LogException(std::system_error(error, "delete " + std::string(kFileName)));
}
