#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/TempFolder.h"

namespace platform {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SettingsStore> OpenStore() {
    auto opened = SettingsStore::Open(file_);
    EXPECT_TRUE(opened) << opened.Error();
    return opened ? std::move(opened).Value() : nullptr;
  }

  test::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "nested" / "settings.db";
};

TEST_F(SettingsStoreTest, MissingKeysGiveTheCallersDefault) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("HVKFightTimes12", 1), 1);
  EXPECT_FLOAT_EQ(store->GetFloat("BgmVolume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("curUserAccountHVK", "none"), "none");
  EXPECT_FALSE(store->HasKey("HVKFightTimes12"));
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("HVKFightTimes12", 5));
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
  EXPECT_EQ(store->GetFloat("BgmVolume", 0.5f), 0.3f);  // bit for bit
  EXPECT_EQ(store->GetString("curUserAccountHVK"), "玩家一_player2");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(SettingsStoreTest, AChangeSurvivesTheProgramDyingWithoutClosingTheStore) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto opened = SettingsStore::Open(file_);
    bool written = opened && opened.Value()->SetInt("QuillHVKLanguage", 2);
    // No destructor, no Save, no close: as if the process were killed here.
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("QuillHVKLanguage"), 2);
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNeverSql) {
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
  std::ofstream(file_, std::ios::binary) << std::string(4096, 'x');

  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("anything"));
  EXPECT_TRUE(store->SetInt("a", 1));
  auto aside = file_;
  aside += ".damaged";
  EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedIsAnError) {
  std::ofstream(folder_ / "plain-file") << "x";
  EXPECT_FALSE(SettingsStore::Open(folder_ / "plain-file" / "settings.db"));
}

}  // namespace
}  // namespace platform
