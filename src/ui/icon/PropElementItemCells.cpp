// The item cells of PropElement: bag, gem and feed stacks, synthesis
// recipes, treasure scrolls, sign-in days and shop goods.
#include <any>
#include <memory>
#include <string>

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

// Common base of the stack cells: it stores a copy of the stack for later taps, then draws
// picture, count and lock. The new and select marks are left to the callers, which set them after
// this call.
void PropElement::DrawStackCell(const ItemSvrData& itemSvr, TapAction tap) {
  HideGems();
  SetShown(Icon, true);
  itemSvrData = std::make_shared<ItemSvrData>(itemSvr);
  WireTap(std::move(tap));
  if (itemSvr.ItemCsv) {
    ShowItemPicture(itemSvr.ItemCsv);
  } else {
    // Only the picture is skipped here; the count and the lock are still drawn from the stack.
    Debuger::LogWarning("PropElement: stack " + std::to_string(itemSvr.Id) + " has no item row");
  }
  HideStars();
  ShowEnchantLv(0);
  SetRbColor(kWhite);
  SetRbText(std::to_string(itemSvr.Count));
  SetRtText("");
  SetShown(Lock, itemSvr.islock);
}

void PropElement::ShowBagItem(const ItemSvrData& itemSvr) {
  DrawStackCell(itemSvr, [this] {
    if (!itemSvrData) return;
    GlobalData::SetItemNewState(itemSvrData->Id);
    SetShown(New, false);
    PropElementWindows::OpenBagPopup(itemSvrData->CsvId, PropElementWindows::kBagPopupInfo);
  });
  // Record 189999 can still show the mark, 190000 cannot. Below the limit it shows until a tap
  // records the id through SetItemNewState.
  SetShown(New, itemSvr.Id < kBagNewMarkIdLimit && !GlobalData::GetItemNewState(itemSvr.Id));
  SetShown(Select, false);
}

// The equipment id and position are ignored; the tap hands over only the stack's record id. The
// new mark is cleared before the window is looked up, so it goes even when no window takes the
// choice. Unlike ShowBagItem, no id limit applies to the mark.
void PropElement::ShowBagDia(const ItemSvrData& itemSvr, int32_t /*equipId*/, int32_t /*pos*/) {
  DrawStackCell(itemSvr, [this] {
    if (!itemSvrData) return;
    GlobalData::SetItemNewState(itemSvrData->Id);
    SetShown(New, false);
    if (auto* window = PropElementWindows::FindOwner<IDiamonSelector>(WindowID::BagPopupWindow)) {
      window->SelectDiamon(itemSvrData->Id);
    }
  });
  SetShown(New, !GlobalData::GetItemNewState(itemSvr.Id));
  SetShown(Select, false);
}

void PropElement::ShowPetExpItem(const ItemSvrData& itemSvr, const PetSvrData& petSvr) {
  // The tap outlives the petSvr reference, so it holds its own copy. That copy is shared because
  // the window's argument is boxed as std::shared_ptr<PetSvrData>, and std::any only gives back
  // the exact type put in.
  auto pet = std::make_shared<PetSvrData>(petSvr);
  DrawStackCell(itemSvr, [this, pet] {
    if (!itemSvrData) return;
    PropElementWindows::Open(WindowID::BagPopupWindow, {std::any(itemSvrData->CsvId),
                                                        std::any(PropElementWindows::kBagPopupPetUse), std::any(pet)});
  });
  SetShown(New, false);
}

void PropElement::ShowSynData(const SynthesisCsvData& synthesisCsv) {
  HideGems();
  SetShown(Select, false);
  SetShown(Icon, true);
  // Only the address is kept, so the caller's row must outlive the cell's use of it.
  synthesisCsvData = &synthesisCsv;
  // An item product shows no count, an equipment product its table level.
  ShowGetDrop(synthesisCsv.resultId, 0, 0, false, false, false, false);
  // ShowGetDrop was called with showinfo false and wired no detail tap, which leaves the tap to
  // this choice.
  WireTap([this] {
    if (auto* window = PropElementWindows::FindOwner<IPropTargetChooser>(WindowID::SynthetiseWindow)) {
      window->ChooseTarget(this);
    }
  });
}

void PropElement::ShowTreasureItem(int32_t itemCsvId, int32_t treasureId) {
  HideGems();
  SetShown(Icon, true);
  // A null row is kept as it is. ShowPlainItemFace gets the id and the method name besides, so the
  // id is still known there.
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemCsvId));
  TreasureId = treasureId;
  WireTap([this] {
    // The scroll bag also shows before the hunt window was ever opened.
    if (WindowManager::GetSingleton()->GetWindow(WindowID::TreasureHuntWindow) == nullptr) return;
    if (auto* window = PropElementWindows::FindOwner<ITreasureChooser>(WindowID::TreasureHuntWindow)) {
      window->ChooseTreasure(this);
    }
  });
  ShowPlainItemFace("ShowTreasureItem", itemCsvId);
}

void PropElement::SetTreasureLock() {
  SetShown(Lock, true);
  // A cell without a button on its own object shows the lock but gets no tip.
  if (!CachedGameObject().GetComponent<engine::ui::Button>()) return;
  // The tip is turned into a std::string before boxing, since std::any would otherwise hold a
  // const char* and a cast to std::string would fail.
  WireTap([] { PropElementWindows::Open(WindowID::TipWindow, {std::any(std::string(kLockedSlotTip))}); });
}

void PropElement::ShowSignReward(const SignInCsvData& signInCsv, float scale, bool hadget) {
  HideGems();
  SetShown(Icon, true);
  // Item holds the item id first and the count second. A short table cell gives 0 for what is
  // absent instead of reading past the end.
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(At(signInCsv.Item, 0)));
  if (itemCsvData) {
    ShowItemPicture(itemCsvData);
  } else {
    Debuger::LogWarning("PropElement.ShowSignReward: day " + std::to_string(signInCsv.Id) + " has no reward item row");
  }
  HideStars();
  ShowEnchantLv(0);
  SetShown(New, false);
  SetRbColor(kWhite);
  // The fraction is dropped, as the sign-in reward itself does.
  const auto count = static_cast<int32_t>(static_cast<float>(At(signInCsv.Item, 1)) * scale);
  // A table count of 3 at scale 1.5 makes 4.5 and is shown as 4.
  SetRbText(StringUtil::ChangeNumAllStyle(count));
  SetRtText("");
  SetShown(Lock, false);
  // The day is copied out so that the tap does not depend on the signInCsv reference.
  const int32_t day = signInCsv.Id;
  WireTap([this, day] { TapSignReward(day); });
  SetShown(Unactivate, hadget);
  SetShown(hadGot, hadget);
}

// One tap has two outcomes: it signs in when this is the day due, otherwise it shows the reward
// item. With signDay 4 and no sign-in today, day 5 sends the request, while days 4 and 6 open the
// details. Without a user record it also falls through to the details.
void PropElement::TapSignReward(int32_t day) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // The sum is made in 64 bits, so the largest signDay cannot overflow when 1 is added.
  if (user && !TimeManager::Instance()->IsToday(user->signTime) && day == int64_t{user->signDay} + 1) {
    NetAPI::SignIn(day);
    return;
  }
  if (!itemCsvData) {
    Debuger::LogWarning("PropElement: sign-in day " + std::to_string(day) + " has no reward item to show");
    return;
  }
  PropElementWindows::OpenBagPopup(itemCsvData->Id, PropElementWindows::kBagPopupDetail);
}

// Shared by both shop cells and wires no tap itself. It keeps the address of the row, which must
// therefore stay alive while the cell shows it. The goods list is read as item id, then count,
// with 0 for a value that is absent.
void PropElement::DrawShopCell(const ShopCsvData& shopCsv) {
  HideGems();
  shopCsvData = &shopCsv;
  HideStars();
  ShowEnchantLv(0);
  SetShown(New, false);
  SetShown(Lock, false);
  SetShown(Select, false);
  SetRbText(StringUtil::ChangeNumAllStyle(At(shopCsv.goods, 1)));
  SetRtText("");
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(At(shopCsv.goods, 0)));
  if (itemCsvData) {
    ShowItemPicture(itemCsvData);
  } else {
    Debuger::LogWarning("PropElement: shop row " + std::to_string(shopCsv.Id) + " has no goods item row");
  }
  TakeButton();
}

void PropElement::ShowShop(const ShopCsvData& shopCsv) {
  DrawShopCell(shopCsv);
  WireTap([this] {
    if (auto* window = PropElementWindows::FindOwner<IPropTargetChooser>(WindowID::ShopWindow)) {
      window->ChooseTarget(this);
    }
  });
}

// No tap is wired here, unlike in ShowShop.
void PropElement::ShowPopupShop(const ShopCsvData& shopCsv) { DrawShopCell(shopCsv); }
