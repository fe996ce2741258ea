// The links between the layers as a player meets them, through the client's
// real boot on the local test servers: the lost connection, the server's
// forced logout, the full bag, the back key, the files of a run and a
// listener's sound.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "app/Localization.h"
#include "app/PathHelper.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PendingPurchase.h"
#include "data/tables/ConstantCsvData.h"
#include "engine/FrameRunner.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

class LinksRoadTest : public ClientTest {
 protected:
  // In the game with the first frames behind.
  void Enter() {
    StartClient();
    if (HasFatalFailure()) return;
    ReachTheMainScreen();
  }
  // Game time in steps of a quarter second, with no reply in between.
  void GameSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
      clock_.Advance(0.25);
      engine_->Step();
    }
  }
};

TEST_F(LinksRoadTest, TheGameServerGoneTheWaitingWindowThenThePromptAndCancelLeadsBackToTheLogin) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  Shot("links_main");
  // Every request of the main screen answered first: a server that closes
  // with requests still unread resets the connection, and the client would
  // meet the reset at the send itself, before any waiting window.
  Settle();
  server_.StopGameServer();
  // The mail request goes out; no reply can come. The lost connection shows
  // when the socket breaks, at the latest when the reply is 15 s overdue.
  NetAPI::GetEmail();
  engine_->Step();
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow)) << "the waiting window opens at the send";
  Shot("links_waiting");
  const std::string prompt = Localization::GetText(NetManager::kReconnectTextId, "");
  for (int i = 0; i < 16 * 4 && PopupText("TwoBtnDesc") != prompt; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    clock_.Advance(0.25);
    engine_->Step();
  }
  ASSERT_EQ(PopupText("TwoBtnDesc"), prompt) << "no reconnect prompt";
  Shot("links_prompt");

  // The prompt stands above the waiting window, which stays until a reply.
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
  TapOnTop(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnNo");
  EXPECT_FALSE(NetManager::GetSingleton()->HasSocket());
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainTitleWindow));
  Shot("links_back_to_login");
}

TEST_F(LinksRoadTest, AForcedLogoutSentByTheServerReturnsToTheLoginWindow) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  server_.SendTextCode(userId_, 20);
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no popup for the text code";
  EXPECT_EQ(PopupText("OneBtnText"), "账号在其他设备登录") << "the text of its error-code row";
  EXPECT_FALSE(NetManager::GetSingleton()->HasSocket()) << "a code with a row disconnects at once";
  Shot("links_forced_logout");

  Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr) << "the store was reset";
  EXPECT_NE(DataManager::Get<ConstantCsvData>(RecordKey::Int(16)), nullptr) << "the table rows stay";
  Shot("links_logged_out");
}

TEST_F(LinksRoadTest, AStageBeginIsRefusedOnAFullEquipmentBagWithItsTip) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  const ConstantCsvData* capacity = DataManager::Get<ConstantCsvData>(RecordKey::Int(16));
  ASSERT_NE(capacity, nullptr);
  for (int32_t id = 1000; id < 1000 + std::stoi(capacity->content); ++id) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    DataManager::AddOrUpdateSvrData(piece);
  }
  const std::size_t sent = requests_.sent.size();
  NetAPI::BeginDungeon(2001, 1);
  EXPECT_EQ(requests_.sent.size(), sent) << "nothing is sent";
  ASSERT_TRUE(IsOpen(WindowID::TipWindow));
  const engine::GameObject* shown = engine::GameObject::Find(PathIn(WindowID::TipWindow, "Center/TipShow"));
  ASSERT_TRUE(shown && shown->GetTransform().ChildCount() > 0);
  const engine::Transform* toast = shown->GetTransform().GetChild(shown->GetTransform().ChildCount() - 1);
  const engine::Transform* label = toast->Find("Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "装备背包已满，请先清理");
  Shot("links_bag_full");
}

TEST_F(LinksRoadTest, EscapeThenConfirmEndsTheFrameLoopNormally) {
  StartClient();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AccountInfoWindow); }));
  input_->BackKey();
  input_->StepFrames();
  ASSERT_EQ(PopupText("TwoBtnDesc"), "确定退出游戏吗？");
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  EXPECT_TRUE(engine_->QuitRequested());
  // The loop main runs stops before its next frame and returns, so main
  // returns its success status.
  const int framesBefore = engine::Time::FrameCount();
  engine::FrameRunner::RunHeadless(*engine_, clock_, 100);
  EXPECT_EQ(engine::Time::FrameCount(), framesBefore);
}

// Names in a folder, to see that a run adds none.
std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST_F(LinksRoadTest, WithLoggingOnTheRunsFilesLieInTheDataFolderAndNoneInTheWorkingFolder) {
  const std::set<std::string> before = Entries(std::filesystem::current_path());
  overrides_ = {"--enableLog=true"};
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  // As the platform's purchase callback keeps an unconfirmed order.
  ASSERT_TRUE(PendingPurchase::Keep("0,order-1,2,trans-1,receipt-1"));

  const std::filesystem::path root = writable_ / PathHelper::kApplicationIdentifier;
  EXPECT_TRUE(writable_.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(root / "Log.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(root / "HVKiOSIAPBack_tester01.txt"));
  const std::vector<PendingPurchase> kept = PendingPurchase::ReadStored();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().orderId, "order-1");
  EXPECT_EQ(Entries(std::filesystem::current_path()), before);
}

TEST_F(LinksRoadTest, TheSaleReplyPlaysItsSoundThroughTheAudioDevice) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  audio_->ClearHistory();
  pb::SCItemSell sale;
  pb::ItemView* coins = sale.add_items();
  coins->set_csvid(100001);
  coins->set_count(300);
  server_.Push(userId_, pb::SC_ITEM_SELL, sale);
  const auto played = [this] {
    for (const auto& voice : audio_->History()) {
      if (voice.clipPath == "Sound/UI/ui_Sell") return true;
    }
    return false;
  };
  ASSERT_TRUE(FramesUntil(played)) << "no sale sound";
  EXPECT_FALSE(audio_->History().front().loop);
  EXPECT_TRUE(IsOpen(WindowID::PopupWindow)) << "the got-items popup follows the sound";
}

}  // namespace
}  // namespace e2e
