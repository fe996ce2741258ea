// The arena panel: the player's model in the worn skin, the new rank and its
// change, and the way back to the arena.
#include <string>

#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultRules.h"
#include "data/DataHelperQueries.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/SkinModel.h"

namespace {

constexpr int32_t kArenaTab = 2;

}  // namespace

// Must run while PVPRank still holds the rank from before the fight, because the change text
// compares the two. With now 95 and a stored 100 it shows a green up arrow and 5.
void FightResultWindow::ShowCompetitionResult(bool win, int32_t now) {
  ShowArenaModel();
  if (resultNow) resultNow->SetText(now == -1 ? "未上榜" : std::to_string(now));
  if (resultChan) resultChan->SetText(ResultRules::RankChangeText(now, FightManager::Instance()->PVPRank));
  if (resultImg) {
    resultImg->SetOverrideSprite(
        ResourceManager::GetSingleton()->GetSprite("main", win ? "ui_main_finish_success01" : "ui_main_finish_fail01"));
  }
  Wire(btncloseCompetition, [this, now] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    // The new rank is stored only on leaving, after the comparison has been drawn; the lambda
    // keeps its own copy of it.
    FightManager::Instance()->PVPRank = now;
    OnClose();
    OpenMain(2);
    Windows().OpenWindow(WindowID::CompetitionWindow, {kArenaTab});
  });
}

void FightResultWindow::ShowArenaModel() {
  const SkinSvrData* worn = DataHelper::GetWornSkin();
  // Without a worn skin, its table row or the icon, the model step is skipped and the rank texts
  // are still filled.
  if (!worn || !worn->SkinCsv || !playerIcon_) return;
  SkinModel::ShowFront(playerModel, playerIcon_->GetTransform(), worn->SkinCsv->resource, "FightResultWindow");
}
