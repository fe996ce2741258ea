#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/ElementFactory.h"

// The index-th row of a ranking or challenger pool, made on demand, named
// "row" and its 1-based place in the list (so each row has a path of its
// own) and shown; nullptr when its template is missing (logged). Main
// thread.
namespace ContestRows {

template <typename T>
T* ShowRow(std::vector<engine::Handle<T>>& pool, std::size_t index, const std::string& templatePath,
           engine::Transform& parent, const std::string& owner) {
  T* row = ElementFactory::TakePooled(pool, index, templatePath, parent, owner);
  if (!row) return nullptr;
  row->GetGameObject().SetName("row" + std::to_string(index + 1));
  row->GetGameObject().SetActive(true);
  return row;
}

}  // namespace ContestRows
