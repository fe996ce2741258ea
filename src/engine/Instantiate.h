#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

namespace engine {

class Template;

// Deep copies, named after the original with "(Clone)" appended, as the
// engine names them. Under parent the copy keeps the original's local values
// (nullptr: a root of the active scene). The whole tree, components and
// their properties exist before any creation hook of the copy runs; then the
// parts active in the hierarchy get Awake and OnEnable, parents first.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
// A live object's copy: components copy themselves (Component::Clone) and
// point references inside the tree at their copies.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
