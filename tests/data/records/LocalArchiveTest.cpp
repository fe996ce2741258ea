/*
 * Checks the scrambled text files of LocalArchive and the pending purchase records kept in them.
 * PendingPurchase turns an order text into a line of a file named after the logged-in user, and
 * LocalArchive scrambles that file and puts it below the persistent folder. Tests therefore log in
 * first, then keep, read and remove records, and look at the disk or the log for what must not be
 * there. The folder source, application identifier and scrambling key are static, so the fixture
 * sets them before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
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
    // The process id keeps test processes running side by side out of each other's folder. Ids are
    // reused, so whatever an aborted run left under the same name is removed before the folder is
    // made.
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
    LocalArchive::SetApplicationIdentifier(PathHelper::kApplicationIdentifier);
    PathHelper::SetPersistentFolderSource(nullptr);
    std::filesystem::remove_all(folder_);
  }

  // The user id stays 5 for everyone, so any difference between two accounts in these tests comes
  // from the name alone.
  static void LogIn(const std::string& userName) {
    DataManager::RemoveTable<UserInfoData>();
    auto user = std::make_shared<UserInfoData>();
    user->userId = 5;
    user->userName = userName;
    DataManager::AddOrUpdateSvrData(user);
  }

  // Reads the bytes as they lie on disk, without the unscrambling that LocalArchive::Read does. A
  // file that cannot be opened gives "", so an empty result also stands for a missing file.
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
  // XOR with the same key undoes itself, so a second pass over the stored bytes must give the text
  // back. It also keeps the length, as checked above.
  Encrypter::EncodeXor(unscrambled, Encrypter::cbKeys());
  EXPECT_EQ(unscrambled, text);
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "com.example.idle" / "note.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LocalArchiveTest, EmptyTextLeavesTheOldFileAndMissingFilesReadEmptySilently) {
  const LogFileCapture log;
  LocalArchive::Write("note.txt", "old");
  // Writing an empty text is skipped without a log line and does not clear the file. Emptying a
  // file therefore takes DeleteFile.
  LocalArchive::Write("note.txt", "");
  EXPECT_EQ(LocalArchive::Read("note.txt"), "old");
  EXPECT_EQ(LocalArchive::Read("missing.txt"), "");
  LocalArchive::DeleteFile("missing.txt");
  EXPECT_EQ(log.Text(), "");
  LocalArchive::DeleteFile("note.txt");
  EXPECT_EQ(LocalArchive::Read("note.txt"), "");
}

// The store's order text is split at "," into at most five parts, empty
// parts dropped before they are counted, so the fields after an empty one
// move up; the fifth part, the receipt, keeps every further comma.
TEST_F(LocalArchiveTest, OrderTextDropsEmptyPartsBeforeTheyAreCounted) {
  struct Case {
    const char* text;
    bool parses;
    const char* orderId;
    const char* transactionId;
    const char* receipt;
  };
  // The second part is the order id, the fourth the transaction id and the fifth the receipt. In
  // "apple,,ORD-2,sku,TX-2,receipt" the empty part goes, which leaves ORD-2 second and TX-2
  // fourth. "a,,c,d,e" is left with four parts and is refused. Once the receipt has begun, empty
  // parts stay, as in "e,,f,".
  for (const Case& c : {
           Case{"a,b,c,d,e", true, "b", "d", "e"},
           Case{"apple,,ORD-2,sku,TX-2,receipt", true, "ORD-2", "TX-2", "receipt"},
           Case{"apple,ORD-3,,sku,TX-3,receipt", true, "ORD-3", "TX-3", "receipt"},
           Case{",,a,b,c,d,e", true, "b", "d", "e"},
           Case{"a,b,c,d,,e", true, "b", "d", "e"},
           Case{"a,b,c,d,e,f", true, "b", "d", "e,f"},
           Case{"a,b,c,d,e,,f,", true, "b", "d", "e,,f,"},
           Case{"a,b,c,d", false, "", "", ""},
           Case{"a,,c,d,e", false, "", "", ""},
           Case{"a,b,c,d,", false, "", "", ""},
           Case{",,,,,", false, "", "", ""},
       }) {
    const auto purchase = PendingPurchase::Parse(c.text);
    ASSERT_EQ(purchase.has_value(), c.parses) << c.text;
    if (!purchase) continue;
    EXPECT_EQ(purchase->orderId, c.orderId) << c.text;
    EXPECT_EQ(purchase->transactionId, c.transactionId) << c.text;
    EXPECT_EQ(purchase->receipt, c.receipt) << c.text;
  }
}

TEST_F(LocalArchiveTest, ShortRecordIsNeitherKeptNorOfferedAndItsTextIsNotLogged) {
  const LogFileCapture log;
  LogIn("alice");
  EXPECT_FALSE(PendingPurchase::Keep("p,order-7,x,receipt-secret"));
  // This one has its five parts, but the file holds one record per line, so a line break inside
  // would split it in two.
  EXPECT_FALSE(PendingPurchase::Keep("p,order-8,x,tx,receipt\nsecond-line"));
  EXPECT_EQ(FileBytes("HVKiOSIAPBack_alice.txt"), "");
  // A short record left by an older client stays on disk, unoffered.
  LocalArchive::Write("HVKiOSIAPBack_alice.txt", "p,order-7,x,receipt-secret");
  EXPECT_TRUE(PendingPurchase::ReadStored().empty());
  EXPECT_NE(FileBytes("HVKiOSIAPBack_alice.txt"), "");
  // The two log texts name the reason, too few fields and a line break. The order id and the
  // receipt must stay out of the log, since the receipt is the proof of a payment.
  EXPECT_TRUE(log.Contains("字段不足"));
  EXPECT_TRUE(log.Contains("换行"));
  EXPECT_FALSE(log.Contains("receipt-secret"));
  EXPECT_FALSE(log.Contains("order-7"));
}

TEST_F(LocalArchiveTest, EachAccountKeepsItsOwnPendingPurchases) {
  LogIn("alice");
  ASSERT_TRUE(PendingPurchase::Keep("p,order-a,x,tx-a,receipt-a"));
  LogIn("bob");
  EXPECT_TRUE(PendingPurchase::ReadStored().empty());
  ASSERT_TRUE(PendingPurchase::Keep("p,order-b,x,tx-b,receipt-b"));
  EXPECT_FALSE(PendingPurchase::RemoveOrder("order-a"));
  ASSERT_EQ(PendingPurchase::ReadStored().size(), 1u);
  EXPECT_TRUE(PendingPurchase::RemoveOrder("order-b"));
  EXPECT_TRUE(PendingPurchase::ReadStored().empty());
  // Taking out the last record has to delete the file. Writing the empty remainder would not do,
  // because LocalArchive::Write leaves the old file in place when the text is empty.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "com.example.idle" / "HVKiOSIAPBack_bob.txt"));

  LogIn("alice");
  const auto alice = PendingPurchase::ReadStored();
  ASSERT_EQ(alice.size(), 1u);
  EXPECT_EQ(alice[0].receipt, "receipt-a");
}

// A second purchase before the first is confirmed is kept beside it, one
// line each; a confirmation removes only the record that names its order.
TEST_F(LocalArchiveTest, APurchaseNeverOverwritesAnotherAndEachIsRemovedByItsOwnOrder) {
  LogIn("alice");
  ASSERT_TRUE(PendingPurchase::Keep("p,order-a,x,tx-a,receipt-a"));
  EXPECT_EQ(LocalArchive::Read("HVKiOSIAPBack_alice.txt"), "p,order-a,x,tx-a,receipt-a") << "one record, one line";
  ASSERT_TRUE(PendingPurchase::Keep("p,order-b,x,tx-b,receipt,with,commas"));
  // Keeping a record that is already there succeeds and changes nothing, so a purchase reported
  // twice takes up one line.
  ASSERT_TRUE(PendingPurchase::Keep("p,order-a,x,tx-a,receipt-a")) << "the same record again";
  EXPECT_EQ(LocalArchive::Read("HVKiOSIAPBack_alice.txt"),
            "p,order-a,x,tx-a,receipt-a\np,order-b,x,tx-b,receipt,with,commas");
  const auto both = PendingPurchase::ReadStored();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].orderId, "order-a");
  EXPECT_EQ(both[1].receipt, "receipt,with,commas");

  EXPECT_FALSE(PendingPurchase::RemoveOrder("order-c"));
  EXPECT_FALSE(PendingPurchase::RemoveOrder(""));
  EXPECT_TRUE(PendingPurchase::RemoveOrder("order-a"));
  const auto left = PendingPurchase::ReadStored();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].orderId, "order-b");
  EXPECT_TRUE(PendingPurchase::RemoveOrder("order-b"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "com.example.idle" / "HVKiOSIAPBack_alice.txt"));
}

// A record written field by field reads back as itself, commas inside its
// receipt included; one that would read back as other values is not
// written. A record too short to parse is still removed by the order it
// names.
TEST_F(LocalArchiveTest, RecordTextReadsBackAndShortRecordsGoByTheirOrderId) {
  // The first argument is written twice, as the first and the third part. That puts the
  // transaction id fourth and the receipt last, where Parse looks for them and where commas do no
  // harm.
  const std::optional<std::string> text =
      PendingPurchase::RecordText("lumen_hw_hms", {"order-6", "com.example.gold", "token,with,commas"});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "lumen_hw_hms,order-6,lumen_hw_hms,com.example.gold,token,with,commas");
  const auto purchase = PendingPurchase::Parse(*text);
  ASSERT_TRUE(purchase.has_value());
  EXPECT_EQ(purchase->orderId, "order-6");
  EXPECT_EQ(purchase->transactionId, "com.example.gold");
  EXPECT_EQ(purchase->receipt, "token,with,commas");
  // Each of these would read back differently. A comma in the order or transaction id shifts the
  // later parts, an empty field is dropped and pulls them forward, and a comma at the start of the
  // receipt is lost as an empty part. A line break would end the record early.
  for (const PendingPurchase& unfit : {PendingPurchase{"order,6", "tx", "r"}, PendingPurchase{"order-6", "t,x", "r"},
                                       PendingPurchase{"order-6", "tx", ",r"}, PendingPurchase{"order-6", "", "r"},
                                       PendingPurchase{"", "tx", "r"}, PendingPurchase{"order-6", "tx", ""},
                                       PendingPurchase{"order-6", "tx", "r\nx"}}) {
    EXPECT_FALSE(PendingPurchase::RecordText("office", unfit).has_value())
        << unfit.orderId << " " << unfit.transactionId << " " << unfit.receipt;
  }

  EXPECT_EQ(PendingPurchase::OrderIdOf("a,b"), "b");
  EXPECT_EQ(PendingPurchase::OrderIdOf("a"), "");
  LogIn("alice");
  // The first record has three parts, too few for Parse, yet RemoveOrder finds it because
  // OrderIdOf needs only the second part. The rewritten file also loses the carriage returns and
  // the blank line.
  LocalArchive::Write("HVKiOSIAPBack_alice.txt", "p,order-7,x\r\n\np,order-8,x,tx,receipt\r\n");
  ASSERT_EQ(PendingPurchase::ReadStored().size(), 1u) << "Windows line breaks and blank lines are no records";
  EXPECT_TRUE(PendingPurchase::RemoveOrder("order-7"));
  EXPECT_EQ(LocalArchive::Read("HVKiOSIAPBack_alice.txt"), "p,order-8,x,tx,receipt");
}

TEST_F(LocalArchiveTest, NamesThatCouldLeaveTheFolderWriteNothing) {
  const LogFileCapture log;
  for (const char* name : {"../evil", "a/b", "a\\b", "..", ""}) {
    LogIn(name);
    EXPECT_FALSE(GlobalData::HVKiOSIAPBackFile().has_value()) << name;
    EXPECT_FALSE(PendingPurchase::Keep("p,o,x,t,r")) << name;
    EXPECT_TRUE(PendingPurchase::ReadStored().empty()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "evil"));
  // The name is refused before the archive is asked to write, so not even the application's own
  // folder has been created.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "com.example.idle"));
  EXPECT_TRUE(log.Contains("账号名不能用作文件名"));

  LogIn("a.b_c");
  EXPECT_EQ(GlobalData::HVKiOSIAPBackFile(), "HVKiOSIAPBack_a.b_c.txt");
  DataManager::RemoveTable<UserInfoData>();
  EXPECT_FALSE(GlobalData::HVKiOSIAPBackFile().has_value());
}

}  // namespace

namespace {

TEST_F(LocalArchiveTest, WithoutAPersistentFolderNothingIsWrittenAnywhere) {
  PathHelper::SetPersistentFolderSource(nullptr);
  // A working folder of the test's own, so nothing another test left in the
  // shared one can pass for what this one wrote.
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("archive-cwd-" + std::to_string(::getpid()));
  std::filesystem::remove_all(here);
  std::filesystem::create_directories(here);
  std::filesystem::current_path(here);
  // A destructor does the clean-up so that it also runs when the test is left early. It steps out
  // of the folder before removing it, and passes an error code so that a failed removal does not
  // throw.
  struct Restore {
    std::filesystem::path previous, here;
    ~Restore() {
      std::filesystem::current_path(previous);
      std::error_code ignored;
      std::filesystem::remove_all(here, ignored);
    }
  } restore{previous, here};
  // A directory iterator can be walked only once, so each call opens a new one. The
  // default-constructed iterator marks the end.
  const auto entries = [&here] { return std::distance(std::filesystem::directory_iterator(here), {}); };
  const auto before = entries();
  LocalArchive::Write("pending.txt", "order");
  LocalArchive::CreatePersistentPath();
  EXPECT_EQ(LocalArchive::PersistentDataPathRoot(), "");
  EXPECT_EQ(LocalArchive::Read("pending.txt"), "");
  EXPECT_EQ(entries(), before) << "nothing lands in the working folder";
  EXPECT_FALSE(std::filesystem::exists(here / PathHelper::kApplicationIdentifier));
}

}  // namespace
