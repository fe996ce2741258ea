/*
 * Fills a row of cost cells from a list of item ids and needed counts, and reports whether the
 * player can pay. Make builds the icons, the owning dialog then binds them into cells and texts,
 * and Show and Hide work on those two lists by index.
 */
#include "features/equipment/MaterialCells.h"

#include <cstddef>

#include "app/StringUtil.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// 1-based qualities of the colour table.
constexpr int32_t kGreen = 2;
constexpr int32_t kRed = 6;

std::string Number(int64_t value, bool shorten) {
  return shorten ? StringUtil::ChangeNumSimStyle(value) : std::to_string(value);
}

}  // namespace

// Only creates the objects; cells stays empty until the owner binds them. Names count from 1 while
// the lists count from 0, so "c_PropElement1" belongs at cells[0].
void MaterialCells::Make(engine::GameObject* grid, int32_t count) {
  const auto* cell = ResourceManager::GetSingleton()->Load<engine::Template>(PropElement::kTemplatePath);
  if (!grid || !cell) return;
  for (int32_t k = 1; k <= count; ++k) {
    engine::GameObject& made = engine::Instantiate(*cell, &grid->GetTransform());
    made.SetName("c_PropElement" + std::to_string(k));
    made.GetTransform().SetLocalPosition({0, 0, 0});
    made.GetTransform().SetLocalScale({1, 1, 1});
  }
}

void MaterialCells::Hide() const {
  for (const auto& cell : cells) {
    if (PropElement* shown = cell.Get()) shown->GetGameObject().SetActive(false);
  }
  for (const auto& text : texts) {
    ControlSteps::SetText(text.Get(), std::string());
    if (engine::ui::Text* shown = text.Get()) shown->GetGameObject().SetActive(false);
  }
}

bool MaterialCells::Show(const Materials& materials, bool shorten) const {
  bool full = true;
  for (std::size_t k = 0; k < materials.size() && k < cells.size(); ++k) {
    const auto [itemId, need] = materials[k];
    if (PropElement* cell = cells[k].Get()) {
      cell->GetGameObject().SetActive(true);
      cell->ShowCostMaterial(itemId, need, false);
    }
    // Counted even when the cell's handle is empty, so a missing icon cannot turn an unaffordable
    // cost into an affordable one.
    const int64_t held = Held(itemId);
    if (held < need) full = false;
    if (k < texts.size()) {
      if (engine::ui::Text* text = texts[k].Get()) {
        text->GetGameObject().SetActive(true);
        text->SetText(CountText(held, need, shorten));
      }
    }
  }
  return full;
}

std::string MaterialCells::CountText(int64_t held, int64_t need, bool shorten) {
  // Holding exactly the needed count is enough: 5 of 5 is green, 3 of 5 gives a red 3 followed by
  // "/5". Only the held number is coloured.
  return "<color=#" + PopupRules::QualityColorHex(held >= need ? kGreen : kRed) + ">" + Number(held, shorten) +
         "</color>/" + Number(need, shorten);
}

int64_t MaterialCells::Held(int32_t itemId) {
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
  return stack ? stack->Count : 0;
}
