// Row rules of the table row types that carry real risk: attribute-pair cells,
// suit pairs, joined cost cells, 64-bit boss health, optional trailing columns
// and the rule that every column a type reads must exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/LogFileCapture.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/QuestionCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "data/tables/WorldBossCsvData.h"

namespace {

using Groups = std::vector<std::vector<int32_t>>;

// Data rows start at the fifth line of a table, so four filler lines go in front. Without them the
// first four rows of a test would be taken as headers.
std::vector<std::string> RowsWithHeaders(std::vector<std::string> rows) {
  std::vector<std::string> lines = {"names", "kinds", "meanings", "notes"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

// A line of `count` cells: the given leading cells, the rest empty.
std::string Line(std::vector<std::string> cells, std::size_t count) {
  // The resize pads short input and also cuts long input; the minimum-count test relies on the cut
  // to get a row one cell short. Empty cells at the end still get their commas, so they count as
  // present.
  cells.resize(count);
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
  return line;
}

class TableRowsTest : public ::testing::Test {
 protected:
  // The store is static and outlives the fixture object. Releasing it before and after a test
  // keeps rows of one test from answering a Get in another.
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override { DataManager::ReleaseStore(); }

  // Takes the table's source name, which can differ from the type's name: "quest" fills
  // TaskCsvData and "suitConfig" fills SuitCsvData. Rows that parse are then found through
  // DataManager::Get by their key.
  static void Load(std::string_view table, std::vector<std::string> rows) {
    DataManager::FillCsvData(table, RowsWithHeaders(std::move(rows)));
  }

  // As a member it is built before SetUp runs, so it is already in place when the test body loads
  // its rows.
  LogFileCapture log_;
};

TEST_F(TableRowsTest, AttributePairCellFillsTheEightStatistics) {
  struct Case {
    const char* cell;
    bool valid;
    int32_t hp;
    int32_t atk;
    int32_t debuffresist;
  };
  // Ids 1, 2 and 8 land in Hp, Atk and Debuffresist. No case uses id 3, the one for Def, so Def
  // has to stay 0 in each valid row.
  const Case cases[] = {
      {"", true, 0, 0, 0},
      {"0", true, 0, 0, 0},
      {"1|100;2|7;8|3", true, 100, 7, 3},
      {"9|500;44|1;1|10", true, 10, 0, 0},  // ids outside 1 to 8 are ignored
      {"1|5;1|9", true, 9, 0, 0},           // a repeated id keeps the later value
      {"2|4|99", true, 0, 4, 0},            // numbers after the value are not read
      {"1|100;2", false, 0, 0, 0},          // a group with one number
      {"1|100;;2|3", false, 0, 0, 0},       // an empty group
      {"1|x", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // The cases all use key 7. Without the release, a row left by an earlier case could be found
    // when the current one is refused.
    DataManager::ReleaseStore();
    Load("player", {std::string("7,100,") + c.cell + ",,0,0"});
    const PlayerCsvData* row = DataManager::Get<PlayerCsvData>(7);
    // A malformed pair cell drops the whole row; it does not leave a row with zero statistics.
    ASSERT_EQ(row != nullptr, c.valid);
    if (!row) continue;
    EXPECT_EQ(row->Hp, c.hp);
    EXPECT_EQ(row->Atk, c.atk);
    EXPECT_EQ(row->Def, 0);
    EXPECT_EQ(row->Debuffresist, c.debuffresist);
  }
}

TEST_F(TableRowsTest, BadRowIsLoggedWithItsLineAndTheRestOfTheFileLoads) {
  const std::string good =
      Line({"1001", "map", "icon", "1", "1", "1", "1002", "第一章", "10101", "1", "100", "50"}, 28);
  // 27 cells where the type reads 28. The cells filled in are fine, so only the length makes this
  // row invalid.
  std::string missingLastCell =
      Line({"1002", "map", "icon", "1", "1", "2", "0", "第一章", "10101", "2", "100", "50"}, 27);
  // The length is right, but the eleventh cell holds a word where the other rows have a number
  // such as 100 or 400.
  const std::string wordForNumber =
      Line({"1003", "map", "icon", "1", "1", "3", "0", "第一章", "10101", "3", "much", "50"}, 28);
  const std::string alsoGood =
      Line({"1004", "map", "icon", "1", "1", "4", "0", "第一章", "10101;10102", "4", "400", "50"}, 28);
  Load("stage", {good, missingLastCell, wordForNumber, alsoGood});

  EXPECT_NE(DataManager::Get<StageCsvData>(1001), nullptr);
  EXPECT_EQ(DataManager::Get<StageCsvData>(1002), nullptr);
  EXPECT_EQ(DataManager::Get<StageCsvData>(1003), nullptr);
  ASSERT_NE(DataManager::Get<StageCsvData>(1004), nullptr);
  EXPECT_EQ(DataManager::Get<StageCsvData>(1004)->monster, (std::vector<int32_t>{10101, 10102}));
  // The logged line number counts from zero: the headers are 0 to 3, row 1001 is 4, and row 1002
  // is therefore 5. A change to one-based numbers would break these messages.
  EXPECT_TRUE(log_.Contains("表格 StageCsvData 异常！定位第5行 id= 1002"));
  EXPECT_TRUE(log_.Contains("表格 StageCsvData 异常！定位第6行 id= 1003"));
}

// Every type reads up to its last column, so a line one cell short is invalid;
// the sample sources hold exactly as many cells as their types read.
TEST_F(TableRowsTest, ALineOneCellShortOfTheLastColumnReadIsInvalid) {
  const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "tables";
  std::size_t checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".csv") continue;
    // Looks the type up by the file name without its extension. A CSV file added to the folder
    // without a matching type fails the assertion below.
    const CsvDataType* type = DataManager::TryFindCsvDataType(file.path().stem().string());
    ASSERT_NE(type, nullptr) << file.path();
    // Suits read pairs as far as the line goes; tasks read their icon only when present.
    if (type->name == "SuitCsvData" || type->name == "TaskCsvData") continue;
    std::ifstream stream(file.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 4u) << file.path();
    const std::string firstRow = lines[4];
    // Removes the last comma and the cell after it, so "a,b,c" becomes "a,b". This works on the
    // raw line and expects no comma inside the last cell.
    const std::string shortRow = firstRow.substr(0, firstRow.rfind(','));
    SCOPED_TRACE(type->name);
    // This overload takes the type itself and returns the filled table, so Size tells whether the
    // single row was accepted. The full row is tried first; otherwise a row that is bad for
    // another reason would make the short one look correctly refused.
    EXPECT_EQ(DataManager::FillCsvData(*type, RowsWithHeaders({firstRow})).Size(), 1u);
    EXPECT_EQ(DataManager::FillCsvData(*type, RowsWithHeaders({shortRow})).Size(), 0u);
    ++checked;
  }
  // Guards against passing without work: with no CSV files in the folder, the loop would check
  // nothing and still succeed.
  EXPECT_GT(checked, 50u);
}

TEST_F(TableRowsTest, MinimumCellCountsOfTheLongRows) {
  struct Case {
    const char* table;
    std::size_t cells;
  };
  // These counts are written out instead of taken from the sample files, so a type and its sample
  // changing together is still noticed here. A new last column in one of these types needs its
  // number raised.
  for (const Case& c :
       {Case{"stage", 28}, Case{"treasurehunt", 13}, Case{"randomevent", 17}, Case{"godslain", 23},
        Case{"attribute", 5}, Case{"medalenhance", 16}, Case{"wingenhance", 11}, Case{"synthesis", 12}}) {
    SCOPED_TRACE(c.table);
    const CsvDataType* type = DataManager::TryFindCsvDataType(c.table);
    ASSERT_NE(type, nullptr);
    // "0" reads as every kind: a number, an empty list, no attribute pairs.
    std::vector<std::string> cells(c.cells, "0");
    EXPECT_EQ(DataManager::FillCsvData(*type, RowsWithHeaders({Line(cells, c.cells)})).Size(), 1u);
    EXPECT_EQ(DataManager::FillCsvData(*type, RowsWithHeaders({Line(cells, c.cells - 1)})).Size(), 0u);
  }
}

TEST_F(TableRowsTest, SuitRowMapsPieceCountsToAttributes) {
  // After id and name the cells come in twos: an attribute as id|value, then the piece count that
  // activates it. Row 5 thus gives attribute 1 with 50 at two pieces and attribute 3 with 20 at
  // four.
  Load("suitConfig", {"5,name,1|50,2,3|20,4", "6,name,1|50,2,3|20,", "7,name,1|50,2,3|20,2", "8,name,1|50,2,3|20,4,9|9",
                      "9,name,1,2", "10,name"});
  const SuitCsvData* suit = DataManager::Get<SuitCsvData>(5);
  ASSERT_NE(suit, nullptr);
  ASSERT_EQ(suit->dicActiveAttri.size(), 2u);
  EXPECT_EQ(suit->dicActiveAttri[0].first, 2);
  EXPECT_EQ(suit->dicActiveAttri[0].second.attributeId, 1);
  EXPECT_EQ(suit->dicActiveAttri[0].second.value, 50);
  EXPECT_EQ(suit->dicActiveAttri[1].first, 4);
  ASSERT_NE(suit->FindActiveAttri(4), nullptr);
  EXPECT_EQ(suit->FindActiveAttri(4)->attributeId, 3);
  EXPECT_EQ(suit->FindActiveAttri(4)->value, 20);
  // The lookup wants the exact piece count. Three pieces give null and do not fall back to the
  // entry for two, so a caller has to ask for each count separately.
  EXPECT_EQ(suit->FindActiveAttri(3), nullptr);

  ASSERT_NE(DataManager::Get<SuitCsvData>(6), nullptr);
  EXPECT_EQ(DataManager::Get<SuitCsvData>(6)->dicActiveAttri.size(), 1u) << "a pair with an empty cell is skipped";
  EXPECT_EQ(DataManager::Get<SuitCsvData>(7), nullptr) << "a piece count twice in one row";
  ASSERT_NE(DataManager::Get<SuitCsvData>(8), nullptr);
  EXPECT_EQ(DataManager::Get<SuitCsvData>(8)->dicActiveAttri.size(), 2u) << "a trailing odd cell is ignored";
  EXPECT_EQ(DataManager::Get<SuitCsvData>(9), nullptr) << "an attribute cell without its value";
  ASSERT_NE(DataManager::Get<SuitCsvData>(10), nullptr);
  EXPECT_TRUE(DataManager::Get<SuitCsvData>(10)->dicActiveAttri.empty());
  EXPECT_TRUE(log_.Contains("表格 SuitCsvData 异常！定位第6行 id= 7"));
}

TEST_F(TableRowsTest, MedalCostsJoinAcrossColumnsAndEffectsSkipUnusedSlots) {
  // Cells 4 to 11 are four pairs of effect id and value, and the last five cells are parts of one
  // cost list. Row 1 has effect ids 2, 0, 5 and 0, so the values 22 and 44 are dropped along with
  // their zero ids.
  Load("medalenhance",
       {"1,201101,2,2,11,0,22,5,33,0,44,100018|1,,100001|500,,", "2,201101,3,0,0,0,0,0,0,0,0,,,100018|2,,100001|9",
        "3,201101,4,0,0,0,0,0,0,0,0,,,,,", "4,201101,5,0,0,0,0,0,0,0,0,100018|1,1||2,,,"});
  const MedalenhanceCsvData* medal = DataManager::Get<MedalenhanceCsvData>(1);
  ASSERT_NE(medal, nullptr);
  EXPECT_EQ(medal->effectVal(), (std::vector<std::pair<int32_t, int32_t>>{{2, 11}, {5, 33}}));
  EXPECT_EQ(medal->cost, (Groups{{100018, 1}, {100001, 500}}));
  ASSERT_NE(DataManager::Get<MedalenhanceCsvData>(2), nullptr);
  // Only the first cost column leaves a trace when empty; the empty second and fourth add no
  // group. Code that walks the cost must therefore expect a group without numbers. When all five
  // are empty, as in row 3, the list itself is empty.
  EXPECT_EQ(DataManager::Get<MedalenhanceCsvData>(2)->cost, (Groups{{}, {100018, 2}, {100001, 9}}))
      << "an empty first cost column leaves an empty first group";
  ASSERT_NE(DataManager::Get<MedalenhanceCsvData>(3), nullptr);
  EXPECT_TRUE(DataManager::Get<MedalenhanceCsvData>(3)->cost.empty());
  EXPECT_EQ(DataManager::Get<MedalenhanceCsvData>(4), nullptr) << "a malformed joined part";
}

TEST_F(TableRowsTest, WingAndSynthesisRowsJoinTheirLaterColumns) {
  // Cost runs over cells 6 to 11, and the three empty ones between the filled parts add no groups.
  Load("wingenhance", {"1,200901,2,1|500;2|50;3|999;6|7,141;142,100019|2,,100001|5000,,,100002|1"});
  const WingenhanceCsvData* wing = DataManager::Get<WingenhanceCsvData>(1);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->Hp, 500);
  EXPECT_EQ(wing->Atk, 50);
  EXPECT_EQ(wing->buffid, (std::vector<int32_t>{141, 142}));
  EXPECT_EQ(wing->cost, (Groups{{100019, 2}, {100001, 5000}, {100002, 1}}));

  Load("synthesis", {"8,0,1015,6,100020,100021|5,,100016|2;100010|1,,,,100001|50000"});
  const SynthesisCsvData* recipe = DataManager::Get<SynthesisCsvData>(8);
  ASSERT_NE(recipe, nullptr);
  // A single column may hold several groups: 100016|2;100010|1 adds two, after the one from the
  // first material column.
  EXPECT_EQ(recipe->material, (Groups{{100021, 5}, {100016, 2}, {100010, 1}}));
  // Here the cost is one flat pair from the last cell, not a list of groups as in the wing row.
  EXPECT_EQ(recipe->cost, (std::vector<int32_t>{100001, 50000}));
  EXPECT_EQ(recipe->unlockstage, 1015);
}

TEST_F(TableRowsTest, BossHealthKeepsAllSixtyFourBits) {
  // Health of 8000000000 does not fit 32 bits; cut to its low half it would read -589934592.
  // Attack and defence come from the same cell, and the negative defence shows that a sign is
  // accepted.
  Load("worldboss", {"5,8001,龙,res,img,icon,1.5,2,1,100,1|8000000000;2|4000;3|-20,1101;1102,1103"});
  const WorldBossCsvData* boss = DataManager::Get<WorldBossCsvData>(5);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Hp, int64_t{8000000000});
  EXPECT_EQ(boss->Atk, 4000);
  EXPECT_EQ(boss->Def, -20);
  EXPECT_FLOAT_EQ(boss->scale, 1.5f);
  EXPECT_EQ(boss->finalskill, 1103);

  Load("godslain",
       {Line({"4",    "鹏", "res", "icon", "sicon", "1", "2", "60", "1|3000000000",  "1004",  "1007", "60|100", "300",
              "3600", "",   "",    "",     "",      "",  "",  "",   "100020;100016", "200505"},
             23)});
  const GodSlainCsvData* wild = DataManager::Get<GodSlainCsvData>(4);
  ASSERT_NE(wild, nullptr);
  EXPECT_EQ(wild->Hp, int64_t{3000000000});
  // The source cell separates its numbers with a bar and the fixDrop cell with a semicolon, yet
  // both become flat lists.
  EXPECT_EQ(wild->levelRequire, (std::vector<int32_t>{60, 100}));
  EXPECT_EQ(wild->fixDrop, (std::vector<int32_t>{100020, 100016}));
  EXPECT_EQ(wild->otherDrop, (std::vector<int32_t>{200505}));

  // Rows of 32-bit statistics refuse the same number.
  Load("player", {"1,100,1|3000000000,,0,0"});
  EXPECT_EQ(DataManager::Get<PlayerCsvData>(1), nullptr);
}

TEST_F(TableRowsTest, TaskIconIsAnOptionalThirteenthCell) {
  // The rows have 12, 13 and 11 cells. The trailing comma of the first makes an empty twelfth
  // cell, which must exist even though it holds nothing; only the thirteenth may be missing.
  Load("quest", {"1,1,1,2,10101,10,100,100003|500,击败10只森林狼,清剿狼群,0,",
                 "2,1,1,2,10101,10,100,100003|500,击败10只森林狼,清剿狼群,0,,task_2",
                 "3,1,1,2,10101,10,100,100003|500,击败10只森林狼,清剿狼群,0"});
  ASSERT_NE(DataManager::Get<TaskCsvData>(1), nullptr);
  EXPECT_EQ(DataManager::Get<TaskCsvData>(1)->Icon, "");
  EXPECT_EQ(DataManager::Get<TaskCsvData>(1)->targetType, (std::vector<int32_t>{10101}));
  ASSERT_NE(DataManager::Get<TaskCsvData>(2), nullptr);
  EXPECT_EQ(DataManager::Get<TaskCsvData>(2)->Icon, "task_2");
  EXPECT_EQ(DataManager::Get<TaskCsvData>(3), nullptr) << "eleven cells";
}

TEST_F(TableRowsTest, DeifyAttributeIsKeyedByItsSecondCell) {
  Load("deifyattribute", {",2,1,50,skipped", "anything,19,2,10,每级暴击率+0.1%", "x,abc,1,1,bad"});
  EXPECT_EQ(DataManager::Get<DeifyAttributeCsvData>(2), nullptr) << "an empty first cell skips the line";
  const DeifyAttributeCsvData* row = DataManager::Get<DeifyAttributeCsvData>(19);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->AttributeId, 19);
  EXPECT_EQ(row->Type, 2);
  EXPECT_EQ(row->Base, 10);
  // The message shows the first cell, x, although the value that failed to parse as the key is abc
  // in the second.
  EXPECT_TRUE(log_.Contains("表格 DeifyAttributeCsvData 异常！定位第6行 id= x"));
  // One entry in total means that the line with the empty first cell was passed over without a log
  // message.
  EXPECT_EQ(log_.Count("异常！"), 1u);
}

TEST_F(TableRowsTest, PetReconcileRatioIsHundredthsCutInSinglePrecision) {
  // Fractions are cut, not rounded: 0.299 becomes 29.9 and then 29. Single precision matters for
  // 0.35, whose float is slightly below it: the float product rounds to 35, while widening to
  // double before multiplying would give 34.9999994 and so 34.
  Load("petreconcile", {"1,1,100,100163|1,0.35", "2,2,300,100163|2,1.5", "3,3,600,100163|3,0.299", "4,4,1,100163|1,",
                        "5,5,1,100163|1,much", "6,6,1,100163|1,1e30"});
  ASSERT_NE(DataManager::Get<PetReconcileCsvData>(1), nullptr);
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(1)->Ratio, 35);
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(2)->Ratio, 150);
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(3)->Ratio, 29);
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(4), nullptr) << "the ratio is not optional";
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(5), nullptr);
  EXPECT_EQ(DataManager::Get<PetReconcileCsvData>(6), nullptr) << "beyond the 32-bit range";
}

TEST_F(TableRowsTest, PetRowDerivesItsStatisticAndAdventureLists) {
  Load("pet", {"300002,灵猫,res,icon,2,1|800;5|60,203,,204,10;20,20,10,6,1"});
  const PetCsvData* pet = DataManager::Get<PetCsvData>(300002);
  ASSERT_NE(pet, nullptr);
  // The list has eight slots, with id n at index n - 1: 5|60 puts 60 at index 4, and ids not named
  // hold 0.
  EXPECT_EQ(pet->AttriVal, (std::vector<int32_t>{800, 0, 0, 0, 60, 0, 0, 0}));
  // The empty middle skill cell stays as 0, so a skill's index still tells its column.
  EXPECT_EQ(pet->skillID, (std::vector<int32_t>{203, 0, 204}));
  EXPECT_EQ(pet->ExploreAtt, (std::vector<int32_t>{20, 10, 6, 1}));
}

TEST_F(TableRowsTest, QuestionKeepsItsFourAnswersInColumnOrder) {
  Load("question", {"1,一周有几天？,7,5,6,", "2,缺答案,7,5,6"});
  ASSERT_NE(DataManager::Get<QuestionCsvData>(1), nullptr);
  // An empty fourth answer is kept as an empty string, so the list has four entries. Row 2 lacks
  // that cell altogether and is refused.
  EXPECT_EQ(DataManager::Get<QuestionCsvData>(1)->answer, (std::vector<std::string>{"7", "5", "6", ""}));
  EXPECT_EQ(DataManager::Get<QuestionCsvData>(2), nullptr);
}

}  // namespace
