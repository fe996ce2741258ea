#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the result screen's component classes to the template registry by the
// names its templates use ("FightResultWindow"). Call once at start-up.
void RegisterResultClasses(engine::ComponentRegistry& registry);
