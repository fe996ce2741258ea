#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClientFixture.h"
#include "app/TimeManager.h"
#include "assets/AssetPreLoader.h"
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

class StartupRoadTest : public BootedClientTest {};

// The road a new player takes, checked where the client meets the servers.
TEST_F(StartupRoadTest, ReachesTheGameAndKeepsTheConnectionAlive) {
  // The version reply names the local game server; the data update of a
  // fresh installation fetches the manifest and every file, and the preload
  // puts the downloaded tables into the store.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); })) << "no account window";
  ASSERT_NE(DataManager::Get<LoginInfoData>(), nullptr);
  EXPECT_EQ(NetManager::GetSingleton()->ConnetIP, "127.0.0.1");
  EXPECT_EQ(NetManager::GetSingleton()->ConnetPort, server_->GamePort());
  const std::filesystem::path published = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  EXPECT_EQ(ReadFile(writable_ / "raw" / "ZZZQLCBFILE"), ReadFile(published / "ZZZQLCBFILE"));
  EXPECT_EQ(ReadFile(writable_ / "raw" / "stage.cb"), ReadFile(published / "stage.cb"));
  EXPECT_TRUE(AssetPreLoader::FailedTables().empty());
  EXPECT_NE(DataManager::Get<StageCsvData>(RecordKey::Int(1001)), nullptr);
  Shot("startup_account");

  // Account, real name and entering the game: the snapshot fills the store.
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->userName, "tester01");
  EXPECT_GE(user->age, 18);
  EXPECT_EQ(user->roleId, sandbox::RoleBook::kRoleIdBase + userId_);
  EXPECT_FALSE(user->Name.empty());
  EXPECT_EQ(user->level, 1);
  const ItemSvrData* coins = DataManager::Get<ItemSvrData>(RecordKey::Int(100001));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Count, 50000);
  const EquipSvrData* worn = DataManager::Get<EquipSvrData>(RecordKey::Int(1));
  ASSERT_NE(worn, nullptr);
  EXPECT_NE(worn->EquipCsv, nullptr) << "the worn piece names a row of the sample tables";
  EXPECT_NE(DataManager::Get<StageSvrData>(RecordKey::Int(1)), nullptr);
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the way";
  Shot("startup_main");

  // The heartbeat goes out after 29 seconds of the clock, not before.
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::ConnectServerWindow); }));
  // A heartbeat of the login may still be on its way to the server.
  Settle();
  const int heartBeats = server_->GameStats().HeartBeats();
  const auto step = [this] {
    clock_.Advance(0.25);
    engine_->Step();
  };
  // Counted since the login's heartbeat came back (or the last one went).
  const float counted = TimeManager::GetSingleton()->intenval;
  const int quietSteps = static_cast<int>((29.0f - counted) / 0.25f) - 1;
  ASSERT_GT(quietSteps, 0);
  for (int i = 0; i < quietSteps; ++i) step();
  Settle();
  EXPECT_EQ(server_->GameStats().HeartBeats(), heartBeats);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_TRUE(FramesUntil([&] { return server_->GameStats().HeartBeats() == heartBeats + 1; }));
  EXPECT_EQ(NetManager::GetSingleton()->Flag(), NetWorkFlag::CONN_SUCCEED);
}

}  // namespace
}  // namespace e2e
