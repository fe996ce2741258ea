/*
 * Draws the recast view and sends the recast request. Show fills the texts from the state's piece
 * and stores the costs and the top of the range in recast_, which Press then checks, so Show has
 * to run before a press. Press ends in a tip, a confirmation or Send, and Send hides the button
 * until the next Show.
 */
#include "features/equipment/EquipRecastPanel.h"

#include <string>
#include <vector>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipDevelopFrame.h"
#include "features/equipment/EquipDevelopState.h"
#include "features/equipment/EquipDevelopSteps.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

using namespace EquipDevelopRules;
using EquipDevelopSteps::Coin;
using EquipDevelopSteps::Entry;

void EquipRecastPanel::Bind(PanelBinder panel) {
  parts_.Recast = panel.BindObject("");
  parts_.recastAtQuality = panel.Bind<engine::ui::Text>("recastAtQuality");
  parts_.recastAtTitle = panel.Bind<engine::ui::Text>("recastAtTitle");
  parts_.recastAtVal = panel.Bind<engine::ui::Text>("recastAtVal");
  parts_.recastAtRange = panel.Bind<engine::ui::Text>("recastAtRange");
  parts_.btnRecast = panel.Bind<engine::ui::Button>("btnRecast");
  // The button's tap uses what the view captured when it was drawn.
  ControlSteps::Wire(parts_.btnRecast.Get(), owner_, eSEType::ui_Button01, [this] { Press(); });
}

void EquipRecastPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.Recast.Get(), shown); }

// The state must hold a piece, as it is dereferenced at once.
void EquipRecastPanel::Show() {
  const EquipSvrData& piece = *state_.equipSvrData;
  frame_.SetTitle("装备重铸");
  ControlSteps::SetText(parts_.recastAtQuality.Get(), std::string(GradeName(piece.recastLv)));
  if (engine::ui::Text* grade = parts_.recastAtQuality.Get()) {
    grade->SetColor(GlobalData::QualityColorOf(GradeColourQuality(piece.recastLv)));
  }
  const EquipCsvData* row = piece.EquipCsv;
  // Entry 1 of the first base attribute is the base for the range; a piece without a row or base
  // attributes uses 0.
  const int32_t base = row && !row->baseattribute.empty() ? Entry(row->baseattribute.front(), 1) : 0;
  const Range range = RecastRange(piece.recastLv, base, piece.deifyLevel);
  ControlSteps::SetText(parts_.recastAtTitle.Get(), EquipDevelopSteps::AttributeName(piece.recastId));
  ControlSteps::SetText(parts_.recastAtVal.Get(), std::to_string(piece.recastVal));
  ControlSteps::SetText(parts_.recastAtRange.Get(),
                        "(" + std::to_string(range.low) + "-" + std::to_string(range.high) + ")");

  recast_ = {};
  recast_.high = range.high;
  static const std::vector<int32_t> kNone;
  // The row's first cost list is the coins, the second the material, each as an item and an
  // amount. Lists {1, 500} and {20, 3} give coinNeed 500, material 20 and materialNeed 3. A
  // missing list falls back to the empty kNone, which is static so that the reference stays valid.
  const std::vector<int32_t>& coinCost = row && !row->recastcost.empty() ? row->recastcost[0] : kNone;
  const std::vector<int32_t>& material = row && row->recastcost.size() > 1 ? row->recastcost[1] : kNone;
  recast_.coinNeed = Entry(coinCost, 1);
  recast_.material = Entry(material, 0);
  recast_.materialNeed = Entry(material, 1);
  recast_.materialHeld = EquipDevelopSteps::Held(recast_.material);
  frame_.SetCostsShown(true, true);
  frame_.ShowCost(1, Entry(coinCost, 0), Coin(), recast_.coinNeed);
  frame_.ShowCost(2, recast_.material, recast_.materialHeld, recast_.materialNeed);
  EquipDevelopSteps::SetShown(parts_.btnRecast.Get(), true);
}

void EquipRecastPanel::Press() {
  // Coins are read afresh, while the material count is the one from the last Show. Holding exactly
  // the need passes: 500 of 500 goes on, 499 shows the tip.
  if (Coin() < recast_.coinNeed) return owner_.Windows().ShowTips(kCoinShortText);
  if (recast_.materialHeld < recast_.materialNeed) {
    return EquipDevelopSteps::MaterialTip(owner_.Windows(), recast_.material);
  }
  switch (RecastPress(state_.equipSvrData->recastLv, state_.equipSvrData->recastVal, recast_.high)) {
    case RecastStep::Send:
      return Send();
    case RecastStep::Confirm:
      // The request waits in the popup's callback; nothing is sent at this point.
      owner_.Windows().OpenTwoBtnPopup(Localization::GetText(kRecastConfirmText, ""), [this] { Send(); });
      return;
    case RecastStep::AtBest:
      return owner_.Windows().ShowTips(kRecastBestText);
  }
}

void EquipRecastPanel::Send() {
  // Hidden before the request goes out, so that a second tap cannot send another one.
  EquipDevelopSteps::SetShown(parts_.btnRecast.Get(), false);
  NetAPI::RecastEquip(state_.equipSvrData->Id);
}
