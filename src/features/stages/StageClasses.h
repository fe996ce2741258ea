#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the stage windows' component classes to the template registry by the
// names the templates use: "StageWindow", "StageElement", "CharpterWindow",
// "CharpterElement", "TowerWindow", "InstanceWindow", "InstanceElement",
// "InstancePropWindow" and "OfflineWindow". Call once at start-up, after the UI framework's
// classes.
void RegisterStageClasses(engine::ComponentRegistry& registry);
