// Replies the client did not ask for, twice, or out of order, through the
// client's real boot on the local test servers: the game server pushes each
// row's messages to a player on the main screen or in a feature's window. The
// player sees only what the row names (no battle, no result, no window the
// player did not open), the store keeps what the server's own updates said,
// the next request is answered and the saved account stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PushedReplyFixture.h"
#include "data/records/PendingPurchase.h"
#include "data/records/StageSvrData.h"
#include "e2e/ClientFixture.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/SampleIds.h"
#include "ui/dialogs/PopupWindow.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;

using testsupport::kCoinItem;
constexpr int32_t kIngotItem = 100002;
constexpr int32_t kFirstOffer = 1;
constexpr const char* kOtherPurchase = "f0,order-1,f2,tx-1,receipt-1";

struct Pushed {
  int32_t scId;
  std::string body;
};

struct UnaskedReply {
  const char* name;
  // The window the player has open; the main screen alone when none.
  std::optional<WindowID> window;
  std::function<std::vector<Pushed>()> pushes;
  // The popup the replies bring up, if any.
  std::optional<ePopupType> popup;
};

void PrintTo(const UnaskedReply& reply, std::ostream* out) { *out << reply.name; }

pb::ItemView View(int32_t csvId, int64_t count) {
  pb::ItemView view;
  view.set_csvid(csvId);
  view.set_count(count);
  return view;
}

// The end of an adventure fight that never began, naming the stage the
// player has cleared and coins it never won.
std::vector<Pushed> FightEnd() {
  const StageSvrData* stage = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  pb::SCStageAdventureEnd end;
  end.mutable_adventure()->set_id(stage ? stage->StageId : 0);
  end.mutable_adventure()->set_times(1);
  end.set_stageid(testsupport::kFirstStage);
  end.set_result(true);
  *end.add_views() = View(kCoinItem, 500);
  return {{pb::SC_STAGE_ADVENTURE_END, end.SerializeAsString()}};
}

// The confirmation of the first offer, twice over, for an order the client
// never reported.
std::vector<Pushed> ConfirmationTwice() {
  pb::SCChargeSuccess success;
  success.set_orderid("ORD-UNASKED");
  success.set_chargeid(kFirstOffer);
  success.set_callid(1);
  *success.add_items() = View(kIngotItem, 120);
  return {{pb::SC_CHARGE_SUCCESS, success.SerializeAsString()}, {pb::SC_CHARGE_SUCCESS, success.SerializeAsString()}};
}

// A mailbox while the mail window is closed.
std::vector<Pushed> MailPanel() {
  pb::SCMailPanel panel;
  for (int64_t id = 1; id <= 3; ++id) {
    pb::Mail* mail = panel.add_mail();
    mail->set_id(id);
    mail->set_title("未请求的邮件");
    mail->set_content("内容");
  }
  return {{pb::SC_MAIL_PANEL, panel.SerializeAsString()}};
}

const UnaskedReply kUnaskedReplies[] = {
    {"FightEndWithoutABegin", std::nullopt, &FightEnd, std::nullopt},
    // What the server names is shown, each time; it credits nothing itself.
    {"PurchaseConfirmationTwice", WindowID::RechargeWindow, &ConfirmationTwice, ePopupType::GetProp},
    {"MailPanelWithTheMailWindowClosed", std::nullopt, &MailPanel, std::nullopt},
};

class UnaskedReplyFaultTest : public PushedReplyFixture, public ::testing::WithParamInterface<UnaskedReply> {};

TEST_P(UnaskedReplyFaultTest, ThePlayerSeesOnlyWhatTheRowNamesAndNothingSavedIsLost) {
  const UnaskedReply& reply = GetParam();
  ReachTheMainScreenAndNoteTheAccount();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(PendingPurchase::Keep(kOtherPurchase));
  if (reply.window) {
    ASSERT_NE(Windows().OpenWindow(*reply.window), nullptr);
  }
  UntilNothingWaits();
  const UserInfoData before = *DataManager::Get<UserInfoData>();
  const int64_t coins = Held(kCoinItem);
  const StageSvrData* stage = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  const int32_t cleared = stage ? stage->StageId : 0;

  for (const Pushed& pushed : reply.pushes()) server_->PushToUser(userId_, pushed.scId, pushed.body);
  Settle();
  Seconds(1);
  Shot(std::string("fault_unasked_") + reply.name);

  for (WindowID unasked : {WindowID::FightWindow, WindowID::FightResultWindow, WindowID::EmailWindow}) {
    EXPECT_FALSE(IsOpen(unasked)) << "a window the player did not open: " << static_cast<int>(unasked);
  }
  EXPECT_TRUE(IsOpen(reply.window.value_or(WindowID::MainWindow)));
  if (reply.popup) {
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->State().popupType, *reply.popup);
    Windows().CloseWindow(WindowID::PopupWindow);
  } else {
    EXPECT_EQ(Popup(), nullptr) << PopupText("OneBtnText");
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(Held(kCoinItem), coins) << "coins the server never gave";
  EXPECT_EQ(user->gold, before.gold) << "ingots the server never gave";
  EXPECT_LE(std::count(user->listChargeId.begin(), user->listChargeId.end(), kFirstOffer), 1);
  const StageSvrData* after = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  EXPECT_EQ(after ? after->StageId : 0, cleared);
  const std::vector<PendingPurchase> kept = PendingPurchase::ReadStored();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].orderId, "order-1") << "another purchase's record was touched";

  ExpectTheLinkCarriesOnAndTheAccountStays();
}

INSTANTIATE_TEST_SUITE_P(Faults, UnaskedReplyFaultTest, ::testing::ValuesIn(kUnaskedReplies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
