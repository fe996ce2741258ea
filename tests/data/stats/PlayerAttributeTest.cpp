#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "data/DataAPI.h"
#include "data/DataHelperStats.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/stats/StatFixtures.h"

namespace {

using namespace stat_fixtures;
using Entries = std::vector<AttributeMap::Entry>;

// One loadout of four pieces, three of suit 70; two fighting pets; two
// titles; a worn skin; VIP 2; player level 10. Every contribution lands on
// its own numbers so that the expected map can be added up by hand. The
// slots, titles, alchemy and deify points arrive out of key order, as the
// server may list them: the map follows their arrival, never their keys.
class PlayerAttributeTest : public StatStoreTest {
 protected:
  void SetUp() override {
    StatStoreTest::SetUp();
    AddBuff(901, 2, 10);    // Atk: the wing's quality buff
    AddBuff(903, 1, 7);     // Hp: artifact
    AddBuff(904, 3, 4);     // Def: gem
    AddBuff(905, 4, 3);     // Hit: gem
    AddBuff(906, 6, 2);     // Crit: enchantment
    AddBuff(910, 31, 5000); // Hp bonus +50 %: the title
    AddBuff(911, 5, 1);     // Doge: the skin before deify
    AddBuff(912, 7, 9);     // CritHurt: the skin after deify
    AddBuff(913, 8, 11);    // NegativeDef: a pet-fight buff
    AddBuff(914, 41, 1);    // the second title
    AddItem(310001, 2, "904;905");
    AddEquip(200001, 1, "", 70);
    AddEquip(200002, 1, "7|40", 70);
    AddEquip(200003, 5, "", 70);
    AddEquip(200004, 4);
    AddEquip(200005, 1);
    AddWing(1, 200004, 0, 100, 20, "");
    AddSuit(70, "2|50,2,3|20,4");
    AddPet(5001, 10);
    AddPet(5002, 5);
    AddTitle(500001, "910");
    AddTitle(500002, "914");
    AddSkin(30005, 3, 5, "911", "912");
    AddVip(2, 100, 0, 300);
    AddPlayer(10, "1|3;2|20;3|10;4|5;5|5;6|1;7|50;8|0");
    AddDeify(1, "1|1;2|5");

    pieces_[2] = Piece(102, 200002, 12, 1, 10, 6);  // Hp 30, CritHurt 40, Hp 7, Def 4, Hit 3, Crit 2
    pieces_[1] = Piece(101, 200001, 1, 2, 15);  // Atk 16
    pieces_[2].artifactBuffId({903});
    pieces_[2].dicHole = {{0, 310001}, {1, 0}};
    pieces_[2].enchantVal = 906;
    pieces_[3] = Piece(103, 200003, 9, 3, 15);  // Def 31
    pieces_[4] = Piece(104, 200004, 0);  // Atk 10, Hp 100, Atk 20
    pieces_[4].qualityBuffId({901});
    auto loadout = std::make_shared<EquipTeamData>();
    loadout->Id = 1;
    loadout->isUse = true;
    for (const auto& [slot, piece] : pieces_) {
      loadout->dicEquipPos[slot] = piece.Id;
      DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(piece));
    }
    loadout->dicSuit = {{70, 3}};
    DataManager::AddOrUpdateSvrData(loadout);

    pets_[0] = Pet(11, 5001, 5, 19, 1, 81);  // 51 each, in full
    pets_[2] = Pet(12, 5002, 1, 0, 1, 80);   // 5 each, counting 0.15: 1
    auto team = std::make_shared<PetTeamData>();
    for (const auto& [position, pet] : pets_) {
      team->dicFightTeam[position] = pet.Id;
      DataManager::AddOrUpdateSvrData(std::make_shared<PetSvrData>(pet));
    }
    DataManager::AddOrUpdateSvrData(team);

    AddSkinRecord(2, nullptr, false);
    AddSkinRecord(3, DataManager::Get<SkinCsvData>(RecordKey::Int(30005)), true);

    user_ = std::make_shared<UserInfoData>();
    user_->userId = 1;
    user_->level = 10;
    user_->viplv = 2;
    user_->dicTitle = {{500002, {false, 0}}, {500001, {false, 0}}};
    user_->EditDicAlchemy() = {{4, 6}, {43, 1}, {42, 1}};
    user_->EditDicDeify() = {{6, 2}, {45, 1}, {44, 1}};
    DataManager::AddOrUpdateSvrData(user_);
  }

  static void AddSkinRecord(int32_t id, const SkinCsvData* row, bool worn) {
    auto skin = std::make_shared<SkinSvrData>();
    skin->Id = id;
    skin->SkinCsv = row;
    skin->isWear = worn;
    DataManager::AddOrUpdateSvrData(skin);
  }

  AttributeMap RankMap(int32_t deifyLv) const {
    const std::vector<int32_t> titles{500002, 500001};
    const std::vector<int32_t> petBuffs{913};
    return DataAPI::CalRankPlayerAttribute(10, deifyLv, 2, titles, pieces_, pets_,
                                           DataManager::Get<SkinCsvData>(RecordKey::Int(30005)), user_->dicAlchemy(),
                                           user_->dicDeify(), petBuffs);
  }

  OrderedMap<int32_t, EquipSvrData> pieces_;
  OrderedMap<int32_t, PetSvrData> pets_;
  std::shared_ptr<UserInfoData> user_;
};

// Added up in the order of the formula: pieces (slot 2 first), suit, pets,
// the pet-fight buff, titles, skin, alchemy, deify points, VIP and the base
// rows (Hp 1.5 x 3 = 4.5 gives 4; Atk and Def without bonus ids add 20 and
// 10). Each entry stands where its id first arrived.
const Entries kPlayerMap{{1, 193}, {7, 142}, {3, 97},  {4, 66},  {6, 57},  {2, 168},  {5, 58},   {8, 63},
                         {41, 1},  {31, 5000}, {43, 1}, {42, 1}, {45, 1}, {44, 1}, {11, 100}, {10, 300}};

TEST_F(PlayerAttributeTest, PlayerMapSumsEverySourceInOrder) {
  const std::vector<int32_t> petBuffs{913};
  EXPECT_EQ(DataAPI::CalPlayerAttribute(petBuffs).Entries(), kPlayerMap);
}

TEST_F(PlayerAttributeTest, RankMapOfTheSameLoadoutIsTheSame) { EXPECT_EQ(RankMap(0).Entries(), kPlayerMap); }

TEST_F(PlayerAttributeTest, DeifiedPlayerCountsTheDeifySkinBuffsAndTheDeifyRow) {
  user_->deifylevel = 1;
  const std::vector<int32_t> petBuffs{913};
  const AttributeMap map = DataAPI::CalPlayerAttribute(petBuffs);
  EXPECT_EQ(map.Get(1), 195);  // 189 + round(1.5 x (3 + 1))
  EXPECT_EQ(map.Get(2), 173);  // 148 + 20 + 5
  EXPECT_EQ(map.Get(5), 57);   // no Doge buff of the plain skin
  EXPECT_EQ(map.Get(7), 151);  // 92 + 9 + 50
  EXPECT_EQ(RankMap(1), map);
}

TEST_F(PlayerAttributeTest, EveryLoadoutInUseCountsAndOthersDoNot) {
  AddEquip(200006, 1);
  auto extra = std::make_shared<EquipSvrData>(Piece(105, 200005, 5, 4, 5));   // Hit 8
  auto unused = std::make_shared<EquipSvrData>(Piece(106, 200006, 0, 4, 100));
  DataManager::AddOrUpdateSvrData(extra);
  DataManager::AddOrUpdateSvrData(unused);
  auto second = std::make_shared<EquipTeamData>();
  second->Id = 2;
  second->isUse = true;
  second->dicEquipPos = {{1, 105}, {2, 999}};  // 999: no such piece
  DataManager::AddOrUpdateSvrData(second);
  auto third = std::make_shared<EquipTeamData>();
  third->Id = 3;
  third->dicEquipPos = {{1, 106}};
  DataManager::AddOrUpdateSvrData(third);
  const std::vector<int32_t> petBuffs{913};
  EXPECT_EQ(DataAPI::CalPlayerAttribute(petBuffs).Get(4), 74);
}

TEST_F(PlayerAttributeTest, PanelsPassNoPetBuffs) { EXPECT_EQ(DataAPI::CalPlayerAttribute().Get(8), 52); }

TEST_F(PlayerAttributeTest, MissingPlayerRowEndsBeforeTheBase) {
  user_->level = 11;
  const std::vector<int32_t> petBuffs{913};
  const AttributeMap map = DataAPI::CalPlayerAttribute(petBuffs);
  EXPECT_EQ(map.Get(1), 189);
  EXPECT_EQ(map.Get(2), 148);
  EXPECT_EQ(map.Get(11), 100);
}

TEST_F(PlayerAttributeTest, MissingDeifyRowCountsAsZero) {
  user_->deifylevel = 2;
  EXPECT_EQ(DataAPI::CalPlayerAttribute().Get(2), 168);
}

TEST_F(PlayerAttributeTest, WithoutTeamsOrUserOnlyWhatExistsCounts) {
  DataManager::RemoveTable<PetTeamData>();
  DataManager::RemoveTable<UserInfoData>();
  const AttributeMap map = DataAPI::CalPlayerAttribute();
  // The pieces and the suit: Atk 16 + 10 + 20 + 50, Hp 30 + 7 + 100.
  EXPECT_EQ(map.Entries(), (Entries{{1, 137}, {7, 40}, {3, 35}, {4, 3}, {6, 2}, {2, 96}}));
}

TEST_F(PlayerAttributeTest, SuitBonusNeedsItsPieceCount) {
  AddEquip(200010, 2, "", 70);
  for (const auto& [count, expected] :
       {std::pair{3, Entries{{2, 50}}}, {4, Entries{{2, 50}, {3, 20}}}, {5, Entries{{2, 50}, {3, 20}}}}) {
    SCOPED_TRACE(count);
    OrderedMap<int32_t, EquipSvrData> magicItems;
    for (int32_t slot = 0; slot < count; ++slot) magicItems[slot] = Piece(slot, 200010);
    EXPECT_EQ(DataAPI::CalRankPlayerAttribute(0, 0, 0, {}, magicItems, {}, nullptr, {}, {}).Entries(), expected);
  }
}

TEST_F(PlayerAttributeTest, PetCountsByLoyaltyAndPositionRoundedPerValue) {
  struct Case {
    int32_t position;
    int32_t loyalty;
    int32_t base;
    int32_t counted;
  };
  AddPet(5010, 10);
  const Case cases[] = {
      {0, 81, 10, 10},
      {0, 80, 5, 2},   // 2.5
      {1, 81, 10, 3},
      {2, 80, 5, 1},   // 0.75
      {4, 80, 10, 2},  // 1.5
      {7, 81, 10, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    const int32_t csvId = c.base == 10 ? 5010 : 5002;
    const OrderedMap<int32_t, PetSvrData> pets{{c.position, Pet(1, csvId, 1, 0, 1, c.loyalty)}};
    const AttributeMap map = DataAPI::CalRankPlayerAttribute(0, 0, 0, {}, {}, pets, nullptr, {}, {});
    ASSERT_EQ(map.size(), 8u);
    for (const auto& [id, value] : map) EXPECT_EQ(value, c.counted) << id;
  }
}

TEST_F(PlayerAttributeTest, PetBaseValuesFollowGrowthQualityStarAndLevel) {
  AddPetStar(2, "1.5");
  struct Case {
    int32_t growth;
    int32_t quality;
    int32_t star;
    int32_t value;
  };
  const Case cases[] = {
      {19, 1, 0, 51},  // growth factor 1.02
      {9, 1, 0, 50},
      {15, 6, 0, 61},  // 61.2
      {0, 1, 1, 75},   // star row ratio 150
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.growth);
    const PetSvrData pet = Pet(1, 5001, 5, c.growth, c.quality, 0, c.star);
    std::array<int32_t, 8> expected;
    expected.fill(c.value);
    EXPECT_EQ(DataHelper::GetPetAttribute(&pet), expected);
  }
  EXPECT_EQ(DataHelper::GetPetAttribute(nullptr), (std::array<int32_t, 8>{}));
  const PetSvrData withoutRow = Pet(1, 5999, 5, 19, 1, 0);
  EXPECT_EQ(DataHelper::GetPetAttribute(&withoutRow), (std::array<int32_t, 8>{}));
}

TEST_F(PlayerAttributeTest, VipRatesAboveZeroOnly) {
  AddVip(3, 0, 200, 0);
  user_->viplv = 3;
  const AttributeMap map = DataAPI::CalPlayerAttribute();
  EXPECT_EQ(map.Get(9), 200);
  EXPECT_FALSE(map.Contains(10));
  EXPECT_FALSE(map.Contains(11));
}

TEST(AttributeMapTest, KeepsFirstInsertionOrderAndReadsAbsentAsZero) {
  AttributeMap map;
  map.Add(5, 1);
  map.Add(2, 3);
  map.Add(5, 4);
  map.Add(-1, 0);
  EXPECT_EQ(map.Entries(), (Entries{{5, 5}, {2, 3}, {-1, 0}}));
  EXPECT_EQ(map.Get(7), 0);
  EXPECT_FALSE(map.Contains(7));
  map.Add(2, 2147483647);
  EXPECT_EQ(map.Get(2), -2147483646);
}

}  // namespace
