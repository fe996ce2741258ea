#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// Destroys the object (with its children and components) or the component
// at the end of the current frame, as the engine does; until then it is still
// there and reads as alive. Its behaviours' routines stop at once. Destroying
// what is already being destroyed does nothing. A transform cannot be
// destroyed on its own (logged); destroy its object.
void Destroy(GameObject& object);
void Destroy(Component& component);
// The same at once: disable and destroy hooks run before this returns.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace engine
