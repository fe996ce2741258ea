#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the login layer's component classes (its windows, the server view and
// the SDK listener) to the template registry under their class names. Call
// once at start-up, after the UI framework's.
void RegisterScreenClasses(engine::ComponentRegistry& registry);
