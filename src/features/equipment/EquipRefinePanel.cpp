/*
 * Draws the refine view, where one of the piece's quality buffs is chosen and refined for coins
 * and one stone. Show keeps refineBuffs_ in step with the lines on screen, entry i on line i, and
 * Press relies on that to turn the chosen line back into a buff id. Show also resizes the frame's
 * panel to fit the lines, and ResetLayout puts the normal size back.
 */
#include "features/equipment/EquipRefinePanel.h"

#include <algorithm>
#include <string>

#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "engine/ui/Selectable.h"
#include "features/equipment/EquipDevelopFrame.h"
#include "features/equipment/EquipDevelopState.h"
#include "features/equipment/EquipDevelopSteps.h"
#include "features/equipment/SingleDataElement.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

using namespace EquipDevelopRules;
using EquipDevelopSteps::Coin;

namespace {

// The frame's size outside this view.
constexpr RefineSize kFrameSize{};

const BuffCsvData* Buff(int32_t id) { return DataManager::Get<BuffCsvData>(RecordKey::Int(id)); }

}  // namespace

void EquipRefinePanel::Bind(PanelBinder panel) {
  parts_.Refine = panel.BindObject("");
  parts_.btnRefine = panel.Bind<engine::ui::Button>("btnRefine");
  parts_.refineGrid = panel.Bind<engine::RectTransform>("refineGrid");
  // Cleared so that a second Bind does not append a second set. Control names count from 1 and the
  // list from 0, so single1 is entry 0.
  parts_.listRefine.clear();
  for (std::size_t n = 1; n <= kRefineLines; ++n) {
    parts_.listRefine.emplace_back(panel.Bind<SingleDataElement>("refineGrid/single" + std::to_string(n)));
  }
  // The button's tap uses what the view captured when it was drawn.
  ControlSteps::Wire(parts_.btnRefine.Get(), owner_, eSEType::ui_Button01, [this] { Press(); });
}

void EquipRefinePanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.Refine.Get(), shown); }

void EquipRefinePanel::ResetLayout() {
  frame_.SetPanelSize(kFrameSize.panelWidth, kFrameSize.panelHeight);
  if (engine::RectTransform* grid = parts_.refineGrid.Get()) {
    grid->SetSizeDelta({kFrameSize.gridWidth, kFrameSize.gridHeight});
  }
}

void EquipRefinePanel::ChooseOnly(const SingleDataElement* line) {
  EquipDevelopSteps::ChooseOnly(parts_.listRefine, line);
}

void EquipRefinePanel::Show() {
  const EquipSvrData& piece = *state_.equipSvrData;
  frame_.SetTitle("装备洗炼");
  // Resets the lines first, or a piece with fewer buffs would leave lines of the last one on
  // screen.
  for (const auto& line : parts_.listRefine) {
    SingleDataElement* shown = line.Get();
    if (!shown) continue;
    shown->GetGameObject().SetActive(false);
    shown->Choose(false);
  }
  refineBuffs_.clear();
  // Ids without a table row are dropped here, which is why the drawing loop can use its buff
  // without a null check.
  for (const int32_t buffId : piece.qualityBuffId()) {
    if (Buff(buffId)) refineBuffs_.push_back(buffId);
  }
  // The loop below indexes listRefine up to this count, so the limit is the smaller of
  // kRefineLines and the lines bound.
  refineBuffs_.resize(
      LinesShown(refineBuffs_.size(), std::min(kRefineLines, parts_.listRefine.size()), "qualityBuffId"));
  for (std::size_t i = 0; i < refineBuffs_.size(); ++i) {
    SingleDataElement* line = parts_.listRefine[i].Get();
    if (!line) continue;
    const BuffCsvData* buff = Buff(refineBuffs_[i]);
    line->GetGameObject().SetActive(true);
    line->ShowMagicRefine(buff->Type, buff->lowerlimit);
    line->Choose(piece.refineBuffId > 0 && piece.refineBuffId == refineBuffs_[i]);
  }
  // Once refined, the refined buff is the one refined again.
  if (piece.refineBuffId > 0) {
    // Takes the taps off the hidden lines as well as the shown ones, so that a tap cannot move the
    // choice made above.
    for (const auto& line : parts_.listRefine) {
      if (SingleDataElement* shown = line.Get()) {
        if (auto* button = shown->GetGameObject().GetComponent<engine::ui::Button>()) {
          button->OnClick().RemoveAllListeners();
        }
      }
    }
  }
  const RefineSize size = RefineLayout(refineBuffs_.size());
  frame_.SetPanelSize(size.panelWidth, size.panelHeight);
  if (engine::RectTransform* grid = parts_.refineGrid.Get()) grid->SetSizeDelta({size.gridWidth, size.gridHeight});
  frame_.SetCostsShown(true, true);
  frame_.ShowCost(1, kCoinItem, Coin(), RefineCoinPrice(piece.quality, piece.Level));
  frame_.ShowCost(2, kRefineStone, DataAPI::GetCsvItemCount(kRefineStone), 1);
  EquipDevelopSteps::SetShown(parts_.btnRefine.Get(), true);
}

// Price and holdings are worked out again at the press, not taken from the draw. The costs are
// checked before the choice, so a player short of coins sees that tip even with no line chosen.
void EquipRefinePanel::Press() {
  const EquipSvrData& piece = *state_.equipSvrData;
  const int32_t line = EquipDevelopSteps::ChosenLine(parts_.listRefine, refineBuffs_.size());
  const int32_t chosen = line < 0 ? -1 : refineBuffs_[static_cast<std::size_t>(line)];
  if (Coin() < RefineCoinPrice(piece.quality, piece.Level)) return owner_.Windows().ShowTips(kCoinShortText);
  if (DataAPI::GetCsvItemCount(kRefineStone) < 1) {
    return EquipDevelopSteps::MaterialTip(owner_.Windows(), kRefineStone);
  }
  if (chosen < 0) return owner_.Windows().ShowTips(kNoRefineLineText);
  EquipDevelopSteps::SetShown(parts_.btnRefine.Get(), false);
  NetAPI::RefineEquip(piece.Id, chosen);
}
