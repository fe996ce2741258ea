/*
 * Checks the record store through its static calls: storing, replacing, removing and listing
 * server records, and filling table rows from text lines. The store and its reset hooks are shared
 * static state, so the fixture clears both around the tests. The small record types differ in key
 * width, key failure or dynamic type, which lets a test isolate one filing rule at a time. List
 * order is compared as a string of joined names, so a wrong place shows up in the failure text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/tables/SysZhCNCsvData.h"

namespace {

struct NamedRecord : QuillData {
  NamedRecord(int32_t key, std::string name) : key(key), name(std::move(name)) {}
  RecordKey PrimaryKey() const override { return RecordKey::Int(key); }
  int32_t key;
  std::string name;
};

struct MailRecord : QuillData {
  explicit MailRecord(int64_t id) : id(id) {}
  RecordKey PrimaryKey() const override { return RecordKey::Long(id); }
  int64_t id;
};

struct SurvivingRecord : QuillData {
  static constexpr bool kSurvivesResetData = true;
  RecordKey PrimaryKey() const override { return RecordKey::Long(1); }
};

// Its key call throws, and storing one is expected to leave no table behind, not even an empty
// one.
struct KeylessRecord : QuillData {
  RecordKey PrimaryKey() const override { throw std::logic_error("no key"); }
};

// Has the same key and name as its base and differs in dynamic type alone, which is what the store
// must file by.
struct OtherRecord : NamedRecord {
  using NamedRecord::NamedRecord;
};

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override {
    DataManager::ReleaseStore();
    // The hooks capture test locals by reference, so one left registered would touch dead
    // variables at a later reset.
    DataManager::RemoveResetHook("test");
  }

  static void Add(int32_t key, const std::string& name) {
    DataManager::AddOrUpdateSvrData(std::make_shared<NamedRecord>(key, name));
  }

  // Builds a row from a line with the two cells between id and English left empty: Text(10002,
  // "changed") parses "10002,,,changed".
  static std::shared_ptr<SysZhCNCsvData> Text(int32_t id, std::string english) {
    const std::string line = std::to_string(id) + ",,," + english;
    CsvCells cells;
    cells.Assign(line);
    return std::make_shared<SysZhCNCsvData>(cells);
  }

  static std::string Order() {
    std::string order;
    const auto list = DataManager::GetList<NamedRecord>();
    // value() throws when the table does not exist, so a test must have stored a NamedRecord
    // before asking for the order.
    for (NamedRecord* record : list.value()) order += record->name;
    return order;
  }
};

TEST_F(DataManagerTest, MissingTablesAndKeysGiveNothing) {
  EXPECT_EQ(DataManager::Get<NamedRecord>(), nullptr);
  EXPECT_EQ(DataManager::Get<NamedRecord>(1), nullptr);
  EXPECT_FALSE(DataManager::GetList<NamedRecord>().has_value());
  EXPECT_FALSE(DataManager::Remove<NamedRecord>(1));
  EXPECT_FALSE(DataManager::RemoveTable<NamedRecord>());

  Add(1, "A");
  EXPECT_EQ(DataManager::Get<NamedRecord>(2), nullptr);
  EXPECT_TRUE(DataManager::RemoveTable<NamedRecord>());
  EXPECT_EQ(DataManager::Get<NamedRecord>(), nullptr);
  EXPECT_FALSE(DataManager::GetList<NamedRecord>().has_value());
}

TEST_F(DataManagerTest, KeysOfDifferentWidthsNeverMatch) {
  DataManager::AddOrUpdateSvrData(std::make_shared<MailRecord>(5));
  // A plain 5 is an int and makes a 32-bit key, while the record was filed under a 64-bit one; the
  // int64_t form on the next line finds it.
  EXPECT_EQ(DataManager::Get<MailRecord>(5), nullptr);
  ASSERT_NE(DataManager::Get<MailRecord>(int64_t{5}), nullptr);
  EXPECT_FALSE(DataManager::Remove<MailRecord>(5));
  EXPECT_TRUE(DataManager::Remove<MailRecord>(RecordKey::Long(5)));
}

TEST_F(DataManagerTest, ReplacementKeepsPlaceAndTheReplacedRecord) {
  Add(1, "A");
  Add(2, "B");
  Add(3, "C");
  NamedRecord* before = DataManager::Get<NamedRecord>(2);
  Add(2, "b");
  EXPECT_EQ(Order(), "AbC");
  EXPECT_EQ(DataManager::Get<NamedRecord>(2)->name, "b");
  // The pointer taken before the replacement must still be the old record, so the store has to
  // keep that object alive and not just its values.
  ASSERT_EQ(DataManager::GetReplaced<NamedRecord>(2), before);
  EXPECT_EQ(DataManager::GetReplaced<NamedRecord>(2)->name, "B");
  EXPECT_EQ(DataManager::GetReplaced<NamedRecord>(1), nullptr);
}

TEST_F(DataManagerTest, StoringTheSameObjectAgainKeepsIt) {
  auto record = std::make_shared<NamedRecord>(7, "X");
  DataManager::AddOrUpdateSvrData(record);
  // Changing the object from outside and storing it again must neither add a second entry nor swap
  // the object for another.
  record->name = "Y";
  DataManager::AddOrUpdateSvrData(record);
  ASSERT_EQ(DataManager::Get<NamedRecord>(7), record.get());
  EXPECT_EQ(DataManager::GetList<NamedRecord>()->size(), 1u);
}

TEST_F(DataManagerTest, FreedPlacesAreReusedMostRecentFirst) {
  Add(1, "A");
  Add(2, "B");
  Add(3, "C");
  ASSERT_TRUE(DataManager::Remove<NamedRecord>(2));
  // Key 4 takes the place that key 2 left in the middle, so D stands between A and C and does not
  // go to the end.
  Add(4, "D");
  EXPECT_EQ(Order(), "ADC");

  ASSERT_TRUE(DataManager::Remove<NamedRecord>(4));
  ASSERT_TRUE(DataManager::Remove<NamedRecord>(3));
  // Places now hold A, free, free. Place 1 was freed first and place 2 last, so E goes to place 2
  // and F to place 1, giving "AFE".
  Add(5, "E");
  Add(6, "F");
  EXPECT_EQ(Order(), "AFE");
}

TEST_F(DataManagerTest, EmptiedTableListsEmptyUntilDropped) {
  Add(1, "A");
  ASSERT_TRUE(DataManager::Remove<NamedRecord>(1));
  ASSERT_TRUE(DataManager::GetList<NamedRecord>().has_value());
  // An emptied table still has a list, of size 0; a table that was dropped or never made has no
  // list at all.
  EXPECT_TRUE(DataManager::GetList<NamedRecord>()->empty());
  EXPECT_EQ(DataManager::Get<NamedRecord>(), nullptr);
  ASSERT_TRUE(DataManager::RemoveTable<NamedRecord>());
  EXPECT_FALSE(DataManager::GetList<NamedRecord>().has_value());
}

TEST_F(DataManagerTest, ListIsTheCallersOwn) {
  Add(1, "A");
  Add(2, "B");
  auto list = DataManager::GetList<NamedRecord>().value();
  // Reversing and shortening the returned list must leave the order inside the store as it was.
  std::reverse(list.begin(), list.end());
  list.pop_back();
  EXPECT_EQ(Order(), "AB");
}

TEST_F(DataManagerTest, RecordsAreFiledUnderTheirOwnTypeOnly) {
  // The pointer's static type is NamedRecord but the object is an OtherRecord, so a lookup under
  // NamedRecord must miss it.
  std::shared_ptr<NamedRecord> disguised = std::make_shared<OtherRecord>(1, "O");
  DataManager::AddOrUpdateSvrData(disguised);
  EXPECT_EQ(DataManager::Get<NamedRecord>(1), nullptr);
  DataManager::AddOrUpdateSvrData(std::make_shared<KeylessRecord>());
  EXPECT_FALSE(DataManager::GetList<KeylessRecord>().has_value());
}

TEST_F(DataManagerTest, ResetDataKeepsTableRowsAndSurvivorsOnly) {
  // The four "h" lines stand for the header lines, which are not read as rows; the fifth line is
  // the data row.
  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10001,确定,確定,OK"});
  Add(1, "A");
  DataManager::AddOrUpdateSvrData(std::make_shared<MailRecord>(9));
  DataManager::AddOrUpdateSvrData(std::make_shared<SurvivingRecord>());
  std::vector<std::string> calls;
  DataManager::AddResetHook("test", [&calls] {
    // Records which state the hook saw: it must run after the server records are gone.
    calls.push_back(DataManager::Get<NamedRecord>() ? "still there" : "dropped first");
  });

  DataManager::ResetStore();

  EXPECT_NE(DataManager::Get<SysZhCNCsvData>(10001), nullptr);
  EXPECT_NE(DataManager::Get<SurvivingRecord>(), nullptr);
  EXPECT_FALSE(DataManager::GetList<NamedRecord>().has_value());
  EXPECT_FALSE(DataManager::GetList<MailRecord>().has_value());
  EXPECT_EQ(calls, std::vector<std::string>{"dropped first"});
}

// A table's files are merged in the order they came, the first row of an id
// winning, whenever the table is first looked at or changed.
TEST_F(DataManagerTest, TableFilesMergeInOrderBeforeAnyReadOrChange) {
  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10001,一,一,one"});
  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10001,二,二,two", "10002,三,三,three"});
  // This change comes before any read, so both waiting files have to be merged first; merged
  // afterwards, the file's "three" would compete with "changed".
  DataManager::AddOrUpdateSvrData(Text(10002, "changed"));
  ASSERT_NE(DataManager::Get<SysZhCNCsvData>(10001), nullptr);
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(10001)->English, "one");
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(10002)->English, "changed");
  EXPECT_EQ(DataManager::GetList<SysZhCNCsvData>()->size(), 2u);

  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10003,四,四,four"});
  // Row 10003 has been filled but not yet looked at; removing the table must discard such waiting
  // lines too, or the next Get would bring them back.
  EXPECT_TRUE(DataManager::RemoveTable(std::type_index(typeid(SysZhCNCsvData))));
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(10003), nullptr) << "a removed table does not come back";
  DataManager::FillCsvData("textConfig", {"h", "h", "h", "h", "10004,五,五,five"});
  DataManager::AddOrUpdateSvrData(Text(10005, "added"));
  // Filling after a removal starts a new table, which holds just 10004 from the file and 10005
  // from the direct add.
  EXPECT_EQ(DataManager::GetList<SysZhCNCsvData>()->size(), 2u);
}

TEST_F(DataManagerTest, ResetHookUnderTheSameOwnerReplacesTheFirst) {
  int first = 0;
  int second = 0;
  DataManager::AddResetHook("test", [&first] { ++first; });
  DataManager::AddResetHook("test", [&second] { ++second; });
  DataManager::ResetStore();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
