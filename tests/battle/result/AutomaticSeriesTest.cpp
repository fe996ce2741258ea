/*
 * Runs the automatic adventure, treasure and dungeon series against a scripted server and checks
 * which requests leave the client, in what order and with what content. A test sets the counters
 * on the fight manager, starts a series and lets frames pass; Run answers new requests after each
 * frame by updating the stored records and notifying the observers. Where the moment of a reply
 * matters, the test sends the notification itself instead of calling Run. Opened windows are read
 * from a journal that is emptied by reading it, so a test discards the entries of its own setup
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "battle/result/ResultFixture.h"
#include "battle/series/SeriesRules.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"
#include "support/StoreRows.h"

namespace {

namespace protomsg = com::halcyon::protomsg;
using resulttest::AddItem;
using resulttest::AddRecord;
using resulttest::AddRow;
using resulttest::AddStage;
using resulttest::S;

// The series driven against a scripted game server: each request the client
// sends is answered, after the frame, the way the stage listener would.
class AutomaticSeriesTest : public resulttest::ResultTest {
 protected:
  // The defaults describe a piece that may be decomposed, so a test changes just the property that
  // should protect one. The quality goes into both the table row and the stored piece, and the row
  // gets the Id 9000 + id to keep the two kinds of id apart.
  void AddPiece(int32_t id, int32_t quality, int32_t equiptype = 1, bool locked = false, int32_t strengthLv = 0) {
    const auto* row = AddRow<EquipCsvData>(S(9000 + id) + ",piece,icon,10," + S(equiptype) + ",1," + S(quality) + ",,,,,,,,0,,0");
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    piece->CsvId = row->Id;
    piece->EquipCsv = row;
    piece->quality = quality;
    piece->isLock = locked;
    piece->strengthLv = strengthLv;
    DataManager::AddOrUpdateSvrData(std::move(piece));
  }
  // The slot holds the piece's own Id, not its CsvId.
  void Equip(int32_t id) {
    auto team = std::make_shared<EquipTeamData>();
    team->Id = 1;
    team->dicEquipPos[1] = id;
    DataManager::AddOrUpdateSvrData(std::move(team));
  }

  // Answers the requests sent since the last call.
  void Answer() {
    // The size is read again on each pass because handling a reply can make the client send
    // another request, which is then answered in the same call.
    while (answered_ < sender_.sent.size()) {
      // Copied rather than referenced, since the notifications below can add to the list while the
      // type is still in use.
      const std::string type = sender_.sent[answered_].type;
      // The old index goes into the count and answered_ moves on before any reply is sent. nth is
      // the number of earlier requests of the same type, which is the index Body expects.
      const size_t nth = CountBefore(type, answered_++);
      if (type == "CSStageAdventureBegin") {
        const auto begin = sender_.Body<protomsg::CSStageAdventureBegin>(type, nth);
        // The record has to be filled before the notification, because the client takes the stage,
        // the number of fights and the token from it. The tokens run 900, 901, 902, so a run that
        // returns another run's token is noticed.
        StageSvrData& record = AddRecord(StageSvrData::EST_Adventure);
        record.curStageId = begin.stageid();
        record.continuNums = begin.times();
        record.randomCode = 900 + static_cast<int64_t>(nth);
        NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, StageSvrData::EST_Adventure);
      } else if (type == "CSStageAdventureEnd") {
        NotifierManager::Notify<bool, std::string, std::string>(GameStageEvents::StageAdventureEnd, true, "100001|50", "");
      } else if (type == "CSEquipDecompose") {
        // The pieces really leave the store. If they stayed, they would qualify again and the next
        // run would send a second request.
        const auto decompose = sender_.Body<protomsg::CSEquipDecompose>(type, nth);
        for (const int32_t id : decompose.id()) {
          DataManager::Remove<EquipSvrData>(RecordKey::Int(id));
        }
      } else if (type == "CSStageDungeonBegin") {
        NotifierManager::Notify<int32_t>(GameStageEvents::StageDungeonBegin,
                                         sender_.Body<protomsg::CSStageDungeonBegin>(type, nth).stageid());
      }
    }
  }
  // The first Answer serves requests sent before the call, so their replies arrive before the
  // first frame. The tests count 30 frames as one second.
  void Run(int frames) {
    Answer();
    for (int i = 0; i < frames; ++i) {
      StepFrames();
      Answer();
    }
  }
  [[nodiscard]] size_t CountBefore(const std::string& type, size_t index) const {
    size_t count = 0;
    for (size_t i = 0; i < index; ++i) count += sender_.sent[i].type == type ? 1 : 0;
    return count;
  }
  [[nodiscard]] size_t Count(const std::string& type) const { return CountBefore(type, sender_.sent.size()); }

  // Index of the first request not yet answered; it only moves forward, so no request is answered
  // twice.
  size_t answered_ = 0;
};

// Pieces 2 and 3 show that qualities 6 and 7 are kept even when chosen, 4 is locked, 5
// strengthened, and 7 to 9 have another equiptype. Pieces 6 and 10 are alike except that 10 is
// worn, and only 6 is listed.
TEST_F(AutomaticSeriesTest, OnlySpareUnlockedPlainPiecesOfTheChosenQualitiesAreDecomposed) {
  AddPiece(1, 3);
  AddPiece(2, 6);
  AddPiece(3, 7);
  AddPiece(4, 2, 1, true);
  AddPiece(5, 4, 1, false, 3);
  AddPiece(6, 5);
  AddPiece(7, 1, 2);
  AddPiece(8, 2, 3);
  AddPiece(9, 2, 4);
  AddPiece(10, 5);
  Equip(10);
  AddPiece(11, 1);
  std::array<bool, 7> all{true, true, true, true, true, true, true};
  EXPECT_EQ(SeriesRules::AutoDecomposeIds(all), (std::vector<int32_t>{1, 6, 11}));
  // Flag 0 stands for quality 1, which only piece 11 has among the pieces that may go.
  std::array<bool, 7> onlyFirst{true, false, false, false, false, false, false};
  EXPECT_EQ(SeriesRules::AutoDecomposeIds(onlyFirst), (std::vector<int32_t>{11}));
}

TEST_F(AutomaticSeriesTest, TheHiddenModeRunsThreeAdventuresReportedAsWonAndDecomposesOnce) {
  GameSettings::SetEggshell(true);
  AddPiece(1, 3);
  AddPiece(2, 6);
  AddPiece(3, 1);
  FightManager& fights = Fights();
  fights.autoAdventureStage = 101;
  fights.autoAdventureNum = 3;
  // This is the number of fights asked for in each run. It comes back as times in the begin
  // request and, through the record, as the kill count of the end request.
  fights.autoChallNum = 2;
  // The item popup's own check: a run only while runs are left.
  hangUp_ = [&fights] {
    if (fights.autoAdventureNum > 0) fights.StartAdventureFight();
  };
  // The next run is started from this window's hang-up call, so it has to be open before the first
  // run ends.
  Manager().OpenWindow(WindowID::BagPopupWindow);

  fights.StartAdventureFight();
  Run(30 * 20);

  EXPECT_EQ(sender_.Types(),
            (std::vector<std::string>{"CSEquipDecompose", "CSStageAdventureBegin", "CSStageAdventureEnd",
                                      "CSStageAdventureBegin", "CSStageAdventureEnd", "CSStageAdventureBegin",
                                      "CSStageAdventureEnd"}));
  // Pieces 1 and 3; piece 2 has quality 6 and stays.
  EXPECT_EQ(sender_.Body<protomsg::CSEquipDecompose>("CSEquipDecompose").id_size(), 2);
  for (size_t run = 0; run < 3; ++run) {
    const auto begin = sender_.Body<protomsg::CSStageAdventureBegin>("CSStageAdventureBegin", run);
    EXPECT_EQ(begin.stageid(), 101);
    EXPECT_EQ(begin.times(), 2);
    const auto end = sender_.Body<protomsg::CSStageAdventureEnd>("CSStageAdventureEnd", run);
    EXPECT_EQ(end.stageid(), 101);
    EXPECT_TRUE(end.result());
    EXPECT_EQ(end.killmonsteradd(), 2) << "every monster of the run counts as killed";
    EXPECT_EQ(end.randomcode(), 900 + static_cast<int64_t>(run)) << "the begin reply's token goes back";
  }
  EXPECT_EQ(fights.autoAdventureNum, 0);
  EXPECT_FALSE(WindowShown(WindowID::FightWindow)) << "the hidden mode fights nothing on screen";
  // An observer left behind would react to the end of a later adventure that is not part of the
  // series.
  EXPECT_EQ(NotifierManager::ObserverCount(GameStageEvents::StageAdventureEnd), 0u);
}

TEST_F(AutomaticSeriesTest, OutsideTheHiddenModeARunOpensTheBattleAndTheLoopWaits) {
  AddPiece(1, 2);
  FightManager& fights = Fights();
  fights.autoAdventureStage = 101;
  fights.autoAdventureNum = 1;
  fights.autoChallNum = 3;
  // Set to another type so that the change to Adventure below is visible. The two windows opened
  // next serve the same purpose: starting the battle has to close them.
  fights.pVEType = ePVEType::Treasure;
  Manager().OpenWindow(WindowID::BagPopupWindow);
  Manager().OpenOneBtnPopup("x");
  TakeJournal();

  fights.StartAdventureFight();
  Run(30 * 20);

  // The run is already taken off the counter although its end was never reported. Twenty seconds
  // pass without an end request, as only the hidden mode sends one by timer.
  EXPECT_EQ(fights.autoAdventureNum, 0);
  EXPECT_EQ(sender_.Types(), (std::vector<std::string>{"CSEquipDecompose", "CSStageAdventureBegin"}));
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"FightWindow(record 1:101)"});
  EXPECT_EQ(fights.FightScene, eFightScene::PVE);
  EXPECT_EQ(fights.pVEType, ePVEType::Adventure);
  EXPECT_FALSE(WindowShown(WindowID::PopupWindow));
  EXPECT_FALSE(WindowShown(WindowID::BagPopupWindow));
}

TEST_F(AutomaticSeriesTest, TheHiddenModeReportsARunAfterTheTimeItWouldHaveTakenOnScreen) {
  GameSettings::SetEggshell(true);
  testsupport::GiveRunningCard(*DataManager::Get<UserInfoData>(), UserInfoData::kYearCardId);  // battle speed 2.5
  // The record is complete before the series starts, so the missing end request can only come from
  // nobody listening. The five fights set here also give the waiting time further down.
  StageSvrData& record = AddRecord(StageSvrData::EST_Adventure);
  record.curStageId = 101;
  record.continuNums = 5;
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, 1);
  EXPECT_EQ(Count("CSStageAdventureEnd"), 0u) << "nothing observed the begin";

  Fights().autoAdventureStage = 101;
  Fights().autoAdventureNum = 1;
  Fights().StartAdventureFight();
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, 1);
  // 2 / 2.5 x 5 + 3 = 7 seconds.
  StepFrames(30 * 7 - 2);
  EXPECT_EQ(Count("CSStageAdventureEnd"), 0u);
  // 208 + 3 = 211 frames, just past the 210 of seven seconds.
  StepFrames(3);
  EXPECT_EQ(Count("CSStageAdventureEnd"), 1u);
}

// The begin request is already out when the series is cleared, so its reply still arrives. It has
// to find no observer, or a battle would open for a series that was called off.
TEST_F(AutomaticSeriesTest, ClearAutoSetStopsTheLoopBeforeTheBeginReply) {
  Fights().autoAdventureStage = 101;
  Fights().autoAdventureNum = 5;
  Fights().StartAdventureFight();
  Fights().ClearAutoSet();
  AddRecord(StageSvrData::EST_Adventure).curStageId = 101;
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAdventureBegin, 1);
  EXPECT_EQ(Fights().autoAdventureNum, 0);
  EXPECT_EQ(Fights().autoAdventureStage, 0);
  EXPECT_FALSE(WindowShown(WindowID::FightWindow));
}

TEST_F(AutomaticSeriesTest, TheHiddenModeUsesBuffItemsThatAreNotActive) {
  GameSettings::SetEggshell(true);
  Debuger::autoCoin = true;
  Debuger::autoExp = true;
  const auto* coinBuff = AddRow<BuffCsvData>("1,coin,10,0,0,icon,src,0,desc");
  BuffSvrData active;
  active.Times = 1;
  active.BuffCsv = coinBuff;
  user_->listBuff.push_back(active);
  // id names the stack and csvId the kind of item; the use request at the end carries the stack's
  // id.
  auto stack = [](int32_t id, int32_t csvId, int32_t count) {
    auto item = std::make_shared<ItemSvrData>();
    item->Id = id;
    item->CsvId = csvId;
    item->Count = count;
    DataManager::AddOrUpdateSvrData(std::move(item));
  };
  stack(1, 100230, 3);  // coin buff item, but the coin buff runs
  stack(2, 100231, 0);  // none left of the first experience item
  stack(3, 100235, 2);
  Fights().autoAdventureNum = 2;
  Fights().StartAdventureFight();
  // These flags are static and outlive the fixture, so they are put back before the checks.
  Debuger::autoCoin = false;
  Debuger::autoExp = false;
  EXPECT_EQ(sender_.Types(), (std::vector<std::string>{"CSItemUse", "CSStageAdventureBegin"}));
  EXPECT_EQ(sender_.Body<protomsg::CSItemUse>("CSItemUse").id(), 3);
}

TEST_F(AutomaticSeriesTest, TheHiddenModePlaysARandomEventTreasureAndRefillsTheRuns) {
  GameSettings::SetEggshell(true);
  AddItem(111001);
  user_->TreasureId[55] = 111001;
  user_->gold = 4000;
  Manager().OpenWindow(WindowID::BagPopupWindow);
  TakeJournal();
  // The treasure is played in place of an adventure: no adventure request is sent in this test.
  Fights().autoAdventureNum = 3;
  Fights().StartAdventureFight();
  EXPECT_EQ(sender_.Types(), std::vector<std::string>{"CSStageTreasureRandomBegin"});

  // 55 is the key under which the player holds the map, not the item's id, and the end request has
  // to return it.
  AddRecord(StageSvrData::kRandomEventTreasureFight).StageId = 55;
  // A pet offer needs more gold: another event is asked for.
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 3);
  EXPECT_EQ(Count("CSStageTreasureRandomBegin"), 2u);
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 1);
  StepFrames(30 * 2 + 2);
  ASSERT_EQ(Count("CSStageTreasureRandomEnd"), 1u);
  const auto end = sender_.Body<protomsg::CSStageTreasureRandomEnd>("CSStageTreasureRandomEnd");
  EXPECT_EQ(end.id(), 55);
  EXPECT_EQ(end.randomeventtype(), 1);
  EXPECT_TRUE(end.result());

  // The (int, int) form of the end belongs to the pet offer, not to this one.
  NotifierManager::Notify<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, 1, 2);
  // The notification with two integers has left the counter alone. Only the form with a bool and a
  // string ends the event, sets the runs to 9999 and calls the popup's hang-up.
  EXPECT_EQ(Fights().autoAdventureNum, 2);
  NotifierManager::Notify<bool, std::string>(GameStageEvents::TreasureRandomEnd, true, "100001|5");
  EXPECT_EQ(Fights().autoAdventureNum, 9999);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"BagPopupWindow.HangUp"});
}

TEST_F(AutomaticSeriesTest, TheHiddenModeSkipsMapsWithoutRowsOrAboveThePlayersLevel) {
  GameSettings::SetEggshell(true);
  AddItem(120001, "60");
  AddItem(120002, "40");
  user_->TreasureId[1] = 120099;  // no item row
  user_->TreasureId[2] = 120001;  // level 60, the player is 50
  user_->TreasureId[3] = 120002;
  Fights().autoAdventureNum = 3;
  Fights().StartAdventureFight();
  ASSERT_EQ(sender_.Types(), std::vector<std::string>{"CSStageTreasureBegin"});
  // The text form lists the fields that are set, so this also shows that nothing but the id was
  // sent. It is the map's key, not 120002.
  EXPECT_EQ(sender_.Body<protomsg::CSStageTreasureBegin>("CSStageTreasureBegin").ShortDebugString(),
            "id: 3");
}

// DungeonTimes holds the fights still to come, so it reads 2 once the first has begun. While it is
// above 0 a result screen leads to the next fight, after a loss as well as a win; at 0 it waits
// for the button.
TEST_F(AutomaticSeriesTest, ADungeonSeriesOfThreeContinuesFromTheResultScreenAndEndsInTheDungeonWindow) {
  const StageCsvData* dungeon = AddStage(3001, 3);
  Fights().StartDungeonFight(*dungeon, 3);
  Run(1);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"FightWindow(record 3:3001)"});
  EXPECT_EQ(Fights().DungeonTimes, 2);
  EXPECT_EQ(Fights().pVEType, ePVEType::Dungeon);

  // The first result continues by itself after two seconds.
  OpenResult({int32_t{3001}, int32_t{1}, std::string("100001|10")});
  // 57 frames are just short of the two seconds; the five that follow go past them and leave a
  // frame for the reply.
  Run(30 * 2 - 3);
  EXPECT_EQ(Count("CSStageDungeonBegin"), 1u);
  Run(5);
  EXPECT_EQ(Count("CSStageDungeonBegin"), 2u);
  EXPECT_FALSE(WindowShown(WindowID::FightResultWindow));

  // The second is left at once by its button, which drops the timer.
  OpenResult({int32_t{3001}, int32_t{2}});
  Tap("FightLoss/btnCloseLoss");
  Run(1);
  EXPECT_EQ(Count("CSStageDungeonBegin"), 3u);
  Run(30 * 3);
  // Three seconds later there is still no fourth request, so the timer of the closed screen did
  // not fire.
  EXPECT_EQ(Count("CSStageDungeonBegin"), 3u);
  EXPECT_EQ(Fights().DungeonTimes, 0);
  TakeJournal();

  // After the third fight nothing continues by itself; the button leaves.
  OpenResult({int32_t{3001}, int32_t{1}, std::string("")});
  Run(30 * 3);
  EXPECT_TRUE(WindowShown(WindowID::FightResultWindow));
  Tap("FightWin/btnCloseWin");
  EXPECT_EQ(Count("CSStageDungeonBegin"), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto begin = sender_.Body<protomsg::CSStageDungeonBegin>("CSStageDungeonBegin", i);
    EXPECT_EQ(begin.stageid(), 3001);
    // A series of three is three separate requests for one fight each, not one request for three.
    EXPECT_EQ(begin.times(), 1);
  }
  // InstanceWindow gets one less than the type the stage was added with: 2 for type 3 here, 1 for
  // type 2 in the next test.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "InstanceWindow(2)"}));
  EXPECT_FALSE(WindowShown(WindowID::FightWindow));
  EXPECT_EQ(NotifierManager::ObserverCount(GameStageEvents::StageDungeonBegin), 0u);
}

// The entry range is 10 to 40 and the player is level 50, so the refusal comes from the upper
// bound. It happens before the counter is set or a request is sent.
TEST_F(AutomaticSeriesTest, ADungeonBelowThePlayersLevelIsRefusedWithText10005) {
  const StageCsvData* dungeon = AddStage(3002, 2, 1, 0, "10|40");
  Fights().StartDungeonFight(*dungeon, 2);
  EXPECT_TRUE(sender_.sent.empty());
  EXPECT_EQ(Fights().DungeonTimes, 0);
  ASSERT_TRUE(WindowShown(WindowID::PopupWindow));
  EXPECT_EQ(TextAtPopup("Center/OneBtnText/Content/Text"), "等级过高");
  StepFrames();
  EXPECT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_PopupWindow/Center/OneBtnText/btnGrid/btnOk"));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainWindow()", "MainTitleWindow(2)", "InstanceWindow(1)"}));

  // Without an entry range every level may enter.
  user_->level = 300;
  const StageCsvData* open = AddStage(3003, 2);
  Fights().StartDungeonFight(*open, 1);
  EXPECT_EQ(sender_.Types(), std::vector<std::string>{"CSStageDungeonBegin"});
}

}  // namespace
