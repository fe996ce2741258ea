/*
 * Checks the rules that turn loadouts, pieces and attributes into what the character panel shows:
 * attribute texts, slot paths, power, better marks, red dots and suit tips. The first two tests
 * call plain functions on values built in place. The rest go through a shared static store, which
 * the fixture refills from sample tables for each test. There pieces are added first, then a
 * loadout that refers to them by id, and ShowLoadout derives the view from that loadout, the
 * player's level and whatever else the store holds.
 */
#include "features/equipment/PlayerPanelRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"

namespace {

using namespace PlayerPanelRules;

TEST(PlayerPanelRulesTest, AttributeLinesShowValuesAndRatesAndTheirMissingForms) {
  AttributeMap attributes;
  for (const auto& [id, value] : {std::pair{1, 1200}, {3, 0}, {8, -7}, {23, 45}, {9, -50}, {10, 5000}, {11, 99}}) {
    attributes.Add(id, value);
  }
  struct Case {
    int32_t line;
    const char* text;
  };
  const Case cases[] = {
      {1, "1200"}, {2, ""},  {3, "0"},     {8, "-7"},  {9, "45"},  // line 9 is id 23
      {10, "99%"},  // (-50 + 10000) / 100 truncated
      {11, "150%"}, {12, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeLineText(c.line, attributes), c.text) << "line " << c.line;

  const AttributeMap none;
  EXPECT_EQ(AttributeLineText(2, none), "");
  for (int32_t line : {9, 10, 11, 12}) EXPECT_EQ(AttributeLineText(line, none), "0") << "line " << line;
  AttributeMap extreme;
  // The sum 2147483647 + 10000 does not fit in 32 bits, so the rule has to add in a wider type;
  // 2147493647 / 100 truncates to 21474936.
  extreme.Add(9, INT32_MAX);
  EXPECT_EQ(AttributeLineText(10, extreme), "21474936%") << "no overflow at the top of the range";
}

// Slots count from 0 and nodes from 1 within their group, so each group subtracts its first slot:
// slot 9 is wing 9 - 8 + 1 = 2, and slot 13 is magic 13 - 10 + 1 = 4.
TEST(PlayerPanelRulesTest, SlotsMapToTheirRowsOfThePanel) {
  EXPECT_EQ(SlotNodePath(0), "PlayerEquip/Equip/equip1");
  EXPECT_EQ(SlotNodePath(7), "PlayerEquip/Equip/equip8");
  EXPECT_EQ(SlotNodePath(8), "PlayerEquip/Wing/wing1");
  EXPECT_EQ(SlotNodePath(9), "PlayerEquip/Wing/wing2");
  EXPECT_EQ(SlotNodePath(10), "PlayerEquip/Magic/magic1");
  EXPECT_EQ(SlotNodePath(13), "PlayerEquip/Magic/magic4");
}

// A store with the equipment, attribute, suit and text tables; the pieces
// are made from table rows at the rows' level and quality.
class PlayerPanelStoreTest : public ::testing::Test {
 protected:
  // The store is emptied before loading so that no record of an earlier test can count as a spare
  // piece or another loadout.
  PlayerPanelStoreTest() {
    DataManager::ReleaseStore();
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    testsupport::LoadSampleTables({"equip", "attribute", "suitConfig", "textConfig"});
  }
  ~PlayerPanelStoreTest() override {
    Localization::SetLanguageSource(nullptr);
    DataManager::ReleaseStore();
  }

  // The returned reference outlives the local pointer, so it is usable only while the store keeps
  // the piece. Removing the piece table ends that.
  static EquipSvrData& Own(int32_t id, int32_t csvId, int32_t score = 0) {
    const std::shared_ptr<EquipSvrData> piece = testsupport::OwnPiece(id, csvId);
    piece->isGet = true;
    piece->Score = score;
    return *piece;
  }
  // A loadout with the pieces in their slots; its suits are counted unless
  // given.
  static EquipTeamData& Loadout(int32_t id, bool inUse, std::initializer_list<int32_t> ids) {
    auto loadout = std::make_shared<EquipTeamData>();
    loadout->Id = id;
    loadout->isUse = inUse;
    for (const int32_t equipId : ids) {
      const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(equipId));
      loadout->dicEquipPos[piece && piece->EquipCsv ? piece->EquipCsv->position - 1 : 0] = equipId;
    }
    loadout->RecountSuits();
    EquipTeamData& stored = *loadout;
    DataManager::AddOrUpdateSvrData(loadout);
    return stored;
  }
};

// The worn scores give 300 + 45 = 345, and only the suit bonus is rounded before it is added.
// Rounding the whole total instead would turn 345.5 into 346 and 347.5 into 348, where 345 and 347
// are expected.
TEST_F(PlayerPanelStoreTest, PowerIsTheWornScoresPlusTheSuitBonusRoundedHalfToEven) {
  Own(1, 200102, 300);
  Own(2, 200201, 45);
  // One suit per bonus: attribute 7 weighs 0.5, so values 1, 3 and 5 are
  // 0.5, 1.5 and 2.5 points; attribute 9 counts in hundredths.
  testsupport::AddRow<SuitCsvData>("91,半,7|1,1,,,,,,");
  testsupport::AddRow<SuitCsvData>("92,一半,7|3,1,,,,,,");
  testsupport::AddRow<SuitCsvData>("93,两半,7|5,1,,,,,,");
  testsupport::AddRow<SuitCsvData>("94,百分,9|250,1,,,,,,");
  testsupport::AddRow<SuitCsvData>("95,未达,7|100,3,,,,,,");
  struct Case {
    const char* what;
    std::vector<int32_t> suits;
    int32_t power;
  };
  const Case cases[] = {
      {"no suit: the worn scores exactly", {}, 345},
      {"0.5 adds 0", {91}, 345},
      {"1.5 adds 2", {92}, 347},
      {"2.5 adds 2", {93}, 347},
      {"250 hundredths of weight 1 add 2.5, so 2", {94}, 347},
      {"bonuses sum before rounding: 0.5 + 2.5", {91, 93}, 348},
      {"a bonus whose piece count is not reached adds nothing", {95}, 345},
      {"a suit without a row adds nothing", {99}, 345},
  };
  for (const Case& c : cases) {
    EquipTeamData& loadout = Loadout(0, true, {1, 2});
    // Drops the suits counted from the worn pieces, so the bonus comes from the case's suits
    // alone, each with one piece. That is why suit 95, which needs three, adds nothing.
    loadout.dicSuit.clear();
    for (const int32_t suit : c.suits) loadout.dicSuit[suit] = 1;
    EXPECT_EQ(ShowLoadout(&loadout, 20).power, c.power) << c.what;
  }
}

// A null loadout is valid input: the view still has its slots, and red dots still come from the
// bag.
TEST_F(PlayerPanelStoreTest, WithoutTheLoadoutEverySlotIsEmptyAndThePowerZero) {
  Own(1, 200102, 300);
  Own(2, 200201);  // armour for any level
  const LoadoutView view = ShowLoadout(nullptr, 20);
  EXPECT_EQ(view.power, 0);
  for (const SlotState& slot : view.slots) EXPECT_EQ(slot.worn, nullptr);
  EXPECT_TRUE(view.slots[0].redDot) << "the helmet in the bag fits the empty slot";
  EXPECT_TRUE(view.slots[1].redDot);
  EXPECT_FALSE(view.slots[2].redDot);
}

// Slot 1 (helmets) of loadout 0 for a player of level 20, the pieces and the
// other loadouts varying; "*" a better mark, "!" a red dot, "w" a worn piece.
TEST_F(PlayerPanelStoreTest, BetterMarkAndRedDotOfASlot) {
  struct Piece {
    int32_t id;
    int32_t csvId;
    int32_t level;
    int32_t quality;
    int32_t score;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    // The piece worn in slot 1 of loadout 0 (0: none), and one worn by loadout 1.
    int32_t worn;
    int32_t elsewhere;
    const char* shown;
  };
  // Pieces compare by level, then quality, then score, and a later key counts only when the
  // earlier ones tie. Level 9 with quality 6 and score 99 therefore loses to level 10 with quality
  // 2 and score 5. A full tie earns no mark.
  const Case cases[] = {
      {"a higher level in the bag", {{1, 200102, 10, 2, 5}, {2, 200103, 20, 3, 1}}, 1, 0, "w*"},
      {"equal level, higher quality", {{1, 200102, 10, 2, 5}, {2, 200102, 10, 3, 1}}, 1, 0, "w*"},
      {"equal level and quality, higher score", {{1, 200102, 10, 2, 5}, {2, 200102, 10, 2, 6}}, 1, 0, "w*"},
      {"equal level, quality and score", {{1, 200102, 10, 2, 5}, {2, 200102, 10, 2, 5}}, 1, 0, "w"},
      {"lower level, higher quality", {{1, 200102, 10, 2, 5}, {2, 200102, 9, 6, 99}}, 1, 0, "w"},
      {"the better piece is above the player's level", {{1, 200102, 10, 2, 5}, {2, 200106, 50, 6, 99}}, 1, 0, "w"},
      {"the better piece is worn in another loadout", {{1, 200102, 10, 2, 5}, {2, 200103, 20, 3, 1}}, 1, 2, "w"},
      {"empty, a wearable helmet in the bag", {{2, 200103, 20, 3, 1}}, 0, 0, "!"},
      {"empty, only a helmet above the player's level", {{2, 200106, 50, 6, 1}}, 0, 0, ""},
      {"empty, the only helmet worn in another loadout", {{2, 200103, 20, 3, 1}}, 0, 2, ""},
      {"empty, nothing of the slot", {{3, 200201, 1, 1, 1}}, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Pieces are rebuilt per case and must exist before the loadouts that look them up.
    DataManager::RemoveTable<EquipSvrData>();
    for (const Piece& p : c.pieces) {
      EquipSvrData& piece = Own(p.id, p.csvId, p.score);
      piece.Level = p.level;
      piece.quality = p.quality;
    }
    // Without this, loadout 1 of an earlier case would still hold piece 2, and the next empty slot
    // would lose its red dot.
    DataManager::RemoveTable<EquipTeamData>();
    const EquipTeamData& shown = c.worn != 0 ? Loadout(0, true, {c.worn}) : Loadout(0, true, {});
    if (c.elsewhere != 0) Loadout(1, false, {c.elsewhere});
    const SlotState slot = ShowLoadout(&shown, 20).slots[0];
    const std::string text =
        std::string(slot.worn ? "w" : "") + (slot.better ? "*" : "") + (slot.redDot ? "!" : "");
    EXPECT_EQ(text, c.shown) << c.what;
  }
}

// The piece's own level is 90 and the player's is 1, yet the dot shows, because the row's limit of
// 1 decides.
TEST_F(PlayerPanelStoreTest, ALevelFreePieceCountsForTheRedDotAtAnyLevel) {
  Own(3, 200201);  // armour whose row lets any level wear it
  ASSERT_EQ(DataManager::Get<EquipCsvData>(RecordKey::Int(200201))->lvlimit, 1);
  EquipSvrData piece = *DataManager::Get<EquipSvrData>(RecordKey::Int(3));
  piece.Level = 90;
  DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(piece));
  EXPECT_TRUE(ShowLoadout(&Loadout(0, true, {}), 1).slots[1].redDot);
}

TEST_F(PlayerPanelStoreTest, ASlotWhoseIdHasNoRecordCountsAsEmpty) {
  Own(1, 200102, 300);
  Own(2, 200103, 10);
  EquipTeamData& loadout = Loadout(0, true, {1});
  // Overwriting the id also frees piece 1, so both helmets are spare: the slot gets a red dot and
  // HasSparePiece(1) holds. That function takes the position counted from 1, not the slot index.
  loadout.dicEquipPos[0] = 777;  // taken off: the key stays with the id the server sent
  const LoadoutView view = ShowLoadout(&loadout, 20);
  EXPECT_EQ(view.slots[0].worn, nullptr);
  EXPECT_FALSE(view.slots[0].better);
  EXPECT_TRUE(view.slots[0].redDot) << "the red-dot test instead of the better mark";
  EXPECT_EQ(view.power, 0) << "no score of a piece without a record";
  EXPECT_TRUE(HasSparePiece(1));
  EXPECT_FALSE(HasSparePiece(3));
}

// Attribute 10 is a rate in hundredths of a percent, so 250 reads 2.5%, while attributes 2 and 44
// print their plain values. Suit 96 has a second bonus that needs two pieces, and with one piece
// it gives no tip.
TEST_F(PlayerPanelStoreTest, SuitTipsNameEachActiveBonusWithRatesAsPercentages) {
  testsupport::AddRow<SuitCsvData>("96,攻,2|200,1,1|9,2,,,,");
  testsupport::AddRow<SuitCsvData>("97,金,10|250,1,,,,,,");
  testsupport::AddRow<SuitCsvData>("100,速,44|3,1,,,,,,");
  EquipTeamData& loadout = Loadout(0, true, {});
  for (const int32_t suit : {96, 98, 97, 100}) loadout.dicSuit[suit] = 1;  // 98 has no row: skipped
  const std::string format = Localization::GetText(10021, "");
  // Stops here if the text is missing, since replacing at npos would throw.
  ASSERT_NE(format.find("{0}"), std::string::npos);
  std::vector<std::string> expected;
  for (const auto& [name, value] : {std::pair{"攻击", "200"}, {"金币加成", "2.5%"}, {"战斗速度", "3"}}) {
    std::string tip = format;
    tip.replace(tip.find("{0}"), 3, name);
    tip.replace(tip.find("{1}"), 3, value);
    expected.push_back(tip);
  }
  EXPECT_EQ(SuitTips(loadout), expected) << "the bonus needing two pieces is not active";
}

}  // namespace
