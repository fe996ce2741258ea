// A role name of a megabyte from the game server, as the client's boot
// meets it: every label that shows the name draws one line of it inside its
// box, the top bar's and the battle screen's alike.

#include <memory>
#include <string>

#include "ClientFixture.h"
#include "RoleBook.h"
#include "battle/core/FightManager.h"
#include "data/records/StageSvrData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/main/MainTitleWindow.h"

namespace e2e {
namespace {

class LongNameRoadTest : public BootedClientTest {
 protected:
  // The label's drawn lines: exactly one, inside its box, the name's start.
  static void ExpectOneLineInside(const std::string& path, const std::string& start) {
    SCOPED_TRACE(path);
    const engine::GameObject* object = engine::GameObject::Find(path);
    ASSERT_NE(object, nullptr);
    const auto* label = object->GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    const engine::Rect box = object->GetRectTransform()->GetRect();
    const auto lines = label->Lines();
    ASSERT_EQ(lines.size(), 1u) << "lines drawn out of the label";
    const engine::Rect& line = lines.front().rect;
    EXPECT_GE(line.x, box.x - 0.5f);
    EXPECT_LE(line.xMax(), box.xMax() + 0.5f);
    EXPECT_GE(line.y, box.y - 0.5f);
    EXPECT_LE(line.yMax(), box.yMax() + 0.5f);
    std::string shown;
    for (const engine::ui::TextRun& run : lines.front().runs) shown += run.text;
    EXPECT_NE(shown.find(start), std::string::npos) << shown;
  }
};

TEST_F(LongNameRoadTest, AMegabyteOfARoleNameShowsOneLineInsideEachLabelThatShowsIt) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  std::string name;
  while (name.size() < 1000000) name += "晨光勇者";
  ASSERT_TRUE(server_->Roles().Update(userId_, [&](sandbox::Role& role) { role.name = name; }));
  ASSERT_TRUE(EnterGame());

  Windows().CloseAllWindow();
  ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
  ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)}), nullptr);
  input_->StepFrames(kSettleFrames);
  Shot("long-name-main");
  ExpectOneLineInside(PathIn(WindowID::MainTitleWindow, "RoleInfo/txtPlayerName"), "晨光勇者晨光");

  // The battle screen names the player over the hero.
  Windows().CloseAllWindow();
  auto record = std::make_shared<StageSvrData>();
  record->Id = StageSvrData::EST_Adventure;
  record->curStageId = 1001;
  record->continuNums = 1;
  DataManager::AddOrUpdateSvrData<StageSvrData>(record);
  FightManager::Instance()->FightScene = eFightScene::PVE;
  ASSERT_NE(Windows().OpenWindow(WindowID::FightWindow, {record}), nullptr);
  input_->StepFrames(kSettleFrames);
  Shot("long-name-fight");
  ExpectOneLineInside(PathIn(WindowID::FightWindow, "Center/Player/txtName"), "晨光勇者晨光");
}

}  // namespace
}  // namespace e2e
