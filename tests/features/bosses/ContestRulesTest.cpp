/*
 * Checks the arena and ranking rules without any window: counts, places, texts and the two ways of
 * scoring equipment. The first group fills the data store with a few table rows and adds pieces
 * and loadouts on top, because the scores look up weights and suits there. The second group passes
 * its values straight to the rules. Many checks sit on the exact edge of a limit, so a change from
 * "more than" to "at least" makes them fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/DateTime.h"
#include "data/AttributeMap.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/RankDetailData.h"
#include "data/records/RankInfoData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "features/bosses/ArenaRules.h"
#include "features/bosses/RankRules.h"
#include "support/StoreRows.h"

namespace {

// The store with two weights: attack counts as it is (1.5 a point), the
// drop rate in hundredths (2 a percent); suit 9 gives 200 attack and 3.45 %
// drop rate at two and three pieces (306.9 points together), suit 8 gives 7
// attack at two (10.5).
class ContestRulesTest : public ::testing::Test {
 protected:
  ContestRulesTest() {
    // The store is shared by the whole process, so it is emptied before the rows go in and again
    // after each test; leftover loadouts would add to the arena score.
    DataManager::ReleaseStore();
    testsupport::AddRow<AttributeCsvData>("2,攻击,atk,base,1.5");
    testsupport::AddRow<AttributeCsvData>("9,掉落,drop,rate,2");
    // The suit lists an effect and then the pieces it needs. The third effect wants five pieces,
    // which no test reaches, so it must not show up in a score.
    testsupport::AddRow<SuitCsvData>("9,测试套装,2|200,2,9|345,3,1|5000,5,,");
    testsupport::AddRow<SuitCsvData>("8,半套,2|7,2,,,,,,");
    // The last column is the suit: three pieces belong to suit 9 and two to suit 8.
    testsupport::AddRow<EquipCsvData>("200101,铁头盔,e,1,1,1,1,1|400,,,,,,,1,,9");
    testsupport::AddRow<EquipCsvData>("200102,铁甲,e,1,1,2,1,1|400,,,,,,,1,,9");
    testsupport::AddRow<EquipCsvData>("200105,铁靴,e,1,1,5,1,1|400,,,,,,,1,,9");
    testsupport::AddRow<EquipCsvData>("200103,布靴,e,1,1,3,1,1|400,,,,,,,1,,8");
    testsupport::AddRow<EquipCsvData>("200104,布帽,e,1,1,4,1,1|400,,,,,,,1,,8");
  }
  ~ContestRulesTest() override { DataManager::ReleaseStore(); }

  static void Piece(int32_t id, int32_t score) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    piece->Score = score;
    DataManager::AddOrUpdateSvrData(std::move(piece));
  }
  // Slots count up from 0. The number of suit pieces is handed in and stored as it is, not counted
  // from the pieces, so a loadout with one piece can still claim three.
  static void Loadout(int32_t id, bool inUse, std::initializer_list<int32_t> pieces, int32_t suit, int32_t count) {
    auto loadout = std::make_shared<EquipTeamData>();
    loadout->Id = id;
    loadout->isUse = inUse;
    int32_t slot = 0;
    for (int32_t piece : pieces) loadout->dicEquipPos[slot++] = piece;
    loadout->dicSuit[suit] = count;
    DataManager::AddOrUpdateSvrData(std::move(loadout));
  }
  // Builds a piece outside the store, with its table row attached. The detail score gets no suit
  // count from the test; it has to come from the rows of the pieces.
  static EquipSvrData DetailPiece(int32_t csvId, int32_t score) {
    EquipSvrData piece;
    piece.CsvId = csvId;
    piece.EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
    piece.Score = score;
    return piece;
  }
};

// The count is 3 + bought - used. Two bought and four used leave 1; none bought and five used
// leave -2.
TEST_F(ContestRulesTest, FreeChallengesMayBeNegativeAndABuyNeedsMoreThanNineGold) {
  struct Case {
    int32_t bought, used, left;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Counts at the ends of 32 bits, as a server may send them: held at the end.
  for (const Case c : {Case{0, 0, 3}, Case{0, 3, 0}, Case{0, 5, -2}, Case{2, 4, 1}, Case{kMax, kMin, kMax},
                       Case{kMin, kMax, kMin}, Case{kMax, 0, kMax}}) {
    UserInfoData user;
    user.ArenaBuy = c.bought;
    user.ArenaNum = c.used;
    // With the largest bought and the smallest used the sum is 3 + 2147483647 + 2147483648 =
    // 4294967298, which doesn't fit 32 bits; the result stays at the largest value instead of
    // wrapping round.
    EXPECT_EQ(ArenaRules::FreeChallenges(user), c.left) << c.bought << " bought, " << c.used << " used";
  }
  EXPECT_FALSE(ArenaRules::CanBuyChallenge(9));
  EXPECT_TRUE(ArenaRules::CanBuyChallenge(10));
}

TEST_F(ContestRulesTest, PlacesShowMedalsForOneToThreeAndTheFinalBlowOnlyOnBossRows) {
  struct Case {
    bool boss;
    int32_t id;
    bool medal;
    std::string sprite, text;
  };
  // Id 0 separates the two kinds of row: an arena row treats it as a medal place with sprite
  // number 00, a boss row as the final blow with text only. From 4 upwards the number is written
  // out.
  const Case cases[] = {
      {false, 1, true, "ui_main_Rank01", ""}, {false, 3, true, "ui_main_Rank03", ""},
      {false, 4, false, "", "4"},             {false, 0, true, "ui_main_Rank00", ""},
      {true, 0, false, "", "终结"},           {true, 2, true, "ui_main_Rank02", ""},
      {true, 12, false, "", "12"},
  };
  for (const Case& c : cases) {
    const ArenaRules::Place place = c.boss ? ArenaRules::BossPlace(c.id) : ArenaRules::ArenaPlace(c.id);
    EXPECT_EQ(place.medal, c.medal) << c.boss << " " << c.id;
    EXPECT_EQ(place.sprite, c.sprite) << c.boss << " " << c.id;
    EXPECT_EQ(place.text, c.text) << c.boss << " " << c.id;
  }
  EXPECT_EQ(ArenaRules::VipText(0), "");
  EXPECT_EQ(ArenaRules::VipText(4), "特权4");
}

TEST_F(ContestRulesTest, TheReignReadsInWholeDaysOrHours) {
  const int64_t since = 1700000000;
  // Turns Unix seconds into ticks, so the start of the reign and the moment asked about share one
  // scale.
  const DateTime start = DateTime::FromTicks(DateTime::kUnixEpochTicks + since * DateTime::kTicksPerSecond);
  struct Case {
    double seconds;
    std::string text;
  };
  // Less than a second, or a start in the future, gives an empty text. 59 minutes is already 0
  // hours, and 3 days and 5 hours drop the hours.
  for (const Case& c : {Case{-5, ""}, Case{0.5, ""}, Case{59 * 60, "0小时"}, Case{5 * 3600 + 59, "5小时"},
                        Case{3 * 86400 + 5 * 3600, "3天"}}) {
    EXPECT_EQ(ArenaRules::ReignText(since, start.AddSeconds(c.seconds)), c.text) << c.seconds;
  }
}

TEST_F(ContestRulesTest, TheArenaScoreCountsLoadoutsInUseAndTruncatesEachSuitPart) {
  Piece(1, 100);
  Piece(2, 50);
  Piece(3, 1000);
  // 150 + 306.9 truncated; the second loadout in use adds 1000 + 306; the
  // third is not in use; an id without a piece adds nothing.
  Loadout(1, true, {1, 2, 77}, 9, 3);
  Loadout(2, true, {3}, 9, 3);
  Loadout(3, false, {3}, 9, 3);
  // 456 from the first loadout and 1306 from the second make 1762. The suit part is cut for each
  // loadout: adding 306.9 twice first would give 613 instead of 612.
  EXPECT_EQ(ArenaRules::LoadoutsScore(), 150 + 306 + 1000 + 306);
}

// The same suit gives 307 here but 306 in the arena score, because this rule rounds where the
// other one truncates. The two must not be merged into one helper.
TEST_F(ContestRulesTest, TheDetailScoreRoundsTheSuitPartHalvesToEven) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> pieces;  // table id, score
    int32_t score;
  };
  // The suit part is 200 x 1.5 = 300 at two pieces, and 3.45 x 2 = 6.9 more at three. For suit 8
  // it is 7 x 1.5 = 10.5, a half that goes to the even 10.
  const Case cases[] = {
      {"no equipment", {}, 0},
      {"one piece of a suit of two", {{200101, 40}}, 40},
      {"200 alone at two pieces", {{200101, 100}, {200102, 50}}, 150 + 300},
      {"306.9 goes up", {{200101, 100}, {200102, 50}, {200105, 0}}, 150 + 307},
      {"10.5 goes to 10", {{200103, 1}, {200104, 1}}, 2 + 10},
  };
  for (const Case& c : cases) {
    RankDetailData detail;
    int32_t position = 1;
    for (const auto& [csvId, score] : c.pieces) detail.dicEquip[position++] = DetailPiece(csvId, score);
    EXPECT_EQ(RankRules::DetailScore(detail), c.score) << c.what;
  }
}

TEST(RankRulesTest, ABoardIsAskedAgainOnlyAfterMoreThanTwoMinutes) {
  const DateTime asked = DateTime::Create(2024, 3, 10, 12, 0, 0);
  EXPECT_TRUE(RankRules::RequestDue(DateTime::MinValue(), asked)) << "never asked";
  EXPECT_FALSE(RankRules::RequestDue(asked, asked.AddSeconds(119)));
  EXPECT_FALSE(RankRules::RequestDue(asked, asked.AddSeconds(120)));
  // One tick past 120 seconds is the earliest moment that counts as due; exactly 120 seconds does
  // not.
  EXPECT_TRUE(RankRules::RequestDue(asked, asked.AddTicks(120 * DateTime::kTicksPerSecond + 1)));
}

TEST(RankRulesTest, EachBoardHoldsTheKeysStrictlyInsideItsTenThousands) {
  struct Case {
    int32_t id, type;
    bool on;
  };
  // Board n holds the ids between n x 10000 and (n + 1) x 10000, both ends left out. So 10000
  // belongs neither to board 0 nor to board 1.
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{9999, 0, true}, Case{10000, 0, false},
                       Case{10000, 1, false}, Case{10001, 1, true}, Case{19999, 1, true}, Case{20000, 1, false},
                       Case{20001, 2, true}, Case{5, 2, false}}) {
    EXPECT_EQ(RankRules::OnBoard(c.id, c.type), c.on) << c.id << " on board " << c.type;
  }
  EXPECT_EQ(RankRules::PlaceOf(20003), 3);
}

TEST(RankRulesTest, OnlyTheLevelBoardShowsTheDeifyLevel) {
  RankInfoData deified;
  deified.rankVal = 45;
  deified.deifyLvVal = 3;
  RankInfoData plain;
  plain.rankVal = 45;
  // A deify level above zero replaces the ordinary value on board 0; the other boards keep 45 for
  // the same record.
  EXPECT_EQ(RankRules::ValueText(deified, 0), "神3");
  EXPECT_EQ(RankRules::ValueText(plain, 0), "45");
  EXPECT_EQ(RankRules::ValueText(deified, 1), "45");
  EXPECT_EQ(RankRules::ValueText(deified, 2), "45");
  EXPECT_EQ(RankRules::ColumnTitle(0), "等级");
  EXPECT_EQ(RankRules::ColumnTitle(1), "层数");
  EXPECT_EQ(RankRules::ColumnTitle(2), "成就点");
}

TEST(RankRulesTest, TheDetailViewsLevelLineAndAttributeTexts) {
  EXPECT_EQ(RankRules::LevelOf(40, 0).label, "等级：");
  EXPECT_EQ(RankRules::LevelOf(40, 0).value, 40);
  EXPECT_EQ(RankRules::LevelOf(40, 2).label, "封神：");
  EXPECT_EQ(RankRules::LevelOf(40, 2).value, 2);

  AttributeMap attributes;
  attributes.Add(2, 1234);
  attributes.Add(23, 55);
  attributes.Add(9, 1550);
  attributes.Add(11, 99);
  struct Case {
    int32_t line;
    std::string text;
  };
  for (const Case& c : {Case{1, ""}, Case{2, "1234"}, Case{8, ""}, Case{9, "55"}, Case{10, "15%"}, Case{11, "0"},
                        Case{12, "0%"}}) {
    EXPECT_EQ(RankRules::DetailAttributeText(c.line, attributes), c.text) << "line " << c.line;
  }
  EXPECT_EQ(RankRules::DetailAttributeText(9, AttributeMap{}), "0");
}

}  // namespace
