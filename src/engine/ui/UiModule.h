#pragma once

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace engine::ui {

// Adds the UI toolkit's component classes to a template registry, by the
// names templates use ("Image", "Text", "Button", "ScrollRect", ...).
void RegisterUiComponents(ComponentRegistry& registry);

// Puts the UI toolkit into an engine: registers its components and adds its
// frame systems (the event system in the input phase, tweens then animators
// in the animation phase, the layout system in the layout phase, the canvas
// renderer in the render phase). Call once, right after making the engine.
void InstallUi(Engine& engine);

}  // namespace engine::ui
