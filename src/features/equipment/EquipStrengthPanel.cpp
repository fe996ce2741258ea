/*
 * Draws the strengthening of the current piece and sends the request for it. Show looks up the
 * table row of the next level, works out the needed and held counts and keeps them in strength_;
 * Press judges by those kept numbers, so the check matches what the player sees. The button is
 * hidden when a request goes out and comes back with the next Show. Bind has to run first, because
 * both work on the controls it finds.
 */
#include "features/equipment/EquipStrengthPanel.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/StrengthenCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/equipment/EquipDevelopFrame.h"
#include "features/equipment/EquipDevelopState.h"
#include "features/equipment/EquipDevelopSteps.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

using namespace EquipDevelopRules;
using EquipDevelopSteps::Entry;
using EquipDevelopSteps::Held;

void EquipStrengthPanel::Bind(PanelBinder panel) {
  parts_.Strength = panel.BindObject("");
  parts_.strengAtTitle = panel.Bind<engine::ui::Text>("strengAtTitle");
  parts_.strengAtVal = panel.Bind<engine::ui::Text>("strengAtVal");
  parts_.strengAtRange = panel.Bind<engine::ui::Text>("strengAtRange");
  parts_.btnStrength = panel.Bind<engine::ui::Button>("btnStrength");
  // The button's tap uses what the view captured when it was drawn.
  ControlSteps::Wire(parts_.btnStrength.Get(), owner_, eSEType::ui_Button01, [this] { Press(); });
}

void EquipStrengthPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.Strength.Get(), shown); }

// The state must hold a piece by now; it is dereferenced without a check.
void EquipStrengthPanel::Show() {
  const EquipSvrData& piece = *state_.equipSvrData;
  frame_.SetTitle("装备强化");
  ControlSteps::SetText(parts_.strengAtTitle.Get(), EquipDevelopSteps::AttributeName(piece.recastId));
  ControlSteps::SetText(parts_.strengAtVal.Get(), std::to_string(StrengthValue(piece.recastVal, piece.strengthLv)));
  ControlSteps::SetText(parts_.strengAtRange.Get(), "(" + std::to_string(piece.recastVal) + ")");

  // Cleared first, so a level without a next row keeps nothing from the previous drawing. The row
  // then stays null and Press returns at once.
  strength_ = {};
  strength_.row = DataManager::Get<StrengthenCsvData>(RecordKey::Int(ServerBounds::NextOf(piece.strengthLv)));
  const StrengthenCsvData* row = strength_.row;
  if (row) {
    // Position 0 of a cost is the item id and position 1 the base count, which StrengthNeed turns
    // into the need for the piece's level.
    strength_.item1 = Entry(row->cost1, 0);
    strength_.need1 = StrengthNeed(Entry(row->cost1, 1), piece.Level);
    strength_.held1 = Held(strength_.item1);
    strength_.hasCost2 = !row->cost2.empty();
    if (strength_.hasCost2) {
      strength_.item2 = Entry(row->cost2, 0);
      strength_.need2 = StrengthNeed(Entry(row->cost2, 1), piece.Level);
      strength_.held2 = Held(strength_.item2);
    }
  }
  if (engine::ui::Toggle* toggle = frame_.Controls().strengToggle.Get()) {
    // Set without notifying, so that drawing the saved choice does not run the toggle's change
    // handlers.
    toggle->SetIsOnWithoutNotify(GlobalData::GetUseStrength() == 1);
    toggle->GetGameObject().SetActive(strength_.hasCost2);
  }
  frame_.SetCostsShown(true, strength_.hasCost2);
  frame_.ShowCost(1, strength_.item1, strength_.held1, strength_.need1);
  if (strength_.hasCost2) frame_.ShowCost(2, strength_.item2, strength_.held2, strength_.need2);
  EquipDevelopSteps::SetShown(parts_.btnStrength.Get(), true);
}

void EquipStrengthPanel::Press() {
  if (!strength_.row) return;
  const engine::ui::Toggle* toggle = frame_.Controls().strengToggle.Get();
  // The saved state goes with the request also while the toggle is hidden.
  const bool useStone = toggle ? toggle->IsOn() : GlobalData::GetUseStrength() == 1;
  if (strength_.held1 < strength_.need1) return EquipDevelopSteps::MaterialTip(owner_.Windows(), strength_.item1);
  // The second cost counts only when the row has one and the stone is wanted. With 2 held of 3
  // needed, the request still goes out while the toggle is off.
  if (strength_.hasCost2 && useStone && strength_.held2 < strength_.need2) {
    return EquipDevelopSteps::MaterialTip(owner_.Windows(), strength_.item2);
  }
  // Hidden only after both checks pass, so a tip about missing material leaves the button ready
  // for another press.
  EquipDevelopSteps::SetShown(parts_.btnStrength.Get(), false);
  NetAPI::StrengthEquip(state_.equipSvrData->Id, useStone);
}
