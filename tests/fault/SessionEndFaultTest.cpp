// The game server ending a player's session, through the client's real boot
// on the local test servers: the reconnect refused because the connection
// was lost longer than the server resumes (text code 1011), and the account
// entering the game on another connection (text code 20). The player sees
// the code's text; its OK returns to login with the saved account and
// password as they were, and logging in again plays on with the role the
// server kept.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "e2e/ClientFixture.h"
#include "e2e/GameClientProbe.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

class SessionEndFaultTest;

struct SessionEnd {
  const char* name;
  std::function<void(SessionEndFaultTest& test)> end;
  // The text of the code's row the player sees.
  const char* shown;
};

void PrintTo(const SessionEnd& end, std::ostream* out) { *out << end.name; }

class SessionEndFaultTest : public e2e::BootedClientTest, public ::testing::WithParamInterface<SessionEnd> {
 public:
  // The game server goes down under the player and comes back once the
  // play can no longer be resumed; the player taps reconnect.
  void LoseTheConnectionTooLong() {
    server_.StopGameServer();
    NetAPI::GetEmail();
    const std::string prompt = Localization::GetText(NetManager::kReconnectTextId, "");
    ASSERT_TRUE(FramesUntil([&] { return PopupText("TwoBtnDesc") == prompt; }, 60 * 1000)) << "no reconnect prompt";
    const auto past = std::chrono::steady_clock::now() + sandbox::SessionBook::kResumeWindow + std::chrono::seconds(1);
    server_->Sessions().SetClock([past] { return past; });
    server_.RestartGameServer();
    ASSERT_FALSE(HasFatalFailure());
    TapOnTop(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  }

  // The account logs in and enters the game on another connection.
  void EnterElsewhere() {
    elsewhere_ = std::make_unique<e2e::GameClientProbe>(server_->GamePort(), config_.bodyKey);
    pb::CSEnterGame enter;
    enter.set_userid(userId_);
    enter.set_token(server_->Sessions().Open(userId_).value_or(""));
    enter.set_serveruid(1);
    ASSERT_TRUE(elsewhere_->Send(pb::CS_ENTER_GAME, enter));
    ASSERT_TRUE(elsewhere_->Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS));
  }

 protected:
  [[nodiscard]] int64_t ShownCoins() const { return Held(testsupport::kCoinItem); }
  [[nodiscard]] int64_t KeptCoins() {
    const std::optional<sandbox::Role> role = server_->Roles().Find(userId_);
    if (!role) return -1;
    const auto stack = role->items.find(testsupport::kCoinItem);
    return stack == role->items.end() ? 0 : stack->second;
  }

  std::unique_ptr<e2e::GameClientProbe> elsewhere_;
};

const SessionEnd kSessionEnds[] = {
    {"ReconnectRefused", &SessionEndFaultTest::LoseTheConnectionTooLong, "连接已失效，请重新登录"},
    {"EnteredElsewhere", &SessionEndFaultTest::EnterElsewhere, "账号在其他设备登录"},
};

TEST_P(SessionEndFaultTest, ThePlayerIsToldAndLogsInAgainWithNothingLost) {
  const SessionEnd& end = GetParam();
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const std::optional<std::vector<std::string>> accounts = GlobalData::GetAccountArr();
  ASSERT_TRUE(accounts && !accounts->empty());
  const std::string password = GlobalData::GetPassword(accounts->back());
  const int64_t coins = ShownCoins();
  ASSERT_GT(coins, 0);

  end.end(*this);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([&] { return PopupText("OneBtnText") == end.shown; })) << "shown: " << PopupText("OneBtnText");
  EXPECT_FALSE(NetManager::GetSingleton()->HasSocket()) << "the session is over";
  Shot(std::string("fault_session_") + end.name);
  Tap(WindowID::PopupWindow, "Center/OneBtnText/btnGrid/btnOk");
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr) << "the store was reset";
  EXPECT_EQ(GlobalData::GetAccountArr(), accounts);
  EXPECT_EQ(GlobalData::GetPassword(accounts->back()), password);

  // The saved account logs in again and enters the role the server kept.
  Tap(WindowID::AccountInfoWindow, "Center/Login/BtnLogin1");
  ASSERT_TRUE(FramesUntil([] {
    const NetManager* net = NetManager::Instance();
    return Shown(PathIn(WindowID::LoginWindow, "Center/serverElement")) && net &&
           net->Flag() == NetWorkFlag::CONN_SUCCEED;
  })) << "no connection to the game server";
  if (IsOpen(WindowID::AnnouncementWindow)) Windows().CloseWindow(WindowID::AnnouncementWindow);
  Tap(WindowID::LoginWindow, "Center/btnButton");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainWindow); })) << "not back in the game";
  Settle();
  EXPECT_EQ(ShownCoins(), coins);
  EXPECT_EQ(KeptCoins(), coins);
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << PopupText("OneBtnText");
}

INSTANTIATE_TEST_SUITE_P(Faults, SessionEndFaultTest, ::testing::ValuesIn(kSessionEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
