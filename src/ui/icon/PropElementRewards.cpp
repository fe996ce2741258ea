// The general reward icon and the cost cell of PropElement.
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
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementWindows.h"
#include "ui/icon/PropKind.h"

namespace {

// The one item whose count a reward shows in full; coin (100001) is
// abbreviated like every other item.
constexpr int32_t kGoldItemId = 100002;
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// Draws a reward of any kind, chosen by PropKindOf from the id. NumLv is a count for items and a
// level for equipment; pets, skins and titles ignore it. The switch draws what differs between
// kinds, and the lines after it reset the marks common to them, so a reused cell does not carry
// over its previous stars or lock.
void PropElement::ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, bool showinfo, bool hadGet, bool HandBook,
                              bool mustDrop) {
  HideGems();
  SetShown(Icon, true);
  SetRbColor(kWhite);
  TakeButton();

  const ePropKind kind = PropKindOf(Id);
  const std::string missing = "PropElement.ShowGetDrop: no table row for " + std::to_string(Id);
  switch (kind) {
    case ePropKind::Item: {
      itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(Id));
      if (itemCsvData) {
        ShowItemPicture(itemCsvData);
      } else {
        Debuger::LogWarning(missing);
      }
      // A count of 0 means that no number is shown, which ShowSynData relies on for item products.
      if (NumLv == 0) {
        SetRbText("");
      } else if (Id == kGoldItemId) {
        SetRbText(std::to_string(NumLv));
      } else {
        SetRbText(StringUtil::ChangeNumSimStyle(NumLv));
      }
      break;
    }
    case ePropKind::Equip: {
      equipCsvData = DataManager::Get<EquipCsvData>(RecordKey::Int(Id));
      if (equipCsvData) {
        // Quality 0 asks for the table's own value, and any other value replaces it for this
        // frame. The level below follows the same rule with NumLv.
        ShowEquipFrame(equipCsvData, quality == 0 ? equipCsvData->quality : quality);
        SetPicture(Icon, "equip", equipCsvData->Icon);
        ShowLevelText(equipCsvData, NumLv == 0 ? equipCsvData->level : NumLv);
      } else {
        // Without a row there is no level to show; callers pass existing ids.
        Debuger::LogWarning(missing);
        SetRbText("");
      }
      break;
    }
    case ePropKind::Pet: {
      if (const auto* row = DataManager::Get<PetCsvData>(RecordKey::Int(Id))) {
        ShowQualityFrame(quality == 0 ? row->quality : quality);
        SetPicture(Icon, "icon", row->icon);
      } else {
        Debuger::LogWarning(missing);
      }
      // The text, "level 1", is fixed and is set even when the pet row is missing.
      SetRbText("等级1");
      break;
    }
    case ePropKind::Skin: {
      // A skin's icon comes from its level 1 row, and its frame is a fixed picture instead of one
      // chosen by quality.
      if (const SkinCsvData* row = DataHelper::GetSkinLevelCsv(Id, 1)) {
        SetPicture(Quality, "main", "ui_main_Grid03");
        SetPicture(Icon, "icon", row->icon);
      } else {
        Debuger::LogWarning(missing);
      }
      SetRbText("");
      break;
    }
    case ePropKind::Title: {
      if (const auto* row = DataManager::Get<TitleCsvData>(RecordKey::Int(Id))) {
        ShowQualityFrame(row->Quality);
        SetPicture(Icon, "title", row->Icon);
      } else {
        Debuger::LogWarning(missing);
      }
      SetRbText("");
      break;
    }
  }
  // The id and quality are captured by value, so the tap keeps the arguments of this call, with
  // quality still 0 if the table's value was drawn.
  if (showinfo) WireTap([this, Id, quality] { TapGetDrop(Id, quality); });

  HideStars();
  ShowEnchantLv(0);
  SetShown(New, false);
  SetRtText("");
  SetShown(Lock, false);
  SetShown(hadGot, hadGet);
  SetShown(hadDrop, mustDrop);
  // This must follow the two marks set above, because it overrides them. With hadGet false the
  // handbook cell turns Unactivate on; with hadGet true it shows no mark at all. Outside the
  // handbook Unactivate is not touched.
  if (HandBook) {
    // The handbook greys what the player has not got instead of marking it.
    SetShown(hadGot, false);
    SetShown(hadDrop, false);
    SetShown(Unactivate, !hadGet);
  }
}

// Decides the kind again from the id and opens the matching window. Equipment, pets and titles
// look their row up here and stop with a warning if it is missing; items and skins pass on the
// bare id.
void PropElement::TapGetDrop(int32_t Id, int32_t quality) {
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
      // The piece is built anew on each tap and is not one the player owns, so its record Id is
      // never filled in.
      piece->CsvId = row->Id;
      piece->Level = row->level;
      piece->isLock = false;
      piece->isWear = false;
      piece->EquipCsv = row;
      piece->strengthLv = 0;
      piece->quality = row->quality;
      // The preview also becomes the cell's current piece, replacing whatever equipSvrData held
      // before.
      equipSvrData = piece;
      PropElementWindows::OpenEquipInfo(piece, PropElementWindows::kEquipInfoTemplate);
      return;
    }
    case ePropKind::Pet: {
      const auto* row = DataManager::Get<PetCsvData>(RecordKey::Int(Id));
      if (!row) {
        Debuger::LogWarning("PropElement: no pet row " + std::to_string(Id) + " to preview");
        return;
      }
      // Unlike equipment, the pet preview receives the quality the cell was given. The explicit
      // shared pointer matters, as the window's argument is boxed under that type.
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
      Windows().OpenGetTitle(*row);
      return;
    }
  }
}

// Shows a material as owned against needed. The picture comes from the item table and the owned
// count from the player's stack, so an item the player has none of is still drawn.
void PropElement::ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum) {
  HideGems();
  SetShown(Icon, true);
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemcsv));
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemcsv);
  // The stack is copied, so the count shown is the one at drawing time. A null result clears what
  // an earlier material left in the cell.
  itemSvrData = stack ? std::make_shared<ItemSvrData>(*stack) : nullptr;
  if (itemCsvData) {
    ShowItemPicture(itemCsvData);
  } else {
    Debuger::LogWarning("PropElement.ShowCostMaterial: no item row " + std::to_string(itemcsv));
  }
  HideStars();
  ShowEnchantLv(0);
  SetShown(New, false);

  // Owning exactly the need is enough: 5 of 5 is not short, 4 of 5 is. Having no stack counts as
  // short even for a need of 0.
  const bool short_ = !itemSvrData || itemSvrData->Count < need;
  SetRbColor(showNum && short_ ? GlobalData::QualityColor[5] : kWhite);
  if (showNum) {
    // The need stays white whatever colour the owned count takes.
    const std::string owned = itemSvrData ? StringUtil::ChangeNumSimStyle(itemSvrData->Count) : "0";
    // Owning 3 of 10 gives 3/<color=#ffffff>10</color>. Only the owned count is abbreviated; the
    // need is written in full.
    SetRbText(owned + "/<color=#ffffff>" + std::to_string(need) + "</color>");
  } else {
    SetRbText("");
  }
  SetRtText("");
  SetShown(Lock, false);

  // The tap captures this row instead of reading itemCsvData later, so it opens the item drawn
  // here even if the member changes. A null row is reported only when tapped.
  const ItemCsvData* row = itemCsvData;
  WireTap([row, itemcsv] {
    if (!row) {
      Debuger::LogWarning("PropElement: no item row " + std::to_string(itemcsv) + " to show");
      return;
    }
    PropElementWindows::OpenBagPopup(row->Id, PropElementWindows::kBagPopupDetail);
  });
}
