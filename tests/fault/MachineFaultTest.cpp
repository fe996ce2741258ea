// The client program started on a damaged or hostile machine: its data
// folder holds a saved account with its password, settings and a pending
// purchase, then each row spoils one thing (a store's file, the folder, the
// disk) or kills the client while it runs. The client either starts, setting
// a damaged file aside, or refuses to start with the reason and a failing
// exit status; either way everything the fault did not hit is still there
// afterwards, and what it hit was kept aside, never deleted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "assets/ResourceManager.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "support/LocalServers.h"
#include "support/SecretScan.h"

extern char** environ;

namespace fault {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccount = "alice";
constexpr const char* kPassword = "pw-alice-4417";
constexpr const char* kReceipt = "receipt-4417";
constexpr const char* kPurchaseToken = "tx-4417";
constexpr const char* kOrder = "f0,order-4417,f2,tx-4417,receipt-4417";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether this machine lets a process mount a small file system of its own
// (a user and mount namespace), for a full and a read-only disk.
bool OwnMountsAllowed() {
  static const bool allowed = std::system("unshare --map-root-user --mount true >/dev/null 2>&1") == 0;
  return allowed;
}

// The files of the data folder a run of the client must leave as they were.
struct Stores {
  fs::path folder;
  [[nodiscard]] fs::path Settings() const { return folder / "settings.sqlite"; }
  [[nodiscard]] fs::path Credentials() const { return folder / platform::CredentialStore::kDefaultFileName; }
  [[nodiscard]] fs::path Purchase() const {
    return folder / ResourceManager::ApplicationIdentifier() / (std::string("HVKiOSIAPBack_") + kAccount + ".txt");
  }
};

enum class Start { Starts, Refuses };

struct MachineFault {
  const char* name;
  // Spoils the prepared folder (or its place).
  std::function<void(const Stores& stores)> spoil;
  Start start;
  // What the fault hit and must find kept aside: none, "settings", "credentials" or "purchase".
  const char* hit;
  // A text the reason for refusing must hold.
  const char* reason = "";
  // Run in a file system of its own: "full" or "readonly"; empty for none.
  const char* disk = "";
  bool killed = false;
};

void Overwrite(const fs::path& file, std::streamoff offset, std::size_t count) {
  std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
  bytes.seekp(offset);
  bytes << std::string(count, '\x5a');
}

// Test names and failure messages name the row.
void PrintTo(const MachineFault& fault, std::ostream* out) { *out << fault.name; }

const MachineFault kMachineFaults[] = {
    {"SettingsWithADamagedHeader", [](const Stores& s) { Overwrite(s.Settings(), 0, 64); }, Start::Starts, "settings"},
    {"SettingsWithDamagedDataPages", [](const Stores& s) { Overwrite(s.Settings(), 4096, 4096); }, Start::Starts,
     "settings"},
    // Byte 18 of the header above 2: a file that reads but refuses every write.
    {"SettingsWhoseHeaderRefusesWrites", [](const Stores& s) { Overwrite(s.Settings(), 18, 1); }, Start::Starts,
     "settings"},
    {"SettingsOfAForeignSchema",
     [](const Stores& s) {
       sqlite3* database = nullptr;
       ASSERT_EQ(sqlite3_open(s.Settings().c_str(), &database), SQLITE_OK);
       EXPECT_EQ(sqlite3_exec(database, "DROP TABLE settings; CREATE TABLE settings (a, b)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(database);
     },
     Start::Starts, "settings"},
    {"AFolderInPlaceOfTheSettings",
     [](const Stores& s) {
       fs::rename(s.Settings(), s.folder / "kept.sqlite");
       fs::create_directories(s.Settings() / "inside");
     },
     Start::Starts, "settings"},
    {"TruncatedCredentials",
     [](const Stores& s) {
       const std::string text = ReadAll(s.Credentials());
       WriteAll(s.Credentials(), text.substr(0, text.size() / 2));
     },
     Start::Starts, "credentials"},
    {"TruncatedPendingPurchase",
     [](const Stores& s) {
       const std::string bytes = ReadAll(s.Purchase());
       WriteAll(s.Purchase(), bytes.substr(0, 9));
     },
     Start::Starts, "purchase"},
    {"GarbledLocalArchive", [](const Stores& s) { WriteAll(s.Purchase(), std::string(40, '\x01')); }, Start::Starts,
     "purchase"},
    {"ADataFolderThatCannotBeMade",
     [](const Stores& s) {
       fs::rename(s.folder, s.folder.string() + ".real");
       WriteAll(s.folder, "a file where the folder should be");
     },
     Start::Refuses, "", "cannot create the data folder"},
    {"ADataFolderThatCannotBeWritten", [](const Stores&) {}, Start::Refuses, "", "Read-only file system", "readonly"},
    {"AFullDisk", [](const Stores&) {}, Start::Refuses, "", "No space left on device", "full"},
    {"KilledWhileRunning", [](const Stores&) {}, Start::Starts, "", "", "", true},
};

class MachineFaultTest : public ::testing::TestWithParam<MachineFault> {
 protected:
  void SetUp() override {
    // One folder per case: the case's name holds a "/", which must not nest
    // the folder inside one that TearDown would leave behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    root_ = fs::temp_directory_path() / ("machine-fault-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    const ClientConfigLoadResult loaded = ClientConfig::Load(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
    ASSERT_TRUE(loaded.config) << loaded.error;
    config_ = *loaded.config;
    servers_.Start(config_, root_);
    stores_.folder = root_ / "data";
    Prepare();
  }
  void TearDown() override {
    servers_.Stop();
    // No password, receipt or purchase token shows outside the credential
    // store: not in the client's log, not in any file the run left.
    secrets_.AddFolder(root_);
    secrets_.AddLines(servers_.Lines());
    secrets_.Allow(stores_.Credentials());
    for (const char* secret : {kPassword, kReceipt, kPurchaseToken}) secrets_.AddSecret(secret);
    EXPECT_EQ(secrets_.Findings(), std::vector<std::string>{});
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A saved account with its password, two settings and a pending purchase.
  void Prepare() {
    fs::create_directories(stores_.folder);
    {
      auto settings = platform::SettingsStore::Open(stores_.Settings());
      ASSERT_TRUE(settings) << settings.Error();
      ASSERT_TRUE(settings.Value()->SetString("curUserAccountHVK", kAccount));
      ASSERT_TRUE(settings.Value()->SetFloat("BgmVolume", 0.25f));
      for (int i = 0; i < 60; ++i) ASSERT_TRUE(settings.Value()->SetString("filler" + std::to_string(i), std::string(200, 'f')));
      ASSERT_TRUE(settings.Value()->Save());
    }
    auto credentials = platform::CredentialStore::Open(stores_.Credentials());
    ASSERT_TRUE(credentials && credentials.Value()->Set(std::string("curUserPasswordHVK") + kAccount, kPassword));
    std::string order = kOrder;
    Encrypter::EncodeXor(order, config_.tableKey);
    fs::create_directories(stores_.Purchase().parent_path());
    WriteAll(stores_.Purchase(), order);
    purchaseBytes_ = ReadAll(stores_.Purchase());
  }

  struct Run {
    int status = -1;
    std::string log;
  };

  // The client program headless for some frames on the data folder, its
  // log kept. In a file system of its own when asked: the folder's files are
  // copied into a small memory file system mounted over it, which is then
  // filled up or made read-only, and copied back out after the run.
  Run RunClient(int frames, const char* disk, const std::function<void(pid_t)>& whileRunning = {}) {
    const std::string client = std::string(CLIENT_BINARY_DIR) + "/src/client/client";
    std::vector<std::string> command = {client, "--headless", "--frames", std::to_string(frames),
                                        "--data-dir=" + stores_.folder.string(),
                                        "--account-server=127.0.0.1:" + std::to_string(servers_->AccountPort()),
                                        "--enableLog=true"};
    if (*disk) {
      const std::string folder = stores_.folder.string();
      const std::string copy = (root_ / "before").string();
      const std::string after = (root_ / "after").string();
      fs::copy(stores_.folder, copy, fs::copy_options::recursive);
      std::string script = "set -e; mount -t tmpfs -o size=256k tmpfs '" + folder + "'; cp -a '" + copy + "/.' '" +
                           folder + "/'; ";
      script += std::string(disk) == "full" ? "dd if=/dev/zero of='" + folder + "/filler' bs=4k 2>/dev/null || true; "
                                            : "mount -o remount,ro '" + folder + "'; ";
      script += "set +e; \"$@\"; status=$?; rm -f '" + folder + "/filler' 2>/dev/null; mkdir -p '" + after +
                "'; cp -a '" + folder + "/.' '" + after + "/'; exit $status";
      command.insert(command.begin(), {"unshare", "--map-root-user", "--mount", "sh", "-c", script, "client"});
    }
    const fs::path log = root_ / "client.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (spawned != 0) return run;
    if (whileRunning) whileRunning(child);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.log = ReadAll(log);
    if (*disk) {
      // What the run left in its file system, in the folder's place.
      fs::remove_all(stores_.folder);
      fs::rename(root_ / "after", stores_.folder);
      fs::remove_all(root_ / "before");
    }
    return run;
  }

  // Everything the fault did not hit reads back as prepared; what it hit
  // lies beside, kept.
  void ExpectSurvivors(const std::string& hit) {
    if (hit == "settings") {
      EXPECT_TRUE(fs::exists(stores_.Settings().string() + ".damaged")) << "the damaged settings are kept aside";
    } else {
      auto settings = platform::SettingsStore::Open(stores_.Settings());
      ASSERT_TRUE(settings) << settings.Error();
      EXPECT_EQ(settings.Value()->GetString("curUserAccountHVK"), kAccount) << "the saved account";
      EXPECT_EQ(settings.Value()->GetFloat("BgmVolume"), 0.25f);
      EXPECT_FALSE(fs::exists(stores_.Settings().string() + ".damaged"));
    }
    if (hit == "credentials") {
      EXPECT_TRUE(fs::exists(stores_.Credentials().string() + ".damaged")) << "the damaged credentials are kept aside";
    } else {
      auto credentials = platform::CredentialStore::Open(stores_.Credentials());
      ASSERT_TRUE(credentials) << credentials.Error();
      EXPECT_EQ(credentials.Value()->Get(std::string("curUserPasswordHVK") + kAccount), kPassword);
    }
    // A purchase record is neither sent nor deleted until the server confirms
    // its order: whole or damaged, its bytes stay.
    if (hit != "purchase") {
      EXPECT_EQ(ReadAll(stores_.Purchase()), purchaseBytes_) << "the pending purchase";
    }
    EXPECT_TRUE(fs::exists(stores_.Purchase()));
  }

  fs::path root_;
  ClientConfig config_;
  testsupport::SecretScan secrets_;
  testsupport::LocalServers servers_;
  Stores stores_;
  std::string purchaseBytes_;
};

TEST_P(MachineFaultTest, TheClientStartsOrSaysWhyNotAndNothingIsLost) {
  const MachineFault& fault = GetParam();
  if (*fault.disk && !OwnMountsAllowed()) {
    GTEST_SKIP() << "this machine lets no process mount a file system of its own";
  }
  fault.spoil(stores_);
  if (HasFatalFailure()) return;
  const std::string spoilt = fs::exists(stores_.Purchase()) ? ReadAll(stores_.Purchase()) : std::string();

  Run run;
  if (fault.killed) {
    // Killed once it has opened its stores and begun the road, mid-frame.
    run = RunClient(1000000, "", [this](pid_t child) {
      const fs::path log = stores_.folder / "settings.sqlite-wal";
      for (int i = 0; i < 3000 && !fs::exists(log); ++i) ::poll(nullptr, 0, 1);
      ::kill(child, SIGKILL);
    });
    EXPECT_EQ(run.status, 128 + SIGKILL);
    run = RunClient(30, "");
  } else {
    run = RunClient(30, fault.disk);
  }

  if (fault.start == Start::Starts) {
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("the game did not start"), std::string::npos) << run.log;
    if (std::string(fault.hit) == "settings") {
      EXPECT_NE(run.log.find("kept as"), std::string::npos) << run.log;
    }
  } else {
    EXPECT_NE(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("the game did not start"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(fault.reason), std::string::npos) << run.log;
  }

  if (std::string(fault.name) == "ADataFolderThatCannotBeMade") {
    fs::remove(stores_.folder);
    fs::rename(stores_.folder.string() + ".real", stores_.folder);
  }
  ExpectSurvivors(fault.hit);
  if (std::string(fault.hit) == "purchase") {
    EXPECT_EQ(ReadAll(stores_.Purchase()), spoilt) << "kept as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, MachineFaultTest, ::testing::ValuesIn(kMachineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
