// The main road as a new player plays it, on the local test servers, with
// every window real: registration and the real-name check, role creation
// and the opening, the main screen, the chapter menu and the chapter window,
// three adventure stages fought one after the other, and back to the main
// screen. Screenshots go to <build>/screenshots/e2e/main_road/.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "battle/result/FightResultWindow.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Time.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "ClientFixture.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

using testsupport::kFirstStage;
constexpr int kStages = 3;
// The first stage's clear reward: 500 coins and 100 experience.
constexpr int64_t kFirstClearCoins = 500;
// Fights replay this many times faster than the player's battle speed.
constexpr float kReplaySpeedUp = 4;

class MainRoadTest : public BootedClientTest {
 protected:
  void SetUp() override {
    BootedClientTest::SetUp();
    shots_ = std::filesystem::path(CLIENT_BINARY_DIR) / "screenshots" / "e2e" / "main_road";
    std::filesystem::create_directories(shots_);
  }

  // A text of an open window's template; "?" when it is missing.
  static std::string TextIn(WindowID id, const std::string& path) {
    const Window* window = Windows().GetWindow(id);
    engine::Transform* node = window ? window->GetTransform().Find(path) : nullptr;
    const auto* text = node ? node->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "?";
  }

  // A tap on the button of the index-th cell of a window's list.
  void TapCell(WindowID id, const std::string& list, int index, const std::string& button) {
    const Window* window = Windows().GetWindow(id);
    engine::Transform* cells = window ? window->GetTransform().Find(list) : nullptr;
    ASSERT_TRUE(cells && cells->ChildCount() > index) << list << " has no cell " << index;
    engine::Transform* target = cells->GetChild(index)->Find(button);
    ASSERT_NE(target, nullptr) << button;
    UntilNothingWaits();
    input_->StepFrames();
    input_->TapAt(engine::ui::RectUtility::ScreenCenter(*target->GetGameObject().GetRectTransform()));
  }

  // The error popup of the main road: a one-button popup of the game.
  static void ExpectNoErrorPopup(const std::string& where) {
    EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "a popup opened " << where;
  }

  // Fights the selected stage of the chapter window from Challenge to the
  // result's Continue, which brings the chapter window back.
  void FightSelectedStage(int32_t stageId, bool shoot) {
    Tap(WindowID::CharpterWindow, "Center/btnChallenge");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle for stage " << stageId;
    engine::Time::SetTimeScale(engine::Time::TimeScale() * kReplaySpeedUp);
    if (shoot) {
      input_->StepSeconds(1.0);
      Shot("fight");
    }
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); }, kMaxFightTime))
        << "stage " << stageId << " never ended";
    Settle();
    const auto* result = dynamic_cast<FightResultWindow*>(Windows().GetWindow(WindowID::FightResultWindow));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->State().StageId, stageId);
    ASSERT_TRUE(result->Stage().Controls().FightWin);
    EXPECT_TRUE(result->Stage().Controls().FightWin->ActiveInHierarchy()) << "the new player loses stage " << stageId;
    if (shoot) Shot("result");
    ExpectNoErrorPopup("by the end of stage " + std::to_string(stageId));
    Tap(WindowID::FightResultWindow, "Center/FightWin/btnCloseWin");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CharpterWindow); })) << "no way back to the chapter";
  }
};

TEST_F(MainRoadTest, ANewPlayerFightsThreeStagesAndTheTopBarFollowsEachWin) {
  // Registration, the real-name check, the server, and role creation: the
  // local server's new role has no name, so the player names it.
  ReachTheMainScreen("player01", "secret-pass");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(DataManager::Get<UserInfoData>()->Name, "晨光勇者");
  ASSERT_TRUE(IsOpen(WindowID::MainTitleWindow));
  Settle();
  Shot("main_screen");
  ExpectNoErrorPopup("on arrival at the main screen");
  const std::string coinsBefore = TextIn(WindowID::MainTitleWindow, "Property/Silver/txt_Val");
  const std::string expBefore = TextIn(WindowID::MainTitleWindow, "Exp/txt_Exp");
  EXPECT_EQ(coinsBefore, "50000");

  // The chapter menu, then the first chapter.
  Tap(WindowID::MainWindow, "Btns/btn_Stroy");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::StageWindow); }));
  Shot("chapter_menu");
  TapCell(WindowID::StageWindow, "Center/Scroll View/Viewport/gridRT", 0, "btnClick");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CharpterWindow); }));
  Shot("chapter_window");

  for (int stage = 0; stage < kStages; ++stage) {
    SCOPED_TRACE(kFirstStage + stage);
    if (stage > 0) TapCell(WindowID::CharpterWindow, "Center/Scroll View/Viewport/gridRT", stage, "btnClick");
    FightSelectedStage(kFirstStage + stage, stage == 0);
    if (HasFatalFailure()) return;
    if (stage == 0) {
      // The top bar shows the win's coins and experience at once.
      EXPECT_EQ(TextIn(WindowID::MainTitleWindow, "Property/Silver/txt_Val"),
                std::to_string(std::stoll(coinsBefore) + kFirstClearCoins));
      EXPECT_NE(TextIn(WindowID::MainTitleWindow, "Exp/txt_Exp"), expBefore);
      EXPECT_EQ(TextIn(WindowID::MainTitleWindow, "Exp/txt_Exp"), "100/120");
    }
  }
  const StageSvrData* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(adventure->StageId, kFirstStage + kStages - 1);
  EXPECT_GT(DataManager::Get<UserInfoData>()->level, 1) << "three clears give a level";

  // And back: the chapter window's X, the chapter menu's back.
  Tap(WindowID::CharpterWindow, "Center/Title/btnClose");
  Tap(WindowID::StageWindow, "Top/btnBack");
  Settle();
  EXPECT_FALSE(IsOpen(WindowID::StageWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  Shot("back_on_the_main_screen");
  ExpectNoErrorPopup("on the way back");
  EXPECT_EQ(server_->GameStats().Unanswered(), 0) << "every request of the road got its own reply";
  EXPECT_EQ(server_->GameStats().AdventureEnds(), kStages);
}

}  // namespace
}  // namespace e2e
