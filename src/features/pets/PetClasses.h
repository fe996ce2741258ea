#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the pets' component classes to the template registry by the names
// the templates use: "PetElement". Call once at start-up, after the UI
// framework's classes.
void RegisterPetClasses(engine::ComponentRegistry& registry);
