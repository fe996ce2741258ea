// The strengthen and recast views of the equipment development window.
#include "app/Localization.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

using namespace EquipDevelopRules;

namespace {

// An id without an attribute row gives an empty string, so the callers need no null test of their
// own.
std::string AttributeName(int32_t attributeId) {
  const auto* row = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  return row ? row->Name : std::string();
}

// Reads the Count of the one record GetCsvItemId returns; no record counts as 0 held, which fails
// a need of 1 or more.
int32_t Held(int32_t itemId) {
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
  return stack ? stack->Count : 0;
}

// Entry i of a cost pair, 0 when the table left it out.
int32_t Entry(const std::vector<int32_t>& pair, std::size_t i) { return i < pair.size() ? pair[i] : 0; }

void ShowButton(engine::ui::Button* button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

// Draws the attribute first, then rebuilds strength_ from the next level's row. PressStrength
// later judges by exactly these stored amounts, so what it refuses matches the costs on screen.
void EquipDevelopWindow::StrengthEquip() {
  const EquipSvrData& piece = *equipSvrData;
  ControlSteps::SetText(title.Get(), "装备强化");
  ControlSteps::SetText(strengAtTitle.Get(), AttributeName(piece.recastId));
  ControlSteps::SetText(strengAtVal.Get(), std::to_string(StrengthValue(piece.recastVal, piece.strengthLv)));
  ControlSteps::SetText(strengAtRange.Get(), "(" + std::to_string(piece.recastVal) + ")");

  // Cleared first so that nothing of the last piece survives. Without a row for the next level,
  // row stays null, the needs stay at their defaults and PressStrength returns before sending.
  strength_ = {};
  strength_.row = DataManager::Get<StrengthenCsvData>(RecordKey::Int(ServerBounds::NextOf(piece.strengthLv)));
  const StrengthenCsvData* row = strength_.row;
  if (row) {
    strength_.item1 = Entry(row->cost1, 0);
    // A cost pair is item id, then base amount: {100, 5} makes item1 100 and passes 5 with the
    // piece's Level to StrengthNeed. A pair cut short to {100} passes 0 as the base.
    strength_.need1 = StrengthNeed(Entry(row->cost1, 1), piece.Level);
    strength_.held1 = Held(strength_.item1);
    // The second cost is optional. An empty cost2 hides the toggle and the second cost row, and
    // keeps PressStrength from checking item2.
    strength_.hasCost2 = !row->cost2.empty();
    if (strength_.hasCost2) {
      strength_.item2 = Entry(row->cost2, 0);
      strength_.need2 = StrengthNeed(Entry(row->cost2, 1), piece.Level);
      strength_.held2 = Held(strength_.item2);
    }
  }
  if (engine::ui::Toggle* toggle = strengToggle.Get()) {
    // Set without notifying, so that restoring the saved choice does not run the toggle's change
    // listeners as if the player had tapped it.
    toggle->SetIsOnWithoutNotify(GlobalData::GetUseStrength() == 1);
    toggle->GetGameObject().SetActive(strength_.hasCost2);
  }
  ControlSteps::SetActive(cost1.Get(), true);
  ControlSteps::SetActive(cost2.Get(), strength_.hasCost2);
  ShowCost(costIcon1.Get(), costVal1.Get(), strength_.item1, strength_.held1, strength_.need1);
  if (strength_.hasCost2) ShowCost(costIcon2.Get(), costVal2.Get(), strength_.item2, strength_.held2, strength_.need2);
  ShowButton(btnStrength.Get(), true);
}

// Sends the request only after the material checks pass. The held amounts are those StrengthEquip
// stored at the last draw; they are not read again here.
void EquipDevelopWindow::PressStrength() {
  if (!strength_.row) return;
  const engine::ui::Toggle* toggle = strengToggle.Get();
  // The saved state goes with the request also while the toggle is hidden.
  const bool useStone = toggle ? toggle->IsOn() : GlobalData::GetUseStrength() == 1;
  if (strength_.held1 < strength_.need1) return MaterialTip(strength_.item1);
  // The second material counts only while the toggle is on. With held2 0 and need2 3, an off
  // toggle still sends, with useStone false; an on toggle stops here with the tip.
  if (strength_.hasCost2 && useStone && strength_.held2 < strength_.need2) return MaterialTip(strength_.item2);
  // Hidden before the request goes out, so a second tap cannot send another one; StrengthEquip
  // shows the button again when it redraws.
  ShowButton(btnStrength.Get(), false);
  NetAPI::StrengthEquip(equipSvrData->Id, useStone);
}

// Draws the grade, the value and the range the value can lie in, then stores the costs and the top
// of that range in recast_ for PressRecast.
void EquipDevelopWindow::RecastEquip() {
  const EquipSvrData& piece = *equipSvrData;
  ControlSteps::SetText(title.Get(), "装备重铸");
  ControlSteps::SetText(recastAtQuality.Get(), std::string(GradeName(piece.recastLv)));
  if (engine::ui::Text* grade = recastAtQuality.Get()) {
    // The recast grade is not itself a quality number; GradeColourQuality turns it into one before
    // the colour is looked up.
    grade->SetColor(GlobalData::QualityColorOf(GradeColourQuality(piece.recastLv)));
  }
  const EquipCsvData* row = piece.EquipCsv;
  // The base is the second entry of the first baseattribute pair: {{3, 120}} gives 120. A missing
  // row, an empty list or a short pair gives 0.
  const int32_t base = row && !row->baseattribute.empty() ? Entry(row->baseattribute.front(), 1) : 0;
  const Range range = RecastRange(piece.recastLv, base, piece.deifyLevel);
  ControlSteps::SetText(recastAtTitle.Get(), AttributeName(piece.recastId));
  ControlSteps::SetText(recastAtVal.Get(), std::to_string(piece.recastVal));
  ControlSteps::SetText(recastAtRange.Get(),
                        "(" + std::to_string(range.low) + "-" + std::to_string(range.high) + ")");

  recast_ = {};
  recast_.high = range.high;
  // An empty vector that outlives the call, so both cost references can bind without copying the
  // table's vectors. Entry then reads 0 from it for a cost the table lacks.
  static const std::vector<int32_t> kNone;
  const std::vector<int32_t>& coinCost = row && !row->recastcost.empty() ? row->recastcost[0] : kNone;
  const std::vector<int32_t>& material = row && row->recastcost.size() > 1 ? row->recastcost[1] : kNone;
  // recastcost holds the coin pair first and the material pair second: {{1, 500}, {40, 2}} gives
  // coinNeed 500, material 40 and materialNeed 2.
  recast_.coinNeed = Entry(coinCost, 1);
  recast_.material = Entry(material, 0);
  recast_.materialNeed = Entry(material, 1);
  recast_.materialHeld = Held(recast_.material);
  ControlSteps::SetActive(cost1.Get(), true);
  ControlSteps::SetActive(cost2.Get(), true);
  ShowCost(costIcon1.Get(), costVal1.Get(), Entry(coinCost, 0), Coin(), recast_.coinNeed);
  ShowCost(costIcon2.Get(), costVal2.Get(), recast_.material, recast_.materialHeld, recast_.materialNeed);
  ShowButton(btnRecast.Get(), true);
}

// Coin is read afresh at the press, while the material count is the one RecastEquip stored. Both
// costs must be covered before RecastPress chooses between sending, asking and refusing.
void EquipDevelopWindow::PressRecast() {
  if (Coin() < recast_.coinNeed) return Tip(kCoinShortText);
  if (recast_.materialHeld < recast_.materialNeed) return MaterialTip(recast_.material);
  switch (RecastPress(equipSvrData->recastLv, equipSvrData->recastVal, recast_.high)) {
    case RecastStep::Send:
      return SendRecast();
    case RecastStep::Confirm:
      // The popup runs the callback later, through this, so SendRecast takes the id of the piece
      // held at the moment of confirming.
      WindowManager::GetSingleton()->OpenTwoBtnPopup(Localization::GetText(kRecastConfirmText, ""),
                                                     [this] { SendRecast(); });
      return;
    case RecastStep::AtBest:
      return Tip(kRecastBestText);
  }
}

// Shared by the direct press and the confirmed popup, so both hide the button before sending.
// RecastEquip shows it again.
void EquipDevelopWindow::SendRecast() {
  ShowButton(btnRecast.Get(), false);
  NetAPI::RecastEquip(equipSvrData->Id);
}
