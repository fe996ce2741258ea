#pragma once

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;

// Turns raw input into UI events, once a frame in the input phase: it takes
// the frame's input, fits root canvases to the screen, finds the topmost
// graphic under the pointer, and sends enter and exit, down, up, click,
// the drag sequence (initialize potential drag, begin after the drag
// threshold, drag, end, drop) and scroll to the first handler up the parent
// chain. Starting a drag on another object than the one pressed cancels the
// press (it gets up, and no click follows). The control pressed last is the
// selected one. Installed by InstallUi and owned by the frame loop; one per
// engine; main thread.
class EventSystem final : public FrameSystem {
 public:
  // The current engine's event system; nullptr when none is installed.
  [[nodiscard]] static EventSystem* Current();

  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "event system"; }

  [[nodiscard]] InputState& GetInput() { return input_; }
  [[nodiscard]] const InputState& GetInput() const { return input_; }

  // Every graphic that takes the pointer at a screen position, topmost first:
  // active, enabled, a raycast target, inside its rect and every mask above
  // it, and under no canvas group that lets raycasts through.
  [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
  // The same, limited to the graphics a canvas draws itself.
  [[nodiscard]] std::vector<RaycastResult> RaycastCanvas(const Canvas& canvas, Vector2 screenPosition) const;
  [[nodiscard]] bool IsPointerOverGameObject() const;

  // Pixels the pointer must move from the press before a drag begins.
  [[nodiscard]] float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  [[nodiscard]] GameObject* SelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object);

  // The pointer as handlers last saw it.
  [[nodiscard]] const PointerEventData& Pointer() const { return pointer_; }

  // The first object from `object` up the parent chain with an enabled
  // component implementing Handler; nullptr when none.
  template <typename Handler>
  [[nodiscard]] static GameObject* GetEventHandler(GameObject* object);
  // Calls fn on every enabled component of object implementing Handler;
  // false when there was none.
  template <typename Handler, typename Fn>
  static bool Execute(GameObject* object, Fn fn);
  // Execute on the first handler up the chain; returns that object.
  template <typename Handler, typename Fn>
  static GameObject* ExecuteHierarchy(GameObject* object, Fn fn);

 private:
  void ProcessPress(GameObject* over);
  void ProcessRelease(GameObject* over);
  void ProcessDrag();
  void HandlePointerExitAndEnter(GameObject* newEnter);

  InputState input_;
  PointerEventData pointer_;
  Handle<GameObject> selected_;
  float dragThreshold_ = 10;
};

namespace detail {
// Enabled components of one object, as handles, so a handler that destroys
// or adds components does not disturb the walk.
std::vector<Handle<Component>> EventTargets(GameObject& object);
bool IsEventTarget(Component& component);
}  // namespace detail

template <typename Handler>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
  for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent()) {
    GameObject& candidate = node->GetGameObject();
    for (size_t i = 0; i < candidate.ComponentCount(); ++i) {
      Component& component = candidate.ComponentAt(i);
      if (dynamic_cast<Handler*>(&component) && detail::IsEventTarget(component)) return &candidate;
    }
  }
  return nullptr;
}

template <typename Handler, typename Fn>
bool EventSystem::Execute(GameObject* object, Fn fn) {
  if (!object) return false;
  bool handled = false;
  for (const Handle<Component>& target : detail::EventTargets(*object)) {
    Component* component = target.Get();
    if (!component || !detail::IsEventTarget(*component)) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) {
      fn(*handler);
      handled = true;
    }
  }
  return handled;
}

template <typename Handler, typename Fn>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, Fn fn) {
  GameObject* target = GetEventHandler<Handler>(object);
  if (target) Execute<Handler>(target, fn);
  return target;
}

}  // namespace engine::ui
