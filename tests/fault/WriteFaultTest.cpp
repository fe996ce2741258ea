// The stores a client writes after login, each holding a value from before,
// under the two faults a write meets on a player's machine: a full disk
// (writes that grow a file fail, as with no space left) and the client
// killed in the middle of writing. A write on a full disk says it failed and
// leaves the old value; a killed writer leaves the old value or a whole new
// one, never a torn file, and the store opens again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "data/DataManager.h"
#include "data/LocalArchive.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "support/ArchiveFolder.h"

namespace fault {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveName = "save-after-login";
constexpr const char* kOldValue = "old-value-4417";
constexpr const char* kOldOrder = "f0,order-1,f2,tx-1,receipt-1";

// A value written in the i-th step of a writer: long enough to take more
// than one write call.
std::string NewValue(int i) { return "new-" + std::to_string(i) + "-" + std::string(64 * 1024, 'x'); }
bool IsWholeNewValue(const std::string& value) {
  return value.rfind("new-", 0) == 0 && value.size() > 64 * 1024 &&
         value.find_first_not_of('x', value.size() - 64 * 1024) == std::string::npos;
}

// One store under test: what was kept before, one write of a new value (its
// own report of success), and what it holds when read again from its file.
struct Store {
  std::function<void()> keepOld;
  std::function<bool(int)> write;
  std::function<std::string()> read;
};

struct WriteFault {
  const char* name;
  std::function<Store(const fs::path& folder)> make;
};

void PrintTo(const WriteFault& fault, std::ostream* out) { *out << fault.name; }

Store LocalSave(const fs::path&) {
  return {[] { LocalArchive::Write(kSaveName, kOldValue); },
          [](int i) { return LocalArchive::Write(kSaveName, NewValue(i)); },
          [] { return LocalArchive::Read(kSaveName); }};
}

Store PendingPurchaseFile(const fs::path&) {
  const auto orders = [] {
    std::string joined;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) joined += purchase.orderId + ";";
    return joined;
  };
  return {[] { ASSERT_TRUE(PendingPurchase::Keep(kOldOrder)); },
          [](int i) {
            return PendingPurchase::Keep("f0,order-new-" + std::to_string(i) + ",f2,tx," + NewValue(i));
          },
          orders};
}

Store Settings(const fs::path& folder) {
  const fs::path file = folder / "settings.sqlite";
  return {[file] {
            auto store = std::move(platform::SettingsStore::Open(file)).Value();
            ASSERT_TRUE(store->SetString("key", kOldValue));
          },
          [file](int i) {
            auto opened = platform::SettingsStore::Open(file);
            return opened && opened.Value()->SetString("key", NewValue(i));
          },
          [file] {
            auto opened = platform::SettingsStore::Open(file);
            return opened ? opened.Value()->GetString("key") : std::string("(the store does not open)");
          }};
}

Store Credentials(const fs::path& folder) {
  const fs::path file = folder / "credentials";
  return {[file] {
            auto store = std::move(platform::CredentialStore::Open(file)).Value();
            ASSERT_TRUE(store->Set("alice", kOldValue));
          },
          [file](int i) {
            auto opened = platform::CredentialStore::Open(file);
            return opened && opened.Value()->Set("alice", NewValue(i));
          },
          [file] {
            auto opened = platform::CredentialStore::Open(file);
            if (!opened) return std::string("(the store does not open)");
            return opened.Value()->Get("alice").value_or("(no value)");
          }};
}

const WriteFault kWriteFaults[] = {
    {"LocalSave", &LocalSave},
    {"PendingPurchase", &PendingPurchaseFile},
    {"SettingsStore", &Settings},
    {"CredentialStore", &Credentials},
};

class WriteFaultTest : public ::testing::TestWithParam<WriteFault> {
 protected:
  WriteFaultTest() {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 1001;
    user->userName = "buyer";
    DataManager::AddOrUpdateSvrData(user);
    fs::create_directories(archive_.Root());
    store_ = GetParam().make(archive_.Root());
    store_.keepOld();
    old_ = store_.read();
  }
  ~WriteFaultTest() override { DataManager::ReleaseStore(); }

  testsupport::ArchiveFolder archive_ {"write-faults"};
  Store store_;
  std::string old_;
};

TEST_P(WriteFaultTest, OnAFullDiskTheWriteSaysItFailedAndTheOldValueStays) {
  ASSERT_FALSE(old_.empty());
  rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // No file may grow: every new byte fails as on a full disk.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  full.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  const bool written = store_.write(1);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, previous);

  EXPECT_FALSE(written) << "a failed write reported as success";
  EXPECT_EQ(store_.read(), old_) << "the value from before is lost";
}

TEST_P(WriteFaultTest, AWriterKilledMidWriteLeavesTheOldValueOrAWholeNewOne) {
  ASSERT_FALSE(old_.empty());
  // Killed at a few moments of its writing, each a fresh writer.
  for (const int delayMs : {0, 1, 3, 7}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) static_cast<void>(store_.write(i));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = store_.read();
    if (now != old_) {
      // The pending purchases keep the old order before any new one.
      const bool kept = now.rfind(old_, 0) == 0 || IsWholeNewValue(now);
      EXPECT_TRUE(kept) << "a torn value of " << now.size() << " bytes: " << now.substr(0, 40);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, ::testing::ValuesIn(kWriteFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
