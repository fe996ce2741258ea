/*
 * Fills in a piece's icon, name and slot text, using its quality and slot as 1-based numbers into
 * GlobalData's tables, with a fallback for numbers outside them.
 */
#include "features/equipment/EquipHeader.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace EquipHeader {
namespace {

// A 1-based number from data into a fixed table, or the fallback outside it.
template <typename Array, typename Index>
auto EntryOr(const Array& array, Index oneBased, typename Array::value_type fallback) {
  // Number 3 reads entry 2. Number 0 wraps to a huge index here, and the test for at least 1
  // rejects it.
  const auto index = static_cast<std::size_t>(oneBased - 1);
  return oneBased >= 1 && index < array.size() ? array[index] : fallback;
}

}  // namespace

void Show(const EquipSvrData& piece, PropElement* icon, engine::ui::Text* name, engine::ui::Text* slot) {
  const EquipCsvData* row = piece.EquipCsv;
  if (icon) icon->ShowEquip(piece, false, false, false);
  // Without a table row the name is only the quality's prefix, plus any deify level.
  std::string text(EntryOr(GlobalData::EquipNameStr, piece.quality, std::string_view()));
  if (row) text += row->Name;
  if (piece.deifyLevel >= 1) text += "（" + std::to_string(piece.deifyLevel) + "）";
  ControlSteps::SetText(name, text);
  // A quality outside the table takes the first colour.
  if (name) name->SetColor(EntryOr(GlobalData::QualityColor, piece.quality, GlobalData::QualityColor[0]));
  // A missing row passes 0, which gives an empty slot text.
  ControlSteps::SetText(slot, std::string(EntryOr(GlobalData::EquipTypeStr, row ? row->position : 0,
                                                              std::string_view())));
}

}  // namespace EquipHeader
