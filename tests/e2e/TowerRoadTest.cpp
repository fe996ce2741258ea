/*
 * Plays one run through the tower from first challenge to sweep, reading each step back from both
 * the tower window's texts and buttons and the stored stage record. Taps drive the client, the end
 * requests it sends are counted and parsed to confirm each fight's outcome, and the record shows
 * what the server replied. The steps build on each other: the two wins set the reset's price, and
 * the sweep needs the reset run.
 */
#include <string>

#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "data/records/StageSvrData.h"
#include "engine/ui/Text.h"
#include "features/stages/TowerWindow.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

class TowerRoadTest : public StagePlayRoadTest {
 protected:
  TowerWindow& Tower() {
    auto* tower = dynamic_cast<TowerWindow*>(Windows().GetWindow(WindowID::TowerWindow));
    EXPECT_TRUE(tower && tower->IsActive) << "the tower window is not open";
    return *tower;
  }
  // An empty handle gives "?", so a missing label fails the comparison and does not stop the test
  // with a null access.
  static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  // A null part counts as not shown, and so does an active one under an inactive parent.
  static bool Shown(const engine::Component* part) { return part && part->GetGameObject().ActiveInHierarchy(); }
  // Falls back to a default record when the store has none, so callers can read fields after the
  // failed expectation.
  const StageSvrData& Record() {
    static const StageSvrData none;
    const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
    EXPECT_NE(record, nullptr);
    return record ? *record : none;
  }
  // The fight just reported (after the revive was declined, for a loss)
  // and its result window, back to the tower.
  void BackToTheTower(size_t fightsSoFar, bool expectWin) {
    if (!expectWin && IsOpen(WindowID::PopupWindow)) {
      Shot("tower_revive");
      Tap(WindowID::PopupWindow, "Center/Reborn/btnGrid/btnNo");
    }
    // fightsSoFar excludes the fight just ended: the loss passes 2 and needs three end requests in
    // all, the last of which is parsed below.
    ASSERT_EQ(requests_.Bodies(pb::CS_STAGE_ABYSS_END).size(), fightsSoFar + 1);
    pb::CSStageAbyssEnd end;
    ASSERT_TRUE(end.ParseFromString(requests_.Bodies(pb::CS_STAGE_ABYSS_END).back()));
    EXPECT_EQ(end.result(), expectWin) << "layer " << end.stageid();
    LeaveResult(expectWin);
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::TowerWindow); })) << "the tower did not come back";
    input_->StepFrames();
  }
};

// A role whose best layer from earlier days is 10 climbs two layers, loses
// the third, resets the run and sweeps, against the local servers.
TEST_F(TowerRoadTest, TwoLayersWonOneLostAResetAndASweep) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  MoveRoleOn([](sandbox::Role& role) { role.plays.tower.maxLayer = 10010; });
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_NE(Windows().OpenWindow(WindowID::TowerWindow), nullptr);
  input_->StepFrames();
  // Used only for the checks before the first fight; later ones call Tower() again, as the window
  // has to come back after every result.
  TowerWindow& tower = Tower();
  EXPECT_EQ(Text(tower.curLevel), "1");
  EXPECT_EQ(Text(tower.maxLevel), "10");
  EXPECT_TRUE(Shown(tower.btnSweep.Get()));
  EXPECT_EQ(Text(tower.sweepLabel), "扫荡1-4层");
  Shot("tower");

  for (size_t won = 0; won < 2; ++won) {
    SCOPED_TRACE(won + 1);
    Tap(WindowID::TowerWindow, "Center/Btns/btnChallenge");
    FightUntilReported(pb::CS_STAGE_ABYSS_END, won + 1);
    // A fatal failure inside a helper only leaves that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    BackToTheTower(won, true);
    ASSERT_FALSE(HasFatalFailure());
  }
  // The record holds the last cleared layer as 10000 plus its number, while the window shows the
  // next one to fight: 10002 gives "3".
  EXPECT_EQ(Record().StageId, 10002);
  EXPECT_EQ(Text(Tower().curLevel), "3");

  // Layer 3's guardian is too strong for a new role.
  Tap(WindowID::TowerWindow, "Center/Btns/btnChallenge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); }));
  engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
  // A loss is awaited by its revive popup, because the end request is checked only after the
  // revive is declined.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); }, kMaxFightTime)) << "no revive offered";
  BackToTheTower(2, false);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Record().Continue);
  // With the run over, the label falls back from 3 to the last cleared layer.
  EXPECT_EQ(Text(Tower().curLevel), "2");
  EXPECT_FALSE(Shown(Tower().btnChallenge.Get()));
  EXPECT_TRUE(Shown(Tower().btnReset.Get()));
  EXPECT_EQ(Text(Tower().leftReset), "3") << "two by the constant and one by the running activity's buff";
  Shot("tower_lost");

  // The reset: two cleared layers cost 20 gold.
  const int32_t gold = DataManager::Get<UserInfoData>()->gold;
  Tap(WindowID::TowerWindow, "Center/Reset/btnReset");
  Tap(WindowID::PopupWindow, "Center/Reborn/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([&] { return Record().ResetNum == 1; })) << "no reset reply";
  input_->StepFrames();
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold - 20);
  EXPECT_EQ(Text(Tower().curLevel), "1");
  EXPECT_FALSE(Shown(Tower().btnReset.Get()));
  EXPECT_TRUE(Shown(Tower().btnChallenge.Get()));

  // The sweep clears layers 1 to 4 and shows their rewards.
  Tap(WindowID::TowerWindow, "Center/Btns/btnSweep");
  ASSERT_TRUE(FramesUntil([&] { return Record().StageId == 10004; })) << "no sweep reply";
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
  Settle();
  const auto* rewards = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->State().popupType, ePopupType::GetProp);
  Shot("tower_sweep");
  Windows().CloseWindow(WindowID::PopupWindow);
  // The sweep leaves 10004 in the record, so layer 5 is next, past the 1-4 range the sweep button
  // offered.
  EXPECT_EQ(Text(Tower().curLevel), "5");
  EXPECT_FALSE(Shown(Tower().btnSweep.Get()));
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
