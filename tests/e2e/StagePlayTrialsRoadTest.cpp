// The treasure hunt, the practice stages and the demon bosses against the
// local servers, each reached from the main screen.
#include <functional>
#include <string>

#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "battle/core/FightManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Text.h"
#include "features/stages/BossElement.h"
#include "features/stages/BossWindow.h"
#include "features/stages/ExperimentWindow.h"
#include "features/stages/TreasureHuntWindow.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"
#include "support/ObjectCentre.h"
#include "ui/icon/PropElement.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// The window is expected to choose this scroll first, and kEventScroll once this one is used up.
constexpr int32_t kHuntScroll = 101;
constexpr int32_t kEventScroll = 102;

// The steps the three kinds of play share. An ASSERT inside a helper returns from that helper
// only, so a test checks HasFatalFailure after calling one; otherwise it would go on from a screen
// it never reached.
class TrialsRoadTest : public StagePlayRoadTest {
 protected:
  template <typename T>
  static T& Open(WindowID id) {
    // Call this only once the window is open. ASSERT needs a void function, so the check here
    // records a failure without leaving.
    auto* window = dynamic_cast<T*>(Windows().GetWindow(id));
    EXPECT_TRUE(window && window->IsActive) << WindowIDName(id) << " is not open";
    return *window;
  }
  // An unset handle reads as "?", which matches none of the expected counts and so fails the
  // comparison with a visible value.
  static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  // A missing list counts as 0, so the count can be compared before and after a purchase even for
  // a role without pets.
  static size_t Pets() {
    const auto pets = DataManager::GetList<PetSvrData>();
    return pets ? pets->size() : 0;
  }
  // For objects reached through a window's fields rather than by a path, such as the entries of a
  // list. The frame before the tap lets the layout catch up, and the one after lets the tap take
  // effect.
  void TapObject(const engine::GameObject& object) {
    UntilNothingWaits();
    input_->StepFrames();
    input_->TapAt(testsupport::CentreOf(object));
    input_->StepFrames();
  }
  // A new role of the level on the main screen, which opens the window
  // through the button.
  void OpenFromTheMainScreen(int32_t level, const std::string& button, WindowID window,
                             const std::function<void(sandbox::Role&)>& more = {}) {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    // The level and the extra changes go into one update, so the client enters again just once.
    // The extra changes run last and could replace the level.
    MoveRoleOn([&](sandbox::Role& role) {
      role.level = level;
      if (more) more(role);
    });
    ASSERT_FALSE(HasFatalFailure());
    OpenMainScreen();
    ASSERT_FALSE(HasFatalFailure());
    Tap(WindowID::MainWindow, "Btns/" + button);
    ASSERT_TRUE(FramesUntil([window] { return IsOpen(window); })) << button << " opened nothing";
    input_->StepFrames(2);
  }
  // The fight just reported and its result window, back to the window of the play.
  void BackFromTheFight(int32_t endId, size_t fights, WindowID back) {
    // fights is the number of end requests since the test began, not those of this fight alone: a
    // second fight passes 2, and FightUntilReported fails on any other total.
    FightUntilReported(endId, fights);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
    Settle();
    const auto* result = Windows().GetWindow(WindowID::FightResultWindow);
    // A result shows one of several panels, depending on the play and on who won. The first of
    // these buttons that is active is tapped; when none is, the wait for the window below fails
    // the test.
    for (const char* leave : {"Center/FightWin/btnCloseWin", "Center/FightLoss/btnCloseLoss",
                              "Center/ExperimentStop/Btns/btnBack", "Center/ExperimentEnd/btnCloseWin"}) {
      const auto* button = engine::GameObject::Find(PathIn(WindowID::FightResultWindow, leave));
      if (result && button && button->ActiveInHierarchy()) {
        Tap(WindowID::FightResultWindow, leave);
        break;
      }
    }
    ASSERT_TRUE(FramesUntil([back] { return IsOpen(back); })) << WindowIDName(back) << " did not come back";
    input_->StepFrames(2);
  }
};

// A treasure fight with the hunt scroll, then the random-event scroll's pet
// offer bought for its 50 gold, from the main screen's treasure button.
TEST_F(TrialsRoadTest, ATreasureFightThenARandomEventPetIsBought) {
  // The next random event offers a pet.
  OpenFromTheMainScreen(10, "btn_TreasureMap", WindowID::TreasureHuntWindow,
                        [](sandbox::Role& role) { role.trials.eventsDrawn = 1; });
  // Stops here when the way to the window failed, as Open needs the window to be there.
  ASSERT_FALSE(HasFatalFailure());
  TreasureHuntWindow& hunt = Open<TreasureHuntWindow>(WindowID::TreasureHuntWindow);
  ASSERT_NE(hunt.chooseTreasure.Get(), nullptr);
  EXPECT_EQ(hunt.chooseTreasure->TreasureId, kHuntScroll);
  Shot("treasure_hunt");

  Tap(WindowID::TreasureHuntWindow, "Center/Treasure/btnEnter");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no treasure fight";
  EXPECT_EQ(FightManager::Instance()->pVEType, ePVEType::Treasure);
  // Won or lost, the fight passes: BackFromTheFight leaves by whichever button shows, and the
  // checks below look only at the scrolls.
  BackFromTheFight(pb::CS_TREASURE_END, 1, WindowID::TreasureHuntWindow);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(DataManager::Get<UserInfoData>()->TreasureId.contains(kHuntScroll)) << "the scroll is used up";
  // Asks for the window again instead of using hunt, so the check is on the one open after the
  // fight.
  EXPECT_EQ(Open<TreasureHuntWindow>(WindowID::TreasureHuntWindow).chooseTreasure->TreasureId, kEventScroll);

  // Both are taken before the event begins, as the checks after it compare against them: 3 pets
  // and 500 gold must become 4 pets and 450 gold.
  const size_t pets = Pets();
  const int32_t gold = DataManager::Get<UserInfoData>()->gold;
  // The same button as for the fight; with the event scroll chosen it leads to a popup instead of
  // a battle.
  Tap(WindowID::TreasureHuntWindow, "Center/Treasure/btnEnter");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no pet offer";
  input_->StepFrames(2);
  Shot("treasure_pet_offer");
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  // Both scrolls are gone once the event has ended, so an empty TreasureId is the sign to wait for
  // before counting.
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->TreasureId.empty(); })) << "no event end";
  UntilNothingWaits();
  input_->StepFrames(2);
  EXPECT_EQ(Pets(), pets + 1);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->gold, gold - 50);
  // The new pet shows in its detail popup above the bag, which its mask closes.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PetInfoWindow); })) << "the new pet is not shown";
  Settle();
  Shot("treasure_new_pet");
  // Only the height of this point is changed for the tap: a centre at y 360 gives a tap at 576.
  const auto centre = engine::ui::ScriptedInput::ScreenPointOf(PathIn(WindowID::PetInfoWindow, "img_Mask"));
  ASSERT_TRUE(centre);
  // Below the panel: the top bar stays above every dialog.
  input_->TapAt({centre->x, centre->y * 1.6f});
  input_->StepFrames(2);
  EXPECT_FALSE(IsOpen(WindowID::PetInfoWindow));
  EXPECT_TRUE(IsOpen(WindowID::TreasureHuntWindow));
  // With no scroll left the window shows its empty state.
  EXPECT_TRUE(Open<TreasureHuntWindow>(WindowID::TreasureHuntWindow).Empty->ActiveInHierarchy());
  Shot("treasure_empty");
  Tap(WindowID::TreasureHuntWindow, "Center/btnCloseBag");
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::TreasureHuntWindow));
  // Comes last so that it covers the steps before it.
  ExpectNothingRefused();
}

// A practice run on the first difficulty: started, continued from the
// practice window after the first wave and settled there.
TEST_F(TrialsRoadTest, APracticeRunIsStartedContinuedAndSettled) {
  OpenFromTheMainScreen(30, "btn_Experiment", WindowID::ExperimentWindow);
  ASSERT_FALSE(HasFatalFailure());
  Shot("practice");

  Tap(WindowID::ExperimentWindow, "Center/Btns/btnStart");
  // The fight's end leads back to the practice window with the run still open, which the record
  // below confirms.
  BackFromTheFight(pb::CS_STAGE_PRACTICE_END, 1, WindowID::ExperimentWindow);
  ASSERT_FALSE(HasFatalFailure());
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
  ASSERT_NE(record, nullptr);
  // Status 1 marks an open run. The test stops without it, since both the continue and the settle
  // below need one.
  ASSERT_EQ(record->Status, 1) << "the run stays open";
  // The first wave of this difficulty is stage 11101, so after it the window must show 11102.
  EXPECT_EQ(Open<ExperimentWindow>(WindowID::ExperimentWindow).shownStage->Id, 11102);
  Shot("practice_open_run");

  Tap(WindowID::ExperimentWindow, "Center/Btns/btnContinue");
  // The second end request of the test, hence 2.
  BackFromTheFight(pb::CS_STAGE_PRACTICE_END, 2, WindowID::ExperimentWindow);
  ASSERT_FALSE(HasFatalFailure());
  pb::CSStagePracticeBegin second;
  // Guards the index below: the requests are kept in the order they were sent, so [1] is the one
  // from the continue button.
  ASSERT_EQ(requests_.Bodies(pb::CS_STAGE_PRACTICE_BEGIN).size(), 2u);
  ASSERT_TRUE(second.ParseFromString(requests_.Bodies(pb::CS_STAGE_PRACTICE_BEGIN)[1]));
  EXPECT_EQ(second.stageid(), 11102);

  // Settling needs no further fight; the result window opens straight from the practice window.
  Tap(WindowID::ExperimentWindow, "Center/Btns/btnEnd");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "the settle opened no result";
  Settle();
  Shot("practice_settled");
  // Read from the store again rather than through record, so the check sees the state after the
  // settle.
  EXPECT_NE(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice))->Status, 1);
  ExpectNothingRefused();
}

// Runs one after another, each on the difficulty its tab shows: the first
// settled from the result screen and left by the practice window's X, the
// second settled from the practice window, and a third after the client
// entered again and took the server's whole state afresh. Each begins at
// the first stage of its own difficulty, and the main screen is whole
// after each road back to it.
TEST_F(TrialsRoadTest, PracticeRunsFollowOneAnotherOnEveryDifficultyAndAfterEnteringAgain) {
  OpenFromTheMainScreen(30, "btn_Experiment", WindowID::ExperimentWindow);
  ASSERT_FALSE(HasFatalFailure());
  // The stage and difficulty of the latest begin request, which show what the client asked for and
  // not just what the window displayed. It returns a value, so it can use EXPECT but not ASSERT.
  const auto lastBegin = [this] {
    pb::CSStagePracticeBegin begin;
    const auto bodies = requests_.Bodies(pb::CS_STAGE_PRACTICE_BEGIN);
    EXPECT_TRUE(!bodies.empty() && begin.ParseFromString(bodies.back()));
    return std::pair{begin.stageid(), static_cast<int32_t>(begin.diff())};
  };
  // Stops on the result window instead of leaving it, because the runs below are settled in
  // different places. ends is the total over the whole test, so the three runs pass 1, 2 and 3.
  const auto fightFirstWave = [this](size_t ends) {
    Tap(WindowID::ExperimentWindow, "Center/Btns/btnStart");
    FightUntilReported(pb::CS_STAGE_PRACTICE_END, ends);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
    Settle();
  };

  fightFirstWave(1);
  ASSERT_FALSE(HasFatalFailure());
  // The stage and the difficulty as a pair. The later runs expect 11201 with 2 and 11301 with 3,
  // so a stage left over from an earlier run would show at once.
  EXPECT_EQ(lastBegin(), std::pair(11101, 1));
  // Settles on the result screen itself, which leads back to the practice window without a second
  // result.
  Tap(WindowID::FightResultWindow, "Center/ExperimentStop/Btns/btnEnd");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExperimentWindow); })) << "the settle led nowhere";
  Settle();
  Shot("practice_after_settle");
  Tap(WindowID::ExperimentWindow, "Center/btnClose");
  // Opens and closes the bag along the way and ends on the main screen, where the next tap starts.
  ExpectMainScreenWhole("the practice window's X after a settle on the result screen");
  ASSERT_FALSE(HasFatalFailure());

  Tap(WindowID::MainWindow, "Btns/btn_Experiment");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExperimentWindow); }));
  // The tab must be chosen before the start button, which begins a run on the difficulty shown.
  Tap(WindowID::ExperimentWindow, "Center/Tabs/Tab2");
  fightFirstWave(2);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(lastBegin(), std::pair(11201, 2));
  // Leaves the result without settling, so the run is still open for the end button of the
  // practice window.
  Tap(WindowID::FightResultWindow, "Center/ExperimentStop/Btns/btnBack");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExperimentWindow); }));
  Tap(WindowID::ExperimentWindow, "Center/Btns/btnEnd");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "the settle opened no result";
  Settle();
  // This panel has only a way out, unlike ExperimentStop, which shows after a wave of a run that
  // is still open.
  EXPECT_TRUE(Shown(PathIn(WindowID::FightResultWindow, "Center/ExperimentEnd"))) << "a settled run offers no wave";
  Shot("practice_settled_result");
  Tap(WindowID::FightResultWindow, "Center/ExperimentEnd/btnCloseWin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExperimentWindow); }));
  Tap(WindowID::ExperimentWindow, "Center/btnClose");
  ExpectMainScreenWhole("the settled result's button and the practice window's X");
  ASSERT_FALSE(HasFatalFailure());

  // The same role enters again without any change on the server, so the third run starts from what
  // the server holds and not from what the client kept of the first two.
  ASSERT_TRUE(EnterGame());
  OpenMainScreen();
  Tap(WindowID::MainWindow, "Btns/btn_Experiment");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExperimentWindow); }));
  Tap(WindowID::ExperimentWindow, "Center/Tabs/Tab3");
  // The count of end requests goes on across the new entry, so this is the third.
  fightFirstWave(3);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(lastBegin(), std::pair(11301, 3));
  ExpectNothingRefused();
}

// A demon boss fought from the boss window, which the main screen opens.
TEST_F(TrialsRoadTest, ADemonBossIsFoughtForATicket) {
  OpenFromTheMainScreen(30, "btn_Boss", WindowID::BossWindow);
  ASSERT_FALSE(HasFatalFailure());
  BossWindow& bosses = Open<BossWindow>(WindowID::BossWindow);
  // Attempts left out of the day's total as the window writes them; one fight must turn this into
  // 9/10.
  EXPECT_EQ(Text(bosses.bossTime), "10/10");
  Shot("boss_demon");

  const ItemSvrData* tickets = DataManager::Get<ItemSvrData>(RecordKey::Int(BossWindow::kTicketItem));
  ASSERT_NE(tickets, nullptr);
  // Copied as a number before the fight, since the record is expected to change with it.
  const int32_t held = tickets->Count;
  EXPECT_EQ(Text(bosses.Ticket), std::to_string(held)) << "the window counts the ticket a fight spends";
  // The first entry is tapped next, so the list must not be empty.
  ASSERT_FALSE(bosses.listBoss.empty());
  TapObject(bosses.listBoss[0]->btnDone->GetGameObject());
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no demon fight";
  EXPECT_EQ(FightManager::Instance()->pVEType, ePVEType::Demon);
  BackFromTheFight(pb::CS_STAGE_DEMON_END, 1, WindowID::BossWindow);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Text(Open<BossWindow>(WindowID::BossWindow).bossTime), "9/10");
  // The ticket is checked twice, in the store and in the window's text, as either could be left
  // behind by the other.
  EXPECT_EQ(DataManager::Get<ItemSvrData>(RecordKey::Int(BossWindow::kTicketItem))->Count, held - 1);
  EXPECT_EQ(Text(Open<BossWindow>(WindowID::BossWindow).Ticket), std::to_string(held - 1));

  Tap(WindowID::BossWindow, "Center/Tabs/Tab2");
  input_->StepFrames(2);
  // The second tab has a count of its own, which the demon fight must not have touched.
  EXPECT_EQ(Text(Open<BossWindow>(WindowID::BossWindow).bossTime), "5/5");
  Shot("boss_spread");
  Tap(WindowID::BossWindow, "Center/Title/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::BossWindow));
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
