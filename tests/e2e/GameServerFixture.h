#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "GameClientProbe.h"
#include "GameRequests.h"
#include "SandboxFixture.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace e2e {

// The local servers with one bare game-server client connected, which can
// enter the game as a user with a live login session.
class GameServerFixture : public SandboxFixture {
 protected:
  static constexpr int32_t kUserId = 7;

  void SetUp() override {
    SandboxFixture::SetUp();
    if (HasFatalFailure()) return;
    probe_ = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
    ASSERT_TRUE(probe_->Connected());
  }

  // Enters the game; the snapshot it receives is kept in detail_.
  void Enter() {
    namespace pb = com::halcyon::protomsg;
    const auto token = server_->Sessions().Open(kUserId);
    ASSERT_TRUE(token);
    pb::CSEnterGame enter;
    enter.set_userid(kUserId);
    enter.set_token(*token);
    enter.set_serveruid(1);
    enter.set_combineid(1);
    ASSERT_TRUE(probe_->Send(pb::CS_ENTER_GAME, enter));
    ASSERT_TRUE(probe_->Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS));
    const auto detail = probe_->Expect<pb::SCHumanDetailInfo>(pb::SC_HUMAN_DETAIL_INFO);
    ASSERT_TRUE(detail);
    detail_ = *detail;
  }

  void ExpectPlainFailure() { ExpectTextCode(sandbox::GameRequests::kPlainFailureCode); }
  // A refusal with the game's text code in place of the reply.
  void ExpectTextCode(int32_t expected) {
    namespace pb = com::halcyon::protomsg;
    const auto code = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->id(), expected);
  }

  // The stacks an item update names, by table id.
  std::map<int32_t, int64_t> ExpectStacks() {
    namespace pb = com::halcyon::protomsg;
    std::map<int32_t, int64_t> stacks;
    const auto update = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
    EXPECT_TRUE(update);
    if (!update) return stacks;
    for (const pb::ItemPB& item : update->items()) {
      EXPECT_EQ(item.id(), item.csvid());
      stacks[item.csvid()] = item.count();
    }
    return stacks;
  }

  // The properties a property update names, by type.
  std::map<int, int64_t> ExpectProps() {
    namespace pb = com::halcyon::protomsg;
    std::map<int, int64_t> props;
    const auto update = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
    EXPECT_TRUE(update);
    if (update) {
      for (const pb::HumanPropLongPB& prop : update->props()) props[prop.type()] = prop.value();
    }
    return props;
  }

  std::unique_ptr<GameClientProbe> probe_;
  com::halcyon::protomsg::SCHumanDetailInfo detail_;
};

}  // namespace e2e
