#pragma once

namespace engine {
class ComponentRegistry;
}
struct BootServices;

// Adds the UI framework's component classes to the template registry, by the
// names the templates use ("GameCanvasScale", "ClickEffect",
// "EventTriggerListener", and the window classes of this layer). Call once at
// start-up, after the UI toolkit's own (engine::ui::InstallUi).
void RegisterGameUiClasses(engine::ComponentRegistry& registry);

// Fills the boot's window-manager slot: WindowManager::Service().
void AddGameUiServices(BootServices& services);
