/*
 * Feeds server replies to GameRoleProxy and checks what each one leaves behind: records in
 * DataManager, events, and the windows and sounds it asks for. Most tests build a protobuf
 * message, hand it over with ToRole and then read the store, while the fixture gathers the proxy's
 * outward effects in calls_, where their order counts. Many replies act only when a UserInfoData
 * record is stored, so tests call LogInPlayer first unless the missing player is the point. The
 * purchase test stands apart: it runs without the fixture and sends its replies through
 * ScriptedMessages.
 */
#include "net/GameRoleProxy.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/ItemSvrData.h"
#include "data/records/RankDetailData.h"
#include "data/ServerBounds.h"
#include "data/records/RankInfoData.h"
#include "data/records/RecordFixtures.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "net/listeners/ListenerFixture.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/Shop.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Skin.pb.h"
#include "support/ScriptedMessages.h"

namespace listenertest {
namespace {

namespace pb = com::halcyon::protomsg;

// LogInPlayer gives the stored player this role id, so a leaderboard entry that carries it must
// come out as the player's own. The other leaderboard cases use different role ids.
constexpr int64_t kOwnRoleId = 77;

class GameRoleProxyTest : public ListenerFixture {
 protected:
  // Looks the record up afresh on each call, so a test sees what the last reply left in the store.
  // Call it only after a player has been stored: the expectation reports a missing one but does
  // not end the function.
  UserInfoData& Player() {
    auto* user = DataManager::Get<UserInfoData>();
    EXPECT_NE(user, nullptr);
    return *user;
  }
  // LogIn returns the stored record itself, so setting the role id through the pointer is enough
  // and nothing has to be stored again.
  void LogInPlayer() { LogIn()->roleId = kOwnRoleId; }
};

// Appends the row in place, so one helper serves each reply type whose items are ItemView rows.
// Level and quality may be left out for plain stacks.
void AddView(google::protobuf::RepeatedPtrField<pb::ItemView>& views, int32_t csvId, int64_t count, int32_t level = 0,
             int32_t quality = 0) {
  auto* view = views.Add();
  view->set_csvid(csvId);
  view->set_count(count);
  view->set_level(level);
  view->set_quality(quality);
}

using Rows = std::vector<std::vector<int32_t>>;

// The ids are compared as an ordered vector, so adding, dropping or moving one in the proxy fails
// here. The load-fail reply is delivered with an empty body and must leave calls_ empty, even with
// a player logged in.
TEST_F(GameRoleProxyTest, ListensToItsThirtyIdsInOrderAndTheLoadFailOnlyLogs) {
  EXPECT_EQ(role_.ListNetMessageInterests(),
            (std::vector<int32_t>{229, 220, 222, 206, 1, 221, 228, 223, 209, 224, 312, 301, 311, 302, 313,
                                  314, 315, 651, 233, 243, 231, 102, 236, 237, 702, 703, 701, 239, 245, 244}));
  LogInPlayer();
  DeliverBytes(role_, pb::SC_HUMAN_LOAD_FAIL, {});
  EXPECT_TRUE(Logged("206  SC_HUMAN_LOAD_FAIL"));
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(DataManager::GetReplaced<UserInfoData>(4711), nullptr);
}

TEST_F(GameRoleProxyTest, TheTimeReplySetsTheServerClock) {
  pb::SCGameTimeUpdate update;
  // Milliseconds since 1970: 1,710,000,000 seconds falls in March 2024, far enough from New Year
  // that no time zone can change the year checked below.
  update.set_servertime(1'710'000'000'000);
  ToRole(pb::SC_GAME_TIME_UPDATE, update);
  EXPECT_EQ(TimeManager::GetSingleton()->GetServerNowTime().Year(), 2024);
}

// Ids 0 and 5 are both marked as read, yet id 0 opens again and id 5 does not, so the read mark
// does not count for id 0. Id 6 opens because it is unread.
TEST_F(GameRoleProxyTest, AMarqueeShowsUnreadEntriesAndAlwaysTheStandingOne) {
  LogInPlayer();
  GlobalData::SaveMarqueeRead(0);
  GlobalData::SaveMarqueeRead(5);
  pb::SCMarquee reply;
  for (const int32_t id : {0, 5, 6}) {
    auto* marquee = reply.add_marquees();
    marquee->set_id(id);
    marquee->set_content("公告" + std::to_string(id));
    // The repeat count differs from the id, so the first and third window arguments cannot be
    // mixed up unnoticed: id 6 must arrive with 7.
    marquee->set_times(id + 1);
  }
  ToRole(pb::SC_MARQUEE, reply);
  ASSERT_EQ(calls_, (std::vector<std::string>{"open 49", "open 49"}));
  EXPECT_EQ(std::any_cast<int32_t>(windowArgs_[0][0]), 0);
  EXPECT_EQ(std::any_cast<int32_t>(windowArgs_[1][0]), 6);
  EXPECT_EQ(std::any_cast<std::string>(windowArgs_[1][1]), "公告6");
  EXPECT_EQ(std::any_cast<int32_t>(windowArgs_[1][2]), 7);
}

// Lists longer than the game shows are cut to their bound: the broadcasts
// waiting for the marquee and the rows of the got-items popup.
TEST_F(GameRoleProxyTest, ListsLongerThanTheGameShowsAreCutToTheirBound) {
  LogInPlayer();
  pb::SCMarquee marquee;
  // One entry more than the bound. Ids start at 1 because id 0 follows its own rule about read
  // marks.
  for (int32_t id = 1; id <= ServerBounds::kMarqueeWaiting + 1; ++id) {
    auto* entry = marquee.add_marquees();
    entry->set_id(id);
    entry->set_times(1);
  }
  ToRole(pb::SC_MARQUEE, marquee);
  EXPECT_EQ(calls_.size(), static_cast<size_t>(ServerBounds::kMarqueeWaiting));
  // The last window opened carries the id equal to the bound, so the surplus entry is dropped from
  // the end of the list and not from its front.
  EXPECT_EQ(std::any_cast<int32_t>(windowArgs_.back()[0]), ServerBounds::kMarqueeWaiting);

  pb::SCItemView view;
  pb::SCItemExchange exchange;
  // The loop runs up to and including the bound, so both replies get kRewardRows + 1 rows with ids
  // from 100001 upwards. The last row kept then has the id 100000 + kRewardRows, and the one after
  // it is cut.
  for (int32_t i = 0; i <= ServerBounds::kRewardRows; ++i) {
    AddView(*view.mutable_items(), 100001 + i, 1);
    AddView(*exchange.mutable_items(), 100001 + i, 1);
  }
  ToRole(pb::SC_ITEM_VIEW, view);
  ToRole(pb::SC_ITEM_EXCHANGE, exchange);
  ASSERT_EQ(rewardRows_.size(), 2u);
  for (const Rows& rows : rewardRows_) {
    ASSERT_EQ(rows.size(), static_cast<size_t>(ServerBounds::kRewardRows));
    EXPECT_EQ(rows.back().front(), 100000 + ServerBounds::kRewardRows) << "the first rows are kept";
  }
}

// The table row is found by skin id and level, not by its own key: skin 5 at level 1 leads to row
// 501 and at level 3 to row 503. All three replies write to the same SkinSvrData records, so later
// ones change what earlier ones stored.
TEST_F(GameRoleProxyTest, SkinRepliesStoreTheSkinsWithTheRowOfTheirLevel) {
  AddRow<SkinCsvData>(12, {{0, "501"}, {1, "5"}, {2, "1"}});
  AddRow<SkinCsvData>(12, {{0, "503"}, {1, "5"}, {2, "3"}});
  pb::SCSkinUpdate update;
  // Only the id is set, so the level arrives as protobuf's default of 0.
  update.mutable_skin()->set_id(5);
  ToRole(pb::SC_HUMAN_SKIN_UPDATE, update);
  EXPECT_EQ(DataManager::Get<SkinSvrData>(5)->SkinCsv, DataManager::Get<SkinCsvData>(501)) << "level 0 reads as 1";

  pb::SCHumanChangeSkin change;
  change.mutable_skin1()->set_id(5);
  change.mutable_skin1()->set_level(3);
  change.mutable_skin1()->set_isup(true);
  // Skin 6 has no row in the table. It must be stored all the same, with a null SkinCsv, so code
  // that reads SkinCsv has to allow for that.
  change.mutable_skin2()->set_id(6);
  change.mutable_skin2()->set_level(1);
  ToRole(pb::SC_HUMAN_CHANGE_SKIN, change);
  EXPECT_TRUE(DataManager::Get<SkinSvrData>(5)->isWear);
  EXPECT_EQ(DataManager::Get<SkinSvrData>(5)->SkinCsv, DataManager::Get<SkinCsvData>(503));
  ASSERT_NE(DataManager::Get<SkinSvrData>(6), nullptr);
  EXPECT_EQ(DataManager::Get<SkinSvrData>(6)->SkinCsv, nullptr);

  pb::SCHumanSkinUpgrade upgrade;
  upgrade.mutable_skin()->set_id(6);
  upgrade.mutable_skin()->set_level(2);
  ToRole(pb::SC_HUMAN_SKIN_UPGRADE, upgrade);
  EXPECT_EQ(DataManager::Get<SkinSvrData>(6)->Level, 2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"SkinUpdate", "ChangeSkin", "SkinUpgrade"}));
}

// Sends the rename and the guide reply twice, first without a player and then with one. The rename
// raises its event both times, while the guide stays silent until there is a player to change.
TEST_F(GameRoleProxyTest, PlayerRepliesChangeThePlayerAndRaiseTheirEvents) {
  pb::SCHumanRename rename;
  rename.set_name("新名");
  ToRole(pb::SC_HUMAN_RENAME, rename);
  ToRole(pb::SC_HUMAN_GUIDE, pb::SCHumanGuide());
  EXPECT_EQ(Events(), std::vector<std::string>{"UserNameSuccess"}) << "only the rename goes on without a player";

  LogInPlayer();
  // Drops the event of the first half, so the list checked at the end holds only what the replies
  // after the login raised.
  calls_.clear();
  ToRole(pb::SC_HUMAN_RENAME, rename);
  ToRole(pb::SC_HUMAN_GUIDE, pb::SCHumanGuide());
  ToRole(pb::SC_HUMAN_GIVEUP_TREASURE, pb::SCHumanGiveupTreasure());
  pb::SCHumanChangeSkill skill;
  skill.mutable_skill()->set_index(4);
  skill.mutable_skill()->set_skillid(40);
  ToRole(pb::SC_HUMAN_CHANGE_SKILL, skill);
  pb::SCHumanAlchemyLevel alchemyLevel;
  alchemyLevel.set_alchemylevel(3);
  ToRole(pb::SC_HUMAN_ALCHEMY_LEVEL, alchemyLevel);

  EXPECT_EQ(Player().Name, "新名");
  // The skill's index becomes the key and its skill id the value, here 4 and 40.
  EXPECT_EQ(Player().dicSkillPos, (std::map<int32_t, int32_t>{{4, 40}}));
  EXPECT_EQ(Player().alchemyLevel, 3);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"UserNameSuccess", "GameNewGuide", "GiveUpTreasure", "ChangeSkill", "AlchemyUp"}));
}

// The event carries the difference from the value held before, while the store keeps the new
// value. A new attribute counts from 0, so the replies 30, 45 and 40 report 30, then 45 - 30 = 15,
// then 40 - 45 = -5.
TEST_F(GameRoleProxyTest, AlchemyReportsTheChangeOfTheAttribute) {
  LogInPlayer();
  auto alchemy = [this](int32_t attrId, int32_t value) {
    pb::SCHumanAlchemy reply;
    reply.mutable_alchemy()->set_attrid(attrId);
    reply.mutable_alchemy()->set_value(value);
    ToRole(pb::SC_HUMAN_ALCHEMY, reply);
  };
  alchemy(2, 30);
  alchemy(2, 45);
  alchemy(2, 40);
  EXPECT_EQ(Player().dicAlchemy(), (OrderedMap<int32_t, int32_t>{{2, 40}}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"AlchemyAttribute 2 30", "AlchemyAttribute 2 15",
                                                 "AlchemyAttribute 2 -5"}));
}

TEST_F(GameRoleProxyTest, AnAlchemyChangeBeyondThirtyTwoBitsIsHeldAtTheLimit) {
  LogInPlayer();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The steps are chosen to leave the 32-bit range. From 0 to kMin the change still fits; from
  // kMin to kMax it is 2^32 - 1 and is held at kMax; back again it is -(2^32 - 1) and is held at
  // kMin. A plain 32-bit subtraction would overflow here.
  for (const int32_t value : {kMin, kMax, kMin}) {
    pb::SCHumanAlchemy reply;
    reply.mutable_alchemy()->set_attrid(3);
    reply.mutable_alchemy()->set_value(value);
    ToRole(pb::SC_HUMAN_ALCHEMY, reply);
  }
  EXPECT_EQ(Player().dicAlchemy(), (OrderedMap<int32_t, int32_t>{{3, kMin}}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"AlchemyAttribute 3 " + std::to_string(kMin),
                                                 "AlchemyAttribute 3 " + std::to_string(kMax),
                                                 "AlchemyAttribute 3 " + std::to_string(kMin)}));
}

// An entry of the level board is stored under its rank plus 1. Rank -1 would give key 0, below the
// first valid key, and the largest int32 has no successor in 32 bits, so both are skipped like
// 9999. Rank 2 is left and goes under key 3.
TEST_F(GameRoleProxyTest, LeaderboardEntriesOutsideTheirKindsKeysAreSkippedAndTheRestStored) {
  LogInPlayer();
  pb::SCRankHuman reply;
  reply.set_type(pb::EHRT_Level);
  reply.set_myrank(-5);
  // 9999 would be key 10000, the first key past the level board.
  for (const int32_t rank : {-1, 9999, std::numeric_limits<int32_t>::max(), 2}) {
    auto* entry = reply.add_ranklist();
    entry->set_rank(rank);
    entry->set_score(rank);
  }
  ToRole(pb::SC_HUMAN_RANK_HUMAN, reply);
  ASSERT_EQ(DataManager::GetList<RankInfoData>()->size(), 1u);
  EXPECT_EQ(DataManager::Get<RankInfoData>(3)->rankVal, 2);
  // The event belongs to the reply and not to its entries: it is raised once, although three of
  // the four entries were skipped.
  EXPECT_EQ(Events(), std::vector<std::string>{"GameRankUpdate"});
}

TEST_F(GameRoleProxyTest, BuffUpdatesRefreshAHeldBuffAndDeletesIgnoreUnknownIds) {
  // Only buff 31 gets a table row. Buff 32 has none and is still held, as the size of 2 below
  // shows.
  AddRow<BuffCsvData>(9, {{0, "31"}, {1, "exp"}});
  LogInPlayer();
  auto update = [this](int32_t id, int32_t times, int64_t expire) {
    pb::SCBuffUpdate reply;
    reply.mutable_buff()->set_id(id);
    reply.mutable_buff()->set_times(times);
    reply.mutable_buff()->set_expire(expire);
    ToRole(pb::SC_HUMAN_BUFF_UPDATE, reply);
  };
  update(31, 1, 100);
  update(32, 2, 200);
  // The second update for buff 31 must overwrite its times and expiry where it stands. Appending
  // would make the list three long, and removing and adding it again would move it behind buff 32.
  update(31, 5, 500);
  ASSERT_EQ(Player().listBuff.size(), 2u);
  EXPECT_EQ(Player().listBuff[0].Id, 31);
  EXPECT_EQ(Player().listBuff[0].Times, 5);
  EXPECT_EQ(Player().listBuff[0].Expire, 500);
  EXPECT_EQ(Player().listBuff[0].BuffCsv, DataManager::Get<BuffCsvData>(31));

  pb::SCBuffDelete unknown;
  unknown.add_id(99);
  ToRole(pb::SC_HUMAN_BUFF_DELETE, unknown);
  EXPECT_EQ(Player().listBuff.size(), 2u);
  pb::SCBuffDelete both;
  // The ids come in the reverse of the list's order, so removal has to go by id and cope with the
  // list shrinking between the two.
  both.add_id(32);
  both.add_id(31);
  ToRole(pb::SC_HUMAN_BUFF_DELETE, both);
  EXPECT_TRUE(Player().listBuff.empty());
  // Three updates and two deletes make five events, so the delete that named only the unknown id
  // 99 raised one as well.
  EXPECT_EQ(Events(), std::vector<std::string>(5, "BuffUpdate"));
}

// One leaderboard entry and its expected record: type to roleId are sent, id to isSelf are what
// must be stored. The role id is both sent and compared.
struct RankCase {
  int32_t type;
  int32_t rank;
  int64_t score;
  int64_t score2;
  int64_t roleId;
  // The store key, type * 10000 + rank + 1. Type 1 at rank 1 gives 10002 and type 2 at rank 0
  // gives 20001, so the boards share one table without clashing.
  int32_t id;
  int64_t rankVal;
  // Filled from score2 on the level board only. The tower and achievement cases send a score2 too,
  // 9 and 7, and expect 0 here.
  int32_t deifyLvVal;
  bool isSelf;
};

TEST_F(GameRoleProxyTest, LeaderboardEntriesAreKeyedByTypeAndRankWithTheirValueColumn) {
  LogInPlayer();
  // The tower score 30042 leaves 42 after division by 10000, and -10042 leaves -42. The level
  // score 2^32 + 9 is cut to its low 32 bits, which leaves 9.
  const RankCase cases[] = {
      // Tower: the floor is the last four digits, the remainder keeping the sign.
      {1, 0, 3 * 10000 + 42, 9, 5, 10001, 42, 0, false},
      {1, 1, -10042, 0, 6, 10002, -42, 0, false},
      // Level: the deify level comes from score2; the own role at any rank.
      {0, 4, 123, 5, kOwnRoleId, 5, 123, 5, true},
      // Another role at the player's own rank counts as the player's.
      {0, 3, (int64_t{1} << 32) + 9, 0, 8, 4, 9, 0, true},
      // Achievements keep the whole score.
      {2, 0, 123456, 7, 9, 20001, 123456, 0, false},
  };
  for (const RankCase& rankCase : cases) {
    SCOPED_TRACE(rankCase.id);
    pb::SCRankHuman reply;
    reply.set_type(static_cast<pb::RankTypePB>(rankCase.type));
    // The player's rank is 3 in each case, so an entry becomes the player's own in two ways: by
    // sitting at rank 3, as role 8 does, or by carrying the player's role id, as the entry at rank
    // 4 does.
    reply.set_myrank(3);
    auto* entry = reply.add_ranklist();
    entry->set_rank(rankCase.rank);
    entry->set_score(rankCase.score);
    entry->set_score2(rankCase.score2);
    entry->mutable_baseinfo()->set_id(rankCase.roleId);
    entry->mutable_baseinfo()->set_name("玩家");
    entry->mutable_baseinfo()->set_deifylevel(2);
    ToRole(pb::SC_HUMAN_RANK_HUMAN, reply);
    const RankInfoData* stored = DataManager::Get<RankInfoData>(rankCase.id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->rankVal, rankCase.rankVal);
    EXPECT_EQ(stored->deifyLvVal, rankCase.deifyLvVal);
    EXPECT_EQ(stored->IsSelf, rankCase.isSelf);
    EXPECT_EQ(stored->roleId, rankCase.roleId);
    EXPECT_EQ(stored->Name, "玩家");
    EXPECT_EQ(stored->deifyLv, 2);
  }
  EXPECT_EQ(Events(), std::vector<std::string>(std::size(cases), "GameRankUpdate"));
}

// Type and rank are left unset and read as 0, so the entry goes under key 0 * 10000 + 0 + 1 = 1.
// Its rank equals the player's rank of 0, which would normally make it the player's own, but
// without base info IsSelf must stay false.
TEST_F(GameRoleProxyTest, ALeaderboardEntryWithoutBaseInfoIsStoredAsNobodysEntry) {
  LogInPlayer();
  pb::SCRankHuman reply;
  reply.set_myrank(0);
  reply.add_ranklist()->set_score(50);
  ToRole(pb::SC_HUMAN_RANK_HUMAN, reply);
  const RankInfoData* stored = DataManager::Get<RankInfoData>(1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->rankVal, 50);
  EXPECT_EQ(stored->roleId, 0);
  EXPECT_TRUE(stored->Name.empty());
  EXPECT_FALSE(stored->IsSelf);
}

// A complete detail reply that the tests below share. It returns a fresh message each time, so a
// test may change its own copy, as the one that clears the base info does.
pb::SCHumanOfflineDetail Mirror() {
  pb::SCHumanOfflineDetail reply;
  auto* mirror = reply.mutable_offlinehumanmirror();
  // Needs more than 32 bits. Cut to 32 bits it would become 0, so the lookups by RecordKey::Long
  // fail if the id is narrowed anywhere on its way.
  mirror->set_id(int64_t{1} << 40);
  auto* base = mirror->mutable_baseinfo();
  base->set_name("对手");
  base->set_level(50);
  base->set_serveruid(2);
  base->set_skinid(5);
  base->set_skinlevel(3);
  base->set_title(401);
  base->set_viplevel(4);
  base->set_deifylevel(6);
  base->set_alchemylevel(7);
  for (const auto& [id, csvId] : {std::pair{1, 200101}, std::pair{2, 200102}, std::pair{3, 200103}}) {
    auto* equip = mirror->add_equips();
    equip->set_id(id);
    equip->set_csvid(csvId);
    equip->set_level(id);
    equip->mutable_common()->set_enchantlevel(2);
  }
  auto* pet = mirror->add_pets();
  pet->set_id(71);
  pet->set_position(2);
  pet->set_ilv(9);
  mirror->add_titleids(401);
  mirror->add_titleids(402);
  // Attribute 1 is sent twice, with 10 and then 99. The stored detail must keep 10, so a repeated
  // attribute does not overwrite the earlier one.
  for (const auto& [attrId, value] : {std::pair{1, 10}, std::pair{1, 99}, std::pair{2, 20}}) {
    auto* alchemy = mirror->add_alchemy();
    alchemy->set_attrid(attrId);
    alchemy->set_value(value);
  }
  mirror->add_skills()->set_skillid(900);
  return reply;
}

TEST_F(GameRoleProxyTest, AnotherPlayersDetailIsStoredWholeAndShown) {
  // The first two rows share the last value, 8, and so count two pieces each. The third has 0
  // there, which belongs to no set and gives a suitCount of 0.
  record_fixtures::AddEquipRow(200101, 1, 8);
  record_fixtures::AddEquipRow(200102, 2, 8);
  record_fixtures::AddEquipRow(200103, 3, 0);
  // A rule simple enough to check by hand: the piece at key 2 has level 2, so its score must be
  // 20.
  EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return piece.Level * 10; });

  ToRole(pb::SC_HUMAN_OFFLINE_DETAIL, Mirror());

  const RankDetailData* detail = DataManager::Get<RankDetailData>(RecordKey::Long(int64_t{1} << 40));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Name, "对手");
  EXPECT_EQ(detail->level, 50);
  EXPECT_EQ(detail->serverId, 2);
  EXPECT_EQ(detail->skinId, 5);
  EXPECT_EQ(detail->skinLv, 3);
  EXPECT_EQ(detail->titleId, 401);
  EXPECT_EQ(detail->vipLv, 4);
  EXPECT_EQ(detail->deifyLevel, 6);
  EXPECT_EQ(detail->alchemyLevel, 7);
  EXPECT_EQ(detail->dicAlchemy, (OrderedMap<int32_t, int32_t>{{1, 10}, {2, 20}})) << "the first value of an attribute";
  EXPECT_TRUE(detail->dicDeify.empty());
  EXPECT_TRUE(detail->listSkill.empty()) << "the detail view does not read skills";
  EXPECT_EQ(detail->listTitles, (std::vector<int32_t>{401, 402}));
  ASSERT_EQ(detail->dicEquip.size(), 3u);
  EXPECT_EQ(detail->dicEquip.at(1).suitCount, 2);
  EXPECT_EQ(detail->dicEquip.at(2).suitCount, 2);
  EXPECT_EQ(detail->dicEquip.at(3).suitCount, 0);
  EXPECT_EQ(detail->dicEquip.at(2).Score, 20);
  EXPECT_EQ(detail->dicEquip.at(1).enchantId, 2);
  // Pets are keyed by position and not by id: pet 71 at position 2 is found under 2. Its Level
  // comes from the ilv field.
  ASSERT_EQ(detail->dicPet.count(2), 1u);
  EXPECT_EQ(detail->dicPet.at(2).Level, 9);
  ASSERT_EQ(calls_, std::vector<std::string>{"open 52"});
  const auto shown = std::any_cast<std::shared_ptr<RankDetailData>>(windowArgs_[0][0]);
  // The pointers are equal, so the window gets the stored record itself and not a copy of it.
  EXPECT_EQ(shown.get(), detail);
  // The rule was set through a static call and is not tied to this test's objects, so it is taken
  // back here to keep it from scoring equipment in other tests.
  EquipRecordBuilder::SetScoreRule(nullptr);
}

// The earlier record holds values the new reply does not name. Equipment and deify values must be
// rebuilt from the reply alone, while the skills survive, since this reply's own skill 900 is not
// read.
TEST_F(GameRoleProxyTest, ViewingAPlayerAgainRebuildsTheDetailButKeepsItsSkills) {
  auto earlier = std::make_shared<RankDetailData>();
  earlier->roleId = int64_t{1} << 40;
  earlier->listSkill = {1, 2};
  earlier->dicDeify = {{1, 5}};
  // Key 9 does not occur in Mirror's equipment, so it vanishes only if the map is rebuilt; merging
  // the new pieces into the old map would leave it behind.
  earlier->dicEquip[9] = EquipSvrData{};
  DataManager::AddOrUpdateSvrData(earlier);

  ToRole(pb::SC_HUMAN_OFFLINE_DETAIL, Mirror());

  const RankDetailData* detail = DataManager::Get<RankDetailData>(RecordKey::Long(int64_t{1} << 40));
  EXPECT_EQ(detail->listSkill, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(detail->dicDeify.empty());
  EXPECT_EQ(detail->dicEquip.count(9), 0u);
  EXPECT_EQ(detail->Name, "对手");
}

TEST_F(GameRoleProxyTest, ADetailWithoutMirrorOrBaseInfoShowsNothingAndAFailureRaisesItsEvent) {
  ToRole(pb::SC_HUMAN_OFFLINE_DETAIL, pb::SCHumanOfflineDetail());
  pb::SCHumanOfflineDetail noBase = Mirror();
  // Equipment, pets and titles are still in the reply, so the check for base info has to come
  // before anything is stored. The missing table below shows that no half-filled record was left.
  noBase.mutable_offlinehumanmirror()->clear_baseinfo();
  ToRole(pb::SC_HUMAN_OFFLINE_DETAIL, noBase);
  EXPECT_EQ(DataManager::GetTable<RankDetailData>(), nullptr);
  DeliverBytes(role_, pb::SC_HUMAN_OFFLINE_DETAIL_FAIL, {});
  EXPECT_EQ(calls_, std::vector<std::string>{"event RankDetailFail"});
}

TEST_F(GameRoleProxyTest, AnItemUpdateStoresStacksAboveZeroAndRemovesTheOthers) {
  AddRow<ItemCsvData>(15, {{0, "100001"}, {1, "potion"}});
  // Stacks 1 and 2 already hold 9 items, so their counts of 0 and -3 must remove something. Stack
  // 4 is not held, and its count of 0 must neither fail nor create an empty stack.
  for (const int32_t id : {1, 2}) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = id;
    stack->Count = 9;
    DataManager::AddOrUpdateSvrData(stack);
  }
  pb::SCItemUpdate update;
  // The count 2^32 + 2 of stack 5 is cut to 32 bits and stored as 2.
  const std::pair<int32_t, int64_t> stacks[] = {{1, 0}, {2, -3}, {3, 1}, {4, 0}, {5, (int64_t{1} << 32) + 2}};
  for (const auto& [id, count] : stacks) {
    auto* item = update.add_items();
    item->set_id(id);
    item->set_csvid(100001);
    item->set_count(count);
    item->set_lock(id == 3);
  }
  ToRole(pb::SC_ITEM_UPDATE, update);

  EXPECT_EQ(DataManager::Get<ItemSvrData>(1), nullptr);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(2), nullptr);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(4), nullptr);
  const ItemSvrData* kept = DataManager::Get<ItemSvrData>(3);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Count, 1);
  EXPECT_TRUE(kept->islock);
  EXPECT_EQ(kept->ItemCsv, DataManager::Get<ItemCsvData>(100001));
  EXPECT_EQ(DataManager::Get<ItemSvrData>(5)->Count, 2);
  // All five stacks travel in one reply and raise one event between them.
  EXPECT_EQ(Events(), std::vector<std::string>{"GameItemUpdate"});
}

// Each view is written as csv id, count, level and quality, and all four are needed because they
// are read by index. The numbers are 64 bits wide so that a count may go beyond 32 bits. The reply
// type cannot be deduced from the argument, so the caller names it.
template <typename Reply>
Reply WithViews(std::initializer_list<std::vector<int64_t>> views) {
  Reply reply;
  for (const auto& view : views) {
    AddView(*reply.mutable_items(), static_cast<int32_t>(view[0]), view[1], static_cast<int32_t>(view[2]),
            static_cast<int32_t>(view[3]));
  }
  return reply;
}

// Nine replies share one list of calls, so the order of sound, popup and event is checked as well
// as their presence. Three of them open no popup, which leaves the six entries in rewardRows_.
TEST_F(GameRoleProxyTest, ItemResultsPlayTheirSoundAndOpenTheGotItemsPopupByTheirRule) {
  ToRole(pb::SC_ITEM_VIEW, pb::SCItemView());
  ToRole(pb::SC_ITEM_USE, WithViews<pb::SCItemUse>({{0, 1, 0, 0}}));
  ToRole(pb::SC_ITEM_USE, WithViews<pb::SCItemUse>({{100001, 3, 0, 0}}));
  ToRole(pb::SC_ITEM_SELL, pb::SCItemSell());
  ToRole(pb::SC_ITEM_SYNTHESIS, WithViews<pb::SCItemSynthesis>({{200101, 1, 5, 4}}));
  ToRole(pb::SC_ITEM_EXCHANGE, WithViews<pb::SCItemExchange>({{0, 1, 0, 0}}));
  // The ids decide what a popup row shows. 300000 shows its level 7 and quality 2, 300001 its
  // count 1 and quality 2, and 200000 its count with 0 in place of the quality sent. The count
  // 2^32 + 5 is cut to 5.
  ToRole(pb::SC_ITEM_EXCHANGE, WithViews<pb::SCItemExchange>(
                                   {{300000, 1, 7, 2}, {300001, 1, 7, 2}, {200000, (int64_t{1} << 32) + 5, 7, 2}}));
  ToRole(pb::SC_ITEM_SMELT, pb::SCItemSmelt());
  // A first row of id 0 holds back the popup for use and exchange but not for smelting, which
  // needs only some row. The result flag travels with the event.
  auto smelt = WithViews<pb::SCItemSmelt>({{0, 1, 0, 0}});
  smelt.set_result(true);
  ToRole(pb::SC_ITEM_SMELT, smelt);

  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "getProp",                                      // a view opens even when empty
                        "event GameItemUse",                            // first row of id 0: no popup
                        "getProp", "event GameItemUse",                 //
                        "se 118", "getProp", "event GameItemSell",      // the sound comes first
                        "se 114", "getProp", "event GameSynthesis",     //
                        "event GameItemExchange",                       // first row of id 0: no popup
                        "getProp", "event GameItemExchange",            //
                        "event GameSmelt false",                        // no rows: no popup
                        "getProp", "event GameSmelt true",              //
                    }));
  ASSERT_EQ(rewardRows_.size(), 6u);
  EXPECT_EQ(rewardRows_[1], (Rows{{100001, 3, 0}}));
  EXPECT_EQ(rewardRows_[3], (Rows{{200101, 5, 4}}));
  EXPECT_EQ(rewardRows_[4], (Rows{{300000, 7, 2}, {300001, 1, 2}, {200000, 5, 0}}));
}

// Through the connection, as the game receives a purchase.
TEST(GameRoleProxyScriptedTest, AShopPurchaseCountsTheDailyPurchasesBeforeItsEventAndShowsTheGoods) {
  testsupport::ScriptedMessages messages([](NetListenerRegistry& registry) { return GameRoleProxy::AddTo(registry); });
  auto user = std::make_shared<UserInfoData>();
  user->userId = 4711;
  user->buyNumType2 = 2;
  DataManager::AddOrUpdateSvrData(user);
  messages.Watch(GameItemEvents::GameShopBuy);
  std::vector<int32_t> seen;
  // The handler reads the count while the event is being raised, so it would see the old number if
  // the proxy stored the purchase only afterwards.
  messages.OnEvent(GameItemEvents::GameShopBuy,
                   [&seen] { seen.push_back(DataManager::Get<UserInfoData>()->buyNumType2); });

  // This reply has no shop block, so the count stays at 2, yet the sound, the popup and the event
  // still follow. The next reply brings the count 3.
  messages.Deliver(pb::SC_SHOP_BUY, pb::SCShopBuy());
  auto reply = WithViews<pb::SCShopBuy>({{100001, 4, 0, 0}});
  reply.mutable_shop()->set_buynum(3);
  messages.Deliver(pb::SC_SHOP_BUY, reply);

  EXPECT_EQ(seen, (std::vector<int32_t>{2, 3})) << "a reply without its shop keeps the count";
  EXPECT_EQ(messages.Calls(), (std::vector<std::string>{"se 114", "getProp", "event GameShopBuy", "se 114",
                                                        "getProp", "event GameShopBuy"}));
  EXPECT_EQ(messages.Windows().rewardRows.back(), (Rows{{100001, 4, 0}}));
}

TEST_F(GameRoleProxyTest, OfflineRewardsUpgradeOneTrackAndTheReceiptReplacesThemAll) {
  LogInPlayer();
  // Two tracks are held. The upgrade names track 2 and must leave track 1 alone, whereas the
  // receipt names only track 3 and must drop both.
  Player().dicOffline = {{1, 1}, {2, 1}};
  pb::SCOfflineRewardUpgrade upgrade;
  upgrade.mutable_leveldata()->set_id(2);
  upgrade.mutable_leveldata()->set_level(3);
  ToRole(pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE, upgrade);
  EXPECT_EQ(Player().dicOffline, (std::map<int32_t, int32_t>{{1, 1}, {2, 3}}));

  pb::SCOfflineRewardReceive receive;
  auto* track = receive.mutable_reward()->add_leveldata();
  track->set_id(3);
  track->set_level(1);
  // Two different durations, so a swap would show: the first goes to ExpOffline and the second to
  // CoinOffline.
  receive.mutable_reward()->set_duration1(60);
  receive.mutable_reward()->set_duration2(90);
  ToRole(pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE, receive);
  EXPECT_EQ(Player().dicOffline, (std::map<int32_t, int32_t>{{3, 1}}));
  EXPECT_EQ(Player().ExpOffline, 60);
  EXPECT_EQ(Player().CoinOffline, 90);
  EXPECT_EQ(calls_, (std::vector<std::string>{"event OfflineUpgrade", "getProp", "event OfflineReceive"}));
}

TEST_F(GameRoleProxyTest, DeifyChangesKeepUnnamedAttributesAndTheResetEmptiesThem) {
  LogInPlayer();
  // Attribute 1 is not named in the change and keeps 10, attribute 2 goes from 20 to 30, and
  // attribute 3 is new and is added with 5.
  Player().EditDicDeify() = {{1, 10}, {2, 20}};
  DeliverBytes(role_, pb::SC_DEIFY_OPEN, {});
  pb::SCDeifyAttrChange change;
  auto* attr = change.add_attr();
  attr->set_attrid(2);
  attr->set_value(30);
  attr = change.add_attr();
  attr->set_attrid(3);
  attr->set_value(5);
  ToRole(pb::SC_DEIFY_ATTR_CHANGE, change);
  EXPECT_EQ(Player().dicDeify(), (OrderedMap<int32_t, int32_t>{{1, 10}, {2, 30}, {3, 5}}));
  ToRole(pb::SC_DEIFY_ATTR_RESET, pb::SCDeifyAttrReset());
  EXPECT_TRUE(Player().dicDeify().empty());
  EXPECT_EQ(Events(), (std::vector<std::string>{"DeifyOpen", "DeifyAttrChange", "DeifyAttrReset"}));
}

// No player is stored at any point. Both tables must still be missing at the end, so the handlers
// may not create a player to hold their values, and even leaderboard entries, which have a table
// of their own, are refused.
TEST_F(GameRoleProxyTest, RepliesThatNeedThePlayerChangeNothingWithoutOne) {
  pb::SCHumanChangeSkill skill;
  skill.mutable_skill()->set_index(1);
  ToRole(pb::SC_HUMAN_CHANGE_SKILL, skill);
  pb::SCBuffUpdate buff;
  buff.mutable_buff()->set_id(1);
  ToRole(pb::SC_HUMAN_BUFF_UPDATE, buff);
  pb::SCHumanAlchemy alchemy;
  alchemy.mutable_alchemy()->set_attrid(1);
  ToRole(pb::SC_HUMAN_ALCHEMY, alchemy);
  ToRole(pb::SC_DEIFY_ATTR_RESET, pb::SCDeifyAttrReset());
  pb::SCRankHuman rank;
  rank.add_ranklist()->mutable_baseinfo()->set_id(3);
  ToRole(pb::SC_HUMAN_RANK_HUMAN, rank);
  EXPECT_EQ(DataManager::GetTable<UserInfoData>(), nullptr);
  EXPECT_EQ(DataManager::GetTable<RankInfoData>(), nullptr);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Logged("没有玩家数据"));
}

}  // namespace
}  // namespace listenertest
