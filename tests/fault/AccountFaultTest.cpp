// The account server failing the first request of the start-up road, the
// version request of the loading window, over loopback. Each row is a fault
// of the reply; every one must end in the version popup, whose button asks
// again, with nothing of the reply applied.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ClosingHttpServer.h"
#include "data/records/LoginInfoData.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountTestServer.h"
#include "screens/LoadingWindow.h"
#include "screens/ScreenFixture.h"

namespace fault {
namespace {

struct AccountFault {
  const char* name;
  accounttest::ServerReply reply;
  // The reply cut off in the middle instead.
  bool closeMidReply = false;
};

// Test names and failure messages name the row.
void PrintTo(const AccountFault& fault, std::ostream* out) { *out << fault.name; }

const AccountFault kAccountFaults[] = {
    {"Http500", {500, R"({"ret":0})", false}},
    {"Stall", {200, R"({"ret":0})", true}},
    {"CloseMidReply", {}, true},
    {"GarbageJson", {200, R"({"ret":0,"version":{"gateUrl":)", false}},
    {"ResultOfTheWrongType", {200, R"({"ret":"zero","version":{"gateUrl":"127.0.0.1:1"}})", false}},
    {"VersionOfTheWrongType", {200, R"({"ret":0,"version":["127.0.0.1:1"]})", false}},
    {"GatePortOfTheWrongType", {200, R"({"ret":0,"version":{"gateUrl":"127.0.0.1:port"}})", false}},
};

class AccountFaultTest : public screens_testing::ScreenTest, public ::testing::WithParamInterface<AccountFault> {
 protected:
  AccountFaultTest() {
    for (WindowID id : {WindowID::LoginWindow, WindowID::AccountInfoWindow, WindowID::TencentLoginWindow}) {
      Placeholder(id);
    }
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
  }

  void UseServer(int port) {
    ClientConfig config = ClientConfig::Active();
    config.accountServer = {"http", "127.0.0.1", port};
    ClientConfig::Install(config);
  }

  // Frames of game time, a real millisecond apart, so loopback replies and
  // the reply's worker job come in.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      StepFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_P(AccountFaultTest, TheVersionPopupOffersARetryAndNothingOfTheReplyIsKept) {
  const AccountFault& fault = GetParam();
  std::unique_ptr<ClosingServer> closing;
  std::unique_ptr<accounttest::AccountTestServer> server;
  if (fault.closeMidReply) {
    closing = std::make_unique<ClosingServer>();
    UseServer(closing->Port());
  } else {
    server = std::make_unique<accounttest::AccountTestServer>();
    server->Script("/account/version", {fault.reply});
    UseServer(server->Port());
  }
  Manager().OpenWindow(WindowID::LoadingWindow, {LoadingWindow::kSendVersion});
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr);
  if (fault.reply.stall) {
    ASSERT_TRUE(FramesUntil([&] { return server->Stalled() > 0; }));
    // Past the request's stall limit on the client's clock.
    Seconds(16);
  }
  ASSERT_TRUE(FramesUntil([this] { return !popups_.empty(); })) << "no popup";
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, LoadingWindow::kVersionFailedText);
  EXPECT_EQ(DataManager::Get<LoginInfoData>(), nullptr) << "nothing of the reply applied";
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);

  popups_[0].Confirm();
  EXPECT_NE(AccountHttp::FrontRequest(), nullptr) << "the popup's button asks again";
}

INSTANTIATE_TEST_SUITE_P(Faults, AccountFaultTest, ::testing::ValuesIn(kAccountFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
