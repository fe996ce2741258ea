/*
 * Exercises a typed key and value store kept in an SQLite database, mostly by writing, closing and
 * opening it again on the same path. Other tests use SQLite or raw file writes to put the file
 * into a bad or locked state before the store opens it. Two outcomes are told apart: an unusable
 * file is renamed with ".damaged" and replaced by an empty store, while a file held by another
 * program is an error and stays in place. Return values of the setters matter too, since they
 * report whether a value reached the file.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/TempFolder.h"

namespace platform {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Gives null after recording the failure, because ASSERT cannot be used in a function that
  // returns a value. Callers assert on the pointer.
  std::unique_ptr<SettingsStore> OpenStore() {
    auto opened = SettingsStore::Open(file_);
    EXPECT_TRUE(opened) << opened.Error();
    return opened ? std::move(opened).Value() : nullptr;
  }

  test::TempFolder folder_;
  // The "nested" folder does not exist at first, so opening the store has to create it.
  std::filesystem::path file_ = folder_ / "nested" / "settings.db";
};

TEST_F(SettingsStoreTest, MissingKeysGiveTheCallersDefault) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("HVKFightTimes12", 1), 1);
  EXPECT_FLOAT_EQ(store->GetFloat("BgmVolume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("curUserAccountHVK", "none"), "none");
  // Reading with a default must not store that default.
  EXPECT_FALSE(store->HasKey("HVKFightTimes12"));
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("HVKFightTimes12", 5));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_TRUE(store->SetInt("negative", -2147483647 - 1));
    EXPECT_TRUE(store->SetFloat("BgmVolume", 0.3f));
    EXPECT_TRUE(store->SetString("curUserAccountHVK", "玩家一_player2"));
    EXPECT_TRUE(store->SetString("empty", ""));
    EXPECT_TRUE(store->SetInt("HVKFightTimes12", 6));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("HVKFightTimes12", 1), 6);
  EXPECT_EQ(store->GetInt("negative"), -2147483647 - 1);
  // SQLite keeps a REAL as a double, which holds any float exactly, so no tolerance is needed.
  EXPECT_EQ(store->GetFloat("BgmVolume", 0.5f), 0.3f);  // bit for bit
  EXPECT_EQ(store->GetString("curUserAccountHVK"), "玩家一_player2");
  EXPECT_TRUE(store->HasKey("empty"));
  // An empty string is a stored value, so the default must not replace it.
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(SettingsStoreTest, AChangeSurvivesTheProgramDyingWithoutClosingTheStore) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, since a test failure recorded in its own memory would
  // not reach the parent. _exit also skips the destructors and exit handlers that might otherwise
  // flush or close something.
  if (child == 0) {
    auto opened = SettingsStore::Open(file_);
    bool written = opened && opened.Value()->SetInt("QuillHVKLanguage", 2);
    // No destructor, no Save, no close: as if the process were killed here.
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Code 1 would mean that the child could not open the store or write the value, which makes the
  // check below pointless.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("QuillHVKLanguage"), 2);
}

TEST_F(SettingsStoreTest, ANotANumberIsNotReportedAsWritten) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // SQLite turns a NaN into NULL, so it could not be read back as a number. The setter returns
    // false but keeps the value in memory, and the key is missing after reopening. Infinity has no
    // such limit.
    EXPECT_FALSE(store->SetFloat("BgmVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(store->GetFloat("BgmVolume", 0.5f))) << "kept for this run";
    EXPECT_TRUE(store->SetFloat("SoundVolume", std::numeric_limits<float>::infinity()));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("BgmVolume"));
  EXPECT_EQ(store->GetFloat("SoundVolume"), std::numeric_limits<float>::infinity());
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNeverSql) {
  // Pasted into a statement, this text would end the string and drop the table. It has to come
  // back unchanged as both key and value, with the other key still there.
  const std::string hostile = "x'); DROP TABLE settings; --";
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetString(hostile, hostile));
    EXPECT_TRUE(store->SetInt("other", 1));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString(hostile), hostile);
  EXPECT_EQ(store->GetInt("other"), 1);
}

TEST_F(SettingsStoreTest, AKeyReadAsAnotherKindGivesTheDefault) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetString("HVKResourceVersion", "12"));
  // Kinds are not converted: the string "12" is not read as the number 12. A later Set replaces
  // the value and its kind together.
  EXPECT_EQ(store->GetInt("HVKResourceVersion", -1), -1);
  EXPECT_FLOAT_EQ(store->GetFloat("HVKResourceVersion", 2.5f), 2.5f);
  ASSERT_TRUE(store->SetInt("HVKResourceVersion", 13));
  EXPECT_EQ(store->GetString("HVKResourceVersion", "0"), "0");
  EXPECT_EQ(store->GetInt("HVKResourceVersion"), 13);
}

TEST_F(SettingsStoreTest, DeletionsSurviveReopening) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("a", 1));
    ASSERT_TRUE(store->SetInt("b", 2));
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that does not exist succeeds.
    EXPECT_TRUE(store->DeleteKey("never set"));
    EXPECT_FALSE(store->HasKey("a"));
  }
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Save());
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("b"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(file_.parent_path());
  // These bytes lack the header every SQLite database starts with, so the file cannot be opened as
  // one.
  std::ofstream(file_, std::ios::binary) << std::string(4096, 'x');

  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("anything"));
  // The replacement must be a working store that takes writes, not just an empty one.
  EXPECT_TRUE(store->SetInt("a", 1));
  auto aside = file_;
  aside += ".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));
}

// A settings file as a run of the game leaves it: folded into the main file,
// with enough keys to fill several data pages.
void WriteSoundFile(const std::filesystem::path& file) {
  auto store = SettingsStore::Open(file);
  ASSERT_TRUE(store) << store.Error();
  // 300 values of 100 bytes make at least 30000 bytes, more than seven pages of 4096, so the later
  // pages can be damaged while the first stays intact.
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(store.Value()->SetString("key" + std::to_string(i), std::string(100, 'v')));
  }
  ASSERT_TRUE(store.Value()->Save());
}

void Overwrite(const std::filesystem::path& file, std::streamoff offset, std::size_t count) {
  // Asking for both in and out keeps the existing content; out alone would empty the file. Only
  // count bytes from offset on are changed.
  std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
  bytes.seekp(offset);
  bytes << std::string(count, '\x5a');
}

// sqlite3_open creates a missing file, so this can also build a database from nothing with a
// schema of the test's choosing.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

// The first page of the free list, from the file header (big-endian at 32).
std::streamoff FirstFreePage(const std::filesystem::path& file) {
  std::ifstream bytes(file, std::ios::binary);
  unsigned char header[36] = {};
  bytes.read(reinterpret_cast<char*>(header), sizeof header);
  // The highest byte comes first: 0, 0, 1, 2 gives 258. Pages are numbered from 1, so the caller
  // subtracts one to get an offset.
  return (std::streamoff{header[32]} << 24) | (header[33] << 16) | (header[34] << 8) | header[35];
}

TEST_F(SettingsStoreTest, AFileThatIsNoSoundSettingsFileIsSetAsideAndLaterWritesLast) {
  struct Case {
    const char* fault;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Each entry builds a file the store cannot work with, from plain corruption to valid databases
  // whose table does not fit. In the one with an extra column, NOT NULL without a default makes an
  // insert of just key and value fail.
  const Case cases[] = {
      {"damaged header", [](const auto& file) { WriteSoundFile(file), Overwrite(file, 0, 100); }},
      // A write version above 2 in the header makes a sound file refuse every
      // write (found by fuzzing: a start that failed instead).
      {"header that makes the file read-only",
       [](const auto& file) {
         WriteSoundFile(file);
         std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
         bytes.seekp(18);
         bytes.put('\x03');
       }},
      // Page 1 is sound, so the file opens; the damage shows only further in.
      {"damaged data pages", [](const auto& file) { WriteSoundFile(file), Overwrite(file, 3 * 4096, 4096); }},
      // Only pages that no read of the settings visits, which a later write
      // would take from the free list.
      {"damaged free pages",
       [](const auto& file) {
         WriteSoundFile(file);
         // Deleting nearly all rows moves their pages to the free list. key1 stays, so its absence
         // later shows that the old file is not in use.
         RunSql(file, "DELETE FROM settings WHERE key != 'key1' AND key != 'a'");
         // With 4096-byte pages, page 5 starts at 4 * 4096 = 16384.
         Overwrite(file, (FirstFreePage(file) - 1) * 4096, 4096);
       }},
      {"foreign schema", [](const auto& file) { RunSql(file, "CREATE TABLE settings (name TEXT, data BLOB)"); }},
      {"settings table with a column that takes no write of ours",
       [](const auto& file) { RunSql(file, "CREATE TABLE settings (key TEXT PRIMARY KEY, value, owner NOT NULL)"); }},
      {"settings table without its key",
       [](const auto& file) { RunSql(file, "CREATE TABLE settings (key TEXT, value); INSERT INTO settings VALUES ('a', 1)"); }},
      {"folder in its place", [](const auto& file) { std::filesystem::create_directories(file / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh folder for each case keeps a ".damaged" file from an earlier one from satisfying the
    // check.
    test::TempFolder folder;
    const auto file = folder / "settings.db";
    c.make(file);
    std::vector<std::string> lines;
    SetLogHandler([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    {
      auto store = SettingsStore::Open(file);
      ASSERT_TRUE(store) << store.Error();
      // These keys are in some of the files built above, so neither may show through in the new
      // store.
      EXPECT_FALSE(store.Value()->HasKey("key1"));
      EXPECT_FALSE(store.Value()->HasKey("a"));
      EXPECT_TRUE(store.Value()->SetInt("QuillHVKLanguage", 2));
    }
    // The handler holds a reference to lines, so it is replaced while lines still exists.
    SetLogHandler(nullptr);
    ASSERT_FALSE(lines.empty());
    // The first message has to tell the user where the old file went.
    EXPECT_NE(lines.front().find("kept as " + file.string() + ".damaged"), std::string::npos) << lines.front();
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    // Reading the value through a second store shows that the write went to the new file and not
    // just to memory.
    auto reopened = SettingsStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.Error();
    EXPECT_EQ(reopened.Value()->GetInt("QuillHVKLanguage"), 2);
  }
}

TEST_F(SettingsStoreTest, AFileHeldByAnotherProgramIsAnErrorAndStaysWhereItIs) {
  WriteSoundFile(file_);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
  // them out as well.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto store = SettingsStore::Open(file_);
  EXPECT_FALSE(store);
  EXPECT_NE(store.Error().find(file_.string()), std::string::npos) << store.Error();
  // A busy file is not a damaged one. Moving it would take it from the program using it and start
  // this one with empty settings.
  EXPECT_FALSE(std::filesystem::exists(file_.string() + ".damaged"));
  sqlite3_close(holder);
  auto reopened = SettingsStore::Open(file_);
  ASSERT_TRUE(reopened) << reopened.Error();
  // key299 was written last, so its presence shows that the settings outlived the failed open.
  EXPECT_TRUE(reopened.Value()->HasKey("key299"));
}

// A value the file holds already is not written again; one whose writing
// failed is, until it reaches the file.
TEST_F(SettingsStoreTest, OnlyAChangedOrUnwrittenValueIsWritten) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("HVKEquipNewState1", 1));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
  // Another writer holds the file: a write waits out the store's busy time and fails.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Any write would fail under this lock, so success here means that none was tried.
  EXPECT_TRUE(store->SetInt("HVKEquipNewState1", 1)) << "unchanged: nothing to write";
  EXPECT_FALSE(store->SetInt("HVKEquipNewState1", 2));
  // The value already matches the one in memory from the failed call, so comparing with memory
  // alone would wrongly report success.
  EXPECT_FALSE(store->SetInt("HVKEquipNewState1", 2)) << "not in the file yet: written again";
  sqlite3_close(holder);
  EXPECT_TRUE(store->SetInt("HVKEquipNewState1", 2));
  // Closes the store first, so that the reopened one reads the value from the file.
  store.reset();
  auto reopened = OpenStore();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("HVKEquipNewState1"), 2);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedIsAnError) {
  std::ofstream(folder_ / "plain-file") << "x";
  // The parent is a plain file, so no folder can be made there and Open has to report it instead
  // of starting empty.
  EXPECT_FALSE(SettingsStore::Open(folder_ / "plain-file" / "settings.db"));
}

}  // namespace
}  // namespace platform
