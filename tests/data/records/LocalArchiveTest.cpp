#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "app/PathHelper.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/LogFileCapture.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"

namespace {

class LocalArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("records-archive-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    PathHelper::SetPersistentFolderSource([folder = folder_.string()] { return folder; });
    LocalArchive::SetApplicationIdentifier("com.example.idle");
    ClientConfig config;
    config.tableKey = "K3y-For-Tests!16";
    Encrypter::Configure(config);
    DataManager::ReleaseStore();
  }
  void TearDown() override {
    DataManager::ReleaseStore();
    Encrypter::Configure(ClientConfig{});
    LocalArchive::SetApplicationIdentifier("");
    PathHelper::SetPersistentFolderSource(nullptr);
    std::filesystem::remove_all(folder_);
  }

  static void LogIn(const std::string& userName) {
    DataManager::RemoveTable<UserInfoData>();
    auto user = std::make_shared<UserInfoData>();
    user->userId = 5;
    user->userName = userName;
    DataManager::AddOrUpdateSvrData(user);
  }

  [[nodiscard]] std::string FileBytes(const std::string& name) const {
    std::ifstream file(folder_ / "com.example.idle" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

TEST_F(LocalArchiveTest, RootIsTheIdentifierFolderInsideTheDataFolder) {
  EXPECT_EQ(LocalArchive::PersistentDataPathRoot(), folder_.string() + "/com.example.idle/");
  EXPECT_EQ(LocalArchive::GetPersistentDataPath("a.txt"), folder_.string() + "/com.example.idle/a.txt");
  LocalArchive::CreatePersistentPath();
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "com.example.idle"));
}

TEST_F(LocalArchiveTest, TextRoundTripsScrambledOnDisk) {
  const std::string text = "订单,order-1,x,tx-9,收据=abc";
  LocalArchive::Write("note.txt", text);
  EXPECT_EQ(LocalArchive::Read("note.txt"), text);

  const std::string bytes = FileBytes("note.txt");
  ASSERT_EQ(bytes.size(), text.size());
  EXPECT_EQ(bytes.find("order-1"), std::string::npos);
  std::string unscrambled = bytes;
  Encrypter::EncodeXor(unscrambled, Encrypter::cbKeys());
  EXPECT_EQ(unscrambled, text);
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "com.example.idle" / "note.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LocalArchiveTest, EmptyTextLeavesTheOldFileAndMissingFilesReadEmptySilently) {
  const LogFileCapture log;
  LocalArchive::Write("note.txt", "old");
  LocalArchive::Write("note.txt", "");
  EXPECT_EQ(LocalArchive::Read("note.txt"), "old");
  EXPECT_EQ(LocalArchive::Read("missing.txt"), "");
  LocalArchive::DeleteFile("missing.txt");
  EXPECT_EQ(log.Text(), "");
  LocalArchive::DeleteFile("note.txt");
  EXPECT_EQ(LocalArchive::Read("note.txt"), "");
}

TEST_F(LocalArchiveTest, OrderTextIsReadByPosition) {
  struct Case {
    const char* text;
    bool parses;
    const char* orderId;
    const char* transactionId;
    const char* receipt;
  };
  for (const Case& c : {
           Case{"a,b,c,d,e", true, "b", "d", "e"},
           // Empty fields keep their place instead of shifting the rest.
           Case{",b,,d,e", true, "b", "d", "e"},
           Case{"a,b,c,,e", true, "b", "", "e"},
           Case{"a,b,c,d,e,f", true, "b", "d", "e,f"},
           Case{"a,b,c,d", false, "", "", ""},
           Case{"a,,c,d,e", false, "", "", ""},
           Case{"a,b,c,d,", false, "", "", ""},
       }) {
    const auto purchase = PendingPurchase::Parse(c.text);
    ASSERT_EQ(purchase.has_value(), c.parses) << c.text;
    if (!purchase) continue;
    EXPECT_EQ(purchase->orderId, c.orderId) << c.text;
    EXPECT_EQ(purchase->transactionId, c.transactionId) << c.text;
    EXPECT_EQ(purchase->receipt, c.receipt) << c.text;
  }
}

TEST_F(LocalArchiveTest, ShortRecordIsNeitherSentNorDeletedAndItsTextIsNotLogged) {
  const LogFileCapture log;
  LogIn("alice");
  PendingPurchase::Store("p,order-7,x,receipt-secret");
  EXPECT_FALSE(PendingPurchase::ReadStored().has_value());
  EXPECT_FALSE(PendingPurchase::DeleteStoredIfOrder("order-7"));
  EXPECT_NE(FileBytes("HVKiOSIAPBack_alice.txt"), "");
  EXPECT_TRUE(log.Contains("字段不足"));
  EXPECT_FALSE(log.Contains("receipt-secret"));
  EXPECT_FALSE(log.Contains("order-7"));
}

TEST_F(LocalArchiveTest, EachAccountKeepsItsOwnPendingPurchase) {
  LogIn("alice");
  PendingPurchase::Store("p,order-a,x,tx-a,receipt-a");
  LogIn("bob");
  EXPECT_FALSE(PendingPurchase::ReadStored().has_value());
  PendingPurchase::Store("p,order-b,x,tx-b,receipt-b");
  EXPECT_FALSE(PendingPurchase::DeleteStoredIfOrder("order-a"));
  ASSERT_TRUE(PendingPurchase::ReadStored().has_value());
  EXPECT_TRUE(PendingPurchase::DeleteStoredIfOrder("order-b"));
  EXPECT_FALSE(PendingPurchase::ReadStored().has_value());

  LogIn("alice");
  const auto alice = PendingPurchase::ReadStored();
  ASSERT_TRUE(alice.has_value());
  EXPECT_EQ(alice->receipt, "receipt-a");
  PendingPurchase::DeleteStored();
  EXPECT_FALSE(PendingPurchase::ReadStored().has_value());
}

TEST_F(LocalArchiveTest, NamesThatCouldLeaveTheFolderWriteNothing) {
  const LogFileCapture log;
  for (const char* name : {"../evil", "a/b", "a\\b", "..", ""}) {
    LogIn(name);
    EXPECT_FALSE(GlobalData::HVKiOSIAPBackFile().has_value()) << name;
    PendingPurchase::Store("p,o,x,t,r");
    EXPECT_FALSE(PendingPurchase::ReadStored().has_value()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "evil"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "com.example.idle"));
  EXPECT_TRUE(log.Contains("账号名不能用作文件名"));

  LogIn("a.b_c");
  EXPECT_EQ(GlobalData::HVKiOSIAPBackFile(), "HVKiOSIAPBack_a.b_c.txt");
  DataManager::RemoveTable<UserInfoData>();
  EXPECT_FALSE(GlobalData::HVKiOSIAPBackFile().has_value());
}

}  // namespace
