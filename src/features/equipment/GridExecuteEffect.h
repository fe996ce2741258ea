#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The effect a development dialog plays over the piece's icon after a
// successful reply: made from its template under the icon's holder the
// first time, then restarted on each play by switching its first child off
// and on. The dialog waits Length() seconds before it hides the effect and
// shows the result. Owned by the dialog; main thread.
class GridExecuteEffect {
 public:
  static constexpr const char* kPath = "Art/Effect/UI/ef_GridExecute";

  // False when the template is missing: then there is nothing to wait for.
  bool Play(engine::Transform& holder, const engine::Vector3& localPosition);
  // The length of the first clip of the first child's animator; 0 without.
  [[nodiscard]] float Length() const;
  void Hide();
  [[nodiscard]] bool Shown() const;

 private:
  engine::Handle<engine::GameObject> effect_;
};
