/*
 * Checks how server messages and table rows become records, and how DataManager then holds them.
 * Factory functions such as FromLeaderboard, FromArena and TryFromMail turn a protobuf message
 * into a record, or into nothing when its values do not fit. Several cases pin down the primary
 * key, because lists that share a table are kept apart only by the range of their keys. The record
 * store is static, so the fixture releases it before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "app/DeviceTime.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/ArenaKingData.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EmailSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/HandBookData.h"
#include "data/records/HandBookSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/PetTeamData.h"
#include "data/records/RankDetailData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/RankInfoData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Rank.pb.h"
#include "data/records/RecordFixtures.h"

namespace {

namespace pb = com::halcyon::protomsg;

class ServerRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override { DataManager::ReleaseStore(); }
};

// A default-constructed record is enough, because the width of the key depends on the record type
// and not on its values.
template <typename Record>
RecordKey::Width KeyWidth() {
  return Record().PrimaryKey().width();
}

TEST_F(ServerRecordsTest, MailsChampionsOtherPlayersAndTheVersionHave64BitKeys) {
  using W = RecordKey::Width;
  EXPECT_EQ(KeyWidth<EmailSvrData>(), W::Int64);
  EXPECT_EQ(KeyWidth<ArenaKingData>(), W::Int64);
  EXPECT_EQ(KeyWidth<RankDetailData>(), W::Int64);
  EXPECT_EQ(KeyWidth<LoginInfoData>(), W::Int64);
  for (const W width : {KeyWidth<UserInfoData>(), KeyWidth<ItemSvrData>(), KeyWidth<EquipTeamData>(),
                        KeyWidth<PetTeamData>(), KeyWidth<SkinSvrData>(), KeyWidth<TaskSvrData>(),
                        KeyWidth<StageSvrData>(), KeyWidth<WorldBossData>(), KeyWidth<WildBossData>(),
                        KeyWidth<RankInfoData>(), KeyWidth<ArenaRankInfoData>(), KeyWidth<HandBookSvrData>(),
                        KeyWidth<ServerNoticeSvrData>(), KeyWidth<GameNoticeSvrData>(), KeyWidth<ServerRoleData>(),
                        KeyWidth<ServerInfoData>()}) {
    EXPECT_EQ(width, W::Int32);
  }
  EXPECT_EQ(PetTeamData().PrimaryKey(), RecordKey::Int(1));
  EXPECT_EQ(HandBookSvrData().PrimaryKey(), RecordKey::Int(1));
  EXPECT_EQ(LoginInfoData().PrimaryKey(), RecordKey::Long(1));
}

TEST_F(ServerRecordsTest, VersionAndServerRolesSurviveANewLogin) {
  DataManager::AddOrUpdateSvrData(std::make_shared<LoginInfoData>());
  DataManager::AddOrUpdateSvrData(std::make_shared<ServerRoleData>());
  DataManager::AddOrUpdateSvrData(std::make_shared<UserInfoData>());
  // ResetStore is the partial clearing done for a new login: it drops the user but keeps these two
  // record types.
  DataManager::ResetStore();
  EXPECT_NE(DataManager::Get<LoginInfoData>(), nullptr);
  EXPECT_NE(DataManager::Get<ServerRoleData>(), nullptr);
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);
}

TEST_F(ServerRecordsTest, AlchemyAndDeifyMapsAreReadAsCopies) {
  UserInfoData user;
  // The Edit function gives access to the map itself, so this entry lasts. dicAlchemy() returns a
  // copy, and the changes made to it below are lost, as is the clear() further down.
  user.EditDicAlchemy()[1] = 10;
  auto alchemy = user.dicAlchemy();
  alchemy[1] = 99;
  alchemy[2] = 5;
  EXPECT_EQ(user.dicAlchemy(), (OrderedMap<int32_t, int32_t>{{1, 10}}));

  user.EditDicDeify()[3] = 7;
  user.dicDeify().clear();
  EXPECT_EQ(user.dicDeify().at(3), 7);
}

TEST_F(ServerRecordsTest, BuffsCannotBeStoredByKey) {
  auto buff = std::make_shared<BuffSvrData>();
  EXPECT_THROW((void)buff->PrimaryKey(), std::logic_error);
  // The store needs a key for each record. It does not let the exception through to the caller,
  // and the buff is simply not stored.
  DataManager::AddOrUpdateSvrData(buff);
  EXPECT_FALSE(DataManager::GetList<BuffSvrData>().has_value());
}

TEST_F(ServerRecordsTest, QuestStatusMapsToTaskStatus) {
  struct Case {
    int32_t message;
    int32_t expected;
  };
  // 0 and 1 have their own results, and other values, negative ones included, count as 3.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 3}, Case{7, 3}, Case{-1, 3}}) {
    EXPECT_EQ(TaskSvrData::MapQuestStatus(c.message), c.expected) << "message status " << c.message;
  }
}

TEST_F(ServerRecordsTest, FinishedAchievementWithoutRewardIsDoneAtOnce) {
  // Row 1 is of type 3 with no reward, the one combination that jumps from finished to status 3,
  // as there is nothing to collect. Row 2 has a reward and row 3 another type, so both stay at 1.
  // Task 4 has no row and must still take its progress and time.
  record_fixtures::AddTaskRow(1, 3, "");
  record_fixtures::AddTaskRow(2, 3, "100001|5");
  record_fixtures::AddTaskRow(3, 1, "");
  struct Case {
    int32_t id;
    int32_t status;
    int32_t expected;
    bool doneAtOnce;
  };
  for (const Case& c : {Case{1, pb::EQS_Finish, 3, true}, Case{2, pb::EQS_Finish, 1, false},
                        Case{3, pb::EQS_Finish, 1, false}, Case{1, pb::EQS_InProgress, 2, false},
                        Case{4, pb::EQS_Finish, 1, false}}) {
    pb::QuestPB quest;
    quest.set_id(c.id);
    quest.set_status(static_cast<pb::EQuestStatus>(c.status));
    quest.set_progress(4);
    quest.set_finishtime(1'700'000'000'000);
    TaskSvrData task;
    EXPECT_EQ(task.ApplyQuest(quest), c.doneAtOnce) << "task " << c.id;
    EXPECT_EQ(task.Status, c.expected) << "task " << c.id;
    EXPECT_EQ(task.progress, 4);
    EXPECT_EQ(task.CompleteTime, 1'700'000'000'000);
    EXPECT_EQ(task.TaskCsv != nullptr, c.id != 4);
  }
}

TEST_F(ServerRecordsTest, LeaderboardEntriesTakeKeyAndScoreByType) {
  struct Case {
    int32_t type;
    int32_t rank;
    int64_t score;
    int64_t score2;
    int32_t expectedId;
    int64_t expectedRankVal;
    int32_t expectedDeify;
  };
  // The key is type times 10000 plus rank plus 1, with ranks counted from 0: Tower at rank 0 gives
  // 10001, and Level at rank 4 gives 5. A Tower score keeps its remainder by 10000, so 1230045
  // becomes 45, and its second score is ignored. Level scores keep their low 32 bits, which turns
  // 2^32 + 1 into 1.
  for (const Case& c : {
           Case{pb::EHRT_Tower, 0, 123 * 10000 + 45, 9, 10001, 45, 0},
           Case{pb::EHRT_Level, 4, 88, 300, 5, 88, 300},
           Case{pb::EHRT_Level, 0, (int64_t{1} << 32) + 1, (int64_t{1} << 32) + 2, 1, 1, 2},
           Case{pb::EHRT_Tower, 9998, 7, 0, 19999, 7, 0},
       }) {
    pb::HumanRankInfoPB entry;
    entry.set_rank(c.rank);
    entry.set_score(c.score);
    entry.set_score2(c.score2);
    const RankInfoData data = RankInfoData::FromLeaderboard(entry, c.type, 50, 77).value();
    EXPECT_EQ(data.Id, c.expectedId);
    EXPECT_EQ(data.rankVal, c.expectedRankVal);
    EXPECT_EQ(data.deifyLvVal, c.expectedDeify);
    EXPECT_EQ(data.Name, "");
    EXPECT_FALSE(data.IsSelf);
  }
}

TEST_F(ServerRecordsTest, RankingEntriesRecogniseThePlayer) {
  pb::HumanRankInfoPB entry;
  entry.set_rank(3);
  entry.set_score(int64_t{1} << 40);
  entry.mutable_baseinfo()->set_id(77);
  entry.mutable_baseinfo()->set_name("甲");
  entry.mutable_baseinfo()->set_deifylevel(6);

  const RankInfoData own = RankInfoData::FromLeaderboard(entry, pb::EHRT_Level, 50, 77).value();
  EXPECT_TRUE(own.IsSelf);
  EXPECT_EQ(own.Name, "甲");
  EXPECT_EQ(own.deifyLv, 6);
  // The player's id is 1 here and does not match 77, but the player's own rank 3 equals the
  // entry's, and either match is enough.
  EXPECT_TRUE(RankInfoData::FromLeaderboard(entry, pb::EHRT_Level, 3, 1).value().IsSelf);

  // A boss ranking goes by the id alone, uses rank plus 1 as the key and keeps the full 64-bit
  // score.
  const RankInfoData boss = RankInfoData::FromBossRanking(entry, 77).value();
  EXPECT_EQ(boss.Id, 4);
  EXPECT_EQ(boss.rankVal, int64_t{1} << 40);
  EXPECT_TRUE(boss.IsSelf);
  EXPECT_FALSE(RankInfoData::FromBossRanking(entry, 1).value().IsSelf);
}

TEST_F(ServerRecordsTest, RankingEntriesWhoseKeyWouldLeaveTheirRangeAreRefused) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t type;
    int32_t rank;
  };
  // A type owns the keys from 1 to 9999 above its base. For Level, rank -1 would give 0 and rank
  // 9999 would give 10000, both outside. The last type, 214748, has its base at 2147480000, and
  // since 9999 more would pass the int32_t maximum, it is refused even at rank 0.
  for (const Case& c : {Case{pb::EHRT_Level, -1}, Case{pb::EHRT_Level, 9999}, Case{pb::EHRT_Tower, kMax},
                        Case{-1, 0}, Case{kMax / 10000, 0}}) {
    pb::HumanRankInfoPB entry;
    entry.set_rank(c.rank);
    EXPECT_FALSE(RankInfoData::FromLeaderboard(entry, c.type, 0, 0)) << c.type << " " << c.rank;
  }
  pb::HumanRankInfoPB entry;
  for (const int32_t rank : {-1, kMax}) {
    entry.set_rank(rank);
    EXPECT_FALSE(RankInfoData::FromBossRanking(entry, 0)) << rank;
  }
  entry.set_rank(kMax - 1);
  EXPECT_EQ(RankInfoData::FromBossRanking(entry, 0).value().Id, kMax);
}

TEST_F(ServerRecordsTest, ArenaOpponentsAndLeaderboardShareOneTableApart) {
  pb::ArenaPB entry;
  entry.set_rank(7);
  entry.set_score(1200);
  entry.mutable_baseinfo()->set_id(555);
  // The flag picks the range: with true the key is 10000 plus the rank, with false the rank
  // itself. The same entry can so be stored twice, as 10007 and 7, without one replacing the
  // other.
  DataManager::AddOrUpdateSvrData(std::make_shared<ArenaRankInfoData>(ArenaRankInfoData::FromArena(entry, true, 1, 9).value()));
  DataManager::AddOrUpdateSvrData(std::make_shared<ArenaRankInfoData>(ArenaRankInfoData::FromArena(entry, false, 1, 9).value()));
  ASSERT_NE(DataManager::Get<ArenaRankInfoData>(10007), nullptr);
  ASSERT_NE(DataManager::Get<ArenaRankInfoData>(7), nullptr);
  EXPECT_EQ(DataManager::Get<ArenaRankInfoData>(7)->roleId, 555);
  EXPECT_EQ(DataManager::Get<ArenaRankInfoData>(7)->rankVal, 1200);
  EXPECT_TRUE(ArenaRankInfoData::FromArena(entry, false, 7, 9).value().IsSelf);
  EXPECT_TRUE(ArenaRankInfoData::FromArena(entry, false, 1, 555).value().IsSelf);
}

// The key holds ranks 1 to 9999; a rank beyond would land among the other
// list's keys or past the last key there is.
TEST_F(ServerRecordsTest, ArenaRanksOutsideTheKeysAreRefused) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  pb::ArenaPB entry;
  // The fourth rank is the smallest whose sum with 10000 no longer fits in an int32_t.
  for (const int32_t rank : {0, -1, 10000, kMax - 10000 + 1, kMax}) {
    entry.set_rank(rank);
    EXPECT_FALSE(ArenaRankInfoData::FromArena(entry, true, 0, 0)) << rank;
    EXPECT_FALSE(ArenaRankInfoData::FromArena(entry, false, 0, 0)) << rank;
  }
  entry.set_rank(9999);
  EXPECT_EQ(ArenaRankInfoData::FromArena(entry, true, 0, 0).value().Id, 19999);
  entry.set_rank(1);
  EXPECT_EQ(ArenaRankInfoData::FromArena(entry, false, 0, 0).value().Id, 1);
}

TEST_F(ServerRecordsTest, HandbookCellHeightGrowsPerFourEntries) {
  struct Case {
    int entries;
    int32_t height;
  };
  // The height is 60 plus 90 for each started row of four entries: 5 entries need two rows and
  // give 240, while an empty group keeps the 60.
  for (const Case& c : {Case{0, 60}, Case{1, 150}, Case{4, 150}, Case{5, 240}, Case{8, 240}, Case{9, 330}}) {
    HandBookData group;
    for (int index = 0; index < c.entries; ++index) group.dicBookState.emplace_back(index, false);
    EXPECT_EQ(group.SizeY(), c.height) << c.entries << " entries";
  }
}

TEST_F(ServerRecordsTest, CardDatesReadSecondsAndMillisecondsAlike) {
  UserInfoData user;
  // The start is in seconds and the end in milliseconds, and they lie 86400 seconds apart once
  // both are read correctly. The year card gets the same start in milliseconds. Id 1003 belongs to
  // neither card and must change nothing.
  user.SetCard(UserInfoData::kMonthCardId, 1'700'000'000, 1'700'086'400'000);
  user.SetCard(UserInfoData::kYearCardId, 1'700'000'000'000, 0);
  user.SetCard(1003, 1, 1);
  const DateTime bought = DataHelper::TransTimeSpanToDateTime(int64_t{1'700'000'000});
  EXPECT_EQ(user.MonthCard.first, bought);
  EXPECT_EQ(user.YearCard.first, bought);
  EXPECT_EQ(user.MonthCard.second.SecondsSince(bought), 86'400.0);

  user.ClearCards();
  EXPECT_EQ(user.MonthCard, UserInfoData::CardDates{});
  EXPECT_EQ(user.YearCard, UserInfoData::CardDates{});
}

TEST_F(ServerRecordsTest, MailAttachmentsBecomeRewardGroups) {
  struct Case {
    const char* attachment;
    std::optional<std::vector<std::vector<int32_t>>> expected;
  };
  // ";" separates groups and "|" the numbers within one. An empty text and "0" both mean no
  // attachment, while the trailing ";" in "5;" leaves an empty second group. An empty number, as
  // in "1||2" below, makes the whole mail fail.
  for (const Case& c : {Case{"100001|5;200003|10|4", {{{100001, 5}, {200003, 10, 4}}}}, Case{"", std::nullopt},
                        Case{"0", std::nullopt}, Case{"5;", {{{5}, {}}}}}) {
    pb::Mail mail;
    mail.set_id(int64_t{1} << 33);
    mail.set_attachment(c.attachment);
    const std::optional<EmailSvrData> data = EmailSvrData::TryFromMail(mail);
    ASSERT_TRUE(data) << "attachment " << c.attachment;
    EXPECT_EQ(data->dicReward, c.expected) << "attachment " << c.attachment;
    EXPECT_EQ(data->PrimaryKey(), RecordKey::Long(int64_t{1} << 33));
  }
  pb::Mail bad;
  bad.set_attachment("1||2");
  EXPECT_FALSE(EmailSvrData::TryFromMail(bad)) << "a bad attachment gives no record";
}

}  // namespace
