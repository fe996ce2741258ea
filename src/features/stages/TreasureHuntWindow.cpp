/*
 * Draws the scroll bag and takes the chosen scroll through entering, discarding and random events.
 * ShowTreasureItem rebuilds the bag from the player's record and selects the first scroll;
 * ChooseTreasure fills the detail and ties both buttons to that scroll. Entering and discarding
 * only send requests: the fights, offers and redraws start when the observers added in OnOpen get
 * their events. The popup callbacks carry ids and prices but look up the player at the click, so
 * they test what is held then.
 */
#include "features/stages/TreasureHuntWindow.h"

#include <optional>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "battle/screen/StageFightStart.h"
#include "data/DataAPI.h"
#include "data/DataHelperCards.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/TreasureStageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/TreasureRules.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

// The confirm-with-cost popup's modes of the two offers.
constexpr int32_t kPetOffer = 1;
constexpr int32_t kSkinOffer = 2;
// The server's event types, a separate series from the popup modes above; TreasureRandomBegin
// starts a fight for every type below 3.
constexpr int32_t kPetEvent = 3;
constexpr int32_t kSkinEvent = 4;

// Null both without a skin list and when no skin is worn, so callers need a fallback.
const SkinSvrData* WornSkin() {
  const auto skins = DataManager::GetList<SkinSvrData>();
  if (!skins) return nullptr;
  for (const SkinSvrData* skin : *skins) {
    if (skin->isWear) return skin;
  }
  return nullptr;
}

int64_t HeldInFirstStack(int32_t itemId) {
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
  return stack ? stack->Count : 0;
}

const RandomEventCsvData* EventRow(int32_t eventType) {
  const RandomEventCsvData* row = DataHelper::GetEvent(eventType, 0);
  if (!row) engine::Log::Error("TreasureHuntWindow: no random event of type " + std::to_string(eventType));
  return row;
}

}  // namespace

void TreasureHuntWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnCloseBag = Bind<engine::ui::Button>("Center/btnCloseBag");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  btnEnter = Bind<engine::ui::Button>("Center/Treasure/btnEnter");
  btnGiveUp = Bind<engine::ui::Button>("Center/Treasure/btnGiveUp");
  Treasure = BindObject("Center/Treasure");
  Empty = BindObject("Center/Empty");
  treasureName = Bind<engine::ui::Text>("Center/Treasure/treasureName");
  treasureDesc = Bind<engine::ui::Text>("Center/Treasure/treasureDesc");
  bagGrid = Bind<engine::RectTransform>("Center/bagGrid");
  dropGrid = Bind<engine::RectTransform>("Center/Treasure/dropGrid");
  // The detail icon is made once and reused for each scroll chosen; without its holder it stays
  // unset and ChooseTreasure skips it.
  if (auto* holder = Bind<engine::RectTransform>("Center/Treasure/treasureIcon")) {
    treasureIcon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, *holder, "TreasureHuntWindow");
  }

  // btnEnter and btnGiveUp are wired in ChooseTreasure instead, as their actions need the chosen
  // scroll's ids.
  ControlSteps::Wire(btnCloseBag.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("btnClose"), [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
}

void TreasureHuntWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::TreasureBegin, this, &TreasureHuntWindow::TreasureBegin);
  Observers().Add(GameStageEvents::TreasureDiscard, this, &TreasureHuntWindow::TreasureUpdate);
  Observers().Add(GameStageEvents::TreasureRandomBegin, this, &TreasureHuntWindow::TreasureRandomBegin);
  Observers().Add(GameStageEvents::TreasureRandomEnd, this, &TreasureHuntWindow::TreasureRandomEnd);
  // The window is kept between openings, so the bag is redrawn on each one.
  ShowTreasureItem();
}

// A missing user or VIP row drops only the VIP extra. A constant of 5, an extra of 3 and a month
// card give 13.
int32_t TreasureHuntWindow::Capacity() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const VipCsvData* vip = user ? DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv)) : nullptr;
  return TreasureRules::BagCapacity(DialogData::ConstantInt(kCapacityConstant),
                                    vip ? std::optional<int32_t>(vip->treasurebag) : std::nullopt,
                                    DataHelper::IsMonthCard(), DataHelper::IsYearCard());
}

// Resets every cell before drawing any scroll, so a scroll that has gone leaves an empty cell
// behind. With a capacity of 13, cells 0 to 12 are open and 13 to 24 locked, and the scrolls fill
// the open ones from cell 0.
void TreasureHuntWindow::ShowTreasureItem() {
  engine::RectTransform* grid = bagGrid.Get();
  if (!grid) return;
  const int32_t capacity = Capacity();
  for (int32_t i = 0; i < TreasureRules::kBagCells; ++i) {
    PropElement* cell = ElementFactory::TakePooled(listBagProp, static_cast<std::size_t>(i), PropElement::kTemplatePath,
                                                   *grid, "TreasureHuntWindow");
    if (!cell) return;
    cell->GetGameObject().SetActive(true);
    cell->ShowEmpty();
    if (i >= capacity) cell->SetTreasureLock();
  }
  chooseTreasure = nullptr;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const auto scrolls = TreasureRules::ShownScrolls(user ? user->TreasureId : std::map<int32_t, int32_t>{}, capacity);
  // The empty-bag text comes back once the last scroll is gone.
  ControlSteps::SetActive(Empty.Get(), scrolls.empty());
  ControlSteps::SetActive(Treasure.Get(), !scrolls.empty());
  if (scrolls.empty()) return;
  for (std::size_t i = 0; i < scrolls.size(); ++i) {
    // The pair is (instance id, item id), but the cell takes the item id first.
    if (PropElement* cell = listBagProp[i].Get()) cell->ShowTreasureItem(scrolls[i].second, scrolls[i].first);
  }
  ChooseTreasure(listBagProp.front().Get());
}

// Moves the selection to one cell and shows its scroll. The button callbacks copy the ids now, so
// redrawing the cell later does not change what they send.
void TreasureHuntWindow::ChooseTreasure(PropElement* prop) {
  if (!prop) return;
  // Hidden before the stage lookup: a scroll without a stage row returns early and would otherwise
  // keep the last scroll's drops.
  listDrop.HideAll();
  // The old cell is unmarked before the new one is marked, so choosing the same cell twice leaves
  // it selected.
  if (PropElement* previous = chooseTreasure.Get()) previous->SetSelect(false);
  chooseTreasure = prop;
  prop->SetSelect(true);
  const ItemCsvData* item = prop->itemCsvData;
  const int32_t itemId = item ? item->Id : 0;
  const int32_t treasureId = prop->TreasureId;
  if (PropElement* icon = treasureIcon.Get()) icon->ShowItem(itemId);
  ControlSteps::SetText(treasureName.Get(), item ? item->Name : std::string());
  ControlSteps::SetText(treasureDesc.Get(), item ? item->Desc : std::string());
  ControlSteps::Wire(btnEnter.Get(), *this, eSEType::ui_Button01, [this, itemId, treasureId] {
    Enter(itemId, treasureId);
  });
  ControlSteps::Wire(btnGiveUp.Get(), *this, eSEType::ui_Button01, [this, treasureId] { GiveUp(treasureId); });
  const auto* stage = DataManager::Get<TreasureStageCsvData>(RecordKey::Int(itemId));
  if (!stage || !dropGrid) return;
  for (std::size_t i = 0; i < stage->Drop.size(); ++i) {
    if (PropElement* cell = listDrop.Show(i, dropGrid.Get())) {
      cell->ShowGetDrop(stage->Drop[i], 0, 0, {.showinfo = true});
    }
  }
}

// The random-event scroll skips the level check. For the others, a requirement of 30 turns level
// 29 away and lets 30 in. A missing user counts as level 0, which still meets a requirement of 0;
// a missing item row ends in the level tip.
void TreasureHuntWindow::Enter(int32_t itemId, int32_t treasureId) {
  if (itemId == TreasureRules::kRandomEventScroll) return NetAPI::BeginTreasureRandom(treasureId);
  const ItemCsvData* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t level = user ? user->level : 0;
  if (item && level >= TreasureRules::RequiredLevel(item->arg2)) return NetAPI::BeginTreasure(treasureId);
  Windows().ShowTips(kLevelText);
}

void TreasureHuntWindow::GiveUp(int32_t treasureId) {
  Windows().OpenTwoBtnPopup(kDiscardQuestion, [treasureId] { NetAPI::GiveUpTreasure(treasureId); });
}

bool TreasureHuntWindow::TreasureBegin(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  StageFightStart::Open(StageSvrData::kTreasureFight, ePVEType::Treasure);
  return false;
}

bool TreasureHuntWindow::TreasureUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  chooseTreasure = nullptr;
  ShowTreasureItem();
  return false;
}

// Types below 3 open a fight, 3 offers a pet, 4 a skin level, and a higher type does nothing. The
// id that the offers send back is the StageId of the random event's fight record, or 0 without
// that record.
bool TreasureHuntWindow::TreasureRandomBegin(const std::string& /*code*/, int32_t eventType) {
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kRandomEventTreasureFight));
  const int32_t treasureId = record ? record->StageId : 0;
  if (eventType < kPetEvent) {
    StageFightStart::Open(StageSvrData::kRandomEventTreasureFight, ePVEType::Treasure);
  } else if (eventType == kPetEvent) {
    OfferPet(treasureId, eventType);
  } else if (eventType == kSkinEvent) {
    OfferSkinLevel(treasureId, eventType);
  }
  return false;
}

// Accepting sends true and declining sends false. The pet cap and the gold are tested at the
// click, because both may change while the popup is open; a failed test shows its tip and sends
// nothing.
void TreasureHuntWindow::OfferPet(int32_t treasureId, int32_t eventType) {
  const RandomEventCsvData* row = EventRow(eventType);
  if (!row) return;
  // The price is the cost's second number; a shorter cost makes the offer free.
  const int64_t price = row->Cost.size() >= 2 ? row->Cost[1] : 0;
  Windows().OpenAdventure(
      kPetOffer, row->Name,
      [this, treasureId, eventType, price] {
        const auto pets = DataManager::GetList<PetSvrData>();
        if (pets && static_cast<int32_t>(pets->size()) >= TreasureRules::kPetCap) {
          Windows().ShowTips(kPetCapTip);
          return;
        }
        const UserInfoData* user = DataManager::Get<UserInfoData>();
        if (user && user->gold >= price) return NetAPI::EndTreasureRandom(treasureId, eventType, true);
        Windows().ShowTips(kNoGoldText);
      },
      [treasureId, eventType] { NetAPI::EndTreasureRandom(treasureId, eventType, false); });
}

// With no skin worn, level 1 applies and the cost is 50 gold and 5 stones. A worn skin without its
// table row is priced by level in the same way: 200 gold and 20 stones at level 4.
void TreasureHuntWindow::OfferSkinLevel(int32_t treasureId, int32_t eventType) {
  const SkinSvrData* worn = WornSkin();
  const int32_t level = worn ? worn->Level : 1;
  if (level >= TreasureRules::kTopSkinLevel) return;
  const RandomEventCsvData* row = EventRow(eventType);
  if (!row) return;
  const TreasureRules::SkinCost cost =
      TreasureRules::SkinEventCost(worn && worn->SkinCsv ? &worn->SkinCsv->Cost : nullptr, level);
  Windows().OpenAdventure(
      kSkinOffer, row->Name,
      [this, treasureId, eventType, cost] {
        const UserInfoData* user = DataManager::Get<UserInfoData>();
        // Gold is tested before stones, so a player short of both sees the gold tip.
        if (!user || user->gold < cost.gold) return Windows().ShowTips(kNoGoldText);
        if (HeldInFirstStack(kSkinStone) >= cost.items) return NetAPI::EndTreasureRandom(treasureId, eventType, true);
        const ItemCsvData* stone = DataManager::Get<ItemCsvData>(RecordKey::Int(kSkinStone));
        Windows().ShowTips(kNotEnoughText, {stone ? stone->Name : std::string()});
      },
      [treasureId, eventType] { NetAPI::EndTreasureRandom(treasureId, eventType, false); });
}

// Only a skin event that reports a level above 0 shows the tip; every other ending just redraws
// the bag.
bool TreasureHuntWindow::TreasureRandomEnd(const std::string& /*code*/, int32_t eventType, int32_t skinLevel) {
  if (eventType == kSkinEvent && skinLevel > 0) {
    const SkinSvrData* worn = WornSkin();
    Windows().ShowTips(kSkinRaisedText,
                {worn && worn->SkinCsv ? worn->SkinCsv->Name : std::string(), std::to_string(skinLevel)});
  }
  chooseTreasure = nullptr;
  ShowTreasureItem();
  return false;
}
