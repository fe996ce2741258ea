#pragma once

#include "data/DataManager.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetResultBox.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/PanelBinder.h"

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

// The result preview and request button of a panel, below its root.
inline void BindResult(PetResultBox& box, PanelBinder& panel) {
  box.title = panel.Bind<engine::ui::Text>("Result/Content/Title");
  box.value = panel.Bind<engine::ui::Text>("Result/Content/Value");
  box.range = panel.Bind<engine::ui::Text>("Result/Content/Range");
  box.done = panel.Bind<engine::ui::Button>("btn_Done");
  box.doneLabel = panel.Bind<engine::ui::Text>("btn_Done/Animator/Text");
}

}  // namespace PetDevelopParts
