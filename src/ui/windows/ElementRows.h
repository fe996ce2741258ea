#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"

// The rows of a list that a window makes from one element template under a
// parent when it first needs them and keeps for later fills: the window
// hides them all, then asks for the row of each index, shows and fills it.
// The rows are the window's own vector; main thread.
namespace ElementRows {

// The row of the index, made (at scale 1, with the element added when the
// template lacks it) while rows has fewer; nullptr, logged, when it cannot
// be made.
template <typename T>
T* At(std::vector<engine::Handle<T>>& rows, std::size_t index, const std::string& templatePath,
      engine::Transform* parent) {
  while (rows.size() <= index) {
    const auto* source = engine::Resources::Load<engine::Template>(templatePath);
    if (!source || !parent) {
      engine::Log::Error("no list row can be made from \"" + templatePath + "\"; the row is not shown");
      return nullptr;
    }
    engine::GameObject& made = engine::Instantiate(*source, parent);
    made.GetTransform().SetLocalScale({1, 1, 1});
    T* element = made.GetComponent<T>();
    if (!element) element = &made.AddComponent<T>();
    rows.emplace_back(element);
  }
  return rows[index].Get();
}

template <typename T>
void HideAll(const std::vector<engine::Handle<T>>& rows) {
  for (const auto& row : rows) {
    if (T* element = row.Get()) element->GetGameObject().SetActive(false);
  }
}

}  // namespace ElementRows
