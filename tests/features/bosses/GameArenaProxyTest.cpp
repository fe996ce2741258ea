/*
 * Feeds scripted arena replies to the listeners of GameArenaProxy and checks the stored records,
 * raised events, opened windows and sent requests that follow. A test builds a protobuf message,
 * hands it to messages_ and reads the result back from DataManager or from the call log. Ranking
 * entries and challengers share the ArenaRankInfoData table: a ranking entry sits at its rank, a
 * challenger at 10000 plus its rank. The fixture stores the player's own record before a test
 * delivers anything, because entries are compared with that role id.
 */
#include "features/bosses/GameArenaProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/records/ArenaKingData.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/RankDetailData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/RequestsByType.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;

constexpr int64_t kOwnRole = 777;

void AddEntry(google::protobuf::RepeatedPtrField<pb::ArenaPB>& entries, int32_t rank, int64_t roleId) {
  pb::ArenaPB* entry = entries.Add();
  entry->set_rank(rank);
  // The modulo keeps the product inside 32 bits for the largest rank too: 2147483647 % 100000 is
  // 83647, so the score is 836470. Small ranks just get ten times their value, such as 20 for rank
  // 2.
  entry->set_score(rank % 100000 * 10);
  entry->mutable_baseinfo()->set_id(roleId);
  entry->mutable_baseinfo()->set_name("p" + std::to_string(roleId));
}

// The id is written both on the mirror and in its base info, so the two agree whichever one is
// read. The name is fixed to "rival", which lets a test tell a delivered name from one stored
// earlier.
pb::OfflineHumanMirror Mirror(int64_t roleId, std::vector<int32_t> skills) {
  pb::OfflineHumanMirror mirror;
  mirror.set_id(roleId);
  mirror.mutable_baseinfo()->set_id(roleId);
  mirror.mutable_baseinfo()->set_name("rival");
  mirror.mutable_baseinfo()->set_level(50);
  for (int32_t skill : skills) mirror.add_skills()->set_skillid(skill);
  return mirror;
}

// Keys of the arena table, ascending: readers order the entries themselves.
std::vector<int32_t> ArenaKeys() {
  std::vector<int32_t> keys;
  // A missing list gives an empty result, so tests can compare an emptied table with an empty
  // vector.
  if (const auto list = DataManager::GetList<ArenaRankInfoData>()) {
    for (const ArenaRankInfoData* entry : *list) keys.push_back(entry->Id);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Returns the ids of the whole king table, since a lookup of a single king could not show that an
// older record was left beside the new one.
std::vector<int64_t> KingIds() {
  std::vector<int64_t> ids;
  if (const auto list = DataManager::GetList<ArenaKingData>()) {
    for (const ArenaKingData* king : *list) ids.push_back(king->Id);
  }
  return ids;
}

// Callers dereference the result at once, so use it for keys that the test has just stored.
const ArenaRankInfoData* Entry(int32_t key) { return DataManager::Get<ArenaRankInfoData>(RecordKey::Int(key)); }

class GameArenaProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto user = std::make_shared<UserInfoData>();
    user->roleId = kOwnRole;
    DataManager::AddOrUpdateSvrData(user);
    NetAPI::SetSender(&requests_);
  }
  // requests_ is a fixture member and dies with it, so the global sender must not keep pointing at
  // it after the test.
  void TearDown() override { NetAPI::SetSender(nullptr); }

  // Sends the same entries by either of the two messages that carry challengers; an id other than
  // SC_ARENA_LIST is built as a won fight end. Rank 5 belongs to role 105.
  void Challengers(int32_t msgId, std::vector<int32_t> ranks, int32_t myRank = 0) {
    if (msgId == pb::SC_ARENA_LIST) {
      pb::SCArenaList list;
      list.set_myrank(myRank);
      for (int32_t rank : ranks) AddEntry(*list.mutable_ranklist(), rank, 100 + rank);
      messages_.Deliver(msgId, list);
    } else {
      pb::SCArenaFightEnd end;
      end.set_result(true);
      end.set_myrank(myRank);
      for (int32_t rank : ranks) AddEntry(*end.mutable_ranklist(), rank, 100 + rank);
      messages_.Deliver(msgId, end);
    }
  }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameArenaProxy::AddTo(registry); }};
  testsupport::RequestsByType requests_;
  // Refers into messages_, so it has to be declared after it: members are initialised in
  // declaration order.
  std::vector<std::string>& calls_ = messages_.Calls();
  ObserverToken token_;
};

// The second ranking omits rank 3 and the king. Ranks it does name are overwritten, while the
// omitted entry and the king record from the first message stay.
TEST_F(GameArenaProxyTest, RankListStoresRanksAsSentKeepsOldOnesAndTheKing) {
  pb::SCArenaRank first;
  AddEntry(*first.mutable_ranklist(), 1, 501);
  AddEntry(*first.mutable_ranklist(), 2, 502);
  AddEntry(*first.mutable_ranklist(), 3, 503);
  first.mutable_king()->set_id(501);
  first.mutable_king()->set_num(4);
  first.mutable_king()->set_score(90);
  first.mutable_king()->set_time(1234);
  messages_.Deliver(pb::SC_ARENA_RANK, first);

  pb::SCArenaRank second;
  second.set_myrank(2);
  AddEntry(*second.mutable_ranklist(), 1, 501);
  AddEntry(*second.mutable_ranklist(), 2, 602);
  std::vector<int32_t> keys;
  // The keys are read inside the event, which shows that the table is already updated when
  // listeners run.
  messages_.OnEvent(GameArenaEvents::ArenaRank, [&] { keys = ArenaKeys(); });
  messages_.Deliver(pb::SC_ARENA_RANK, second);

  EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Entry(3)->roleId, 503);
  EXPECT_EQ(Entry(2)->roleId, 602);
  EXPECT_TRUE(Entry(2)->IsSelf);  // its rank is the player's
  // AddEntry gave rank 2 a score of 20, and that score is what rankVal holds.
  EXPECT_EQ(Entry(2)->rankVal, 20);
  const ArenaKingData* king = DataManager::Get<ArenaKingData>();
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->AdornNum, 4);
  EXPECT_EQ(king->Time, 1234);
}

TEST_F(GameArenaProxyTest, ChallengerListsReplaceEveryChallengerAndTheFightEndRaisesNoList) {
  // A ranking entry is stored first to show that replacing challengers, even with an empty list,
  // does not touch keys outside their range.
  pb::SCArenaRank ranks;
  AddEntry(*ranks.mutable_ranklist(), 1, 501);
  messages_.Deliver(pb::SC_ARENA_RANK, ranks);
  messages_.Watch(GameArenaEvents::ArenaList);
  std::vector<std::string> ends;
  // This event carries the result and the player's rank, so it needs a typed listener; Watch logs
  // just the event name for the list.
  NotifierManager::Reg<bool, int32_t>(GameArenaEvents::ArenaFightEnd, token_,
                                      [&](const std::string&, bool won, int32_t myRank) {
                                        ends.push_back(std::to_string(won) + " " + std::to_string(myRank));
                                        return false;
                                      });

  Challengers(pb::SC_ARENA_LIST, {5, 8});
  // Ranks 5 and 8 become keys 10005 and 10008, next to ranking key 1.
  EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{1, 10005, 10008}));
  Challengers(pb::SC_ARENA_FIGHT_END, {4, 6}, 9);
  EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{1, 10004, 10006}));
  Challengers(pb::SC_ARENA_LIST, {});
  EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{1}));

  // Three challenger messages were delivered but two list events are logged: the fight end
  // replaces the entries and raises its own event, recorded below as "1 9" for won at rank 9.
  EXPECT_EQ(calls_, (std::vector<std::string>{"event ArenaList", "event ArenaList"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"1 9"}));
}

// A rank the keys cannot hold (the last one wrapped past 32 bits) is left
// out; the rest of the list is stored and the event still raised.
TEST_F(GameArenaProxyTest, EntriesWithRanksTheKeysCannotHoldAreLeftOut) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  messages_.Watch(GameArenaEvents::ArenaList);
  for (const int32_t msgId : {pb::SC_ARENA_LIST, pb::SC_ARENA_FIGHT_END}) {
    // Rank 3 alone is kept, at 10003. Rank 10000 would need key 20000 and rank 0 would need 10000,
    // both outside the range used, and the largest rank plus 10000 does not fit in 32 bits.
    Challengers(msgId, {kMax, 3, 10000, 0});
    EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{10003})) << msgId;
  }
  pb::SCArenaRank ranks;
  // Stored as sent, rank 10001 would take the key of the challenger at rank 1, so it is dropped.
  // Rank 9999 is still below the challenger keys and is kept.
  AddEntry(*ranks.mutable_ranklist(), 10001, 1);
  AddEntry(*ranks.mutable_ranklist(), 9999, 2);
  messages_.Deliver(pb::SC_ARENA_RANK, ranks);
  EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{9999, 10003}));
  EXPECT_EQ(calls_, std::vector<std::string>{"event ArenaList"});
}

// Either match is enough: role 100 is marked because it stands at the sent rank 7, and kOwnRole is
// marked at rank 9 although that is not the sent rank. Rank 11 matches neither way.
TEST_F(GameArenaProxyTest, TheOwnEntryIsTheOneAtTheOwnRankOrWithTheOwnRoleId) {
  pb::SCArenaList list;
  list.set_myrank(7);
  AddEntry(*list.mutable_ranklist(), 7, 100);
  AddEntry(*list.mutable_ranklist(), 9, kOwnRole);
  AddEntry(*list.mutable_ranklist(), 11, 101);
  messages_.Deliver(pb::SC_ARENA_LIST, list);

  EXPECT_TRUE(Entry(10007)->IsSelf);
  EXPECT_TRUE(Entry(10009)->IsSelf);
  EXPECT_FALSE(Entry(10011)->IsSelf);
}

TEST_F(GameArenaProxyTest, AnEntryWithoutBaseInfoLeavesTheStoreAsItWas) {
  Challengers(pb::SC_ARENA_LIST, {5});
  messages_.Watch(GameArenaEvents::ArenaList);
  messages_.Watch(GameArenaEvents::ArenaRank);
  pb::SCArenaList list;
  AddEntry(*list.mutable_ranklist(), 6, 106);
  // Setting just the rank leaves the base info unset, which makes the whole message unusable. The
  // complete entry at rank 6 before it is not stored either, and the challenger at 10005 is not
  // cleared.
  list.add_ranklist()->set_rank(7);
  messages_.Deliver(pb::SC_ARENA_LIST, list);
  pb::SCArenaRank ranks;
  ranks.add_ranklist()->set_rank(1);
  // The king is complete, yet it is not stored, because the ranking entry beside it has no base
  // info.
  ranks.mutable_king()->set_id(9);
  messages_.Deliver(pb::SC_ARENA_RANK, ranks);

  EXPECT_EQ(ArenaKeys(), (std::vector<int32_t>{10005}));
  EXPECT_EQ(DataManager::Get<ArenaKingData>(), nullptr);
  EXPECT_EQ(calls_, std::vector<std::string>{});
}

// A known player takes the new name but keeps skills 7 and 8 instead of the sent skill 1. An
// unknown player is shown in the window without being stored, and with no skills.
TEST_F(GameArenaProxyTest, DetailOpensTheViewAndKeepsTheSkillsOfAStoredPlayer) {
  auto stored = std::make_shared<RankDetailData>();
  stored->roleId = 321;
  stored->Name = "old";
  stored->listSkill = {7, 8};
  DataManager::AddOrUpdateSvrData(stored);

  pb::SCArenaHumanDetail detail;
  *detail.mutable_offlinehumanmirror() = Mirror(321, {1});
  messages_.Deliver(pb::SC_ARENA_HUMAN_DETAIL, detail);
  *detail.mutable_offlinehumanmirror() = Mirror(654, {1});
  messages_.Deliver(pb::SC_ARENA_HUMAN_DETAIL, detail);

  EXPECT_EQ(calls_, (std::vector<std::string>{"open 52", "open 52"}));
  const RankDetailData* kept = DataManager::Get<RankDetailData>(RecordKey::Long(321));
  EXPECT_EQ(kept->Name, "rival");
  EXPECT_EQ(kept->listSkill, (std::vector<int32_t>{7, 8}));
  // Index 1 is the second opening, the one for role 654. The cast must name the exact stored type,
  // a shared_ptr, or any_cast throws.
  const auto shown = std::any_cast<std::shared_ptr<RankDetailData>>(messages_.Windows().windowArgs.at(1).at(0));
  EXPECT_EQ(shown->roleId, 654);
  EXPECT_TRUE(shown->listSkill.empty());
  EXPECT_EQ(DataManager::Get<RankDetailData>(RecordKey::Long(654)), nullptr);
}

TEST_F(GameArenaProxyTest, RefusedFightShowsTheTipAndAsksForFreshChallengers) {
  messages_.Watch(GameArenaEvents::ArenaFightBegin);
  pb::SCArenaFightBegin refused;
  // A non-zero status refuses the fight. The opponent is sent along all the same, so the missing
  // fight record below is due to the status.
  refused.set_status(2);
  *refused.mutable_offlinehumanmirror() = Mirror(321, {});
  messages_.Deliver(pb::SC_ARENA_FIGHT_BEGIN, refused);

  EXPECT_EQ(messages_.Windows().tips.size(), 1u);
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSArenaList"}));
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kArenaFight)), nullptr);
  EXPECT_EQ(calls_.size(), 1u);  // the tip, no event
}

TEST_F(GameArenaProxyTest, AcceptedFightsReplaceTheFightRecordAndCarryIt) {
  std::vector<int64_t> opponents;
  NotifierManager::Reg<StageSvrData>(GameArenaEvents::ArenaFightBegin, token_,
                                     [&](const std::string&, StageSvrData fight) {
                                       EXPECT_EQ(fight.Id, StageSvrData::kArenaFight);
                                       opponents.push_back(fight.pvpChallenger->roleId);
                                       return false;
                                     });
  pb::SCArenaFightBegin begin;
  *begin.mutable_offlinehumanmirror() = Mirror(321, {5, 6});
  pb::PetBuffPB* own = begin.add_petbuff1();
  own->set_petid(1);
  own->add_buffids(10);
  // Pet 2 brings buffs 200 and 201, pet 3 brings 300 and 301. The opponent's buffs end up in one
  // flat list in message order, while the player's own stay grouped by pet id.
  for (int32_t pet : {2, 3}) {
    pb::PetBuffPB* theirs = begin.add_petbuff2();
    theirs->set_petid(pet);
    theirs->add_buffids(pet * 100);
    theirs->add_buffids(pet * 100 + 1);
  }
  messages_.Deliver(pb::SC_ARENA_FIGHT_BEGIN, begin);
  *begin.mutable_offlinehumanmirror() = Mirror(654, {});
  messages_.Deliver(pb::SC_ARENA_FIGHT_BEGIN, begin);

  EXPECT_EQ(opponents, (std::vector<int64_t>{321, 654}));
  const StageSvrData* fight = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kArenaFight));
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->pvpChallenger->roleId, 654);
  EXPECT_EQ(fight->dicPetBuff.at(1), (std::vector<int32_t>{10}));
  EXPECT_EQ(fight->dicPetBuff2, (std::vector<int32_t>{200, 201, 300, 301}));
  // The opponent lives inside the fight record and is not added to the stored player details.
  EXPECT_EQ(DataManager::Get<RankDetailData>(RecordKey::Long(654)), nullptr);

  // Unlike the detail reply, a fight takes the opponent's skills from the mirror.
  pb::SCArenaFightBegin skills;
  *skills.mutable_offlinehumanmirror() = Mirror(321, {5, 6});
  messages_.Deliver(pb::SC_ARENA_FIGHT_BEGIN, skills);
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kArenaFight))->pvpChallenger->listSkill,
            (std::vector<int32_t>{5, 6}));
}

// Naming king 502 must remove 501 rather than add a second record. The reward window is asked for
// before the event is raised.
TEST_F(GameArenaProxyTest, WorshipNamingANewKingLeavesOneKingRecordAndShowsTheReward) {
  pb::SCArenaRank ranks;
  ranks.mutable_king()->set_id(501);
  ranks.mutable_king()->set_num(1);
  messages_.Deliver(pb::SC_ARENA_RANK, ranks);
  messages_.Watch(GameArenaEvents::ArenaWorship);

  pb::SCArenaWorship worship;
  worship.mutable_king()->set_id(502);
  worship.mutable_king()->set_num(2);
  pb::ItemView* item = worship.add_items();
  item->set_csvid(100001);
  item->set_count(50);
  messages_.Deliver(pb::SC_ARENA_WORSHIP, worship);

  EXPECT_EQ(KingIds(), (std::vector<int64_t>{502}));
  EXPECT_EQ(DataManager::Get<ArenaKingData>()->AdornNum, 2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"getProp", "event ArenaWorship"}));
  EXPECT_EQ(messages_.Windows().rewardRows.at(0), (IWindowManager::RewardRows{{100001, 50, 0}}));

  // A reply without a king leaves the stored one in place and still raises the event.
  messages_.Deliver(pb::SC_ARENA_WORSHIP, pb::SCArenaWorship());
  EXPECT_EQ(KingIds(), (std::vector<int64_t>{502}));
  EXPECT_EQ(calls_.back(), "event ArenaWorship");
}

TEST_F(GameArenaProxyTest, BuyNumRaisesItsEventWhateverTheBody) {
  messages_.Watch(GameArenaEvents::ArenaBuyNum);
  messages_.Deliver(pb::SC_ARENA_BUY_NUM, pb::SCArenaBuyNum());
  // These bytes do not parse as the message; the second logged event shows that the listener does
  // not depend on the body.
  const std::vector<uint8_t> garbage{0xff, 0xff, 0xff};
  messages_.DeliverBytes(pb::SC_ARENA_BUY_NUM, garbage);
  EXPECT_EQ(calls_, (std::vector<std::string>{"event ArenaBuyNum", "event ArenaBuyNum"}));
}

}  // namespace
