#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Where the platform layer's own log lines go. The application installs its logger
// at start-up; until then lines go to standard error. Safe from any thread; the
// handler runs under a lock and must not call Log itself.
using LogHandler = std::function<void(LogLevel, std::string_view)>;

void SetLogHandler(LogHandler handler);
void Log(LogLevel level, std::string_view text);

inline void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log(LogLevel::Error, text); }

}  // namespace platform
