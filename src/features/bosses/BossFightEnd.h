#pragma once

#include <cstdint>
#include <string>

// What the server's end pushes do to a running fight: the battle speed goes
// back to 1 whatever runs, and the battle window, when it is active, is told
// of the end; it acts only when it shows that very fight. Main thread.
namespace BossFightEnd {

void WorldBoss(bool bossKilled);
// False when no battle window is active, so nothing was told of the end.
[[nodiscard]] bool WildBoss(bool bossKilled, const std::string& reward, int32_t bossId);

}  // namespace BossFightEnd
