#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the battle screen's component classes to the template registry by the
// names the templates use: "FightWindow", "FighterElement", "UIEffect",
// "SceneShake", "AttackShake" and "SelfShake". Call once at start-up, after
// the UI framework's classes.
void RegisterBattleScreenClasses(engine::ComponentRegistry& registry);
