// Replies at the edges of what their fields hold, through the client's real
// boot on the local test servers: the game server pushes each row's message
// to a player looking at the feature's window. The
// client must go on (the window opens and draws, the next request is
// answered) and the saved account stays as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "PushedReplyFixture.h"
#include "e2e/ClientFixture.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

using testsupport::kCoinItem;
constexpr int32_t kGemItem = 100002;
// A list longer than any screen of the game shows, in a frame under the
// client's limit (a larger one drops the connection, as the game-server rows
// show).
constexpr int kHugeList = 5000;

struct HostileReply {
  const char* name;
  int32_t scId;
  std::function<std::string()> body;
  // The window the player has open.
  WindowID window;
};

void PrintTo(const HostileReply& reply, std::ostream* out) { *out << reply.name; }

std::string ExtremeCounts() {
  pb::SCItemUpdate update;
  for (const auto& [csvId, count] : {std::pair{kCoinItem, std::numeric_limits<int64_t>::max()},
                                     std::pair{kGemItem, std::numeric_limits<int64_t>::min()}}) {
    pb::ItemPB* item = update.add_items();
    item->set_id(csvId);
    item->set_csvid(csvId);
    item->set_count(count);
  }
  return update.SerializeAsString();
}

std::string HugeBag() {
  pb::SCItemUpdate update;
  for (int i = 0; i < kHugeList; ++i) {
    pb::ItemPB* item = update.add_items();
    item->set_id(std::numeric_limits<int32_t>::max() - i);
    item->set_csvid(kGemItem);
    item->set_count(std::numeric_limits<int64_t>::max() - i);
  }
  return update.SerializeAsString();
}

std::string HugeMailbox() {
  pb::SCMailPanel panel;
  for (int i = 0; i < kHugeList; ++i) {
    pb::Mail* mail = panel.add_mail();
    mail->set_id(std::numeric_limits<int64_t>::max() - i);
    mail->set_title(std::string(100, 'T'));
    mail->set_content(std::string(400, 'c'));
    mail->set_attachment("100001|9223372036854775807;100002|2147483647|2147483647");
    mail->set_sendtime(i % 2 == 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min());
  }
  return panel.SerializeAsString();
}

const HostileReply kReplies[] = {
    {"ItemCountsAtTheirLimits", pb::SC_ITEM_UPDATE, &ExtremeCounts, WindowID::BagWindow},
    {"FiveThousandItems", pb::SC_ITEM_UPDATE, &HugeBag, WindowID::BagWindow},
    {"FiveThousandMailsAtTheirLimits", pb::SC_MAIL_PANEL, &HugeMailbox, WindowID::EmailWindow},
};

class HostileReplyFaultTest : public PushedReplyFixture, public ::testing::WithParamInterface<HostileReply> {};

TEST_P(HostileReplyFaultTest, TheClientGoesOnAndTheSavedAccountStays) {
  const HostileReply& reply = GetParam();
  ReachTheMainScreenAndNoteTheAccount();
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_NE(Windows().OpenWindow(reply.window), nullptr);
  UntilNothingWaits();
  server_->PushToUser(userId_, reply.scId, reply.body());
  Settle();
  Seconds(1);
  Shot(std::string("fault_hostile_") + reply.name);
  EXPECT_TRUE(IsOpen(reply.window)) << "the window did not stay open";

  ExpectTheLinkCarriesOnAndTheAccountStays();
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileReplyFaultTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
