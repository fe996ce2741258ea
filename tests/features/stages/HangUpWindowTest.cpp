/*
 * Drives the hang-up window through taps on its node paths and checks what it saves, which
 * requests it sends and which windows it asks for. A test sets saved choices, cards or stock,
 * opens the window, taps the begin button and then plays the server's part with Reply. NextRound
 * takes the place of a finished battle and asks for the following run. The saved choices, the
 * fight manager and the card checks are global state, so the fixture resets part of it before and
 * after each test.
 */
#include "features/stages/HangUpWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StageCsvData.h"
#include "support/WindowPaths.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterWindow.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kSet = "Normal/p_HangUpWindow/Center/Set/";
constexpr const char* kTips = "Normal/p_HangUpWindow/Center/Tips/";
constexpr const char* kChapter = "Normal/p_CharpterWindow/";
constexpr int32_t kCountMax = 200;

class HangUpWindowTest : public StageWindowTest {
 protected:
  HangUpWindowTest() : StageWindowTest(true) {
    testsupport::LoadSampleTables({"chargecard", "item", "equip"});
    DataAPI::InstallRules();
    FightManager::GetSingleton()->SetAutoCountMax(kCountMax);
    // The manager is a singleton, so a flag left on by an earlier test would still be set here.
    FightManager::GetSingleton()->HangUp = false;
    // GlobalData asks the fight manager for the maximum through this function each time it calls
    // it, so the number is kept in one place.
    GlobalData::SetAutoCountMaxSource([] { return FightManager::GetSingleton()->autoCountMax(); });
    Cleared(1003);
    user_->viplv = 1;
  }
  // Both hooks are static state of GlobalData and would outlive the fixture. Clearing them keeps
  // later tests from reading this maximum or these card checks.
  ~HangUpWindowTest() override {
    GlobalData::SetAutoCountMaxSource(nullptr);
    GlobalData::SetCardChecks(nullptr, nullptr);
  }

  // Both times of each card get the current server time, which is enough for the toggles to accept
  // the card in the tests below. A window that is already open has to be opened again to show its
  // drop-downs as usable.
  void GiveCards() {
    const DateTime now = TimeManager::GetSingleton()->GetServerNowTime();
    user_->MonthCard = {now, now};
    user_->YearCard = {now, now};
  }
  // The stack id and the item id are separate numbers. The drop-downs work with the item id, but
  // the use request carries the stack id: using 100234 held in stack 8 sends 8.
  static void AddStack(int32_t stackId, int32_t csvId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = stackId;
    stack->CsvId = csvId;
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }
  // Pieces made here share one table row of kind 1, so only the quality decides between them: 3 is
  // decomposed and 4 stays. The equip table must be loaded first, because CommonRow gives null
  // without it.
  void AddPiece(int32_t id, int32_t quality) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    piece->EquipCsv = CommonRow();
    piece->quality = quality;
    DataManager::AddOrUpdateSvrData(piece);
  }
  // Throws when the window is missing, since callers get a reference and could not go on without
  // one.
  HangUpWindow& Open(int32_t stageId = 1002) {
    auto* window = dynamic_cast<HangUpWindow*>(Manager().OpenWindow(WindowID::HangUpWindow, {stageId}));
    if (!window) throw std::runtime_error("the hang-up window did not open");
    return *window;
  }
  // The ids of the requests sent, in order, from the given one on.
  [[nodiscard]] std::vector<int32_t> SentIds(size_t from = 0) const {
    std::vector<int32_t> ids;
    for (size_t i = from; i < requests_.sent.size(); ++i) ids.push_back(requests_.sent[i].first);
    return ids;
  }
  // Plays the server's answer to a begin request. The record is stored before the event is raised,
  // so an observer that looks up the current stage finds the new one.
  static void Reply(int32_t stageId) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->StageId = 1003;
    record->curStageId = stageId;
    DataManager::AddOrUpdateSvrData(record);
    NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, StageSvrData::EST_Adventure);
  }
  // The toggles are sliders: a value of 1 or more is on, and an empty handle counts as off.
  static bool On(const engine::Handle<engine::ui::Slider>& toggle) { return toggle && toggle->Value() >= 1.0f; }

  // A row of a common piece of the sample table.
  static const EquipCsvData* CommonRow() {
    const auto rows = DataManager::GetList<EquipCsvData>();
    if (!rows) return nullptr;
    const auto found = std::find_if(rows->begin(), rows->end(), [](const EquipCsvData* row) { return row->equiptype == 1; });
    return found == rows->end() ? nullptr : *found;
  }
};

TEST_F(HangUpWindowTest, EachToggleNeedsItsCardAndNothingIsSavedUntilBegin) {
  HangUpWindow& window = Open();
  Tap(std::string(kSet) + "AutoDecompose");
  Tap(std::string(kSet) + "AutoUseBuff");
  // Each refused tap gives its own tip, in the order of the taps.
  EXPECT_EQ(Tips(), (std::vector<std::string>{HangUpWindow::kDecomposeCardTip, HangUpWindow::kBuffCardTip}));
  EXPECT_FALSE(On(window.AutoDecompose));
  EXPECT_FALSE(On(window.AutoUseBuff));
  EXPECT_FALSE(window.CoinBuff->IsInteractable()) << "the drop-downs wait for the year card";

  GiveCards();
  Manager().CloseWindow(WindowID::HangUpWindow);
  // The reference from the first opening is used again from here on, so the test relies on the
  // manager bringing back the same window object.
  Open();
  EXPECT_TRUE(window.CoinBuff->IsInteractable());
  Tap(std::string(kSet) + "AutoDecompose");
  Tap(std::string(kSet) + "AutoUseBuff");
  EXPECT_TRUE(On(window.AutoDecompose));
  EXPECT_TRUE(On(window.AutoUseBuff));
  // The tap changed only the view. The saved value moves when begin is tapped, so leaving the
  // window drops the change.
  EXPECT_FALSE(GlobalData::GetEquipDecompose());
  Tap(std::string(kSet) + "AutoUseBuff");
  EXPECT_FALSE(On(window.AutoUseBuff));
  // These are still the two tips from before the cards; the three taps since then were accepted.
  EXPECT_EQ(Tips().size(), 2u);
}

TEST_F(HangUpWindowTest, TheCountReadsAtMostTheMaximumAndMovesWithinOneAndIt) {
  // 250 is saved against a maximum of 200, so the opening has to cut the count to 200.
  GlobalData::SetAutoContinue(kCountMax + 50);
  HangUpWindow& window = Open();
  EXPECT_EQ(window.chooseCount, kCountMax);
  EXPECT_EQ(window.hangTime->GetText(), "200/200");
  Tap(std::string(kSet) + "Count/btnAdd");
  EXPECT_EQ(window.chooseCount, kCountMax);
  // Setting the slider runs its change handler, which cuts 1.7 to 1. Reducing then stays at 1 and
  // adding gives 2.
  window.chooseVal->SetValue(1.7f);
  EXPECT_EQ(window.hangTime->GetText(), "1/200");
  Tap(std::string(kSet) + "Count/btnReduce");
  EXPECT_EQ(window.chooseCount, 1);
  Tap(std::string(kSet) + "Count/btnAdd");
  EXPECT_EQ(window.hangTime->GetText(), "2/200");
  // The buttons must move the slider too, or its handle and the label would show different counts.
  EXPECT_FLOAT_EQ(window.chooseVal->Value(), 2.0f);
}

TEST_F(HangUpWindowTest, BeginSavesTheChoicesThenDecomposesAndUsesBuffsBeforeTheFirstRun) {
  GiveCards();
  GlobalData::SetFightDiffcult(2);
  GlobalData::SetFightTimes(4);
  GlobalData::SetAutoCoin(100242);  // no longer held
  AddStack(7, 100238, 2);           // the third coin grade
  AddStack(8, 100234, 1);           // the second coin grade
  AddPiece(31, 3);
  AddPiece(32, 4);
  HangUpWindow& window = Open(1002);
  EXPECT_EQ(window.CoinBuff->Value(), 1) << "the first held coin item shows";
  // Two held coin items plus the row for no item make three options. They are listed by grade, so
  // 100234 comes first although it was added second.
  EXPECT_EQ(window.CoinBuff->Options().size(), 3u);
  Tap(std::string(kSet) + "AutoDecompose");
  Tap(std::string(kSet) + "AutoUseBuff");
  Tap(std::string(kSet) + "btnSave");

  EXPECT_EQ(GlobalData::GetAutoCoin(), 100234) << "the shown first held item is saved";
  EXPECT_TRUE(GlobalData::GetEquipDecompose());
  EXPECT_TRUE(GlobalData::GetAutoBuff());
  EXPECT_EQ(GlobalData::GetAutoContinue(), 1);
  // The order counts: the decompose and buff requests must go out before the run they are meant
  // for.
  EXPECT_EQ(SentIds(), (std::vector<int32_t>{pb::CS_EQUIP_DECOMPOSE, pb::CS_ITEM_USE, pb::CS_STAGE_ADVENTURE_BEGIN}));
  pb::CSEquipDecompose decompose;
  ASSERT_TRUE(decompose.ParseFromString(requests_.sent[0].second));
  // Piece 32 has quality 4 and stays in the bag.
  EXPECT_EQ(std::vector<int32_t>(decompose.id().begin(), decompose.id().end()), std::vector<int32_t>{31});
  pb::CSItemUse use;
  ASSERT_TRUE(use.ParseFromString(requests_.sent[1].second));
  EXPECT_EQ(use.id(), 8);
  const auto begins = BeginRequests();
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].stageid(), 1002);
  // The stored difficulty is sent one higher, 2 becoming 3, while the times go out as stored.
  EXPECT_EQ(begins[0].diff(), 3);
  EXPECT_EQ(begins[0].times(), 4);
  EXPECT_TRUE(window.Set->ActiveSelf()) << "the settings view stays until the reply";
}

TEST_F(HangUpWindowTest, AFullBagStopsBeforeTheRunWithItsTip) {
  // One hundred pieces fill the bag here. Begin then sends no run and leaves the settings view up,
  // so the player can make room and tap again.
  for (int32_t id = 1; id <= 100; ++id) AddPiece(id, 5);
  HangUpWindow& window = Open();
  Tap(std::string(kSet) + "btnSave");
  EXPECT_TRUE(BeginRequests().empty());
  EXPECT_EQ(Tips(), std::vector<std::string>{"装备背包已满，请先清理"});
  EXPECT_TRUE(window.IsActive);
  EXPECT_TRUE(window.Set->ActiveSelf());
}

TEST_F(HangUpWindowTest, ASavedCountOfOneGivesTwoRunsAndThenEnds) {
  // The saved count is the number of runs after the first. The begin tap asks for run one, the
  // first NextRound raises the done count to 1 and asks for run two, and the second NextRound
  // finds the count used up and ends.
  GlobalData::SetAutoContinue(1);
  HangUpWindow& window = Open();
  Tap(std::string(kSet) + "btnSave");
  Reply(1002);
  EXPECT_TRUE(window.Tips->ActiveSelf());
  EXPECT_FALSE(window.Set->ActiveSelf());
  EXPECT_TRUE(FightManager::GetSingleton()->HangUp);
  EXPECT_EQ(window.doneTimes->GetText(), "0");
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_TRUE(window.IsActive) << "the window stays behind the battle";

  window.NextRound();
  EXPECT_EQ(window.doneTimes->GetText(), "1");
  Reply(1002);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 2u);
  EXPECT_EQ(BeginRequests().size(), 2u);

  window.NextRound();
  EXPECT_EQ(BeginRequests().size(), 2u);
  EXPECT_EQ(Tips(), std::vector<std::string>{HangUpWindow::kFinishedTip});
  EXPECT_FALSE(window.IsActive);
  // The flag must be off once the series ends, or the next ordinary battle would still count as a
  // hang-up run.
  EXPECT_FALSE(FightManager::GetSingleton()->HangUp);
}

TEST_F(HangUpWindowTest, AQuitWhileARunIsAskedForStillFightsItButNoMore) {
  GlobalData::SetAutoContinue(3);
  HangUpWindow& window = Open();
  Tap(std::string(kSet) + "btnSave");
  Reply(1002);
  // This sends the second begin request, and its reply is still open when the player quits.
  window.NextRound();
  Tap(std::string(kTips) + "btnQuit");
  EXPECT_FALSE(window.IsActive);
  EXPECT_FALSE(FightManager::GetSingleton()->HangUp);
  // Another battle type is set on purpose, so the check below passes only if handling the reply
  // writes Adventure itself.
  FightManager::GetSingleton()->pVEType = ePVEType::Demon;
  // This answers the request sent before the quit, so its battle opens although the window is
  // already closed.
  Reply(1002);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 2u);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Adventure);
  Reply(1002);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 2u) << "the one-shot observer is gone";
}

// The begin request is refused (no reply), the player leaves, and the
// chapter window's Challenge starts an ordinary fight: its reply must open
// one battle, without hang-up.
TEST_F(HangUpWindowTest, ARefusedBeginLeavesNoObserverForTheChapterWindowsChallenge) {
  ASSERT_NE(Manager().OpenWindow(WindowID::CharpterWindow, {DataManager::Get<StageCsvData>(RecordKey::Int(1002))}),
            nullptr);
  Tap(std::string(kChapter) + "Center/btnHangUp");
  ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::HangUpWindow));
  Tap(std::string(kSet) + "btnSave");
  // Closing has to remove the observer that begin registered. If it stayed, the reply to the
  // Challenge would reach it too, open a second battle and turn HangUp on.
  Tap(std::string(kSet) + "btnClose");
  Tap(std::string(kChapter) + "Center/btnChallenge");
  // One request comes from the hang-up window and one from Challenge; only the second is answered.
  ASSERT_EQ(BeginRequests().size(), 2u);
  Reply(1002);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_FALSE(FightManager::GetSingleton()->HangUp);
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::HangUpWindow));

  // And so on for the next Challenge.
  ASSERT_NE(Manager().OpenWindow(WindowID::CharpterWindow, {DataManager::Get<StageCsvData>(RecordKey::Int(1002))}),
            nullptr);
  // A second challenge would show an observer that had survived the first reply: the count of
  // battles would go past two.
  Tap(std::string(kChapter) + "Center/btnChallenge");
  Reply(1002);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 2u);
  EXPECT_FALSE(FightManager::GetSingleton()->HangUp);
}

// The reply goes to the chapter window's own observer: with the hidden
// automatic-adventure mode on, that one hands the fight to the auto-continue
// popup instead of opening it.
TEST_F(HangUpWindowTest, TheChapterWindowsChallengeReplyReachesItsOwnObserverPastTheRefusedOne) {
  GameSettings::SetAutoAdventure(true);
  ASSERT_NE(Manager().OpenWindow(WindowID::CharpterWindow, {DataManager::Get<StageCsvData>(RecordKey::Int(1002))}),
            nullptr);
  Tap(std::string(kChapter) + "Center/btnHangUp");
  Tap(std::string(kSet) + "btnSave");
  Tap(std::string(kSet) + "btnClose");
  Tap(std::string(kChapter) + "Center/btnChallenge");
  Reply(1002);
  // The setting is global and would change how later tests handle their replies, so it is switched
  // back before the checks.
  GameSettings::SetAutoAdventure(false);
  // One popup and no battle tell which observer answered, since the hang-up window's own would
  // have opened the battle.
  EXPECT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1u);
  EXPECT_TRUE(OpensOf(WindowID::FightWindow).empty());
  EXPECT_FALSE(FightManager::GetSingleton()->HangUp);
}

}  // namespace
}  // namespace stagetest
