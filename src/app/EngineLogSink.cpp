/*
 * Passes each message to the engine log call of its severity; a level outside the enum writes
 * nothing.
 */
#include "app/EngineLogSink.h"

#include "engine/Log.h"

namespace EngineLogSink {

void Write(Level level, const std::string& text) {
  switch (level) {
    case Level::Info:
      engine::Log::Info(text);
      break;
    case Level::Warning:
      engine::Log::Warning(text);
      break;
    case Level::Error:
      engine::Log::Error(text);
      break;
  }
}

}  // namespace EngineLogSink
