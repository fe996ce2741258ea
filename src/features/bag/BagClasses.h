#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the bag's component classes to the template registry by the names
// the templates use: "BagPopupWindow", "BagWindow". Call once at start-up,
// after the UI framework's classes.
void RegisterBagClasses(engine::ComponentRegistry& registry);
