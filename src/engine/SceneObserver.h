#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Told of the changes to the scene that the UI toolkit's caches depend on,
// so its layout rebuilds only what changed. The engine calls it from the
// operations that make the change, on the main thread; the UI toolkit
// installs its layout system as the observer (InstallUi).
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  // A rect's size, anchors or pivot changed (a move is not reported).
  virtual void RectDimensionsChanged(RectTransform& rect) = 0;
  // Children were added to parent, removed from it or reordered.
  virtual void ChildrenChanged(GameObject& parent) = 0;
  // The object came into the active hierarchy or left it.
  virtual void ActivityChanged(GameObject& object) = 0;
  // The object moved from one parent to another (either may be none).
  virtual void Reparented(GameObject& object, GameObject* oldParent) = 0;
};

}  // namespace engine
