#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the main screen's window classes ("MainWindow", "MainTitleWindow") to
// the template registry. Call once at start-up, after the UI framework's.
void RegisterMainScreenClasses(engine::ComponentRegistry& registry);
