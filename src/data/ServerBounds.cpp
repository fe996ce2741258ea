/*
 * Holds server-sent counts, values and texts to a limit, passing each cut through LogCut so that a
 * warning gives both the amount sent and the amount kept.
 */
#include "data/ServerBounds.h"

#include <string>

#include "app/Debuger.h"
#include "engine/ui/Utf8.h"

namespace ServerBounds {

void LogCut(std::string_view what, std::string_view origin, int64_t sent, int64_t kept) {
  Debuger::LogWarning("服务器发来 " + std::to_string(sent) + " 个" + std::string(what) + "，只取前 " +
                          std::to_string(kept) + " 个",
                      origin);
}

int32_t Kept(int64_t count, int32_t limit, std::string_view what, std::string_view origin) {
  if (count <= 0) return 0;
  if (count <= limit) return static_cast<int32_t>(count);
  LogCut(what, origin, count, limit);
  return limit;
}

int32_t AtMost(int32_t value, int32_t limit, std::string_view what, std::string_view origin) {
  if (value <= limit) return value;
  LogCut(what, origin, value, limit);
  return limit;
}

std::string FirstCharacters(std::string_view text, int32_t limit, std::string_view what, std::string_view origin) {
  // The limit counts code points while substr needs bytes, hence the conversion. A limit below 0
  // is taken as 0, since the cast would turn it into a huge size_t.
  const size_t kept = engine::ui::CodePointOffset(text, limit > 0 ? static_cast<size_t>(limit) : 0);
  if (kept < text.size()) {
    LogCut(what, origin, static_cast<int64_t>(engine::ui::CodePointCount(text)), limit);
  }
  return std::string(text.substr(0, kept));
}

}  // namespace ServerBounds
