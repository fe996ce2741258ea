// A stage row of the chapter window names the monster and level of its
// stage; the battle it starts must show that monster and level in every one
// of its fights, for every adventure stage of the sample tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/core/FightManager.h"
#include "battle/screen/BattleScreenClasses.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterElement.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/StageClasses.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/WindowManager.h"

namespace stagetest {
namespace {

// The text without its colour tags.
std::string Plain(std::string text) {
  for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<')) {
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  return text;
}

std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }

// The chapter cell and the real battle window over the sample tables; the
// windows a fight ends in are recorders.
class StageRowFightTest : public testsupport::FeatureWindowTest {
 protected:
  StageRowFightTest() : FeatureWindowTest(requests_) {
    RegisterStageClasses(engine_->Components());
    RegisterBattleScreenClasses(engine_->Components());
    StandIn({WindowID::FightResultWindow, WindowID::MainWindow, WindowID::MainTitleWindow, WindowID::TipWindow,
             WindowID::PopupWindow});
    testsupport::LoadWholeSampleWorld();
  }

  // What the stage's cell shows, as the fight's name line writes it.
  std::string RowShows(const StageCsvData& row) {
    CharpterElement* cell = ElementFactory::Make<CharpterElement>(CharpterWindow::kCellTemplate,
                                                                  Manager().UIRoot()->GetTransform(), "test");
    if (!cell) return "no cell";
    cell->ShowCharpter(row, 0);
    std::string level = TextOf(cell->monsterLv);
    const std::string suffix = "级";
    if (level.ends_with(suffix)) level.resize(level.size() - suffix.size());
    return "等级" + level + "  " + TextOf(cell->monsterName);
  }

  testsupport::RequestsByType requests_;
};

TEST_F(StageRowFightTest, EveryFightOfAnAdventureStageShowsTheMonsterAndLevelOfItsRow) {
  const auto rows = DataManager::GetList<StageCsvData>();
  ASSERT_TRUE(rows);
  int stages = 0;
  for (const StageCsvData* row : *rows) {
    if (row->Type != 1 && row->Type != 7) continue;
    SCOPED_TRACE("stage " + std::to_string(row->Id));
    ++stages;
    const std::string shown = RowShows(*row);
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->curStageId = row->Id;
    record->continuNums = 1;
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    FightManager::Instance()->FightScene = eFightScene::PVE;
    auto* fight = dynamic_cast<FightWindow*>(Manager().OpenWindow(WindowID::FightWindow, {record}));
    ASSERT_NE(fight, nullptr);
    ASSERT_FALSE(fight->State().MonsterFighter.empty());
    for (int32_t progress = 1; progress <= static_cast<int32_t>(fight->State().MonsterFighter.size()); ++progress) {
      fight->State().Progress = progress;
      fight->SetFight();
      EXPECT_EQ(Plain(TextOf(fight->Stage().Controls().Monster->fighterName)), shown) << "fight " << progress;
    }
    Manager().CloseWindow(WindowID::FightWindow);
  }
  EXPECT_GT(stages, 0);
}

}  // namespace
}  // namespace stagetest
