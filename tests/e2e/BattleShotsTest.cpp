// Fights opened straight from stored records after a real login, for what
// the player sees of them: the speed of a spread-boss fight and names that
// hold colour tags.

#include <memory>

#include "ClientFixture.h"
#include "battle/core/FightManager.h"
#include "battle/screen/FighterElement.h"
#include "battle/screen/FightWindow.h"
#include "data/records/StageSvrData.h"
#include "data/records/WorldBossData.h"
#include "engine/ui/Text.h"

namespace e2e {
namespace {

// The first type-10 stage of the sample tables, the first spread boss's.
constexpr int32_t kSpreadStage = 5001;

class BattleShotsTest : public BootedClientTest {
 protected:
  // Stores the record before opening the window, so the stage is already in the client's data when
  // the fight starts, and also hands it over as the window's argument. Returns null when the
  // window does not open or has another type, so callers assert the result before using it.
  FightWindow* OpenFight(const std::shared_ptr<StageSvrData>& record) {
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    // The scene is state shared through the FightManager, not an argument of the window, so it is
    // set before the window opens.
    FightManager::Instance()->FightScene = eFightScene::PVE;
    auto* window = dynamic_cast<FightWindow*>(Windows().OpenWindow(WindowID::FightWindow, {record}));
    input_->StepFrames(3);
    return window;
  }
};

TEST_F(BattleShotsTest, ASpreadBossIsFoughtAtSpeedTwoAndItsLabelSaysSo) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  auto record = std::make_shared<StageSvrData>();
  record->Id = StageSvrData::kSpreadBossBase + 1;
  record->curStageId = kSpreadStage;
  record->continuNums = 1;
  FightWindow* window = OpenFight(record);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->State().MonsterFighter.empty());
  // The test sets no speed itself; the time scale and the label must agree on 2.
  EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
  ASSERT_TRUE(window->Hud().Controls().AcceleratedValue);
  EXPECT_EQ(window->Hud().Controls().AcceleratedValue->GetText(), "2");
  Shot("spread-boss");
}

TEST_F(BattleShotsTest, NamesHoldingColourTagsShowAsWrittenInTheNameLineAndTheBossRoll) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // Copies the logged-in user, so that every field but the name keeps its value when the record is
  // replaced.
  auto user = std::make_shared<UserInfoData>(*DataManager::Get<UserInfoData>());
  user->Name = "<color=#FF0000>红名</color>";
  DataManager::AddOrUpdateSvrData(user);
  auto boss = std::make_shared<WorldBossData>();
  boss->Id = WorldBossData::kUpdatedKey;
  boss->BossLv = 20;
  boss->BossHp = 500000000;
  boss->Live = true;
  // The second name is a lone closing tag, which has no opening tag to pair with.
  boss->dicBossRoll = {{"<color=#00FF00>绿名</color>", 120000}, {"</color>", 50}};
  DataManager::AddOrUpdateSvrData<WorldBossData>(boss);
  auto record = std::make_shared<StageSvrData>();
  record->Id = StageSvrData::kWorldBossFight;
  record->curStageId = 20;
  FightWindow* window = OpenFight(record);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Stage().Controls().Player && window->Stage().Controls().Player->fighterName);
  // The line is the level, two spaces and then the name, character for character as stored.
  EXPECT_EQ(window->Stage().Controls().Player->fighterName->PlainText(), "等级1  <color=#FF0000>红名</color>");
  const auto* roll = window->Boss().Controls().WorldBossInfo->GetTransform().Find("Content");
  ASSERT_NE(roll, nullptr);
  // The roll is a single text, so the names are searched for inside it.
  const std::string shown = roll->GetGameObject().GetComponent<engine::ui::Text>()->PlainText();
  EXPECT_NE(shown.find("<color=#00FF00>绿名</color>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("</color>"), std::string::npos) << shown;
  Shot("tagged-names");
}

}  // namespace
}  // namespace e2e
