/*
 * Draws a cell for whatever a table id names, and the cost cell that compares a material held with
 * the amount needed. ShowGetDrop sorts the id with PropKindOf, draws that kind's picture and text,
 * then sets the marks common to all kinds; with showinfo its tap runs TapGetDrop, which sorts the
 * same id again and opens that kind's preview. ShowCostMaterial draws an item alone and wires its
 * own tap. An id without a table row is logged, and the rest of the cell is still drawn.
 */
#include "ui/icon/PropRewardCells.h"

#include <any>
#include <memory>

#include "app/Debuger.h"
#include "app/StringUtil.h"
#include "data/DataAPI.h"
#include "data/DataHelper.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/RecordKey.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "ui/icon/PropCellFace.h"
#include "ui/icon/PropCellTap.h"
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementWindows.h"
#include "ui/icon/PropKind.h"

namespace {

// The one item whose count a reward shows in full; coin (100001) is
// abbreviated like every other item.
constexpr int32_t kGoldItemId = 100002;
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// NumLv is a count for items and a level for equipment, with 0 meaning no count and the table's
// level; pets, skins and titles ignore it. A quality of 0 means the row's own: for a row of
// quality 3, passing 0 frames it as 3 and passing 5 as 5. Only equipment and pets heed it when
// drawn.
void PropRewardCells::ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, GetDropOptions options) {
  // The names bind by position, so they must follow the field order of GetDropOptions; all four
  // are bool, so a mismatch would compile unnoticed.
  const auto [showinfo, hadGet, HandBook, mustDrop] = options;
  face_.HideGems();
  face_.SetShown(owner_.Icon, true);
  face_.SetRbColor(kWhite);
  tap_.TakeButton();

  const ePropKind kind = PropKindOf(Id);
  const std::string missing = "PropElement.ShowGetDrop: no table row for " + std::to_string(Id);
  switch (kind) {
    case ePropKind::Item: {
      owner_.itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(Id));
      if (owner_.itemCsvData) {
        face_.ShowItemPicture(owner_.itemCsvData);
      } else {
        Debuger::LogWarning(missing);
      }
      if (NumLv == 0) {
        face_.SetRbText("");
      } else if (Id == kGoldItemId) {
        face_.SetRbText(std::to_string(NumLv));
      } else {
        face_.SetRbText(StringUtil::ChangeNumSimStyle(NumLv));
      }
      break;
    }
    case ePropKind::Equip: {
      owner_.equipCsvData = DataManager::Get<EquipCsvData>(RecordKey::Int(Id));
      if (owner_.equipCsvData) {
        face_.ShowEquipFrame(owner_.equipCsvData, quality == 0 ? owner_.equipCsvData->quality : quality);
        face_.SetPicture(owner_.Icon, "equip", owner_.equipCsvData->Icon);
        face_.ShowLevelText(owner_.equipCsvData, NumLv == 0 ? owner_.equipCsvData->level : NumLv);
      } else {
        // Without a row there is no level to show; callers pass existing ids.
        Debuger::LogWarning(missing);
        face_.SetRbText("");
      }
      break;
    }
    case ePropKind::Pet: {
      if (const auto* row = DataManager::Get<PetCsvData>(RecordKey::Int(Id))) {
        face_.ShowQualityFrame(quality == 0 ? row->quality : quality);
        face_.SetPicture(owner_.Icon, "icon", row->icon);
      } else {
        Debuger::LogWarning(missing);
      }
      // The text reads "level 1" for every pet, whatever NumLv holds.
      face_.SetRbText("等级1");
      break;
    }
    case ePropKind::Skin: {
      // The picture comes from the skin's level 1 row, and the frame is a fixed one, not one
      // chosen by quality.
      if (const SkinCsvData* row = DataHelper::GetSkinLevelCsv(Id, 1)) {
        face_.SetPicture(owner_.Quality, "main", "ui_main_Grid03");
        face_.SetPicture(owner_.Icon, "icon", row->icon);
      } else {
        Debuger::LogWarning(missing);
      }
      face_.SetRbText("");
      break;
    }
    case ePropKind::Title: {
      if (const auto* row = DataManager::Get<TitleCsvData>(RecordKey::Int(Id))) {
        face_.ShowQualityFrame(row->Quality);
        face_.SetPicture(owner_.Icon, "title", row->Icon);
      } else {
        Debuger::LogWarning(missing);
      }
      face_.SetRbText("");
      break;
    }
  }
  // Id and quality are captured as passed, so a quality of 0 reaches the preview as 0.
  if (showinfo) tap_.Wire([this, Id, quality] { TapGetDrop(Id, quality); });

  face_.HideStars();
  face_.ShowEnchantLv(0);
  face_.SetShown(owner_.New, false);
  face_.SetRtText("");
  face_.SetShown(owner_.Lock, false);
  face_.SetShown(owner_.hadGot, hadGet);
  face_.SetShown(owner_.hadDrop, mustDrop);
  // Comes after the plain marks because it overrides two of them.
  if (HandBook) {
    // The handbook greys what the player has not got instead of marking it.
    face_.SetShown(owner_.hadGot, false);
    face_.SetShown(owner_.hadDrop, false);
    face_.SetShown(owner_.Unactivate, !hadGet);
  }
}

// Equipment, pets and titles need their row and stop with a warning without it; items and skins
// hand the popup the id alone.
void PropRewardCells::TapGetDrop(int32_t Id, int32_t quality) {
  switch (PropKindOf(Id)) {
    case ePropKind::Item:
      PropElementWindows::OpenBagPopup(Id, PropElementWindows::kBagPopupDetail);
      return;
    case ePropKind::Equip: {
      const auto* row = DataManager::Get<EquipCsvData>(RecordKey::Int(Id));
      if (!row) {
        Debuger::LogWarning("PropElement: no equipment row " + std::to_string(Id) + " to preview");
        return;
      }
      // The preview shows the template's own level and quality, not those
      // drawn on the cell.
      auto piece = std::make_shared<EquipSvrData>();
      piece->CsvId = row->Id;
      piece->Level = row->level;
      piece->isLock = false;
      piece->isWear = false;
      piece->EquipCsv = row;
      piece->strengthLv = 0;
      piece->quality = row->quality;
      // The cell is given the same record the info window opens with.
      owner_.equipSvrData = piece;
      PropElementWindows::OpenEquipInfo(piece, PropElementWindows::kEquipInfoTemplate);
      return;
    }
    case ePropKind::Pet: {
      const auto* row = DataManager::Get<PetCsvData>(RecordKey::Int(Id));
      if (!row) {
        Debuger::LogWarning("PropElement: no pet row " + std::to_string(Id) + " to preview");
        return;
      }
      // Unlike the equipment preview, this one is built with the quality passed to ShowGetDrop.
      PropElementWindows::Open(WindowID::PetInfoWindow,
                               {std::any(std::make_shared<PetSvrData>(PetSvrData::Preview(*row, quality)))});
      return;
    }
    case ePropKind::Skin:
      PropElementWindows::OpenBagPopup(Id, PropElementWindows::kBagPopupSkinInfo);
      return;
    case ePropKind::Title: {
      const auto* row = DataManager::Get<TitleCsvData>(RecordKey::Int(Id));
      if (!row) {
        Debuger::LogWarning("PropElement: no title row " + std::to_string(Id) + " to show");
        return;
      }
      owner_.Windows().OpenGetTitle(*row);
      return;
    }
  }
}

void PropRewardCells::ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum) {
  face_.HideGems();
  face_.SetShown(owner_.Icon, true);
  owner_.itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemcsv));
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemcsv);
  // Assigned even when nothing is held, so that a stack kept from an earlier call is not counted.
  owner_.itemSvrData = stack ? std::make_shared<ItemSvrData>(*stack) : nullptr;
  if (owner_.itemCsvData) {
    face_.ShowItemPicture(owner_.itemCsvData);
  } else {
    Debuger::LogWarning("PropElement.ShowCostMaterial: no item row " + std::to_string(itemcsv));
  }
  face_.HideStars();
  face_.ShowEnchantLv(0);
  face_.SetShown(owner_.New, false);

  // Holding no stack is short whatever the need. With 7 held of 10 the count takes the warning
  // colour, with 10 of 10 it stays white, and without showNum the colour is white in either case.
  const bool short_ = !owner_.itemSvrData || owner_.itemSvrData->Count < need;
  face_.SetRbColor(showNum && short_ ? GlobalData::QualityColor[5] : kWhite);
  if (showNum) {
    // The need stays white whatever colour the owned count takes.
    const std::string owned = owner_.itemSvrData ? StringUtil::ChangeNumSimStyle(owner_.itemSvrData->Count) : "0";
    face_.SetRbText(owned + "/<color=#ffffff>" + std::to_string(need) + "</color>");
  } else {
    face_.SetRbText("");
  }
  face_.SetRtText("");
  face_.SetShown(owner_.Lock, false);

  // The tap holds the row found now, so a later change of the cell's itemCsvData does not affect
  // it.
  const ItemCsvData* row = owner_.itemCsvData;
  tap_.Wire([row, itemcsv] {
    if (!row) {
      Debuger::LogWarning("PropElement: no item row " + std::to_string(itemcsv) + " to show");
      return;
    }
    PropElementWindows::OpenBagPopup(row->Id, PropElementWindows::kBagPopupDetail);
  });
}
