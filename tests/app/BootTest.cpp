/*
 * Boots the client against fakes inside an engine and checks which objects exist, in what order
 * they appeared and what the static settings hold afterwards. The fixture supplies a manual clock,
 * no renderer or audio, two temporary data folders and fake window, net and SDK services.
 * BootClient builds the objects, and StepFrames then moves time on so that work left for later
 * frames can run. The fakes note what they see in fixture fields, which the tests read back. Much
 * of the state under test is static, so SetUp and TearDown both reset it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AsyncManager.h"
#include "app/BootServices.h"
#include "app/ClientBoot.h"
#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "app/GameEngine.h"
#include "app/GameSettings.h"
#include "app/GameStart.h"
#include "app/INetManager.h"
#include "app/IPlatformSdk.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LogFileCapture.h"
#include "data/tables/SysZhCNCsvData.h"
#include "engine/AudioDevice.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "platform/DataFolders.h"
#include "support/RecordingWindowService.h"

namespace {

// The hosts all differ and each list has its own port, so an address alone tells which list and
// which entry was chosen. ConnectRelease is left out on purpose of the tests that set it
// themselves.
constexpr const char* kConfig = R"({
  "tableKey": "Qk7mZ2pR9xT4vB1n", "bodyKey": "Hv3Kq8Lm",
  "enableStory": true, "autoBoss": true, "ResourceVer": "7",
  "releaseAddresses": [ { "host": "release1.test", "port": 80 }, { "host": "release2.test", "port": 80 } ],
  "developmentAddresses": [ { "host": "dev1.test", "port": 8080 }, { "host": "dev2.test", "port": 8080 } ]
})";

// Searches the live objects instead of calling Instance(), which creates a missing manager and
// would make the answer true by asking.
template <typename T>
bool Exists() {
  return engine::FindObjectOfType<T>() != nullptr;
}

// Records what the boot asks of the window manager, and whether the texts
// were in when it opened the first window.
struct FakeWindowManager : testsupport::RecordingWindowService {
  // The callback captures this, so the fake has to stay at one address; the fixture holds it as a
  // member. The flag is assigned on each call and so describes the latest open.
  FakeWindowManager() {
    onOpen = [this](int32_t) { textsLoadedAtOpen = DataManager::Get<SysZhCNCsvData>() != nullptr; };
  }
  bool textsLoadedAtOpen = false;
};

// Joins host and port so that one comparison covers both: "dev2.test" and 8080 become
// "dev2.test:8080". A later call overwrites the earlier one, and an empty string means no call
// since the last clear.
struct FakeNetManager : INetManager {
  void SetConnetAddress(const std::string& host, int32_t port) override { address = host + ":" + std::to_string(port); }
  std::string address;
};

struct FakeSdkListener : engine::Behaviour {};

struct FakeSdk : IPlatformSdk {
  // Differs from the zhCN that TearDown restores, so English in Debuger::language shows that the
  // boot took it from the SDK.
  eLanguage GetLanguage() override { return eLanguage::English; }
  engine::Component& GetOrAddListener(engine::GameObject& host) override {
    // Hands back a listener that is already there, so repeated calls leave one per object.
    if (auto* existing = host.GetComponent<FakeSdkListener>()) return *existing;
    return host.AddComponent<FakeSdkListener>();
  }
};

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, hence the removal before the folders are made.
    root_ = std::filesystem::temp_directory_path() / ("appcore-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "writable" / "raw");
    std::filesystem::create_directories(root_ / "readonly" / "raw");
    folders_.emplace(root_ / "writable", root_ / "readonly");
    config_ = *ClientConfig::Parse(kConfig, "boot.json").config;
    engine_.emplace(engine::EngineOptions{.clock = &clock_, .renderer = nullptr, .audio = nullptr});
    // Repeats part of TearDown, so that a test starts from the same static state even if other
    // code in this process used the managers before.
    DataManager::ReleaseStore();
    NotifierManager::Unreg();
    InstallFakes();
  }

  // The engine goes first, while the services and the store that its components may use are still
  // in place. The rest puts back static values that a boot changes; otherwise the next test would
  // start with the story and boss flags on and English selected.
  void TearDown() override {
    engine_.reset();
    // Drops the functions from InstallFakes, which capture this fixture and would dangle once it
    // is destroyed.
    BootServices::Install({});
    DataManager::ReleaseStore();
    NotifierManager::Unreg();
    GameSettings::Initialize({});
    PathHelper::SetPersistentFolderSource(nullptr);
    Debuger::EnableStory = false;
    Debuger::autoBoss = false;
    Debuger::language = eLanguage::zhCN;
    std::filesystem::remove_all(root_);
  }

  // The services are handed over as functions, so the moment the boot asks for a manager can be
  // observed. At that moment the function also looks at which other managers exist.
  void InstallFakes() {
    BootServices services;
    services.windowManager = [this]() -> IWindowManager& {
      // Requests in a row for the same manager count once: window, window, net gives two entries.
      // The snapshots below belong to a new entry, not to each request.
      if (order_.empty() || order_.back() != "WindowManager") {
        order_.push_back("WindowManager");
        windowSawStore_ = Exists<DataManager>();
        windowSawBus_ = Exists<NotifierManager>();
      }
      return windows_;
    };
    services.netManager = [this]() -> INetManager& {
      // Same scheme as above, here placing the net manager after the clock and before the jobs.
      if (order_.empty() || order_.back() != "NetManager") {
        order_.push_back("NetManager");
        netSawClock_ = Exists<TimeManager>();
        netSawJobs_ = Exists<AsyncManager>();
      }
      return net_;
    };
    services.platformSdk = [this]() -> IPlatformSdk& { return sdk_; };
    BootServices::Install(std::move(services));
  }

  // Builds an encoded table file: column names, types and two dash lines, then the rows from the
  // fifth line on. The rows bring their own line ends. The key comes from config_, so the same
  // config must go to BootClient, and binary mode keeps the encoded bytes from being changed by
  // newline translation.
  void WriteTextTable(const std::string& folder, const std::string& text) {
    std::string bytes = "Id,ZhCN,ZhHant,English\nint,string,string,string\n-\n-\n" + text;
    Encrypter::EncodeXor(bytes, config_.tableKey);
    std::ofstream(root_ / folder / "raw" / "textConfig.cb", std::ios::binary) << bytes;
  }

  // The clock moves before the step, so a frame sees 1/30 second gone by; three frames make 0.1
  // second of game time without waiting.
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_.Advance(1.0 / 30);
      engine_->Step();
    }
  }

  std::filesystem::path root_;
  std::optional<platform::DataFolders> folders_;
  ClientConfig config_;
  // Declared before engine_, which keeps a pointer to it, so that the clock is destroyed after the
  // engine.
  engine::ManualClock clock_;
  std::optional<engine::Engine> engine_;
  FakeWindowManager windows_;
  FakeNetManager net_;
  FakeSdk sdk_;
  std::vector<std::string> order_;
  // Each of these four starts at the opposite of what the boot test expects, so a service function
  // that is never called fails the test.
  bool windowSawStore_ = false;
  bool windowSawBus_ = true;
  bool netSawClock_ = false;
  bool netSawJobs_ = true;
};

// Looks at the state straight after BootClient, before any frame. Together the flags and order_
// pin store, window, bus and clock, net, jobs, with window before net; how bus and clock stand to
// each other is left open.
TEST_F(BootTest, BootCreatesTheManagersInOrderAndConfiguresTheClient) {
  WriteTextTable("readonly", "10001,确定,確定,OK\n");
  BootClient(config_, *folders_);

  ASSERT_NE(GameStart::Inst(), nullptr);
  ASSERT_NE(GameEngine::Inst(), nullptr);
  EXPECT_EQ(order_, (std::vector<std::string>{"WindowManager", "NetManager"}));
  EXPECT_TRUE(windowSawStore_);
  EXPECT_FALSE(windowSawBus_);
  EXPECT_TRUE(netSawClock_);
  EXPECT_FALSE(netSawJobs_);
  for (bool exists : {Exists<DataManager>(), Exists<NotifierManager>(), Exists<TimeManager>(), Exists<AsyncManager>()}) {
    EXPECT_TRUE(exists);
  }
  // Finding the managers by path shows that they hang below the shared "Singleton" node.
  EXPECT_NE(engine::GameObject::Find("Singleton/DataManager"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Singleton/AsyncManager"), nullptr);
  ASSERT_NE(GameEngine::LumenSDKListener(), nullptr);
  // The host passed to GetOrAddListener is the boot's own object, so the listener sits beside
  // GameStart.
  EXPECT_EQ(&GameEngine::LumenSDKListener()->GetGameObject(), &GameStart::Inst()->GetGameObject());

  EXPECT_EQ(GameStart::Inst()->curPlatform, "PC");
  EXPECT_TRUE(Debuger::EnableStory);
  EXPECT_TRUE(Debuger::autoBoss);
  EXPECT_EQ(Debuger::language, eLanguage::English);
  EXPECT_EQ(GlobalData::ResourceVer, "7");
  // Without ConnectRelease the development list applies, and its second entry is taken.
  EXPECT_EQ(net_.address, "dev2.test:8080");
  EXPECT_EQ(PathHelper::PersistentDataPath(), (root_ / "writable").string()) << "the client's files under the writable folder";
  EXPECT_TRUE(windows_.calls.empty()) << "the first window opens before the first frame, not at creation";
}

TEST_F(BootTest, FirstWindowOpensBeforeTheTextTableArrives) {
  WriteTextTable("readonly", "10001,确定,確定,OK\n");
  BootClient(config_, *folders_);
  StepFrames(1);
  // Comparing the whole list also rules out any other recorded call during the first frame.
  EXPECT_EQ(windows_.calls, std::vector<std::string>{"open " + std::to_string(static_cast<int32_t>(WindowIDs::DefenceIndulgeWindow))});
  ASSERT_EQ(windows_.windowArgs.size(), 1u);
  EXPECT_TRUE(windows_.windowArgs[0].empty());
  EXPECT_FALSE(windows_.textsLoadedAtOpen);
  // The table arrives over the following frames, so code running in the first one cannot count on
  // texts.
  StepFrames(2);
  const SysZhCNCsvData* ok = DataManager::Get<SysZhCNCsvData>(10001);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->ZhCN, "确定");
  EXPECT_EQ(ok->English, "OK");
}

// Both files hold row 10001, so the English column tells which was read. It is the last column and
// the rows end in CR LF, so the exact match on "new" also shows that the carriage return is not
// kept.
TEST_F(BootTest, WritableTextTableWinsOverTheShippedOne) {
  WriteTextTable("readonly", "10001,旧,舊,old\r\n");
  WriteTextTable("writable", "10001,新,新,new\r\n");
  BootClient(config_, *folders_);
  StepFrames(3);
  ASSERT_NE(DataManager::Get<SysZhCNCsvData>(10001), nullptr);
  EXPECT_EQ(DataManager::Get<SysZhCNCsvData>(10001)->English, "new");
}

TEST_F(BootTest, MissingTextTableIsLoggedAndLeavesAnEmptyTable) {
  LogFileCapture log;
  config_.enableLog = true;  // the boot copies the flag into the facade
  BootClient(config_, *folders_);
  StepFrames(3);
  // An empty list differs from no list: the first means that the load ended with a table without
  // rows.
  const auto table = DataManager::GetList<SysZhCNCsvData>();
  ASSERT_TRUE(table.has_value());
  EXPECT_TRUE(table->empty());
  EXPECT_TRUE(log.Contains("textConfig.cb"));
}

TEST_F(BootTest, SecondBootObjectDestroysItselfAndChangesNothing) {
  BootClient(config_, *folders_);
  GameStart* first = GameStart::Inst();
  // Cleared so that an address set by the second boot object would show up below.
  net_.address.clear();
  engine::GameObject& later = engine::GameObject::Create("LaterScene");
  later.AddComponent<GameStart>(config_);
  StepFrames(1);
  EXPECT_EQ(GameStart::Inst(), first);
  EXPECT_EQ(later.GetComponent<GameStart>(), nullptr);
  EXPECT_TRUE(net_.address.empty());
}

TEST_F(BootTest, ResetDataResetsTheStoreAndTheWindowManager) {
  BootClient(config_, *folders_);
  // A type local to this test, so no other code can have put rows of it into the store.
  struct Record : QuillData {
    RecordKey PrimaryKey() const override { return RecordKey::Int(1); }
  };
  DataManager::AddOrUpdateSvrData(std::make_shared<Record>());
  GameEngine::ResetData();
  EXPECT_EQ(DataManager::Get<Record>(), nullptr);
  EXPECT_EQ(windows_.Count("resetClickData"), 1);
}

// A boot object that is never started: only its address choice is used.
GameStart& DormantBoot(const ClientConfig& config) {
  engine::GameObject& holder = engine::GameObject::Create("Dormant");
  // Has to come before AddComponent, so that the component never sits on an active object and its
  // start is held back.
  holder.SetActive(false);
  return holder.AddComponent<GameStart>(config);
}

TEST_F(BootTest, ServerAddressChoice) {
  LogFileCapture log;
  GameStart& boot = DormantBoot(config_);
  // A test host together with a port goes before both lists; the port is kept as text and turned
  // into the number 17400.
  boot.TestIp = "127.0.0.5";
  boot.LoginPort = "17400";
  EXPECT_EQ(boot.ChooseServerAddress().host, "127.0.0.5");
  EXPECT_EQ(boot.ChooseServerAddress().port, 17400);

  // A test host without a port does not count.
  boot.LoginPort.clear();
  // No seed has been set here, so the test counts on the development choice being fixed, unlike
  // the release choice below.
  EXPECT_EQ(boot.ChooseServerAddress().host, "dev2.test");
  EXPECT_TRUE(log.Contains("randIndex 2"));

  boot.ConnectRelease = true;
  // A fixed seed makes the 1000 draws the same on every run.
  engine::Random::Seed(12345);
  int first = 0;
  int second = 0;
  for (int i = 0; i < 1000; ++i) {
    const GameStart::ServerAddress address = boot.ChooseServerAddress();
    EXPECT_EQ(address.port, 80);
    (address.host == "release1.test" ? first : second) += 1;
  }
  EXPECT_EQ(first + second, 1000);
  // An even draw gives about 500 per host with a spread of about 16, so 430 lies more than four
  // spreads below and still catches a lopsided choice.
  EXPECT_GT(first, 430);
  EXPECT_GT(second, 430);
}

TEST_F(BootTest, SingletonMadeBeforeTheRootIsTheOneTheRootUses) {
  DataManager* early = DataManager::Instance();
  ASSERT_NE(early, nullptr);
  engine::GameObject* node = engine::GameObject::Find("Singleton/DataManager");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetComponent<DataManager>(), early);
  BootClient(config_, *folders_);
  EXPECT_EQ(DataManager::GetSingleton(), early);
  // A count of one shows that the boot took over the early store and added none beside it.
  EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
}

TEST_F(BootTest, HandPlacedManagerIsAdoptedAndKeepsItsParent) {
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  engine::GameObject& placed = engine::GameObject::Create("Bus", &holder.GetTransform());
  NotifierManager& bus = placed.AddComponent<NotifierManager>();
  EXPECT_EQ(NotifierManager::Instance(), &bus);
  EXPECT_EQ(placed.GetTransform().Parent(), &holder.GetTransform());

  // Without a parent, an adopted manager's object is moved below "Singleton"; the bus above had a
  // parent and stayed.
  engine::GameObject& loose = engine::GameObject::Create("LooseJobs");
  AsyncManager& jobs = loose.AddComponent<AsyncManager>();
  EXPECT_EQ(AsyncManager::Instance(), &jobs);
  ASSERT_NE(loose.GetTransform().Parent(), nullptr);
  EXPECT_EQ(loose.GetTransform().Parent()->GetGameObject().Name(), "Singleton");

  // A second one stays inert.
  engine::GameObject& duplicate = engine::GameObject::Create("Duplicate");
  NotifierManager& second = duplicate.AddComponent<NotifierManager>();
  // Unlike a second GameStart, which removes itself, a duplicate manager remains on its object,
  // disabled.
  EXPECT_FALSE(second.Enabled());
  EXPECT_EQ(NotifierManager::Instance(), &bus);
}

TEST_F(BootTest, ReleaseMakesTheNextInstanceAFreshOne) {
  DataManager* first = DataManager::Instance();
  // Read before the release, after which the pointer must not be used. Ids are compared because a
  // new object may get the address of the old one.
  const uint64_t firstId = first->InstanceId();
  DataManager::SafeRelease();
  EXPECT_EQ(engine::GameObject::Find("Singleton/DataManager"), nullptr);
  DataManager* second = DataManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->InstanceId(), firstId);
  EXPECT_NE(engine::GameObject::Find("Singleton/DataManager"), nullptr);
}

}  // namespace
