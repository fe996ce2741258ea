/*
 * Follows table text from scrambled bytes through decoded lines to the rows that DataManager
 * stores or returns. The tests load lines through FillCsvData, then read back the ids, single rows
 * and the logged messages. The store is static and shared by the tests, so the fixture releases it
 * on both sides of each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Encrypter.h"
#include "data/DataManager.h"
#include "data/LogFileCapture.h"
#include "data/TableFile.h"
#include "data/tables/SysZhCNCsvData.h"

namespace {

// Scrambling and decoding must use the same key, so both sides of the tests take it from here.
constexpr const char* kKey = "Qk7mZ2pR9xT4vB1n";

// Puts four header lines in front, so the first given row has line index 4; the log texts checked
// below depend on that count.
std::vector<std::string> WithHeaders(std::vector<std::string> rows) {
  std::vector<std::string> lines = {"Id,ZhCN,ZhHant,English", "int,string,string,string", "编号,简体,繁體,英文", "h4"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

// Gives an empty list both for a table that was never loaded and for one without rows; tests that
// care about the difference ask GetList for has_value().
std::vector<int32_t> Ids() {
  std::vector<int32_t> ids;
  if (auto rows = DataManager::GetList<SysZhCNCsvData>()) {
    for (SysZhCNCsvData* row : *rows) ids.push_back(row->Id);
  }
  return ids;
}

class CsvLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override { DataManager::ReleaseStore(); }
  LogFileCapture log_;
};

TEST_F(CsvLoaderTest, RowsComeInFileOrderAfterTheFourHeaders) {
  DataManager::FillCsvData("textConfig", WithHeaders({"3,三,三,three", "1,一,一,one", "2,二,二,two"}));
  // The ids come back as 3, 1, 2: rows are kept as read, not sorted by key.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{3, 1, 2}));
  const SysZhCNCsvData* one = DataManager::Get<SysZhCNCsvData>(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->ZhCN, "一");
  EXPECT_EQ(one->English, "one");
}

TEST_F(CsvLoaderTest, ShortFileGivesAnEmptyTable) {
  // The fourth line looks like a row but counts as a header. The table still comes into being,
  // only without rows.
  DataManager::FillCsvData("textConfig", {"h1", "h2", "h3", "5,not,a,row"});
  ASSERT_TRUE(DataManager::GetList<SysZhCNCsvData>().has_value());
  EXPECT_TRUE(DataManager::GetList<SysZhCNCsvData>()->empty());
}

TEST_F(CsvLoaderTest, EmptyLinesAndEmptyFirstCellsAreSkippedSilently) {
  DataManager::FillCsvData("textConfig", WithHeaders({"", ",x,y,z", "7,七,七,seven", ""}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{7}));
  EXPECT_EQ(log_.Text(), "");
}

TEST_F(CsvLoaderTest, BadRowIsLoggedWithItsLineIndexAndSkipped) {
  DataManager::FillCsvData("textConfig", WithHeaders({"1,一,一,one", "abc,坏,壞,bad", "2,二", "3,三,三,three"}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 3}));
  // The index counts from zero and includes the headers: row 1 is at 4, "abc" at 5 and "2,二" at 6.
  // The last has a readable id but only two of its four cells.
  EXPECT_TRUE(log_.Contains("   表格 SysZhCNCsvData 异常！定位第5行 id= abc"));
  EXPECT_TRUE(log_.Contains("   表格 SysZhCNCsvData 异常！定位第6行 id= 2"));
}

TEST_F(CsvLoaderTest, RepeatedKeyInOneFileKeepsTheFirstRow) {
  DataManager::FillCsvData("textConfig", WithHeaders({"1,first,,", "1,second,,"}));
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(1)->ZhCN, "first");
  EXPECT_TRUE(log_.Contains("SysZhCNCsvData   重复的ID = 1"));
}

TEST_F(CsvLoaderTest, FilesOfOneRowTypeMergeAndTheFirstLoadedWins) {
  DataManager::FillCsvData("sysZhCN1", WithHeaders({"1001,first,,", "1002,b,,"}));
  // Only 1003 is new here, so it is appended after 1001 and 1002, while the repeated 1001 is
  // logged and dropped.
  DataManager::FillCsvData("sysZhCN2", WithHeaders({"1003,c,,", "1001,second,,"}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1001, 1002, 1003}));
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(1001)->ZhCN, "first");
  EXPECT_TRUE(log_.Contains("sysZhCN2 类型名称 SysZhCNCsvData 重复ID 1001"));
}

TEST_F(CsvLoaderTest, NamesMatchExactly) {
  // Near misses in case or number are unknown names; loading under them creates no table, not even
  // an empty one.
  for (const char* name : {"textconfig", "sysZhCN11", "sysZhCN", "TextConfig", "nosuchtable"}) {
    DataManager::FillCsvData(name, WithHeaders({"1,a,b,c"}));
    EXPECT_EQ(DataManager::TryFindCsvDataType(name), nullptr) << name;
  }
  EXPECT_FALSE(DataManager::GetList<SysZhCNCsvData>().has_value());
  for (const char* name : {"textConfig", "sysZhCN1", "sysZhCN10"}) {
    ASSERT_NE(DataManager::TryFindCsvDataType(name), nullptr) << name;
    EXPECT_EQ(DataManager::TryFindCsvDataType(name)->name, "SysZhCNCsvData");
  }
}

TEST_F(CsvLoaderTest, ParsedTableIsNewAndLeavesTheStoreAlone) {
  const CsvDataType* type = DataManager::TryFindCsvDataType("textConfig");
  ASSERT_NE(type, nullptr);
  // This overload takes the row type and hands the table back to the caller, which is why GetList
  // still finds nothing afterwards.
  const RecordTable table = DataManager::FillCsvData(*type, WithHeaders({"4,a,b,c", "5,d,e,f"}));
  EXPECT_EQ(table.Size(), 2u);
  EXPECT_FALSE(DataManager::GetList<SysZhCNCsvData>().has_value());
}

// What a table file is on disk: the scrambled text, any line ends.
std::string Scrambled(std::string text) {
  // The encoding works in place on the by-value parameter, so the caller's text stays readable.
  Encrypter::EncodeXor(text, kKey);
  return text;
}

TEST_F(CsvLoaderTest, LineEndsDoNotChangeTheRows) {
  const std::string lf = "a\nb\nc\nd\n1,一,一,one\n2,二,二,two";
  const std::string crlf = "a\r\nb\r\nc\r\nd\r\n1,一,一,one\r\n2,二,二,two\r\n";
  const std::string trailing = lf + "\n";
  const auto reference = TableFile::DecodeLines(Scrambled(lf), kKey);
  for (const std::string& text : {crlf, trailing}) {
    // Without this release the second text would meet the rows of the first, and since the first
    // loaded wins, its own rows would go unchecked.
    DataManager::ReleaseStore();
    DataManager::FillCsvData("textConfig", TableFile::DecodeLines(Scrambled(text), kKey));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(2)->English, "two");
  }
  // Four headers and two rows; a final line end would add one empty line, which the loader skips.
  EXPECT_EQ(reference.size(), 6u);
}

TEST_F(CsvLoaderTest, LoneCarriageReturnStaysInItsLine) {
  // Only the carriage return directly before a line feed belongs to the line end, so "x\r\r\n"
  // keeps one of its two.
  const auto lines = TableFile::DecodeLines(Scrambled("x\r\r\ny\rz\n"), kKey);
  EXPECT_EQ(lines, (std::vector<std::string>{"x\r", "y\rz", ""}));
}

TEST(TableFileTest, TableNameIsTheFileNameWithoutFolderAndExtension) {
  EXPECT_EQ(TableFile::TableName("raw/sub/item.cb"), "item");
  EXPECT_EQ(TableFile::TableName("textConfig.cb"), "textConfig");
  EXPECT_EQ(TableFile::TableName("C:\\data\\monster1.csv"), "monster1");
}

}  // namespace
