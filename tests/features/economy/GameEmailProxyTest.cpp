#include "features/economy/GameEmailProxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;
using Rows = std::vector<std::vector<int32_t>>;

// The listener behind the connection, its replies scripted, with the
// got-items popup and the "UseCDK" event in one journal, so their order
// shows.
class GameEmailProxyTest : public ::testing::Test {
 protected:
  GameEmailProxyTest() { messages_.Watch(UserInfoEvents::UseCDK); }

  static void AddItem(pb::SCHumanUseCdk& reply, int32_t csvId, int64_t count, int32_t level = 0, int32_t quality = 0) {
    pb::ItemView* view = reply.add_items();
    view->set_csvid(csvId);
    view->set_count(count);
    view->set_level(level);
    view->set_quality(quality);
  }
  [[nodiscard]] std::vector<std::string> Calls() { return messages_.Calls(); }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { GameEmailProxy::AddTo(registry); }};
};

TEST_F(GameEmailProxyTest, AGiftCodeReplyShowsTheItemsAndThenRaisesUseCdk) {
  pb::SCHumanUseCdk reply;
  AddItem(reply, 100001, 5);
  // Up to 200000 an item with its count; above it a piece with level and
  // quality.
  AddItem(reply, 200000, 7, 9, 9);
  AddItem(reply, 200001, 1, 3, 4);
  messages_.Deliver(pb::SC_HUMAN_USE_CDK, reply);
  ASSERT_EQ(messages_.Windows().rewardRows.size(), 1u);
  EXPECT_EQ(messages_.Windows().rewardRows[0], (Rows{{100001, 5, 0}, {200000, 7, 0}, {200001, 3, 4}}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"getProp", "event UseCDK"}));
}

TEST_F(GameEmailProxyTest, AReplyWithoutItemsStillOpensThePopupAndAnUnreadableOneDoesNothing) {
  messages_.Deliver(pb::SC_HUMAN_USE_CDK, pb::SCHumanUseCdk());
  EXPECT_EQ(messages_.Windows().rewardRows, std::vector<Rows>{Rows{}});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"getProp", "event UseCDK"}));

  messages_.Calls().clear();
  const uint8_t garbage[] = {0xff, 0xff, 0xff};
  messages_.DeliverBytes(pb::SC_HUMAN_USE_CDK, garbage);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
