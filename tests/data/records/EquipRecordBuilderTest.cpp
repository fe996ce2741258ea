/*
 * Checks how equipment messages become EquipSvrData pieces and how worn pieces are counted into
 * suits. Build makes a new piece from a message, while Apply writes a message into a piece already
 * held, so what the message's variant does not carry survives. Table rows must be in DataManager
 * first, because a piece takes its link to its row, and an offline piece its score, from there.
 * The store and the score rule are static, so the fixture clears both after a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipTeamData.h"
#include "data/records/RankDetailData.h"
#include "data/tables/EquipCsvData.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "data/records/RecordFixtures.h"

namespace {

namespace pb = com::halcyon::protomsg;

class EquipRecordBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override {
    // Left in place, a test's lambda would go on scoring the pieces of later tests.
    EquipRecordBuilder::SetScoreRule(nullptr);
    DataManager::ReleaseStore();
  }
};

TEST_F(EquipRecordBuilderTest, BuffListsKeepOnlyPositiveIdsInOrder) {
  pb::EquipPB equip;
  for (const int id : {0, 5, -1, 8}) equip.add_qualitybuffid(id);
  for (const int id : {3, 0, 4}) equip.mutable_common()->add_artifactbuffid(id);
  // Build drops zero and negative ids. Apply treats these same two lists differently, as a later
  // test shows.
  const EquipSvrData piece = EquipRecordBuilder::Build(equip);
  EXPECT_EQ(piece.qualityBuffId(), (std::vector<int32_t>{5, 8}));
  EXPECT_EQ(piece.artifactBuffId(), (std::vector<int32_t>{3, 4}));
}

TEST_F(EquipRecordBuilderTest, CommonAndDeifyVariantsSetUpgradeFields) {
  pb::EquipPB equip;
  equip.set_id(7);
  equip.set_csvid(200001);
  equip.set_lock(true);
  equip.set_level(30);
  equip.set_quality(4);
  auto* deify = equip.mutable_deify();
  deify->set_enhancelevel(12);
  deify->set_star(3);
  deify->set_initstar(1);
  deify->set_enchantlevel(2);
  deify->set_enchantattrid(901);
  deify->set_recastlevel(pb::ERL_Best);
  deify->set_recastattrid(2);
  deify->set_recastattrvalue(150);
  deify->set_refinequalitybuffid(77);
  deify->set_deifylevel(5);
  deify->mutable_gem()->set_hole1(310001);

  const EquipSvrData piece = EquipRecordBuilder::Build(equip);
  EXPECT_EQ(piece.Id, 7);
  EXPECT_TRUE(piece.isLock);
  EXPECT_TRUE(piece.isGet);
  EXPECT_EQ(piece.Level, 30);
  EXPECT_EQ(piece.quality, 4);
  EXPECT_EQ(piece.strengthLv, 12);
  EXPECT_EQ(piece.star, 3);
  // True because star 3 is above initstar 1. The common piece in the next test has 2 for both and
  // gives false.
  EXPECT_TRUE(piece.UpStar);
  EXPECT_EQ(piece.enchantLv, 2);
  EXPECT_EQ(piece.enchantId, 2);
  // The message's enchantattrid ends up in enchantVal, not in enchantId.
  EXPECT_EQ(piece.enchantVal, 901);
  EXPECT_EQ(piece.recastLv, 4);
  EXPECT_EQ(piece.recastId, 2);
  EXPECT_EQ(piece.recastVal, 150);
  EXPECT_EQ(piece.refineBuffId, 77);
  EXPECT_EQ(piece.deifyLevel, 5);
  // The holes are keyed from 0, so hole1 sits under key 1. Unset holes are listed with 0, whereas
  // a common piece has no entries at all.
  EXPECT_EQ(piece.dicHole, (OrderedMap<int32_t, int32_t>{{0, 0}, {1, 310001}, {2, 0}}));
}

TEST_F(EquipRecordBuilderTest, OtherVariantsSetOnlyTheirFields) {
  pb::EquipPB magic;
  magic.mutable_magic()->add_enchantbuffid(0);
  magic.mutable_magic()->add_enchantbuffid(41);
  magic.mutable_magic()->set_refinequalitybuffid(9);
  const EquipSvrData magicPiece = EquipRecordBuilder::Build(magic);
  EXPECT_EQ(magicPiece.enchantBuffId(), (std::vector<int32_t>{41}));
  EXPECT_EQ(magicPiece.refineBuffId, 9);
  EXPECT_EQ(magicPiece.strengthLv, 0);

  pb::EquipPB wing;
  wing.mutable_wing()->set_enhancelevel(6);
  EXPECT_EQ(EquipRecordBuilder::Build(wing).strengthLv, 6);

  pb::EquipPB common;
  common.mutable_common()->set_star(2);
  common.mutable_common()->set_initstar(2);
  const EquipSvrData commonPiece = EquipRecordBuilder::Build(common);
  EXPECT_FALSE(commonPiece.UpStar);
  EXPECT_TRUE(commonPiece.dicHole.empty());
}

TEST_F(EquipRecordBuilderTest, AReplyKeepsThePaddingOfQualityAndArtifactListsButNotOfEnchantLists) {
  EquipSvrData common;
  pb::EquipPB equip;
  for (const int id : {0, 5, -1}) equip.add_qualitybuffid(id);
  for (const int id : {0, 12}) equip.mutable_common()->add_artifactbuffid(id);
  // For these two lists Apply copies the ids as they come, zeros and negatives included, so each
  // id keeps its position.
  EquipRecordBuilder::Apply(common, equip);
  EXPECT_EQ(common.qualityBuffId(), (std::vector<int32_t>{0, 5, -1}));
  EXPECT_EQ(common.artifactBuffId(), (std::vector<int32_t>{0, 12}));

  EquipSvrData magic;
  pb::EquipPB magicEquip;
  for (const int id : {5, 0, 7}) magicEquip.mutable_magic()->add_enchantbuffid(id);
  // The enchant list is filtered by Apply as well, so 7 moves up to index 1.
  EquipRecordBuilder::Apply(magic, magicEquip);
  EXPECT_EQ(magic.enchantBuffId(), (std::vector<int32_t>{5, 7}));
}

TEST_F(EquipRecordBuilderTest, AReplyOverwritesOnlyWhatItsVariantCarriesAndScoresLast) {
  record_fixtures::AddEquipRow(200001, 11, 0);
  EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return piece.strengthLv * 100 + piece.star; });
  EquipSvrData held;
  held.star = 4;
  held.enchantLv = 2;
  held.dicHole = {{0, 310001}};
  held.artifactBuffId({9});
  held.isWear = true;
  held.VipLv = 3;
  held.suitCount = 6;
  held.isLock = true;

  // The lock is left unset, which protobuf reads as false, so the held lock is cleared. Star,
  // enchant level and gem holes are not part of the medal variant and have to stay.
  pb::EquipPB medal;
  medal.set_id(8);
  medal.set_csvid(200001);
  medal.set_level(40);
  medal.mutable_medal()->set_enhancelevel(5);
  EquipRecordBuilder::Apply(held, medal);
  EXPECT_EQ(held.strengthLv, 5);
  EXPECT_EQ(held.Level, 40);
  EXPECT_FALSE(held.isLock) << "the lock always comes from the message";
  EXPECT_TRUE(held.isGet);
  EXPECT_EQ(held.star, 4);
  EXPECT_EQ(held.enchantLv, 2);
  EXPECT_EQ(held.dicHole, (OrderedMap<int32_t, int32_t>{{0, 310001}}));
  EXPECT_EQ(held.artifactBuffId(), (std::vector<int32_t>{9}));
  EXPECT_TRUE(held.isWear);
  EXPECT_EQ(held.VipLv, 3);
  EXPECT_EQ(held.suitCount, 6);
  // 5 * 100 + 4: the strength comes from the message and the star from the held piece. Scoring
  // before the fields are written would give 4.
  EXPECT_EQ(held.Score, 504);
}

TEST_F(EquipRecordBuilderTest, OfflinePiecesAreNeverLockedAndScoreOnlyWithTheirRow) {
  record_fixtures::AddEquipRow(200001, 4, 0);
  EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return piece.quality * 100; });

  pb::OfflineEquipPB known;
  known.set_csvid(200001);
  known.set_quality(3);
  const EquipSvrData knownPiece = EquipRecordBuilder::Build(known);
  ASSERT_NE(knownPiece.EquipCsv, nullptr);
  EXPECT_FALSE(knownPiece.isLock);
  EXPECT_TRUE(knownPiece.isGet);
  EXPECT_EQ(knownPiece.Score, 300);

  pb::OfflineEquipPB unknown;
  unknown.set_id(5);
  unknown.set_csvid(209999);
  unknown.set_quality(3);
  // With no table row for 209999 the rule is not applied, although it would give 300. The piece is
  // still built and keeps its id, so callers must allow for a null EquipCsv.
  const EquipSvrData unknownPiece = EquipRecordBuilder::Build(unknown);
  EXPECT_EQ(unknownPiece.EquipCsv, nullptr);
  EXPECT_EQ(unknownPiece.Id, 5);
  EXPECT_EQ(unknownPiece.Score, 0);
}

TEST_F(EquipRecordBuilderTest, BuffListsAreCopiedOnReadAndWrite) {
  EquipSvrData piece;
  std::vector<int32_t> given{1, 2};
  piece.qualityBuffId(given);
  given.push_back(3);
  // The getter hands out a copy, so changing a list takes a read, an edit and a write back through
  // the setter.
  auto read = piece.qualityBuffId();
  read.clear();
  EXPECT_EQ(piece.qualityBuffId(), (std::vector<int32_t>{1, 2}));
}

TEST_F(EquipRecordBuilderTest, LoadoutRecountCountsPlacedPiecesPerSuit) {
  record_fixtures::AddEquipRow(200001, 1, 11);
  record_fixtures::AddEquipRow(200002, 2, 11);
  record_fixtures::AddEquipRow(200003, 3, 12);
  record_fixtures::AddEquipRow(200004, 4, 0);
  const int csvIds[] = {200001, 200002, 200003, 200004};
  for (int index = 0; index < 4; ++index) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = index + 1;
    // The row link is set by hand since Build is not used here; the recount finds a piece's suit
    // through it.
    piece->EquipCsv = DataManager::Get<EquipCsvData>(csvIds[index]);
    DataManager::AddOrUpdateSvrData(piece);
  }
  EquipTeamData team;
  // Maps a position to a piece's Id. No piece has Id 99, so position 5 must be skipped without
  // failing.
  team.dicEquipPos = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 99}};
  // Stale counts: the recount has to replace the 7 and remove suit 13 instead of adding to them.
  // The piece whose row has suit 0 is not counted.
  team.dicSuit = {{11, 7}, {13, 1}};
  team.RecountSuits();
  EXPECT_EQ(team.dicSuit, (OrderedMap<int32_t, int32_t>{{11, 2}, {12, 1}}));

  team.dicEquipPos.erase(2);
  team.RecountSuits();
  EXPECT_EQ(team.dicSuit, (OrderedMap<int32_t, int32_t>{{11, 1}, {12, 1}}));
}

TEST_F(EquipRecordBuilderTest, OtherPlayersPiecesCountTheirSuitAndKeepPositions) {
  record_fixtures::AddEquipRow(200001, 1, 11);
  record_fixtures::AddEquipRow(200002, 2, 11);
  record_fixtures::AddEquipRow(200003, 3, 0);
  pb::OfflineHumanMirror mirror;
  mirror.set_id(int64_t{1} << 40);
  for (const int csvId : {200001, 200002, 200003, 209999}) {
    auto* equip = mirror.add_equips();
    equip->set_csvid(csvId);
    // Each piece names slot 9, so finding the first three under 1, 2 and 3 shows that the slot of
    // a known piece comes from its table row.
    equip->set_locate(9);
  }
  for (const int attr : {1, 1, 2}) {
    auto* alchemy = mirror.add_alchemy();
    alchemy->set_attrid(attr);
    // The size already includes the new entry, so the values are 11, 12 and 23. For the repeated
    // attribute 1 the first value, 11, is the one kept.
    alchemy->set_value(attr * 10 + mirror.alchemy_size());
  }

  const RankDetailData detail = RankDetailData::FromMirror(mirror);
  EXPECT_EQ(detail.PrimaryKey(), RecordKey::Long(int64_t{1} << 40));
  ASSERT_EQ(detail.dicEquip.size(), 4u);
  // Each piece carries the total of its suit, here two pieces of suit 11, and a piece without a
  // suit has 0.
  EXPECT_EQ(detail.dicEquip.at(1).suitCount, 2);
  EXPECT_EQ(detail.dicEquip.at(2).suitCount, 2);
  EXPECT_EQ(detail.dicEquip.at(3).suitCount, 0);
  // Without its row a piece stays, under the slot the message names.
  EXPECT_EQ(detail.dicEquip.at(9).CsvId, 209999);
  EXPECT_EQ(detail.dicAlchemy, (OrderedMap<int32_t, int32_t>{{1, 11}, {2, 23}}));
}

}  // namespace
