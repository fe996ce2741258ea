#pragma once

#include <string>

// Where the facade's messages go besides "Log.txt": the engine's log. Kept
// apart from Debuger so the facade does not depend on the engine's headers.
namespace EngineLogSink {

enum class Level { Info, Warning, Error };

void Write(Level level, const std::string& text);

}  // namespace EngineLogSink
