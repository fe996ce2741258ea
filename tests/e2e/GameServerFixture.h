#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "GameClientProbe.h"
#include "GameRequests.h"
#include "SandboxFixture.h"
#include "proto/client/Human.pb.h"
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

  void ExpectPlainFailure() {
    namespace pb = com::halcyon::protomsg;
    const auto code = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->id(), sandbox::GameRequests::kPlainFailureCode);
  }

  std::unique_ptr<GameClientProbe> probe_;
  com::halcyon::protomsg::SCHumanDetailInfo detail_;
};

}  // namespace e2e
