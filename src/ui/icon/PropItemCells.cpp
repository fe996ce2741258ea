/*
 * Draws an item cell for stacks, recipes, treasure scrolls, sign-in days and shop goods, and gives
 * it the matching tap. A Show method draws through face_, keeps the record or row on owner_ and
 * passes tap_ an action that runs later. The stack actions read the record back from owner_ and
 * stop when there is none, while the recipe, treasure and shop actions hand the cell itself to a
 * window, if one is there to take it. DrawStackCell and DrawShopCell do the shared drawing before
 * their callers add what differs.
 */
#include "ui/icon/PropItemCells.h"

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "app/StringUtil.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/RecordKey.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "engine/ui/Selectable.h"
#include "net/NetAPI.h"
#include "ui/icon/PropCellFace.h"
#include "ui/icon/PropCellTap.h"
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/icon/PropElementWindows.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
// Stacks from this record id on never show the new mark in the bag.
constexpr int32_t kBagNewMarkIdLimit = 190000;
constexpr const char* kLockedSlotTip = "未解锁";

// The value at index, 0 when a short table cell has none.
int32_t At(const std::vector<int32_t>& values, size_t index) { return index < values.size() ? values[index] : 0; }

}  // namespace

// Leaves the new and select marks alone, so a caller that needs them sets them afterwards. A stack
// without an item row is logged but still gets its count, lock and tap.
void PropItemCells::DrawStackCell(const ItemSvrData& itemSvr, PropCellTap::Action tap) {
  face_.HideGems();
  face_.SetShown(owner_.Icon, true);
  // A copy of the record, so the tap can still read it after the caller's reference is gone.
  owner_.itemSvrData = std::make_shared<ItemSvrData>(itemSvr);
  tap_.Wire(std::move(tap));
  if (itemSvr.ItemCsv) {
    face_.ShowItemPicture(itemSvr.ItemCsv);
  } else {
    Debuger::LogWarning("PropElement: stack " + std::to_string(itemSvr.Id) + " has no item row");
  }
  face_.HideStars();
  face_.ShowEnchantLv(0);
  face_.SetRbColor(kWhite);
  face_.SetRbText(std::to_string(itemSvr.Count));
  face_.SetRtText("");
  face_.SetShown(owner_.Lock, itemSvr.islock);
}

// The new mark needs an id below the limit and no seen state: an unseen stack 189999 shows it,
// stack 190000 does not.
void PropItemCells::ShowBagItem(const ItemSvrData& itemSvr) {
  DrawStackCell(itemSvr, [this] {
    if (!owner_.itemSvrData) return;
    // The seen state goes by the stack's own record id, while the popup is opened with the item's
    // table id.
    GlobalData::SetItemNewState(owner_.itemSvrData->Id);
    face_.SetShown(owner_.New, false);
    PropElementWindows::OpenBagPopup(owner_.itemSvrData->CsvId, PropElementWindows::kBagPopupInfo);
  });
  face_.SetShown(owner_.New, itemSvr.Id < kBagNewMarkIdLimit && !GlobalData::GetItemNewState(itemSvr.Id));
  face_.SetShown(owner_.Select, false);
}

// The new mark has no id limit here, unlike in ShowBagItem. Without a selector window the tap only
// clears the mark.
void PropItemCells::ShowBagDia(const ItemSvrData& itemSvr, int32_t /*equipId*/, int32_t /*pos*/) {
  DrawStackCell(itemSvr, [this] {
    if (!owner_.itemSvrData) return;
    GlobalData::SetItemNewState(owner_.itemSvrData->Id);
    face_.SetShown(owner_.New, false);
    if (auto* window = PropElementWindows::FindOwner<IDiamonSelector>(WindowID::BagPopupWindow)) {
      window->SelectDiamon(owner_.itemSvrData->Id);
    }
  });
  face_.SetShown(owner_.New, !GlobalData::GetItemNewState(itemSvr.Id));
  face_.SetShown(owner_.Select, false);
}

void PropItemCells::ShowPetExpItem(const ItemSvrData& itemSvr, const PetSvrData& petSvr) {
  // The tap keeps this copy alive and passes the pet as it was at the Show call, while the stack
  // is read from the cell at tap time.
  auto pet = std::make_shared<PetSvrData>(petSvr);
  DrawStackCell(itemSvr, [this, pet] {
    if (!owner_.itemSvrData) return;
    PropElementWindows::Open(WindowID::BagPopupWindow, {std::any(owner_.itemSvrData->CsvId),
                                                        std::any(PropElementWindows::kBagPopupPetUse), std::any(pet)});
  });
  face_.SetShown(owner_.New, false);
}

void PropItemCells::ShowSynData(const SynthesisCsvData& synthesisCsv) {
  face_.HideGems();
  face_.SetShown(owner_.Select, false);
  face_.SetShown(owner_.Icon, true);
  owner_.synthesisCsvData = &synthesisCsv;
  // An item product shows no count, an equipment product its table level.
  owner_.ShowGetDrop(synthesisCsv.resultId, 0, 0);
  // Wired after ShowGetDrop, which handles the button itself, so that choosing the target is the
  // last action given to it.
  tap_.Wire([this] {
    if (auto* window = PropElementWindows::FindOwner<IPropTargetChooser>(WindowID::SynthetiseWindow)) {
      window->ChooseTarget(&owner_);
    }
  });
}

void PropItemCells::ShowTreasureItem(int32_t itemCsvId, int32_t treasureId) {
  face_.HideGems();
  face_.SetShown(owner_.Icon, true);
  owner_.itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemCsvId));
  owner_.TreasureId = treasureId;
  tap_.Wire([this] {
    // The scroll bag also shows before the hunt window was ever opened.
    if (!owner_.Windows().WindowExists(WindowID::TreasureHuntWindow)) return;
    if (auto* window = PropElementWindows::FindOwner<ITreasureChooser>(WindowID::TreasureHuntWindow)) {
      window->ChooseTreasure(&owner_);
    }
  });
  face_.ShowPlainItemFace("ShowTreasureItem", itemCsvId);
}

// Belongs after ShowTreasureItem, whose own Wire would otherwise put the choosing action back. A
// cell without a button shows the lock and gets no tip.
void PropItemCells::SetTreasureLock() {
  face_.SetShown(owner_.Lock, true);
  if (!owner_.CachedGameObject().GetComponent<engine::ui::Button>()) return;
  tap_.Wire([] { PropElementWindows::Open(WindowID::TipWindow, {std::any(std::string(kLockedSlotTip))}); });
}

void PropItemCells::ShowSignReward(const SignInCsvData& signInCsv, float scale, bool hadget) {
  face_.HideGems();
  face_.SetShown(owner_.Icon, true);
  // Item holds the reward's item id first and its count second; an entry that is absent reads as
  // 0.
  owner_.itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(At(signInCsv.Item, 0)));
  if (owner_.itemCsvData) {
    face_.ShowItemPicture(owner_.itemCsvData);
  } else {
    Debuger::LogWarning("PropElement.ShowSignReward: day " + std::to_string(signInCsv.Id) + " has no reward item row");
  }
  face_.HideStars();
  face_.ShowEnchantLv(0);
  face_.SetShown(owner_.New, false);
  face_.SetRbColor(kWhite);
  // The fraction is dropped, as the sign-in reward itself does.
  const auto count = static_cast<int32_t>(static_cast<float>(At(signInCsv.Item, 1)) * scale);
  face_.SetRbText(StringUtil::ChangeNumAllStyle(count));
  face_.SetRtText("");
  face_.SetShown(owner_.Lock, false);
  const int32_t day = signInCsv.Id;
  tap_.Wire([this, day] { TapSignReward(day); });
  face_.SetShown(owner_.Unactivate, hadget);
  face_.SetShown(owner_.hadGot, hadget);
}

// Signs in only for the day right after the last signed one, and only if no sign-in was made
// today: with signDay 6, day 7 claims, and any other day opens the item's details instead.
void PropItemCells::TapSignReward(int32_t day) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Widened to 64 bits before adding, so the largest 32-bit signDay cannot overflow.
  if (user && !TimeManager::Instance()->IsToday(user->signTime) && day == int64_t{user->signDay} + 1) {
    NetAPI::SignIn(day);
    return;
  }
  if (!owner_.itemCsvData) {
    Debuger::LogWarning("PropElement: sign-in day " + std::to_string(day) + " has no reward item to show");
    return;
  }
  PropElementWindows::OpenBagPopup(owner_.itemCsvData->Id, PropElementWindows::kBagPopupDetail);
}

void PropItemCells::DrawShopCell(const ShopCsvData& shopCsv) {
  face_.HideGems();
  owner_.shopCsvData = &shopCsv;
  face_.HideStars();
  face_.ShowEnchantLv(0);
  face_.SetShown(owner_.New, false);
  face_.SetShown(owner_.Lock, false);
  face_.SetShown(owner_.Select, false);
  face_.SetRbText(StringUtil::ChangeNumAllStyle(At(shopCsv.goods, 1)));
  face_.SetRtText("");
  owner_.itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(At(shopCsv.goods, 0)));
  if (owner_.itemCsvData) {
    face_.ShowItemPicture(owner_.itemCsvData);
  } else {
    Debuger::LogWarning("PropElement: shop row " + std::to_string(shopCsv.Id) + " has no goods item row");
  }
  // No action is given here: ShowShop wires one after this call, and ShowPopupShop leaves the cell
  // for display.
  tap_.TakeButton();
}

void PropItemCells::ShowShop(const ShopCsvData& shopCsv) {
  DrawShopCell(shopCsv);
  tap_.Wire([this] {
    if (auto* window = PropElementWindows::FindOwner<IPropTargetChooser>(WindowID::ShopWindow)) {
      window->ChooseTarget(&owner_);
    }
  });
}

void PropItemCells::ShowPopupShop(const ShopCsvData& shopCsv) { DrawShopCell(shopCsv); }
