/*
 * Exercises a store of named secrets through the file it keeps, by changing the store, opening it
 * again on the same path and comparing what comes back. The fixture owns a temporary folder and
 * the path inside it, so several stores opened in one test share one file. Other checks go round
 * the store and look at the disk: permission bits, the number of files, a damaged copy set aside,
 * and whether password bytes reach the settings database.
 */
#include "platform/CredentialStore.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"

namespace platform {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mask drops the file type bits so the result compares directly with 0600. If stat fails, the
// zeroed struct gives 0, which does not pass for 0600.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

class CredentialStoreTest : public ::testing::Test {
 protected:
  // EXPECT records a failure but does not stop the test, so a failed open gives null and callers
  // must assert on the pointer before using it.
  std::unique_ptr<CredentialStore> OpenStore() {
    auto opened = CredentialStore::Open(file_);
    EXPECT_TRUE(opened) << opened.Error();
    return opened ? std::move(opened).Value() : nullptr;
  }

  test::TempFolder folder_;
  // Must stay below folder_: members initialise in declaration order and this path is built from
  // the folder.
  std::filesystem::path file_ = folder_ / CredentialStore::kDefaultFileName;
};

TEST_F(CredentialStoreTest, SecretsSurviveReopeningAndCanBeDeleted) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->Get("curUserPasswordHVKalice"));
    EXPECT_TRUE(store->Set("curUserPasswordHVKalice", "p&ss=wörd\"\\"));
    EXPECT_TRUE(store->Set("curUserPasswordHVKbob", "first"));
    EXPECT_TRUE(store->Set("curUserPasswordHVKbob", "second"));
  }
  {
    // The first store was destroyed with its block, so these reads can only be answered from the
    // file.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("curUserPasswordHVKalice"), "p&ss=wörd\"\\");
    EXPECT_EQ(store->Get("curUserPasswordHVKbob"), "second");
    EXPECT_TRUE(store->Delete("curUserPasswordHVKbob"));
    // Deleting a name that was never stored counts as success.
    EXPECT_TRUE(store->Delete("curUserPasswordHVKnobody"));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->Get("curUserPasswordHVKbob"));
  EXPECT_TRUE(store->Get("curUserPasswordHVKalice"));
}

TEST_F(CredentialStoreTest, KeepingTheSecretANameHoldsWritesNothing) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Set("curUserPasswordHVKalice", "first"));
  // With the file gone, any write would bring it back, so its absence after the repeated Set shows
  // that nothing was written.
  std::filesystem::remove(file_);
  EXPECT_TRUE(store->Set("curUserPasswordHVKalice", "first"));
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_TRUE(store->Set("curUserPasswordHVKalice", "second"));
  EXPECT_EQ(OpenStore()->Get("curUserPasswordHVKalice").value_or(""), "second");
}

TEST_F(CredentialStoreTest, FileIsReadableByTheUserAloneAndNoTemporaryFileStays) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Set("curUserPasswordHVKalice", "hunter2"));
  EXPECT_EQ(ModeOf(file_), 0600u);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(CredentialStoreTest, AFileOpenToOthersIsTightened) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // mode changes and the store opens.
  std::ofstream(file_) << R"({"curUserPasswordHVKalice":"hunter2"})";
  ::chmod(file_.c_str(), 0644);
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(store->Get("curUserPasswordHVKalice"), "hunter2");
}

TEST_F(CredentialStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::ofstream(file_) << "{not json";
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->Get("curUserPasswordHVKalice"));
  auto aside = file_;
  aside += ".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(CredentialStoreTest, ASavedPasswordIsAbsentFromTheSettingsFiles) {
  const std::string password = "Zq7-unique-password-9xK";
  auto settingsFile = folder_ / "settings.db";
  {
    auto settings = SettingsStore::Open(settingsFile);
    ASSERT_TRUE(settings) << settings.Error();
    auto credentials = OpenStore();
    ASSERT_TRUE(credentials);
    ASSERT_TRUE(settings.Value()->SetString("curUserAccountHVK", "alice"));
    ASSERT_TRUE(credentials->Set("curUserPasswordHVKalice", password));
    ASSERT_TRUE(settings.Value()->Save());
  }
  // Finding the password here shows that the search works, which gives the failed searches below
  // their meaning.
  EXPECT_NE(ReadAll(file_).find(password), std::string::npos);
  int settingsFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    // Matching the prefix also takes in files SQLite may keep beside the database, such as
    // settings.db-journal.
    if (entry.path().filename().string().rfind("settings.db", 0) != 0) continue;
    ++settingsFiles;
    EXPECT_EQ(ReadAll(entry.path()).find(password), std::string::npos) << entry.path();
  }
  EXPECT_GE(settingsFiles, 1);
}

}  // namespace
}  // namespace platform
