/*
 * Drives the chooser of extra automatic adventure runs from its count bar to the fights it starts.
 * The tests set the bar, tap the confirm button and read the recorded CSStageAdventureBegin
 * requests beside FightManager's two autoAdventure fields, which hold the run between fights.
 * Outside the eggshell mode a chosen count hands over to the continuation. Inside it the popup
 * stays open, and a HangUp call after the confirming tap starts the next fight or, with none left,
 * closes the popup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BagPopupFixture.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "proto/client/Stage.pb.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kStage = 1002;

// The chooser of extra automatic adventure runs, with the hidden
// automatic-adventure mode switched on as the configuration does.
class BagPopupAutoAdventureTest : public BagPopupTest {
 protected:
  // The fight manager is a singleton, so a run left over from an earlier test is zeroed here.
  // FightWindow becomes a recorder, which lets a test count its openings.
  BagPopupAutoAdventureTest() {
    StandIn({WindowID::FightWindow});
    GameSettings::SetAutoAdventure(true);
    FightManager& fights = *FightManager::GetSingleton();
    fights.autoAdventureStage = 0;
    fights.autoAdventureNum = 0;
  }
  // Some tests switch the eggshell mode on themselves; clearing it here works even when a failed
  // ASSERT has left the test body early.
  ~BagPopupAutoAdventureTest() override {
    GameSettings::SetAutoAdventure(false);
    GameSettings::SetEggshell(false);
  }
  BagPopupWindow& OpenChooser(std::function<void()> continuation = {}) {
    return Open({kStage, eBagPopup::AutoAdventure, int32_t{3}, std::move(continuation)});
  }
  [[nodiscard]] std::vector<pb::CSStageAdventureBegin> Begins() const {
    std::vector<pb::CSStageAdventureBegin> found;
    for (size_t i = 0; i < requests_.Types().size(); ++i) {
      if (requests_.sent[i].type != "CSStageAdventureBegin") continue;
      // Body's index counts requests of one type, not places in sent, so the number found so far
      // is the index of the request at hand.
      found.push_back(requests_.Body<pb::CSStageAdventureBegin>("CSStageAdventureBegin", found.size()));
    }
    return found;
  }
  static FightManager& Fights() { return *FightManager::GetSingleton(); }
};

TEST_F(BagPopupAutoAdventureTest, TheBarRoundsHalvesToEvenAndTheCountStartsAtTheMaximum) {
  BagPopupWindow& popup = OpenChooser();
  EXPECT_TRUE(Shown(popup.Synthesis().Controls().PropSyn));
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synTitle), "自动冒险");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().propNameSyn), "请选择额外自动继续冒险次数");
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), "399");
  EXPECT_TRUE(Usable(popup.Synthesis().Controls().btnCutsyn));
  EXPECT_FALSE(Usable(popup.Synthesis().Controls().btnAddsyn));
  struct Case {
    float bar;
    const char* count;
  };
  // Of 399 steps, 0.5 gives 199.5, which goes to the even 200, and 0.25 gives 99.75, hence 100.
  // The bar then moves to the count's own place, 200/399 instead of 0.5.
  for (const Case& c : {Case{1.0f, "399"}, Case{0.5f, "200"}, Case{0.25f, "100"}, Case{0.0f, "0"}}) {
    SCOPED_TRACE(c.bar);
    popup.Synthesis().Controls().synSb->SetValue(c.bar);
    EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), c.count);
    EXPECT_FLOAT_EQ(popup.Synthesis().Controls().synSb->Value(), static_cast<float>(std::stoi(c.count)) / 399.0f);
  }
  EXPECT_FALSE(Usable(popup.Synthesis().Controls().btnCutsyn));
  Tap("Center/PropSyn/PropSyn/Main/Choose/btnAdd1");
  EXPECT_EQ(popup.State().sellCount, 1);
}

TEST_F(BagPopupAutoAdventureTest, ACountOfNoneSendsOneBeginOfOneFightAndItsReplyOpensTheBattle) {
  GlobalData::SetFightDiffcult(2);
  BagPopupWindow& popup = OpenChooser();
  popup.Synthesis().Controls().synSb->SetValue(0.0f);
  Tap("Center/PropSyn/PropSyn/btnSyn");
  const auto begins = Begins();
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].stageid(), kStage);
  EXPECT_EQ(begins[0].diff(), 3);
  EXPECT_EQ(begins[0].times(), 1) << "one fight, whatever the chapter window's times";
  EXPECT_TRUE(IsOpen());

  auto record = std::make_shared<StageSvrData>();
  record->Id = StageSvrData::EST_Adventure;
  record->curStageId = kStage;
  DataManager::AddOrUpdateSvrData(record);
  // Starting from another fight type proves that the reply is what sets Adventure.
  Fights().pVEType = ePVEType::Demon;
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, StageSvrData::EST_Adventure);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_EQ(Fights().pVEType, ePVEType::Adventure);
}

// The count is left at its starting maximum. The popup sends no begin itself here: it calls the
// continuation once, closes and zeroes the run.
TEST_F(BagPopupAutoAdventureTest, OutsideTheEggshellModeTheContinuationRunsAndClosingEndsTheRun) {
  int continued = 0;
  OpenChooser([&] { ++continued; });
  Tap("Center/PropSyn/PropSyn/btnSyn");
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Fights().autoAdventureStage, 0);
  EXPECT_EQ(Fights().autoAdventureNum, 0);
  EXPECT_TRUE(Begins().empty());
}

TEST_F(BagPopupAutoAdventureTest, InTheEggshellModeFiveRunsFollowEachOtherAndTheLastEndClosesThePopup) {
  GameSettings::SetEggshell(true);
  BagPopupWindow& popup = OpenChooser();
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), "9999");
  popup.Synthesis().Controls().synSb->SetValue(5.0f / 9999.0f);
  ASSERT_EQ(popup.State().sellCount, 5);
  Tap("Center/PropSyn/PropSyn/btnSyn");
  // Of five chosen runs the tap starts the first and leaves 4; four HangUps start the others, down
  // to 0. The fifth HangUp finds none left and closes the popup without a sixth begin.
  std::vector<int32_t> left{Fights().autoAdventureNum};
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().propNameSyn), "自动挂机中，关闭界面可中断");
  for (int fight = 0; fight < 4; ++fight) {
    popup.HangUp();
    left.push_back(Fights().autoAdventureNum);
  }
  EXPECT_EQ(left, (std::vector<int32_t>{4, 3, 2, 1, 0}));
  EXPECT_EQ(TextOf(popup.Synthesis().Controls().synNum), "0");
  EXPECT_EQ(Begins().size(), 5u);
  EXPECT_TRUE(IsOpen());
  popup.HangUp();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Begins().size(), 5u);
}

TEST_F(BagPopupAutoAdventureTest, ConfirmingTheRunningStageStopsAfterTheFightAndClosingStopsAtOnce) {
  GameSettings::SetEggshell(true);
  BagPopupWindow& popup = OpenChooser();
  popup.Synthesis().Controls().synSb->SetValue(5.0f / 9999.0f);
  Tap("Center/PropSyn/PropSyn/btnSyn");
  ASSERT_EQ(Begins().size(), 1u);
  // A second tap on the same button ends the run: both fields go to 0, yet the popup stays until
  // HangUp reports the end of the current fight.
  Tap("Center/PropSyn/PropSyn/btnSyn");
  EXPECT_EQ(Fights().autoAdventureStage, 0);
  EXPECT_EQ(Fights().autoAdventureNum, 0);
  EXPECT_TRUE(IsOpen());
  popup.HangUp();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Begins().size(), 1u);

  // Reopening reuses the window object, so popup stays valid. The request log is not cleared, so
  // this run's begin is the second.
  OpenChooser();
  popup.Synthesis().Controls().synSb->SetValue(5.0f / 9999.0f);
  Tap("Center/PropSyn/PropSyn/btnSyn");
  Tap("Center/PropSyn/Panel/btn_Close");
  EXPECT_EQ(Fights().autoAdventureNum, 0);
  popup.HangUp();
  EXPECT_EQ(Begins().size(), 2u) << "a closed popup starts no run";
}

}  // namespace
}  // namespace bagtest
