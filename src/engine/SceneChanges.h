#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Where the engine's operations report their changes: the scene version
// moves on and the installed observer (the UI layout) hears of them. Each is
// a no-op without an engine. Engine-internal; main thread.
namespace engine::detail {

void NoteStructure();
void NoteRectDimensions(RectTransform& rect);
void NoteChildren(GameObject* parent);
void NoteActivity(GameObject& object);
void NoteReparent(GameObject& object, GameObject* oldParent);

}  // namespace engine::detail
