/*
 * Passes scene changes on to the current engine in up to two steps: the engine is told that the
 * scene changed, then the observer, if one is installed, hears which object it was. NoteStructure
 * takes only the first step and NoteRectDimensions only the second.
 */
#include "engine/SceneChanges.h"

#include "engine/Engine.h"
#include "engine/SceneObserver.h"

namespace engine::detail {
namespace {

Engine* Running() { return Engine::Exists() ? &Engine::Current() : nullptr; }

}  // namespace

void NoteStructure() {
  if (Engine* engine = Running()) engine->NoteSceneChanged();
}

void NoteRectDimensions(RectTransform& rect) {
  Engine* engine = Running();
  if (!engine) return;
  if (SceneObserver* observer = engine->Observer()) observer->RectDimensionsChanged(rect);
}

void NoteChildren(GameObject* parent) {
  Engine* engine = Running();
  if (!engine) return;
  engine->NoteSceneChanged();
  // A null parent still counts as a scene change above, but leaves no object to report.
  if (SceneObserver* observer = engine->Observer(); observer && parent) observer->ChildrenChanged(*parent);
}

void NoteActivity(GameObject& object) {
  Engine* engine = Running();
  if (!engine) return;
  engine->NoteSceneChanged();
  if (SceneObserver* observer = engine->Observer()) observer->ActivityChanged(object);
}

void NoteReparent(GameObject& object, GameObject* oldParent) {
  Engine* engine = Running();
  if (!engine) return;
  engine->NoteSceneChanged();
  if (SceneObserver* observer = engine->Observer()) observer->Reparented(object, oldParent);
}

}  // namespace engine::detail
