#pragma once

#include "data/DataManager.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/windows/ElementFactory.h"

// Small steps the development window's mode files share. Main thread only.
namespace PetDevelopParts {

// The pet system row, logged when missing (its limits then show as 0).
inline const PetSysconfigCsvData* SystemRow() {
  const auto* row = DataManager::Get<PetSysconfigCsvData>();
  if (!row) engine::Log::Error("PetDevelopWindow: no pet system row; the limits show as 0");
  return row;
}

// A cell of the template made under holder and named as the code finds it.
template <typename T>
T* MakeCell(engine::GameObject* holder, const char* templatePath, const char* name) {
  if (!holder) return nullptr;
  T* cell = ElementFactory::Make<T>(templatePath, holder->GetTransform(), "PetDevelopWindow");
  if (cell) cell->GetGameObject().SetName(name);
  return cell;
}

}  // namespace PetDevelopParts
