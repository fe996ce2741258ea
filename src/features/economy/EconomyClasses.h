#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the economy windows and elements under their template names.
void RegisterEconomyClasses(engine::ComponentRegistry& registry);
