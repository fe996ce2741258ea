/*
 * Checks how cell texts become numbers, lists and groups, how CsvCells reads typed columns on top
 * of such cells, and how a file's encoding is told from its leading bytes. Malformed cells are
 * expected to throw DataParseError, or to give an empty optional from the Try form. The encoding
 * test writes real files, since that function takes a path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "data/CsvCells.h"
#include "data/DataHelper.h"
#include "data/DataParseError.h"

namespace {

using Ints = std::vector<int32_t>;
using Groups = std::vector<std::vector<int32_t>>;

TEST(DataHelperCellsTest, ListsOfIntegers) {
  struct Case {
    const char* cell;
    // Expected from the split at semicolons; left empty and not compared when the cell contains a
    // bar.
    Ints semicolon;
    // Expected from the split at bars; left empty and not compared when the cell contains a
    // semicolon.
    Ints bar;
  };
  // The text "0" means no list at all, yet "00" is a list holding one zero, so the text decides
  // and not its value. An empty part counts as 0: "5;;7" gives 5, 0, 7 and a lone ";" gives two
  // zeros.
  const Case cases[] = {
      {"", {}, {}},
      {"0", {}, {}},
      {"00", {0}, {0}},
      {"5", {5}, {5}},
      {"5;;7", {5, 0, 7}, {}},
      {"1|2|3", {}, {1, 2, 3}},
      {" -4 ;+6", {-4, 6}, {}},
      {";", {0, 0}, {}},
  };
  for (const Case& c : cases) {
    const std::string cell = c.cell;
    if (cell.find('|') == std::string::npos) {
      EXPECT_EQ(DataHelper::TranStringToIntArray(cell), c.semicolon) << cell;
    }
    if (cell.find(';') == std::string::npos) {
      EXPECT_EQ(DataHelper::TranStringToIntArraySplitLine(cell), c.bar) << cell;
    }
  }
}

TEST(DataHelperCellsTest, GroupLists) {
  EXPECT_EQ(DataHelper::TranStringToIntArrayArray(""), Groups{});
  EXPECT_EQ(DataHelper::TranStringToIntArrayArray("0"), Groups{});
  // Nothing between two semicolons stays as an empty group, so later groups keep their positions.
  EXPECT_EQ(DataHelper::TranStringToIntArrayArray("1|2;;3|4"), (Groups{{1, 2}, {}, {3, 4}}));
  // A reward of 500 of an item and one equipment piece of level 3, quality 4.
  EXPECT_EQ(DataHelper::TranStringToIntArrayArray("100001|500;200101|3|4"), (Groups{{100001, 500}, {200101, 3, 4}}));
  // 8589934592 is 2 to the power of 33, too large for the 32-bit form.
  EXPECT_EQ(DataHelper::TranStringToLongArrayArray("1|8589934592"), (std::vector<std::vector<int64_t>>{{1, 8589934592}}));
}

TEST(DataHelperCellsTest, MalformedPartsThrow) {
  // Inside a group an empty part is an error, unlike in the plain lists, where it reads as 0. The
  // last cell is one above the largest int32_t.
  for (const char* cell : {"1||2", "1|", "1|x", "2147483648|1"}) {
    EXPECT_THROW((void)DataHelper::TranStringToIntArrayArray(cell), DataParseError) << cell;
    EXPECT_FALSE(DataHelper::TryTranStringToIntArrayArray(cell).has_value()) << cell;
  }
  for (const char* cell : {"a", "5;x", "1.5", "--1", "+"}) {
    EXPECT_THROW((void)DataHelper::TranStringToIntArray(cell), DataParseError) << cell;
  }
}

TEST(DataHelperCellsTest, IntegerAndDecimalCells) {
  // Blanks and a carriage return around the number are ignored, but a blank between digits is
  // refused below.
  EXPECT_EQ(DataHelper::ParseInt32(" 42\r"), 42);
  EXPECT_EQ(DataHelper::ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(DataHelper::ParseInt32("2147483647"), std::numeric_limits<int32_t>::max());
  EXPECT_THROW((void)DataHelper::ParseInt32("2147483648"), DataParseError);
  EXPECT_THROW((void)DataHelper::ParseInt32(""), DataParseError);
  EXPECT_THROW((void)DataHelper::ParseInt32("1 2"), DataParseError);
  EXPECT_EQ(DataHelper::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_FLOAT_EQ(DataHelper::ParseFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(DataHelper::ParseFloat(" -0.25 "), -0.25f);
  // Compared exactly: the parsed value must be the same float as the literal, not merely close to
  // it.
  EXPECT_EQ(DataHelper::ParseFloat("0.1"), 0.1f);
  EXPECT_THROW((void)DataHelper::ParseFloat("1,5"), DataParseError);
  EXPECT_THROW((void)DataHelper::ParseFloat("x"), DataParseError);
}

TEST(CsvCellsTest, TypedColumnsNameTheirColumnWhenTheyFail) {
  // Columns count from zero. The last cell uses only bars and semicolons inside, so the split at
  // commas leaves it whole as column 4.
  const CsvCells cells = CsvCells::Split("7,,abc, 3 ,1|100;2|50;1|120;99|1");
  EXPECT_EQ(cells.Count(), 5u);
  EXPECT_EQ(cells.Int(0), 7);
  EXPECT_EQ(cells.OptionalInt(1), 0);
  EXPECT_EQ(cells.Text(2), "abc");
  EXPECT_EQ(cells.Int(3), 3);
  // Id 1 is stored at index 0. The cell first sets it to 100, puts 50 at index 1, then overwrites
  // index 0 with 120; the pair with id 99 neither throws nor touches the slots read here.
  const CsvCells::Attributes attributes = cells.AttributePairs(4);
  EXPECT_EQ(attributes[0], 120);  // the later value of a repeated id wins
  EXPECT_EQ(attributes[1], 50);
  EXPECT_EQ(attributes[2], 0);
  try {
    (void)cells.Int(2);
    FAIL() << "a word is not an integer";
  } catch (const DataParseError& error) {
    // The message gives the same zero-based index that was passed to Int.
    EXPECT_NE(std::string(error.what()).find("第2列"), std::string::npos) << error.what();
  }
  EXPECT_THROW((void)cells.Text(5), DataParseError);
}

TEST(CsvCellsTest, AttributeGroupsNeedTwoNumbers) {
  EXPECT_THROW((void)CsvCells::Split("1|5;2").AttributePairs(0), DataParseError);
  // An empty group is refused here, although TranStringToIntArrayArray accepts one.
  EXPECT_THROW((void)CsvCells::Split("1|5;;2|3").AttributePairs(0), DataParseError);
  EXPECT_EQ(CsvCells::Split("").AttributePairs(0), CsvCells::Attributes{});
  EXPECT_EQ(CsvCells::Split("1|8589934592").LongAttributePairs(0)[0], 8589934592);
}

TEST(DataHelperCellsTest, FileEncodingFromTheFirstTwoBytes) {
  const auto folder = std::filesystem::temp_directory_path() / "appcore-encoding";
  std::filesystem::create_directories(folder);
  struct Case {
    // A std::string, because one case contains a zero byte and needs its length given explicitly.
    std::string bytes;
    std::optional<DataHelper::TextEncoding> expected;
  };
  const Case cases[] = {
      {"\xFF\xFE", DataHelper::TextEncoding::Utf16LittleEndian},
      {"\xFE\xFF", DataHelper::TextEncoding::Utf16BigEndian},
      {"\xEF\xBB\xBF", DataHelper::TextEncoding::Utf8},
      {std::string("\xEF\x00", 2), DataHelper::TextEncoding::Default},
      {"ab", DataHelper::TextEncoding::Default},
      {"a", DataHelper::TextEncoding::Default},
      {"\xFF", std::nullopt},
      {"", std::nullopt},
  };
  int index = 0;
  for (const Case& c : cases) {
    const auto path = folder / ("f" + std::to_string(index++));
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the next line reads them.
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(DataHelper::GetFileEncodeType(path.string()), c.expected) << index;
  }
  // A missing file gives the same empty answer as an empty one.
  EXPECT_EQ(DataHelper::GetFileEncodeType((folder / "missing").string()), std::nullopt);
  std::filesystem::remove_all(folder);
}

}  // namespace
