#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the arena, leaderboard, player-detail and boss windows and their
// list elements under their template names. The boot calls it once.
void RegisterBossClasses(engine::ComponentRegistry& registry);
