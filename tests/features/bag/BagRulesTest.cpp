/*
 * Checks how the bag orders and filters its equipment and item tabs, and which pieces a
 * decomposition takes. Small helpers write templates, pieces, stacks and loadouts into the
 * DataManager store, and the list rules read them back from there. The comparison and the quality
 * choice are called directly on values. Templates have to be stored before the pieces that use
 * them, since a piece gets its template row when it is made.
 */
#include "features/bag/BagRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "support/StoreRows.h"

namespace {

using testsupport::AddRow;

std::string S(int32_t value) { return std::to_string(value); }

// An equipment template: slot, kind (1 equipment, 2 to 4 kept kinds) and
// quality; every other cell plain.
void AddTemplate(int32_t id, int32_t position, int32_t equiptype = 1) {
  AddRow<EquipCsvData>(S(id) + ",piece,icon,1," + S(equiptype) + "," + S(position) + ",1,,,,,,,,0,,0");
}
void AddItemRow(int32_t id, int32_t sortType, int32_t quality) {
  AddRow<ItemCsvData>(S(id) + ",item," + S(sortType) + ",2,0,icon," + S(quality) + ",0,,99,,,,desc,");
}

// The defaults describe an ordinary level 1 piece, so a case names only the fields it is about.
struct Piece {
  int32_t id;
  int32_t csvId;
  int32_t level = 1;
  int32_t quality = 1;
  int32_t score = 0;
  int32_t recast = 0;
  int32_t star = 0;
  bool locked = false;
  int32_t strength = 0;
};

EquipSvrData Make(const Piece& p) {
  EquipSvrData piece;
  piece.Id = p.id;
  piece.CsvId = p.csvId;
  // The template is looked up once, here; a csvId such as 99 has no row added by the fixture,
  // which one decomposition piece relies on.
  piece.EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(p.csvId));
  piece.Level = p.level;
  piece.quality = p.quality;
  piece.Score = p.score;
  piece.recastLv = p.recast;
  piece.star = p.star;
  piece.isLock = p.locked;
  piece.strengthLv = p.strength;
  return piece;
}
void Store(const Piece& p) { DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(Make(p))); }

void StoreStack(int32_t id, int32_t csvId) {
  auto stack = std::make_shared<ItemSvrData>();
  stack->Id = id;
  stack->CsvId = csvId;
  stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
  stack->Count = 1;
  DataManager::AddOrUpdateSvrData(stack);
}

// The ids fill the slots from 0 upwards in the order given, whatever slot their templates name.
// Place(0, true, {20}) puts piece 20 in slot 0 of loadout 0.
void Place(int32_t loadout, bool inUse, std::initializer_list<int32_t> ids) {
  auto team = std::make_shared<EquipTeamData>();
  team->Id = loadout;
  team->isUse = inUse;
  int32_t slot = 0;
  for (const int32_t id : ids) team->dicEquipPos[slot++] = id;
  DataManager::AddOrUpdateSvrData(team);
}

// Reduces a list of store records to their ids, so that pieces and stacks can be compared with a
// plain expected list.
template <typename Record>
std::vector<int32_t> Ids(const std::vector<const Record*>& records) {
  std::vector<int32_t> ids;
  for (const Record* record : records) ids.push_back(record->Id);
  return ids;
}

// Choices are numbered from 1 and flags from 0, so Choices({4, 6}) sets flags[3] and flags[5]. A
// number of 0 would turn into a huge index, so callers must start at 1.
DecomposeFlags Choices(std::initializer_list<int> numbers) {
  DecomposeFlags flags{};
  for (const int number : numbers) flags[static_cast<size_t>(number - 1)] = true;
  return flags;
}

class BagRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::ReleaseStore();
    AddTemplate(1, 3);  // slot 3
    AddTemplate(2, 5);  // slot 5
    AddTemplate(3, 3);  // slot 3, a later template
    AddTemplate(4, 1, 2);
    AddTemplate(5, 1, 3);
    AddTemplate(6, 1, 4);
  }
  void TearDown() override { DataManager::ReleaseStore(); }
};

TEST_F(BagRulesTest, EquipmentOrderTakesTheFirstKeyThatDiffers) {
  struct Case {
    const char* what;
    Piece first;
    Piece second;
  };
  // Where a later key exists, it favours the second piece: in the first case that piece has
  // quality 6 and the lower id and still loses to level 20 against 10. A comparison that looked at
  // its keys in another order would therefore fail.
  const std::vector<Case> cases = {
      {"higher level first", {.id = 9, .csvId = 1, .level = 20}, {.id = 1, .csvId = 1, .level = 10, .quality = 6}},
      {"then higher quality", {.id = 9, .csvId = 1, .quality = 4}, {.id = 1, .csvId = 1, .quality = 3, .score = 900}},
      {"then higher score", {.id = 9, .csvId = 1, .score = 50}, {.id = 1, .csvId = 1, .score = 40, .recast = 9}},
      {"then higher recast level", {.id = 9, .csvId = 1, .recast = 2}, {.id = 1, .csvId = 2, .recast = 1}},
      {"then the higher slot", {.id = 9, .csvId = 2}, {.id = 1, .csvId = 1}},
      {"one template: the lower record id", {.id = 1, .csvId = 1}, {.id = 2, .csvId = 1}},
      {"one slot, two templates: the lower table id", {.id = 9, .csvId = 1}, {.id = 1, .csvId = 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(BagRules::CompareEquip(Make(c.first), Make(c.second)), 0);
    // The swapped call must give the opposite sign, or a sort using this comparison would have no
    // defined order.
    EXPECT_GT(BagRules::CompareEquip(Make(c.second), Make(c.first)), 0);
  }
  EXPECT_EQ(BagRules::CompareEquip(Make({.id = 1, .csvId = 1}), Make({.id = 1, .csvId = 1})), 0);
}

// Two templates in slot 3 beside each other: calling them equal while one
// template's pieces go by id would leave no consistent order.
TEST_F(BagRulesTest, TheEquipmentTabListsUnplacedPiecesInOneConsistentOrder) {
  Store({.id = 5, .csvId = 3});
  Store({.id = 1, .csvId = 1});
  Store({.id = 7, .csvId = 2});
  Store({.id = 3, .csvId = 1});
  Store({.id = 8, .csvId = 1, .level = 30});
  // Pieces 20 and 21 have the highest level and would head the list if placed pieces were not left
  // out.
  Store({.id = 20, .csvId = 1, .level = 99});
  Store({.id = 21, .csvId = 1, .level = 99});
  Place(0, true, {20});
  Place(1, false, {21});
  // Piece 8 leads by level 30. The rest are level 1: 7 is in slot 5, then slot 3 gives 1 and 3 of
  // template 1 and last 5 of template 3.
  EXPECT_EQ(Ids(BagRules::EquipList()), (std::vector<int32_t>{8, 7, 1, 3, 5}))
      << "slot 5 before slot 3; template 1 by id before template 3; loadouts in use or not left out";

  const auto listed = BagRules::EquipList();
  // Each pair is tried both ways, and each piece with itself, where only 0 equals its own
  // negation. The results have to be exact opposites, not merely of opposite sign.
  for (const EquipSvrData* a : listed) {
    for (const EquipSvrData* b : listed) {
      EXPECT_EQ(BagRules::CompareEquip(*a, *b), -BagRules::CompareEquip(*b, *a)) << a->Id << " " << b->Id;
    }
  }
}

TEST_F(BagRulesTest, TheItemTabGoesByBagOrderThenQualityThenTableId) {
  AddItemRow(100010, 2, 6);
  AddItemRow(100020, 1, 3);
  AddItemRow(100030, 1, 5);
  AddItemRow(100040, 1, 5);
  StoreStack(1, 100010);
  StoreStack(2, 100040);
  StoreStack(3, 100020);
  StoreStack(4, 100030);
  StoreStack(5, 100030);
  // Stack 1 has the best quality, 6, but bag order 2 puts it last. Stacks 4 and 5 hold 100030 and
  // come before stack 2 with 100040 of the same quality.
  EXPECT_EQ(Ids(BagRules::ItemList()), (std::vector<int32_t>{4, 5, 2, 3, 1}))
      << "bag order 1 before 2 whatever the quality; quality 5 before 3; then the table id; one item's stacks "
         "in store order";
}

TEST_F(BagRulesTest, TheCapacityLineCountsTheListedPiecesAgainstConstant16) {
  AddRow<ConstantCsvData>("16,装备背包容量,100,");
  // The count is the number passed in, and only the 100 comes from the constant's row, so no
  // pieces are needed in the store.
  EXPECT_EQ(BagRules::CapacityText(37), "37/100");
}

TEST_F(BagRulesTest, ChoicesOneToFiveAreQualitiesAndFiveToSevenTheStarsOfQualitySix) {
  struct Case {
    int32_t quality;
    int32_t star;
    DecomposeFlags choose;
    bool taken;
  };
  const DecomposeFlags all = Choices({1, 2, 3, 4, 5, 6, 7});
  // For quality 6 the choice is 5 plus the stars: 0 stars is choice 5, 1 is 6 and 2 is 7, while 3
  // stars has none. With 7 flags set, stars of -1 or -4 would land on choices 4 or 1, so negative
  // stars must be refused first. Below quality 6 the stars do not matter, as quality 4 with 3
  // stars shows.
  const std::vector<Case> cases = {
      {1, 0, Choices({1}), true},     {4, 3, Choices({4}), true},      {4, 0, Choices({1, 2, 3, 5}), false},
      {5, 0, Choices({5}), true},     {6, 0, Choices({5}), true},      {6, 1, Choices({5}), false},
      {6, 2, Choices({5}), false},    {6, 1, Choices({6}), true},      {6, 2, Choices({7}), true},
      {6, 3, all, false},             {0, 0, all, false},              {7, 0, all, false},
      {-1, 0, all, false},            {6, -1, all, false},             {6, -4, all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("quality " + S(c.quality) + " stars " + S(c.star));
    EXPECT_EQ(BagRules::IsChosen(c.quality, c.star, c.choose), c.taken);
  }
}

// Pieces 5 to 12 match piece 1 except for one obstacle each: a lock, a strength level, a loadout,
// a special kind or a missing template. If one of them appears in a result, its obstacle is no
// longer respected.
TEST_F(BagRulesTest, DecompositionTakesOnlyFreePlainPiecesOfTheChosenKindsAndLevel) {
  Store({.id = 1, .csvId = 1, .level = 40, .quality = 5});
  Store({.id = 2, .csvId = 1, .level = 40, .quality = 6});
  Store({.id = 3, .csvId = 1, .level = 40, .quality = 6, .star = 1});
  Store({.id = 4, .csvId = 1, .level = 45, .quality = 5});
  Store({.id = 5, .csvId = 1, .level = 40, .quality = 5, .locked = true});
  Store({.id = 6, .csvId = 1, .level = 40, .quality = 5, .strength = 1});
  Store({.id = 7, .csvId = 1, .level = 40, .quality = 5});   // worn in the loadout in use
  Store({.id = 8, .csvId = 1, .level = 40, .quality = 5});   // in a loadout not in use
  Store({.id = 9, .csvId = 4, .level = 40, .quality = 5});   // magic treasure
  Store({.id = 10, .csvId = 5, .level = 40, .quality = 5});  // medal
  Store({.id = 11, .csvId = 6, .level = 40, .quality = 5});  // wing
  Store({.id = 12, .csvId = 99, .level = 40, .quality = 5}); // no template row
  Store({.id = 13, .csvId = 2, .level = 39, .quality = 4});
  Place(0, true, {7});
  Place(2, false, {8});

  // A level of 0 means no level filter, so the level 45 piece 4 is included. Piece 2 is of quality
  // 6 but has no stars and so belongs to choice 5.
  EXPECT_EQ(BagRules::DecomposeIds(Choices({5}), 0), (std::vector<int32_t>{1, 2, 4}));
  // The level has to match exactly: 40 leaves out piece 4 at level 45, and 50 further down finds
  // nothing although lower pieces exist.
  EXPECT_EQ(BagRules::DecomposeIds(Choices({5}), 40), (std::vector<int32_t>{1, 2}));
  // Choice 4 takes piece 13 and choice 6 takes piece 3 with its one star; the result is one list
  // by id, not grouped by choice.
  EXPECT_EQ(BagRules::DecomposeIds(Choices({4, 6}), 0), (std::vector<int32_t>{3, 13}));
  EXPECT_TRUE(BagRules::DecomposeIds(Choices({1, 2, 3}), 0).empty());
  EXPECT_TRUE(BagRules::DecomposeIds(Choices({5}), 50).empty());
}

}  // namespace
