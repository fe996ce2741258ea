#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the equipment views' component classes to the template registry by
// the names the templates use. Call once at start-up, after the UI
// framework's classes.
void RegisterEquipmentClasses(engine::ComponentRegistry& registry);
