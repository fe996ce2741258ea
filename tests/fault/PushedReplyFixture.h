#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "e2e/ClientFixture.h"
#include "net/NetAPI.h"
#include "net/NetManager.h"
#include "proto/client/MessageType.pb.h"

namespace fault {

// A booted client on the main screen whose saved account is noted, for rows
// that push replies at it: after each the connection must still carry a
// request and its reply, and the saved account stay as it was.
class PushedReplyFixture : public e2e::BootedClientTest {
 protected:
  // Reaches the main screen and notes the saved account.
  void ReachTheMainScreenAndNoteTheAccount() {
    ReachTheMainScreen();
    ASSERT_FALSE(HasFatalFailure());
    accounts_ = GlobalData::GetAccountArr();
    ASSERT_TRUE(accounts_ && !accounts_->empty());
    password_ = GlobalData::GetPassword(accounts_->back());
  }

  void ExpectTheLinkCarriesOnAndTheAccountStays() {
    namespace pb = com::halcyon::protomsg;
    const std::size_t asked = requests_.Bodies(pb::CS_MAIL_PANEL).size();
    NetAPI::GetEmail();
    ASSERT_TRUE(FramesUntil([&] { return requests_.Bodies(pb::CS_MAIL_PANEL).size() > asked; }));
    UntilNothingWaits();
    EXPECT_EQ(NetManager::Instance()->Flag(), NetWorkFlag::CONN_SUCCEED);
    EXPECT_EQ(GlobalData::GetAccountArr(), accounts_);
    EXPECT_EQ(GlobalData::GetPassword(accounts_->back()), password_);
  }

 private:
  std::optional<std::vector<std::string>> accounts_;
  std::string password_;
};

}  // namespace fault
