#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"

namespace e2e {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The client without windows, on the road from the version request into the
// game, checked step by step.
class StartupRoadTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (HasFatalFailure()) return;
    StartClient();
  }
};

TEST_F(StartupRoadTest, ReachesTheGameAndKeepsTheConnectionAlive) {
  // Version: the record names the local game and resource servers.
  const std::string resourceUrl = FetchVersion();
  ASSERT_FALSE(resourceUrl.empty());
  ASSERT_NE(DataManager::Get<LoginInfoData>(), nullptr);
  EXPECT_EQ(net_->ConnetIP, "127.0.0.1");
  EXPECT_EQ(net_->ConnetPort, server_->GamePort());

  // Data update: a fresh installation fetches the manifest and every file.
  ASSERT_TRUE(UpdateData(resourceUrl));
  const std::filesystem::path published = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  EXPECT_EQ(ReadFile(writable_ / "raw" / "ZZZQLCBFILE"), ReadFile(published / "ZZZQLCBFILE"));
  EXPECT_EQ(ReadFile(writable_ / "raw" / "stage.cb"), ReadFile(published / "stage.cb"));

  // Preload: the downloaded tables reach the store.
  ASSERT_TRUE(Preload());
  EXPECT_TRUE(AssetPreLoader::FailedTables().empty());
  EXPECT_NE(DataManager::Get<StageCsvData>(RecordKey::Int(1001)), nullptr);

  // Account: register, log in, pass the real-name check.
  ASSERT_TRUE(AccountCall([](auto done) { AccountNetAPI::RegisterAccount(std::move(done), "tester", "secret-pass"); }));
  ASSERT_TRUE(AccountCall([](auto done) { AccountNetAPI::LoginAccount(std::move(done), "tester", "secret-pass"); }));
  UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->userName, "tester");
  EXPECT_EQ(user->age, 0);
  const int32_t userId = user->userId;
  ASSERT_TRUE(AccountCall(
      [userId](auto done) { AccountNetAPI::RealNameAccount(std::move(done), "张三", kIdentity, userId); }));
  EXPECT_GE(DataManager::Get<UserInfoData>()->age, 18);

  // Notices (which connect the game server) and the server list.
  ASSERT_TRUE(ConnectGameServer(userId));

  // Enter the game: the snapshot fills the store.
  ASSERT_TRUE(EnterGame());
  user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->roleId, sandbox::RoleBook::kRoleIdBase + userId);
  EXPECT_EQ(user->Name, "") << "a new role is named by its player";
  EXPECT_EQ(user->level, 1);
  const ItemSvrData* coins = DataManager::Get<ItemSvrData>(RecordKey::Int(100001));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Count, 50000);
  const EquipSvrData* worn = DataManager::Get<EquipSvrData>(RecordKey::Int(1));
  ASSERT_NE(worn, nullptr);
  EXPECT_NE(worn->EquipCsv, nullptr) << "the worn piece names a row of the sample tables";
  EXPECT_NE(DataManager::Get<StageSvrData>(RecordKey::Int(1)), nullptr);
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);

  // The heartbeat goes out after 29 seconds of the clock, not before.
  const int heartBeats = server_->GameStats().HeartBeats();
  for (int i = 0; i < 115; ++i) Frame(0.25);
  Settle();
  EXPECT_EQ(server_->GameStats().HeartBeats(), heartBeats);
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_TRUE(FramesUntil([&] { return server_->GameStats().HeartBeats() == heartBeats + 1; }));
  EXPECT_EQ(net_->Flag(), NetWorkFlag::CONN_SUCCEED);
}

}  // namespace
}  // namespace e2e
