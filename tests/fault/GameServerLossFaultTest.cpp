// The game server going down under a player in the game and coming back,
// through the client's real boot on the local test servers: once between
// requests on the main screen and once in the middle of a stage fight. The
// player sees the reconnect prompt, reconnects, and plays on; what the
// server had kept of the role (its coins, its cleared stage) is what the
// client shows afterwards.
#include <gtest/gtest.h>

#include <string>


#include "app/Localization.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "e2e/ClientFixture.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

using testsupport::kCoinItem;
using testsupport::kFirstStage;
constexpr const char* kPromptPath = "Center/TwoBtnDesc/btnGrid/btnOk";

class GameServerLossFaultTest : public e2e::BootedClientTest {
 protected:
  [[nodiscard]] static std::string ReconnectText() {
    return Localization::GetText(NetManager::kReconnectTextId, "");
  }
  [[nodiscard]] int64_t ShownCoins() const {
    const ItemSvrData* coins = DataManager::Get<ItemSvrData>(RecordKey::Int(kCoinItem));
    return coins ? coins->Count : -1;
  }
  [[nodiscard]] int64_t KeptCoins() {
    const std::optional<sandbox::Role> role = server_->Roles().Find(userId_);
    if (!role) return -1;
    const auto stack = role->items.find(kCoinItem);
    return stack == role->items.end() ? 0 : stack->second;
  }
  // Until the prompt shows, at most a minute of game time; then the server
  // comes back and the player taps reconnect.
  void ReconnectWhenPrompted() {
    ASSERT_TRUE(FramesUntil([] { return PopupText("TwoBtnDesc") == ReconnectText(); }, 60 * 1000))
        << "no reconnect prompt";
    Shot("fault_reconnect_prompt");
    server_.RestartGameServer();
    ASSERT_FALSE(HasFatalFailure());
    TapOnTop(WindowID::PopupWindow, kPromptPath);
    ASSERT_TRUE(FramesUntil([] {
      const NetManager* net = NetManager::Instance();
      return net && net->Flag() == NetWorkFlag::CONN_SUCCEED && PopupText("TwoBtnDesc").empty();
    })) << "the reconnect did not take";
    UntilNothingWaits();
  }
};

TEST_F(GameServerLossFaultTest, KilledBetweenRequestsTheReconnectKeepsTheRoleAndTheNextRequestIsAnswered) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const int64_t coins = ShownCoins();
  ASSERT_GT(coins, 0);
  server_.StopGameServer();
  NetAPI::GetEmail();
  ReconnectWhenPrompted();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow));
  EXPECT_EQ(ShownCoins(), coins);
  EXPECT_EQ(KeptCoins(), coins) << "the server's role is what the client shows";
  const std::size_t mails = requests_.Bodies(pb::CS_MAIL_PANEL).size();
  NetAPI::GetEmail();
  ASSERT_TRUE(FramesUntil([&] { return requests_.Bodies(pb::CS_MAIL_PANEL).size() > mails; }));
  UntilNothingWaits();
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "the request after the reconnect is answered";
}

TEST_F(GameServerLossFaultTest, KilledMidFightTheReconnectEndsTheFightAsTheServerKeptIt) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Windows().OpenWindow(WindowID::CharpterWindow), nullptr);
  Tap(WindowID::CharpterWindow, "Center/btnChallenge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
  // Down before the fight's end is reported: the report waits in the queue
  // for the new connection.
  server_.StopGameServer();
  engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
  ReconnectWhenPrompted();
  ASSERT_FALSE(HasFatalFailure());
  // The fight goes on to its end and its report is answered.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); }, kMaxFightTime)) << "the fight never ended";
  Settle();
  Shot("fault_fight_after_reconnect");
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << PopupText("OneBtnText");
  const StageSvrData* stage = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_NE(stage, nullptr);
  const std::optional<sandbox::Role> role = server_->Roles().Find(userId_);
  ASSERT_TRUE(role);
  EXPECT_EQ(stage->StageId, role->clearedStage);
  EXPECT_EQ(stage->StageId, kFirstStage);
  EXPECT_EQ(ShownCoins(), KeptCoins());
}

}  // namespace
}  // namespace fault
