/*
 * Checks what a single piece of equipment adds to the attribute map, how that becomes a score, and
 * how pieces and items are looked up in loadouts and stacks. SetUp stores one table row for each
 * kind of piece, and most tests change one property of a piece and compare the whole map. Entries
 * are compared in order, so a test also fixes the sequence in which effects are added. The score
 * tests add a weight for each attribute and read the sum.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DataAPI.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "proto/client/Equip.pb.h"
#include "data/stats/StatFixtures.h"

namespace {

using namespace stat_fixtures;
using Entries = std::vector<AttributeMap::Entry>;

// Puts the piece alone into slot 1 and passes all other sources as zero or empty.
AttributeMap PieceMap(const EquipSvrData& piece) {
  // A level with no player row leaves only the piece in the map.
  return DataAPI::CalRankPlayerAttribute(0, 0, 0, {}, {{1, piece}}, {}, nullptr, {}, {});
}

class EquipmentRuleTest : public StatStoreTest {
 protected:
  void SetUp() override {
    StatStoreTest::SetUp();
    // The second argument is the kind on which the rule branches: 1 common, 2 magic item, 3 medal,
    // 4 wing, 5 deify. The pair 7|40 is the advance attribute.
    AddEquip(200001, 1, "7|40");
    AddEquip(200002, 2);
    AddEquip(200003, 3);
    AddEquip(200004, 4);
    AddEquip(200005, 5);
    AddBuff(901, 2, 10);
    AddBuff(902, 19, 250);
    AddBuff(903, 1, 7);
    AddBuff(904, 3, 4);
    AddBuff(905, 4, 3);
    AddBuff(906, 6, 2);
    AddBuff(920, 11, 1);
    AddBuff(921, 12, 2);
    AddBuff(922, 13, 3);
    AddItem(310001, 2, "904;905");
    // One wing whose levels add a buff at levels 1, 3 and 4.
    AddWing(1, 200004, 0, 100, 20, "");
    // Each row repeats the buffs of the levels below it. Level 2 lists 920 again and so brings
    // nothing new.
    AddWing(2, 200004, 1, 120, 25, "920");
    AddWing(3, 200004, 2, 140, 30, "920");
    AddWing(4, 200004, 3, 160, 35, "920;921");
    AddWing(5, 200004, 4, 180, 40, "920;921;922");
  }
};

// recastVal is the value before the strengthen ratio, added the rounded result expected in the
// map.
struct RecastCase {
  int32_t strengthLv;
  int32_t recastVal;
  int32_t added;
};

TEST_F(EquipmentRuleTest, MainAttributeIsTheStrengthenedValueRoundedHalfToEven) {
  const RecastCase cases[] = {
      {1, 15, 16},  // 16.5
      {3, 5, 6},    // 6.5
      {5, 5, 8},    // 7.5
      {9, 15, 31},  // 2.1 x 15 lies just below 31.5
      {0, 15, 15},
      {18, 10, 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strengthLv);
    // Row 200005 has no advance pair, so even level 18 leaves the main value as the sole entry.
    EXPECT_EQ(PieceMap(Piece(1, 200005, c.strengthLv, 2, c.recastVal)).Entries(), (Entries{{2, c.added}}));
  }
}

TEST_F(EquipmentRuleTest, AdvanceAttributeCountsFromStrengthenLevelTwelve) {
  // The ratio goes from 2.7 to 3.0 between these levels, giving 27 and 30; the pair 7|40 joins at
  // 12 in full, not scaled.
  EXPECT_EQ(PieceMap(Piece(1, 200001, 11, 2, 10)).Entries(), (Entries{{2, 27}}));
  EXPECT_EQ(PieceMap(Piece(1, 200001, 12, 2, 10)).Entries(), (Entries{{2, 30}, {7, 40}}));
}

TEST_F(EquipmentRuleTest, StrengthenLevelBeyondTheRatioTableSkipsOnlyTheMainValue) {
  // Level 18 still has a ratio and 19 has none. The main value drops out while the advance pair,
  // which needs no ratio, stays.
  EXPECT_EQ(PieceMap(Piece(1, 200001, 19, 2, 10)).Entries(), (Entries{{7, 40}}));
  EXPECT_TRUE(PieceMap(Piece(1, 200005, -1, 2, 10)).empty());
  // A piece of level 12 whose row has no advance pair keeps its main value.
  AddEquip(200006, 1, "");
  EXPECT_EQ(PieceMap(Piece(1, 200006, 12, 2, 10)).Entries(), (Entries{{2, 30}}));
}

TEST_F(EquipmentRuleTest, WingAtLevelZeroHasQualityBuffsAndItsRowValuesButNoWingBuffs) {
  EquipSvrData wing = Piece(1, 200004, 0);
  wing.qualityBuffId({901});
  // Atk is 10 from the quality buff plus 20 from the row. It stands before Hp because the buff is
  // added first.
  EXPECT_EQ(PieceMap(wing).Entries(), (Entries{{2, 30}, {1, 100}}));

  wing.strengthLv = 3;
  // Above level 0 the quality buff no longer counts: Atk is the row's 35 alone, and the row's
  // buffs 920 and 921 come before its values.
  EXPECT_EQ(PieceMap(wing).Entries(), (Entries{{11, 1}, {12, 2}, {1, 160}, {2, 35}}));
}

TEST_F(EquipmentRuleTest, WingWithoutItsLevelRowAddsNothing) {
  // The rows end at level 4. Level 9 does not fall back to the last of them.
  EquipSvrData wing = Piece(1, 200004, 9);
  wing.qualityBuffId({901});
  EXPECT_TRUE(PieceMap(wing).empty());
}

TEST_F(EquipmentRuleTest, ArtifactAndGemBuffsOnlyOnQualitySixCommonAndDeifyPieces) {
  const auto gemmed = [](int32_t csvId, int32_t quality) {
    EquipSvrData piece = Piece(1, csvId, 0, 2, 10, quality);
    piece.artifactBuffId({903});
    piece.enchantBuffId({906});
    // A hole holding 0 has no gem.
    piece.dicHole = {{0, 310001}, {1, 0}, {2, 0}};
    return piece;
  };
  EXPECT_EQ(PieceMap(gemmed(200005, 5)).Entries(), (Entries{{2, 10}}));
  // The order is main value, artifact, then gem buffs. The enchant list with 906 is set but does
  // not count for these two kinds.
  EXPECT_EQ(PieceMap(gemmed(200005, 6)).Entries(), (Entries{{2, 10}, {1, 7}, {3, 4}, {4, 3}}));
  EXPECT_EQ(PieceMap(gemmed(200001, 6)).Entries(), (Entries{{2, 10}, {1, 7}, {3, 4}, {4, 3}}));
  // A magic item has no main value, no artifact and no gems, only its enchant buffs.
  EXPECT_EQ(PieceMap(gemmed(200002, 6)).Entries(), (Entries{{6, 2}}));
}

TEST_F(EquipmentRuleTest, GemWithBadOrMissingDataIsSkipped) {
  // The unreadable middle part is skipped by itself, so 904 and 905 on either side still count.
  // The second gem has no item row and adds nothing.
  AddItem(310002, 2, "904;x;905");
  EquipSvrData piece = Piece(1, 200005, 0, 2, 10, 6);
  piece.dicHole = {{0, 310002}, {1, 399999}};
  EXPECT_EQ(PieceMap(piece).Entries(), (Entries{{2, 10}, {3, 4}, {4, 3}}));
}

TEST_F(EquipmentRuleTest, EnchantmentOfCommonPiecesIsOneBuff) {
  EquipSvrData piece = Piece(1, 200001, 0, 2, 10);
  // A common piece takes its enchantment from enchantVal; the list holding 905 is ignored.
  piece.enchantVal = 906;
  piece.enchantBuffId({905});
  EXPECT_EQ(PieceMap(piece).Entries(), (Entries{{2, 10}, {6, 2}}));
}

TEST_F(EquipmentRuleTest, MedalAddsTheEffectsOfItsLevelRow) {
  AddMedal(1, 200003, 1, "3,99,0,0,0,0,0,0");
  // The effects are pairs of id and value, and pairs of 0,0 add nothing. Two rows share level 2,
  // and the first one added wins, so Def is 15 and not 77.
  AddMedal(2, 200003, 2, "3,15,0,0,6,4,0,0");
  AddMedal(3, 200003, 2, "3,77,0,0,0,0,0,0");
  EquipSvrData medal = Piece(1, 200003, 2, 2, 50);
  medal.qualityBuffId({901});
  // Neither the main value of 50 nor the quality buff counts for a medal.
  EXPECT_EQ(PieceMap(medal).Entries(), (Entries{{3, 15}, {6, 4}}));
  medal.strengthLv = 5;
  EXPECT_TRUE(PieceMap(medal).empty());
}

TEST_F(EquipmentRuleTest, PieceWithoutItsTableRowAddsNothing) {
  EXPECT_TRUE(PieceMap(Piece(1, 299999, 1, 2, 15)).empty());
  EXPECT_EQ(DataAPI::GetEquipScore(nullptr), 0);
}

TEST_F(EquipmentRuleTest, ScoreSumsFlatValuesAndHundredthsByWeight) {
  AddAttribute(2, "1.5");
  AddAttribute(19, "2");
  EquipSvrData piece = Piece(1, 200005, 0, 2, 100);
  piece.qualityBuffId({902});
  // 100 x 1.5 = 150 for the flat Atk, plus 250 hundredths x 2 = 5 for attribute 19.
  EXPECT_EQ(DataAPI::GetEquipScore(&piece), 155);
}

TEST_F(EquipmentRuleTest, ScoreCountsFlatIdsAsTheyAreAndOthersAsPercentages) {
  struct Case {
    int32_t id;
    int32_t score;
  };
  const Case cases[] = {{1, 300},  {8, 300},  {23, 300}, {38, 300}, {39, 300}, {42, 300},
                        {35, 3},   {43, 3},   {9, 3},    {0, 3},    {-1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Empties the store, including the rows from SetUp, so that no weight of an earlier case
    // remains. The equipment row therefore has to be added again.
    DataManager::ReleaseStore();
    AddEquip(200005, 5);
    AddBuff(950, c.id, 300);
    AddAttribute(c.id, "1");
    // The main value is 0, so the score comes from the buff of 300 alone: 300 when flat, 3 in
    // hundredths.
    EquipSvrData piece = Piece(1, 200005, 0, c.id, 0);
    piece.qualityBuffId({950});
    EXPECT_EQ(DataAPI::GetEquipScore(&piece), c.score);
  }
}

TEST_F(EquipmentRuleTest, IdWithoutAttributeRowAddsNothingToTheScore) {
  AddAttribute(2, "1.5");
  EquipSvrData piece = Piece(1, 200005, 0, 2, 100);
  piece.qualityBuffId({902});
  // Attribute 19 has no weight here, so its 5 points are gone from the 155 of the weighted piece.
  EXPECT_EQ(DataAPI::GetEquipScore(&piece), 150);
}

TEST_F(EquipmentRuleTest, InstalledRuleScoresBuiltPieces) {
  AddAttribute(2, "1.5");
  DataAPI::InstallRules();
  com::halcyon::protomsg::EquipPB equip;
  equip.set_id(7);
  equip.set_csvid(200005);
  equip.set_quality(1);
  auto* deify = equip.mutable_deify();
  deify->set_recastattrid(2);
  deify->set_recastattrvalue(100);
  EXPECT_EQ(EquipRecordBuilder::Build(equip).Score, 150);
  // The rule is held outside the fixture, so it is removed here; otherwise records built by later
  // tests in this process would be scored too.
  EquipRecordBuilder::SetScoreRule(nullptr);
}

TEST_F(EquipmentRuleTest, WingQualityListMapsEachLevelToTheBuffItAdds) {
  // Level 2 is absent because its row adds no buff beyond level 1.
  EXPECT_EQ(DataAPI::GetWingQualityAttriList(200004), (std::map<int32_t, int32_t>{{1, 920}, {3, 921}, {4, 922}}));
  EXPECT_TRUE(DataAPI::GetWingQualityAttriList(200001).empty());
}

void AddLoadout(int32_t id, bool isUse, OrderedMap<int32_t, int32_t> slots) {
  auto loadout = std::make_shared<EquipTeamData>();
  loadout->Id = id;
  loadout->isUse = isUse;
  loadout->dicEquipPos = std::move(slots);
  DataManager::AddOrUpdateSvrData(loadout);
}

TEST_F(EquipmentRuleTest, LoadoutQueries) {
  EXPECT_TRUE(DataAPI::GetTeamEquipIds().empty());
  EXPECT_EQ(DataAPI::GetUseTeamEquip(), 0);
  EXPECT_EQ(DataAPI::GetEquipTeamIndex(11), -1);

  // Piece 11 is placed in all three loadouts, yet the id list names it once.
  AddLoadout(1, false, {{1, 11}, {2, 12}});
  AddLoadout(2, true, {{1, 13}, {3, 11}});
  AddLoadout(3, false, {{2, 11}, {4, 14}});
  EXPECT_EQ(DataAPI::GetTeamEquipIds(), (std::vector<int32_t>{11, 12, 13, 14}));
  EXPECT_TRUE(DataAPI::IsEquipInTeam(14));
  EXPECT_FALSE(DataAPI::IsEquipInTeam(15));
  EXPECT_EQ(DataAPI::GetUseTeamEquip(), 2);
  // For a piece in several loadouts the answer is loadout 3, the last one added, not loadout 2,
  // which is in use.
  EXPECT_EQ(DataAPI::GetEquipTeamIndex(11), 3);
  EXPECT_EQ(DataAPI::GetEquipTeamIndex(13), 2);
  ASSERT_NE(DataAPI::GetEquipTeamData(13), nullptr);
  EXPECT_EQ(DataAPI::GetEquipTeamData(13)->Id, 2);
  // This lookup sees only the loadout in use. Pieces 12 and 14 are placed, but elsewhere.
  EXPECT_EQ(DataAPI::GetEquipTeamData(12), nullptr);
  EXPECT_EQ(DataAPI::GetEquipTeamData(14), nullptr);
}

TEST_F(EquipmentRuleTest, ItemCountByTableId) {
  for (const auto& [id, csvId, count] : {std::tuple{1, 100001, 5}, {2, 100002, 7}, {3, 100001, 9}}) {
    auto item = std::make_shared<ItemSvrData>();
    item->Id = id;
    item->CsvId = csvId;
    item->Count = count;
    DataManager::AddOrUpdateSvrData(item);
  }
  ASSERT_NE(DataAPI::GetCsvItemId(100001), nullptr);
  EXPECT_EQ(DataAPI::GetCsvItemId(100001)->Id, 1);
  // Stacks 1 and 3 share this table id. The count is that of the first stack, 5, not the sum of
  // 14.
  EXPECT_EQ(DataAPI::GetCsvItemCount(100001), 5);
  EXPECT_EQ(DataAPI::GetCsvItemCount(100003), 0);
  EXPECT_EQ(DataAPI::GetCsvItemId(100003), nullptr);
}

}  // namespace
