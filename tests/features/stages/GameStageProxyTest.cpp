/*
 * Checks how the stage listener turns server replies into stored records and events. Deliver hands
 * a message to the listener that messages_ connects; the listener writes StageSvrData or
 * UserInfoData and raises a stage event, which the observers from SetUp turn into a line of text
 * in events_. Tests compare the store, the reward rows and the whole event list, so a surplus
 * event fails them as much as a missing one. Stage records are keyed by kind, a spread boss by
 * 1000 plus its id, the treasure fight by 2000 and the treasure random event by 2100. Store and
 * observers are global, which is why TearDown empties them.
 */
#include "features/stages/GameStageProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TreasureStageCsvData.h"
#include "engine/Log.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;

// Above 2^53: a token that went through a double would come back changed.
constexpr int64_t kStageToken = 9007199254740993;

// Null when the store has no record under that key, which tests use to see that one is gone. Fetch
// it again after a reply, as the listener may have put another record in its place.
const StageSvrData* Stage(int32_t key) { return DataManager::Get<StageSvrData>(RecordKey::Int(key)); }

// Puts a default record under the key, replacing one already there. The store shares the returned
// object, so fields set through it afterwards are what the listener reads.
std::shared_ptr<StageSvrData> StoreStage(int32_t key) {
  auto record = std::make_shared<StageSvrData>();
  record->Id = key;
  DataManager::AddOrUpdateSvrData(record);
  return record;
}

// A table row from the leading cells of its line; the other columns stay empty.
template <typename Row>
void AddRow(std::size_t columns, std::string line) {
  // Cells are one more than the commas: 700,10,10101,Boss,30001 has 5 cells, so 8 commas are added
  // to reach 13.
  const auto given = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
  // Both counts are unsigned, so subtracting from a line that is already longer would wrap to a
  // huge number; such a line gets nothing added.
  line.append(columns > given ? columns - given : 0, ',');
  DataManager::AddOrUpdateSvrData(std::make_shared<Row>(CsvCells::Split(line)));
}
constexpr std::size_t kStageColumns = 28;

// next lands in column 6, counted from 0. The tower and practice ends store it as the coming
// curStageId, and 0 stands for no further stage.
void AddStage(int32_t id, int32_t type, int32_t next) {
  AddRow<StageCsvData>(kStageColumns, std::to_string(id) + ",,," + std::to_string(type) + ",1,1," +
                                          std::to_string(next) + ",,,1,0,0");
}
constexpr std::size_t kTreasureColumns = 13;

// Which of the numbers reaches the event text depends on the id: items up to 200000 are written
// with their count, the equipment id 200101 with its level and quality.
void AddView(google::protobuf::RepeatedPtrField<pb::ItemView>& views, int32_t csvId, int64_t count, int32_t level = 0,
             int32_t quality = 0) {
  pb::ItemView* view = views.Add();
  view->set_csvid(csvId);
  view->set_count(count);
  view->set_level(level);
  view->set_quality(quality);
}

// Adds an entry without looking for the pet among the earlier ones, so a test can send the same
// pet twice. An empty buff list still makes an entry for its pet.
void AddPetBuff(google::protobuf::RepeatedPtrField<pb::PetBuffPB>& buffs, int32_t petId,
                std::vector<int32_t> buffIds) {
  pb::PetBuffPB* entry = buffs.Add();
  entry->set_petid(petId);
  for (int32_t id : buffIds) entry->add_buffids(id);
}

// The listener behind the connection, its replies scripted, with an empty
// store, the log on and every stage event written into events_ with its
// arguments.
class GameStageProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A process-wide switch, turned off again in TearDown so that it does not reach other tests.
    Debuger::EnableLog = true;

    // These observers take the raw argument list and write the bare event name, so arguments sent
    // along would not show in events_.
    for (const char* name : {GameStageEvents::StageAbyssSweep, GameStageEvents::StageAbyssReset,
                             GameStageEvents::StageAbyssRevive, GameStageEvents::StagePracticeFinish,
                             GameStageEvents::TreasureBegin, GameStageEvents::TreasureDiscard}) {
      // Captured by value, because the observer runs long after this loop variable is gone.
      const std::string event = name;
      NotifierManager::Reg<const NotifierManager::Args&>(event, token_,
                                                         [this, event](const std::string&, const NotifierManager::Args&) {
                                                           events_.push_back(event);
                                                           return false;
                                                         });
    }
    // Events with one number are written as the name and the number, such as StageAdventureBegin
    // 1.
    for (const char* name : {GameStageEvents::StageAdventureBegin, GameStageEvents::StageAbyssBegin,
                             GameStageEvents::StageDungeonBegin, GameStageEvents::StageTreasureEnd,
                             GameStageEvents::StageBossBegin, GameStageEvents::StageOtherBossBegin,
                             GameStageEvents::StagePracticeBegin, GameStageEvents::TreasureRandomBegin}) {
      const std::string event = name;
      NotifierManager::Reg<int32_t>(event, token_, [this, event](const std::string&, int32_t value) {
        events_.push_back(event + " " + std::to_string(value));
        return false;
      });
    }
    // Fight ends carry the result and two strings. In the adventure, tower and spread ends the
    // first holds the rewards, and each string gets its own brackets so that an empty one still
    // shows.
    for (const char* name : {GameStageEvents::StageAdventureEnd, GameStageEvents::StageAbyssEnd,
                             GameStageEvents::StageDungeonEnd, GameStageEvents::StageBossEnd,
                             GameStageEvents::StageOtherBossEnd, GameStageEvents::StagePracticeEnd}) {
      const std::string event = name;
      NotifierManager::Reg<bool, std::string, std::string>(
          event, token_, [this, event](const std::string&, bool result, const std::string& a, const std::string& b) {
            events_.push_back(event + " " + (result ? "true" : "false") + " [" + a + "] [" + b + "]");
            return false;
          });
    }
    NotifierManager::Reg<bool>(GameStageEvents::TreasureEnd, token_, [this](const std::string&, bool result) {
      events_.push_back(std::string("TreasureEnd ") + (result ? "true" : "false"));
      return false;
    });
    // This event comes in two shapes, so it is registered twice under the same token: here with a
    // result and a reward text, below with two numbers. The types of the arguments raised decide
    // which observer writes the line.
    NotifierManager::Reg<bool, std::string>(GameStageEvents::TreasureRandomEnd, token_,
                                            [this](const std::string&, bool result, const std::string& reward) {
                                              events_.push_back(std::string("TreasureRandomEnd ") +
                                                                (result ? "true" : "false") + " [" + reward + "]");
                                              return false;
                                            });
    NotifierManager::Reg<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, token_,
                                           [this](const std::string&, int32_t type, int32_t level) {
                                             events_.push_back("TreasureRandomEnd " + std::to_string(type) + " " +
                                                               std::to_string(level));
                                             return false;
                                           });
  }

  // The observers hold a pointer to this fixture, so they have to be unregistered before it is
  // destroyed, or the next event would call into a dead object.
  void TearDown() override {
    NotifierManager::Unreg();
    Debuger::EnableLog = false;
    DataManager::ReleaseStore();
  }

  template <typename Message>
  void Deliver(int32_t msgId, const Message& message) {
    messages_.Deliver(msgId, message);
  }
  // For bodies that no message object would produce, such as broken ones.
  void DeliverBytes(int32_t msgId, const std::vector<uint8_t>& bytes) { messages_.DeliverBytes(msgId, bytes); }

  // Stores the user record that the treasure replies work on. scrolls maps the id of a held scroll
  // to its row in the treasure table: {5, 700} is scroll 5 with row 700.
  static UserInfoData& LogIn(std::map<int32_t, int32_t> scrolls = {}) {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 4711;
    user->TreasureId = std::move(scrolls);
    DataManager::AddOrUpdateSvrData(user);
    return *user;
  }

  // Declared ahead of messages_, so it is built first and destroyed last and covers whatever the
  // connection logs.
  engine::LogCapture log_;
  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameStageProxy::AddTo(registry); }};
  // Only for its list of ids; the one the connection made handles the replies.
  GameStageProxy proxy_;
  // Shared by the observers registered in SetUp.
  ObserverToken token_;
  std::vector<std::string> events_;
  // Refers into messages_ and so has to be declared after it. An entry holds the rows of one
  // reward display, each row an id, a count and a 0.
  std::vector<IWindowManager::RewardRows>& rewardRows_ = messages_.Windows().rewardRows;
};

TEST_F(GameStageProxyTest, ListensToTheStageRepliesInItsOrderAndRegistersUnderItsName) {
  // The comparison is by position and the list is not sorted: 455 follows 457, and 830 stands
  // between 822 and 824. Reordering the interests fails here even if the set stays the same.
  EXPECT_EQ(proxy_.ListNetMessageInterests(), (std::vector<int32_t>{453, 454, 456, 457, 455, 451, 452, 458, 459, 460,
                                                                   461, 462, 463, 464, 465, 466, 467, 821, 823, 822,
                                                                   830, 824, 825}));
  // A registry of its own, because the one behind messages_ already has the listener.
  NetListenerRegistry registry;
  EXPECT_TRUE(GameStageProxy::AddTo(registry));
  EXPECT_TRUE(registry.Contains("GameStageProxy"));
}

// Every reply is logged as received, and a body that does not parse changes
// nothing and raises nothing, whatever its id.
TEST_F(GameStageProxyTest, LogsEveryReplyAndIgnoresOneThatDoesNotParse) {
  // The scroll and the tower record give a handler that ran on an empty message something to
  // spoil.
  LogIn({{5, 700}});
  StoreStage(StageSvrData::EST_Abyss)->curStageId = 3;
  for (int32_t id : proxy_.ListNetMessageInterests()) {
    SCOPED_TRACE(id);
    log_.Clear();
    // In the protobuf encoding a byte with its high bit set says that the number goes on. Three of
    // them and then the end leave the first field tag unfinished, so the bytes parse as no message
    // type.
    DeliverBytes(id, {0xff, 0xff, 0xff});
    const std::string name = pb::SCMessageType_Name(static_cast<pb::SCMessageType>(id));
    // The log is cleared for each id, so a line from an earlier reply cannot satisfy this check.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, std::to_string(id) + "  " + name));
  }
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(DataManager::GetList<StageSvrData>()->size(), 1u);
  EXPECT_EQ(Stage(StageSvrData::EST_Abyss)->curStageId, 3);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->TreasureId.size(), 1u);
  EXPECT_TRUE(rewardRows_.empty());
}

TEST_F(GameStageProxyTest, AdventureBeginStoresTheRecordWithItsTokenBeforeTheEvent) {
  // Filled from inside the event: if the record were stored only after the event, this would stay
  // 0.
  int64_t seenToken = 0;
  messages_.OnEvent<int32_t>(GameStageEvents::StageAdventureBegin, [&] {
    if (const StageSvrData* record = Stage(StageSvrData::EST_Adventure)) seenToken = record->randomCode;
  });
  pb::SCStageAdventureBegin reply;
  reply.mutable_adventure()->set_id(1003);
  reply.mutable_adventure()->set_finishtime(1700000000123);
  reply.mutable_adventure()->set_diff(pb::EAD_Hard);
  reply.mutable_adventure()->set_times(5);
  reply.set_stageid(1004);
  reply.set_randomcode(kStageToken);
  reply.set_randomeventtype(2);
  // The fight joins the buffs in the message's order, not by pet id.
  AddPetBuff(*reply.mutable_petbuff(), 301002, {});
  AddPetBuff(*reply.mutable_petbuff(), 301001, {18, 19});
  Deliver(pb::SC_STAGE_ADVENTURE_BEGIN, reply);

  const StageSvrData* record = Stage(1);
  ASSERT_NE(record, nullptr);
  // The two stage ids go to different fields: the one in the adventure part, 1003, to StageId, and
  // the one of the fight, 1004, to curStageId.
  EXPECT_EQ(record->StageId, 1003);
  EXPECT_EQ(record->curStageId, 1004);
  EXPECT_EQ(record->FinishTime, 1700000000123);
  EXPECT_EQ(record->Diff, 2);
  EXPECT_EQ(record->continuNums, 5);
  EXPECT_EQ(record->randomCode, kStageToken);
  EXPECT_EQ(record->randomEventType, 2);
  EXPECT_EQ(record->dicPetBuff, (OrderedMap<int32_t, std::vector<int32_t>>{{301002, {}}, {301001, {18, 19}}}));
  // The number in the event is the record's key, 1 for the adventure, and not the stage id 1004.
  EXPECT_EQ(events_, std::vector<std::string>{"StageAdventureBegin 1"});
  EXPECT_EQ(seenToken, kStageToken);
}

// The battle fights the stage as often as the reply grants: never more often
// than the client could have asked for, however large the grant.
TEST_F(GameStageProxyTest, AdventureRunsAreHeldToWhatTheClientCanAskFor) {
  // The limit itself, the first value above it and the largest the field can hold: the first must
  // pass unchanged and the others come down to the limit.
  for (const int32_t times : {NetAPI::AdventureTimesLimit(), NetAPI::AdventureTimesLimit() + 1,
                              std::numeric_limits<int32_t>::max()}) {
    pb::SCStageAdventureBegin begin;
    begin.mutable_adventure()->set_id(1003);
    begin.mutable_adventure()->set_times(times);
    begin.set_stageid(1004);
    Deliver(pb::SC_STAGE_ADVENTURE_BEGIN, begin);
    EXPECT_EQ(Stage(StageSvrData::EST_Adventure)->continuNums, NetAPI::AdventureTimesLimit()) << times;
    // The end reply brings the same adventure part with the same uncapped times, so its handler
    // has to hold the number down as well, or it would undo what the begin did.
    pb::SCStageAdventureEnd end;
    *end.mutable_adventure() = begin.adventure();
    Deliver(pb::SC_STAGE_ADVENTURE_END, end);
    EXPECT_EQ(Stage(StageSvrData::EST_Adventure)->continuNums, NetAPI::AdventureTimesLimit()) << times;
  }
}

// A reply that fails half-way must not leave a record half written: the
// earlier fight's token stays and nobody is told of a fight.
TEST_F(GameStageProxyTest, RepliesMissingTheirDataChangeNothing) {
  auto stored = StoreStage(1);
  stored->randomCode = 42;
  stored->curStageId = 1001;

  // The rest of this reply is valid; the second entry for pet 7 alone makes it fail. It comes
  // after the stage and the token, so a handler writing field by field into the stored record
  // would already have changed it.
  pb::SCStageAdventureBegin twice;
  twice.mutable_adventure()->set_id(1001);
  twice.set_stageid(1002);
  twice.set_randomcode(kStageToken);
  AddPetBuff(*twice.mutable_petbuff(), 7, {1});
  AddPetBuff(*twice.mutable_petbuff(), 7, {2});
  Deliver(pb::SC_STAGE_ADVENTURE_BEGIN, twice);

  pb::SCStageAdventureBegin noAdventure;
  noAdventure.set_stageid(1002);
  Deliver(pb::SC_STAGE_ADVENTURE_BEGIN, noAdventure);

  // A dungeon begin needs the stage's table row, and 99999 has none.
  pb::SCStageDungeonBegin unknownStage;
  unknownStage.set_stageid(99999);
  Deliver(pb::SC_STAGE_DUNGEON_BEGIN, unknownStage);
  Deliver(pb::SC_STAGE_DUNGEON_END, pb::SCStageDungeonEnd());
  Deliver(pb::SC_STAGE_ABYSS_END, pb::SCStageAbyssEnd());
  Deliver(pb::SC_STAGE_PRACTICE_BEGIN, pb::SCStagePracticeBegin());
  pb::SCStagePracticeEnd scoresTwice;
  // Two scores for the same difficulty clash in the same way as the doubled pet.
  for (int i = 0; i < 2; ++i) scoresTwice.mutable_practice()->add_maxscore()->set_diff(pb::EAD_Simple);
  Deliver(pb::SC_STAGE_PRACTICE_END, scoresTwice);
  // Boss 4 would be record 1004, which was never uncovered and so is not in the store.
  pb::SCStageSpreadBegin unknownBoss;
  unknownBoss.set_id(4);
  Deliver(pb::SC_STAGE_SPREAD_BEGIN, unknownBoss);
  // No treasure fight was begun, so there is no record 2000 for this end to write to.
  pb::SCStageTreasureEnd noFight;
  noFight.set_id(5);
  Deliver(pb::SC_TREASURE_END, noFight);

  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Stage(1)->randomCode, 42);
  EXPECT_EQ(Stage(1)->curStageId, 1001);
  EXPECT_TRUE(Stage(1)->dicPetBuff.empty());
  // Still only the adventure record: the refused replies did not leave new records behind either.
  EXPECT_EQ(DataManager::GetList<StageSvrData>()->size(), 1u);
}

TEST_F(GameStageProxyTest, AdventureEndKeepsTheTokenAndStoresAnUncoveredSpreadBossFirst) {
  // Record 1003 is spread boss 3, which the reply uncovers again; 1005 is boss 5, which it does
  // not mention.
  auto fight = StoreStage(1);
  fight->randomCode = kStageToken;
  fight->dicPetBuff = {{3, {4}}};
  auto oldBoss = StoreStage(1003);
  oldBoss->randomCode = 77;
  oldBoss->dicPetBuff = {{1, {2}}};
  auto otherBoss = StoreStage(1005);
  otherBoss->Star = 1;

  // Read from within the end event by a second observer. Only if the boss is stored before the
  // event does it see 2 stars and not the 0 of the old record.
  int32_t starSeen = 0;
  const ObserverToken reader;
  NotifierManager::Reg<bool, std::string, std::string>(
      GameStageEvents::StageAdventureEnd, reader,
      [&](const std::string&, bool, const std::string&, const std::string&) {
        if (const StageSvrData* boss = Stage(1003)) starSeen = boss->Star;
        return false;
      });
  pb::SCStageAdventureEnd reply;
  reply.mutable_adventure()->set_id(1001);
  reply.mutable_adventure()->set_diff(pb::EAD_Simple);
  reply.mutable_adventure()->set_times(1);
  reply.set_stageid(1001);
  reply.set_result(true);
  AddView(*reply.mutable_views(), 100001, 500);
  // The last item id: written with its count like every item.
  AddView(*reply.mutable_views(), 200000, 4, 8, 2);
  // Above 200000, so written as id, level and quality: 200101|10|3, with the count of 1 left out.
  AddView(*reply.mutable_views(), 200101, 1, 10, 3);
  reply.mutable_spread()->set_id(3);
  reply.mutable_spread()->set_stageid(5001);
  reply.mutable_spread()->set_star(2);
  Deliver(pb::SC_STAGE_ADVENTURE_END, reply);

  EXPECT_EQ(events_, std::vector<std::string>{"StageAdventureEnd true [100001|500;200000|4;200101|10|3] []"});
  EXPECT_EQ(starSeen, 2);
  EXPECT_EQ(Stage(1)->StageId, 1001);
  EXPECT_EQ(Stage(1)->curStageId, 1001);
  // The end reply has neither token nor buffs, so the stored ones must survive; a record built
  // afresh from the reply would lose them.
  EXPECT_EQ(Stage(1)->randomCode, kStageToken);
  EXPECT_EQ(Stage(1)->dicPetBuff.size(), 1u);
  const StageSvrData* boss = Stage(1003);
  EXPECT_EQ(boss->curStageId, 5001);
  // The boss, unlike the fight, is replaced as a whole: the token 77 and the buffs of the earlier
  // boss 3 must not pass to the new one.
  EXPECT_EQ(boss->randomCode, 0);
  EXPECT_TRUE(boss->dicPetBuff.empty());
  EXPECT_EQ(Stage(1005)->Star, 1);

  // Without a spread part, a loss with no rewards; the bosses stay as they are.
  events_.clear();
  reply.clear_spread();
  reply.clear_views();
  reply.set_result(false);
  Deliver(pb::SC_STAGE_ADVENTURE_END, reply);
  EXPECT_EQ(events_, std::vector<std::string>{"StageAdventureEnd false [] []"});
  EXPECT_EQ(Stage(1003)->Star, 2);
}

TEST_F(GameStageProxyTest, SpreadBossIdsOutOfRangeAreRefusedAndNeverLandOnAnotherRecord) {
  // These records sit where a bad id could do harm: 1000 - 999 is key 1, and 1000 + 1000 is key
  // 2000. The spread record holds the challenge count that a refused end must not touch.
  StoreStage(StageSvrData::EST_Adventure)->randomCode = kStageToken;
  StoreStage(StageSvrData::EST_Spread)->ChallNum = 1;
  StoreStage(StageSvrData::kTreasureFight)->randomCode = 5;
  // -999 is the adventure's key less the base, 1000 the treasure fight's; the
  // extremes do not fit 32 bits once the base is added.
  const std::vector<int32_t> ids = {-999, -1, 1000, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()};
  // Each id goes through the three replies that can name a boss: an adventure end, a spread begin
  // and a spread end.
  for (const int32_t id : ids) {
    pb::SCStageAdventureEnd end;
    end.mutable_adventure()->set_id(1001);
    end.set_stageid(1001);
    end.mutable_spread()->set_id(id);
    end.mutable_spread()->set_star(3);
    Deliver(pb::SC_STAGE_ADVENTURE_END, end);
    pb::SCStageSpreadBegin begin;
    begin.set_id(id);
    begin.set_randomcode(7);
    Deliver(pb::SC_STAGE_SPREAD_BEGIN, begin);
    pb::SCStageSpreadEnd spreadEnd;
    spreadEnd.set_id(id);
    spreadEnd.mutable_dungeon()->set_type(pb::EST_Spread);
    // The dungeon part is valid by itself and would set the count to 9. That it stays 1 shows that
    // a bad boss id refuses the whole end.
    spreadEnd.mutable_dungeon()->set_num(9);
    Deliver(pb::SC_STAGE_SPREAD_END, spreadEnd);
  }
  // The adventure end itself is applied; only its boss is refused.
  EXPECT_EQ(events_, std::vector<std::string>(ids.size(), "StageAdventureEnd false [] []"));
  EXPECT_EQ(Stage(1)->curStageId, 1001);
  EXPECT_EQ(Stage(1)->Star, 0);
  EXPECT_EQ(Stage(1)->randomCode, kStageToken);
  EXPECT_EQ(Stage(StageSvrData::kTreasureFight)->randomCode, 5);
  EXPECT_EQ(Stage(StageSvrData::EST_Spread)->ChallNum, 1);
  EXPECT_EQ(DataManager::GetList<StageSvrData>()->size(), 3u);
}

TEST_F(GameStageProxyTest, TowerRepliesTakeContinueFromTheFightOrFromTheTower) {
  AddStage(50003, 5, 50004);
  pb::SCStageAbyssBegin begin;
  begin.set_stageid(50003);
  begin.set_randomcode(kStageToken);
  Deliver(pb::SC_STAGE_ABYSS_BEGIN, begin);
  EXPECT_EQ(Stage(5)->curStageId, 50003);
  EXPECT_EQ(Stage(5)->randomCode, kStageToken);

  pb::SCStageAbyssEnd end;
  end.mutable_abyss()->set_id(50003);
  // The two results disagree on purpose. The tower end takes Continue from the fight's own result,
  // while sweep, reset and revive have only the one in the tower part.
  end.mutable_abyss()->set_result(false);
  end.mutable_abyss()->set_maxlayer(3);
  end.set_result(true);
  AddView(*end.mutable_views(), 100002, 20);
  Deliver(pb::SC_STAGE_ABYSS_END, end);
  EXPECT_TRUE(Stage(5)->Continue);
  EXPECT_EQ(Stage(5)->StageId, 50003);
  // The reply names 50003, and the next column of its row makes 50004 the layer to fight.
  EXPECT_EQ(Stage(5)->curStageId, 50004);
  EXPECT_EQ(Stage(5)->MaxLayer, 3);

  pb::SCStageAbyssSweep sweep;
  sweep.mutable_abyss()->set_id(50099);  // no row: no next layer
  sweep.mutable_abyss()->set_result(false);
  AddView(*sweep.mutable_views(), 100001, 7);
  Deliver(pb::SC_STAGE_ABYSS_SWEEP, sweep);
  EXPECT_FALSE(Stage(5)->Continue);
  EXPECT_EQ(Stage(5)->curStageId, 0);
  // A sweep's rewards go straight to the window manager as rows, and its event carries only the
  // name.
  EXPECT_EQ(rewardRows_, (std::vector<std::vector<std::vector<int32_t>>>{{{100001, 7, 0}}}));

  pb::SCStageAbyssReset reset;
  reset.mutable_abyss()->set_result(true);
  reset.mutable_abyss()->set_resetnum(1);
  Deliver(pb::SC_STAGE_ABYSS_RESET, reset);
  EXPECT_TRUE(Stage(5)->Continue);
  EXPECT_EQ(Stage(5)->ResetNum, 1);

  // A revive keeps the layer under way; only an unset one takes the reply's.
  StoreStage(5)->curStageId = 50002;
  pb::SCStageAbyssRevive revive;
  revive.mutable_abyss()->set_id(50001);
  revive.mutable_abyss()->set_revivenum(2);
  revive.mutable_abyss()->set_result(true);
  Deliver(pb::SC_STAGE_ABYSS_REVIVE, revive);
  EXPECT_EQ(Stage(5)->curStageId, 50002);
  EXPECT_EQ(Stage(5)->StageId, 50001);
  EXPECT_EQ(Stage(5)->ReviveNum, 2);
  // Puts a fresh record in place, whose curStageId of 0 counts as unset, so the same reply now
  // fills it with 50001.
  StoreStage(5);
  Deliver(pb::SC_STAGE_ABYSS_REVIVE, revive);
  EXPECT_EQ(Stage(5)->curStageId, 50001);

  EXPECT_EQ(events_, (std::vector<std::string>{"StageAbyssBegin 50003", "StageAbyssEnd true [100002|20] []",
                                               "StageAbyssSweep", "StageAbyssReset", "StageAbyssRevive",
                                               "StageAbyssRevive"}));
}

TEST_F(GameStageProxyTest, DungeonAndBossRepliesWriteTheRecordOfTheirKind) {
  // The begin reply has no stage kind in it; the type 3 of this row is what leads it to record 3.
  AddStage(20101, 3, 0);
  pb::SCStageDungeonBegin begin;
  begin.set_stageid(20101);
  begin.set_times(4);
  begin.set_randomcode(kStageToken);
  Deliver(pb::SC_STAGE_DUNGEON_BEGIN, begin);
  EXPECT_EQ(Stage(3)->curStageId, 20101);
  EXPECT_EQ(Stage(3)->continuNums, 4);
  EXPECT_EQ(Stage(3)->randomCode, kStageToken);

  pb::SCStageDungeonEnd end;
  // The end gives the kind itself, and its dungeon part replaces the count, the time and the list
  // of stages.
  end.mutable_dungeon()->set_type(pb::EST_DungeonTrial);
  end.mutable_dungeon()->set_num(2);
  end.mutable_dungeon()->set_time(1700000000);
  end.mutable_dungeon()->add_stageids(20101);
  end.mutable_dungeon()->add_stageids(20102);
  end.set_stageid(20101);
  end.set_result(true);
  Deliver(pb::SC_STAGE_DUNGEON_END, end);
  EXPECT_EQ(Stage(3)->ChallNum, 2);
  EXPECT_EQ(Stage(3)->ChallTime, 1700000000);
  EXPECT_EQ(Stage(3)->listStageId, (std::vector<int32_t>{20101, 20102}));

  // A random event of type 3 raises StageTreasureEnd with the level, here 9, while type 1 raises
  // nothing.
  pb::SCStageRandomEventReceive silent;
  silent.set_eventtype(3);
  silent.set_shengjianglv(9);
  Deliver(pb::SC_STAGE_RANDOM_EVENT, silent);
  silent.set_eventtype(1);
  Deliver(pb::SC_STAGE_RANDOM_EVENT, silent);

  // Stage 90001 has no row and the dungeon part below sets no type, yet both replies reach record
  // 9, so the demon's key does not depend on either.
  pb::SCStageDemonBegin demon;
  demon.set_stageid(90001);
  demon.set_randomcode(5);
  Deliver(pb::SC_STAGE_DEMON_BEGIN, demon);
  pb::SCStageDemonEnd demonEnd;
  demonEnd.set_stageid(90001);
  demonEnd.mutable_dungeon()->set_num(1);
  Deliver(pb::SC_STAGE_DEMON_END, demonEnd);
  EXPECT_EQ(Stage(9)->randomCode, 5);
  EXPECT_EQ(Stage(9)->ChallNum, 1);

  EXPECT_EQ(events_, (std::vector<std::string>{"StageDungeonBegin 20101", "StageDungeonEnd true [] []",
                                               "StageTreasureEnd 9", "StageBossBegin 90001",
                                               "StageBossEnd false [] []"}));
}

TEST_F(GameStageProxyTest, SpreadEndCountsTheChallengeThenForgetsTheBoss) {
  StoreStage(StageSvrData::EST_Spread);
  StoreStage(1003)->curStageId = 5001;
  pb::SCStageSpreadBegin begin;
  begin.set_id(3);
  begin.set_randomcode(kStageToken);
  AddPetBuff(*begin.mutable_petbuff(), 1, {2});
  Deliver(pb::SC_STAGE_SPREAD_BEGIN, begin);
  // The begin reply brings the token but no stage, so the stage stored when the boss was uncovered
  // has to stay.
  EXPECT_EQ(Stage(1003)->randomCode, kStageToken);
  EXPECT_EQ(Stage(1003)->curStageId, 5001);

  pb::SCStageSpreadEnd end;
  end.set_id(3);
  end.set_result(true);
  end.mutable_dungeon()->set_type(pb::EST_Spread);
  end.mutable_dungeon()->set_num(4);
  Deliver(pb::SC_STAGE_SPREAD_END, end);
  // The count belongs to the shared spread record 10; the record of the boss itself is removed
  // once the fight is over.
  EXPECT_EQ(Stage(10)->ChallNum, 4);
  EXPECT_EQ(Stage(1003), nullptr);

  // With the boss gone the same begin is refused, so no second StageOtherBossBegin follows.
  Deliver(pb::SC_STAGE_SPREAD_BEGIN, begin);
  EXPECT_EQ(events_, (std::vector<std::string>{"StageOtherBossBegin 1003", "StageOtherBossEnd true [] []"}));
}

// An unset difficulty arrives as 0, which names no difficulty; begin and finish both leave it out
// and expect 1 in the record.
TEST_F(GameStageProxyTest, PracticeRepliesReadAMissingDifficultyAsTheFirst) {
  AddStage(110001, 11, 110002);
  pb::SCStagePracticeBegin begin;
  begin.mutable_practice()->set_id(110001);
  begin.mutable_practice()->set_status(1);
  begin.mutable_practice()->set_score(30);
  pb::PracticeScorePB* best = begin.mutable_practice()->add_maxscore();
  best->set_diff(pb::EAD_Hard);
  best->set_maxscore(80);
  begin.set_randomcode(kStageToken);
  AddPetBuff(*begin.mutable_petbuff(), 1, {2});
  Deliver(pb::SC_STAGE_PRACTICE_BEGIN, begin);
  const StageSvrData* record = Stage(11);
  EXPECT_EQ(record->StageId, 110001);
  EXPECT_EQ(record->Diff, 1);
  EXPECT_EQ(record->Status, 1);
  EXPECT_EQ(record->Score, 30);
  EXPECT_EQ(record->dicScore, (std::map<int32_t, int32_t>{{2, 80}}));
  EXPECT_EQ(record->randomCode, kStageToken);
  EXPECT_EQ(record->dicPetBuff.size(), 1u);

  pb::SCStagePracticeEnd end;
  end.mutable_practice()->set_id(110001);
  end.mutable_practice()->set_diff(pb::EAD_Nightmare);
  end.set_result(true);
  AddView(*end.mutable_views(), 100001, 3);
  Deliver(pb::SC_STAGE_PRACTICE_END, end);
  record = Stage(11);
  // The begin gave the stage 110001; its row's next column moves the record on to 110002.
  EXPECT_EQ(record->curStageId, 110002);
  EXPECT_EQ(record->Diff, 3);
  // The end reply lists no best scores, and its list replaces the stored one, so the 80 from the
  // begin goes away. The buffs go as well, unlike at an adventure end.
  EXPECT_TRUE(record->dicScore.empty());
  EXPECT_TRUE(record->dicPetBuff.empty());
  // Practice rewards are kept in the record, and both strings of the end event stay empty.
  EXPECT_EQ(record->Drop, (std::vector<std::vector<int32_t>>{{100001, 3, 0}}));

  pb::SCStagePracticeFinish finish;
  // There is no row for 110005, and none is needed: a finish takes the stage as it comes and does
  // not move on to a next one.
  finish.mutable_practice()->set_id(110005);
  Deliver(pb::SC_STAGE_PRACTICE_FINISH, finish);
  EXPECT_EQ(Stage(11)->curStageId, 110005);
  EXPECT_EQ(Stage(11)->Diff, 1);
  // An empty list and not an unset value: the finish clears the drops of the last fight.
  EXPECT_EQ(Stage(11)->Drop, (std::vector<std::vector<int32_t>>{}));
  EXPECT_EQ(events_, (std::vector<std::string>{"StagePracticeBegin 110001", "StagePracticeEnd true [] []",
                                               "StagePracticeFinish"}));
}

TEST_F(GameStageProxyTest, TreasureFightUsesTheScrollsRowAndDropsTheScrollAtTheEnd) {
  LogIn({{5, 700}, {6, 701}});
  // The fifth cell, 30001, is the stage to fight. Scroll 6 points to row 701, which is not added.
  AddRow<TreasureStageCsvData>(kTreasureColumns, "700,10,10101,Boss,30001");
  pb::SCStageTreasureBegin begin;
  begin.set_id(5);
  Deliver(pb::SC_TREASURE_BEGIN, begin);
  EXPECT_EQ(Stage(2000)->curStageId, 30001);
  // For the treasure fight StageId holds the scroll's id, and the stage itself is in curStageId.
  EXPECT_EQ(Stage(2000)->StageId, 5);
  EXPECT_EQ(Stage(2000)->continuNums, 1);

  begin.set_id(6);  // held, but its row is missing
  Deliver(pb::SC_TREASURE_BEGIN, begin);
  EXPECT_EQ(Stage(2000)->StageId, 5);

  // A lost fight drops nothing, whatever views come with it.
  pb::SCStageTreasureEnd end;
  end.set_id(5);
  end.set_result(false);
  AddView(*end.mutable_views(), 100001, 9);
  Deliver(pb::SC_TREASURE_END, end);
  // Unset, which is not the same as an empty list: a lost fight has no drops at all.
  EXPECT_FALSE(Stage(2000)->Drop.has_value());
  EXPECT_EQ(DataManager::Get<UserInfoData>()->TreasureId, (std::map<int32_t, int32_t>{{6, 701}}));
  // Scroll 5 has already been dropped by the lost end. The repeated end still finds the fight
  // record and stores its drops as 100001, 9 and 0.
  end.set_result(true);
  Deliver(pb::SC_TREASURE_END, end);
  EXPECT_EQ(Stage(2000)->Drop, (std::vector<std::vector<int32_t>>{{100001, 9, 0}}));

  pb::SCStageTreasureDiscard discard;
  discard.set_id(6);
  Deliver(pb::SC_TREASURE_DISCARD, discard);
  EXPECT_TRUE(DataManager::Get<UserInfoData>()->TreasureId.empty());
  EXPECT_EQ(events_, (std::vector<std::string>{"TreasureBegin", "TreasureEnd false", "TreasureEnd true",
                                               "TreasureDiscard"}));
}

TEST_F(GameStageProxyTest, RandomEventEndsWithALevelFromTypeThreeAndARewardBelow) {
  LogIn({{8, 800}, {9, 801}});
  // No treasure row is stored for scroll 8, and the begin works without one: it only notes the
  // scroll and the event type in record 2100.
  pb::SCStageTreasureRandomBegin begin;
  begin.set_id(8);
  begin.set_randomeventtype(4);
  Deliver(pb::SC_TREASURE_RANDOM_BEGIN, begin);
  EXPECT_EQ(Stage(2100)->StageId, 8);
  EXPECT_EQ(Stage(2100)->randomEventType, 4);
  EXPECT_TRUE(log_.Contains("*****======随机事件，类型为4"));

  pb::SCStageTreasureRandomEnd end;
  end.set_id(8);
  end.set_randomeventtype(3);
  end.set_shengjianglv(12);
  // These rewards must not appear for type 3, whose event carries the type and the level, 3 and
  // 12, in place of a reward text.
  AddView(*end.mutable_views(), 100001, 1);
  Deliver(pb::SC_TREASURE_RANDOM_END, end);
  // The message is reused, so the level 12 and the reward are still in it. For type 2 the event
  // gives the result and the reward and leaves the level out.
  end.set_id(9);
  end.set_randomeventtype(2);
  end.set_result(true);
  Deliver(pb::SC_TREASURE_RANDOM_END, end);
  // Both ends dropped their scroll, whichever shape their event had.
  EXPECT_TRUE(DataManager::Get<UserInfoData>()->TreasureId.empty());
  EXPECT_EQ(events_, (std::vector<std::string>{"TreasureRandomBegin 4", "TreasureRandomEnd 3 12",
                                               "TreasureRandomEnd true [100001|1]"}));
}

TEST_F(GameStageProxyTest, TreasureUpdateAddsOnlyScrollsNotYetHeld) {
  LogIn({{5, 700}});
  pb::SCStageTreasureUpdate update;
  // Held already with row 700 and sent with row 999, so overwriting it would show in the
  // comparison below.
  pb::TreasureDataPB* held = update.add_treasure();
  held->set_id(5);
  held->set_csvid(999);
  pb::TreasureDataPB* fresh = update.add_treasure();
  fresh->set_id(6);
  fresh->set_csvid(701);
  Deliver(pb::SC_TREASURE_UPDATE, update);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->TreasureId, (std::map<int32_t, int32_t>{{5, 700}, {6, 701}}));
  EXPECT_TRUE(events_.empty());
}

}  // namespace
