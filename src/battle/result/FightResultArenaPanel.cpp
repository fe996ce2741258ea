/*
 * Fills the arena part of the result screen and leads the player back to the arena. Bind looks up
 * the controls first; ShowCompetitionResult then shows the model, the rank, its change and the win
 * or fail picture, and wires the close button. The manager's stored rank stays the old one until
 * that button is pressed, because the change is computed from it.
 */
#include "battle/result/FightResultArenaPanel.h"

#include <string>

#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultSteps.h"
#include "battle/result/ResultRules.h"
#include "data/DataHelperQueries.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/widgets/SkinModel.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kArenaTab = 2;

}  // namespace

void FightResultArenaPanel::Bind(PanelBinder panel) {
  parts_.CompetitionWin = panel.BindObject("");
  parts_.btncloseCompetition = panel.Bind<engine::ui::Button>("btnCloseWin");
  parts_.resultImg = panel.Bind<engine::ui::Image>("ResultImage");
  parts_.playerIcon = panel.BindObject("playerIcon");
  // Stored only when found, so a failed look-up leaves the current handle as it is.
  if (engine::GameObject* model = panel.BindObject("playerIcon/chaotian_front_idle")) parts_.playerModel = model;
  parts_.resultNow = panel.Bind<engine::ui::Text>("RankingResult/Text/Value");
  parts_.resultChan = panel.Bind<engine::ui::Text>("RankingResult/Text/Difference");
}

void FightResultArenaPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.CompetitionWin.Get(), shown); }

void FightResultArenaPanel::ShowCompetitionResult(bool win, int32_t now) {
  ShowArenaModel();
  if (engine::ui::Text* resultNow = parts_.resultNow.Get()) {
    resultNow->SetText(now == -1 ? "未上榜" : std::to_string(now));
  }
  if (engine::ui::Text* resultChan = parts_.resultChan.Get()) {
    // PVPRank still holds the rank from before the fight here; setting it earlier would lose the
    // difference.
    resultChan->SetText(ResultRules::RankChangeText(now, FightManager::Instance()->PVPRank));
  }
  if (engine::ui::Image* resultImg = parts_.resultImg.Get()) {
    resultImg->SetOverrideSprite(
        ResourceManager::GetSingleton()->GetSprite("main", win ? "ui_main_finish_success01" : "ui_main_finish_fail01"));
  }
  // Captures the new rank by value, since the button is pressed long after this call returns.
  ControlSteps::Wire(parts_.btncloseCompetition.Get(), owner_, std::nullopt, [this, now] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    FightManager::Instance()->PVPRank = now;
    owner_.Close();
    FightResultSteps::OpenMain(owner_.Windows(), 2);
    owner_.Windows().OpenWindow(WindowID::CompetitionWindow, {kArenaTab});
  });
}

// Leaves the model as it is when no skin is worn, the skin has no table row or the icon is gone.
void FightResultArenaPanel::ShowArenaModel() {
  const SkinSvrData* worn = DataHelper::GetWornSkin();
  engine::GameObject* icon = parts_.playerIcon.Get();
  if (!worn || !worn->SkinCsv || !icon) return;
  SkinModel::ShowFront(parts_.playerModel, icon->GetTransform(), worn->SkinCsv->resource, "FightResultWindow");
}
