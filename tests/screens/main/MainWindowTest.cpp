// The main screen: what it shows by configuration and level, its taps, the
// shortcut list, the red dots on events, the countdown and the pending
// purchase.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/EmailSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/ConstantCsvData.h"
#include "engine/ui/Text.h"
#include "proto/client/Charge.pb.h"
#include "screens/main/MainScreenFixture.h"

namespace mainscreen_testing {
namespace {

// Message ids the tests look for in sender_.sent. Some tests compare the whole list, so an
// additional request sent on opening would make them fail.
constexpr int32_t kMarquee = 102;
constexpr int32_t kChargeSuccess = 602;
constexpr int32_t kArenaRank = 711;
constexpr int32_t kWorldBossPanel = 731;
constexpr int32_t kWildBossPanel = 801;

// Fixture for the main screen itself. It starts with configuration type 0 and a level 9 player for
// whom the five features below are still locked. Tests change records in place, then open the
// screen or send an event, and check the objects under kMain, the journal of window calls, or the
// requests in sender_.
class MainWindowTest : public MainScreenTest {
 protected:
  MainWindowTest() {
    AddLevel(1);
    // Each feature opens at a level of its own, so a lock or a tip tied to
    // the wrong feature shows the wrong level.
    AddLevel(10, "2");
    // Together with the row above, the buttons open in this order: World at 10, Practice at 11,
    // Demon at 12, Tower at 13 and Competition at 14. The player starts at 9, one level below the
    // first.
    AddLevel(11, "14");
    AddLevel(12, "13");
    AddLevel(13, "3");
    AddLevel(14, "12");
    AddUser(9);
    SetConfiguration(0);
  }

  // Stores a login record with the given type. The screen reads it on opening, so a change has to
  // come before OpenMain.
  static void SetConfiguration(int32_t type) {
    auto login = std::make_shared<LoginInfoData>();
    login->type = type;
    DataManager::AddOrUpdateSvrData(std::move(login));
  }
  // Locks hang under Btns and red dots under grid_Btns, which are two separate groups of buttons.
  // The name must match the scene object exactly, including the space at the end of
  // "btn_Competition ".
  static std::string Lock(const std::string& button) {
    return std::string(kMain) + "Btns/" + button + "/Animator/img_Lock";
  }
  static std::string Dot(const std::string& button) {
    return std::string(kMain) + "grid_Btns/" + button + "/Animator/imgRedPoint";
  }
  // The local x of the shortcut list: 0 when it is slid out, minus its width when it is hidden.
  static float ListX() { return At(std::string(kMain) + "Assistant/List")->GetTransform().LocalPosition().x; }
};

TEST_F(MainWindowTest, NormalConfigurationShowsEveryFunctionAndAsksForThreePanels) {
  SetConfiguration(0);
  AddRow<ConstantCsvData>("15,额外入口,1,");
  OpenMain();
  for (const char* path : {"grid_Btns/btn_Notice", "Btns/btn_Demon", "Assistant", "grid_Btns/btn_Rank",
                           "Btns/btn_Practice", "Btns/btn_Competition "}) {
    EXPECT_TRUE(Shown(std::string(kMain) + path)) << path;
  }
  EXPECT_FALSE(Shown(std::string(kMain) + "grid_Btns/btn_Gift"));
  // The three panel requests go out on opening, in this order. The marquee request is not among
  // them because it follows a third of a second later.
  EXPECT_EQ(sender_.sent, (std::vector<int32_t>{kWorldBossPanel, kWildBossPanel, kArenaRank}));
}

TEST_F(MainWindowTest, OtherConfigurationHidesNoticeBossShortcutsAndRankings) {
  AddRow<ConstantCsvData>("15,额外入口,1,");
  // Type 1, and no version record at all: neither is type 0.
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "type 1" : "no version record");
    // The record is removed in both rounds, so that the second one really has none. The screen
    // must treat that like type 1 and hide the same objects.
    static_cast<void>(DataManager::RemoveTable<LoginInfoData>());
    if (stored) SetConfiguration(1);
    sender_.sent.clear();
    OpenMain();
    for (const char* path : {"grid_Btns/btn_Notice", "Btns/btn_Demon", "Assistant", "grid_Btns/btn_Rank"}) {
      EXPECT_FALSE(Shown(std::string(kMain) + path)) << path;
    }
    EXPECT_TRUE(Shown(std::string(kMain) + "Btns/btn_Practice"));
    // The two boss panels are not asked for in this configuration, so the arena ranking is the one
    // request left.
    EXPECT_EQ(sender_.sent, std::vector<int32_t>{kArenaRank});
    Manager().CloseWindow(WindowID::MainWindow);
  }
}

TEST_F(MainWindowTest, RankingsNeedConstantFifteenToReadOne) {
  OpenMain();
  EXPECT_FALSE(Shown(std::string(kMain) + "grid_Btns/btn_Rank")) << "no row 15";
  // A row that reads 0 must hide the button just as a missing row does. The test that expects the
  // rankings uses the same row with 1.
  AddRow<ConstantCsvData>("15,额外入口,0,");
  OpenMain();
  EXPECT_FALSE(Shown(std::string(kMain) + "grid_Btns/btn_Rank"));
}

TEST_F(MainWindowTest, MarqueeIsAskedForAfterAThirdOfASecondUnlessTheScreenClosedFirst) {
  OpenMain();
  // A third of a second is 10 frames at 30 frames a second. Five frames are too early, and the six
  // after them bring the total to 11, just past the delay.
  StepFrames(5);
  EXPECT_EQ(std::count(sender_.sent.begin(), sender_.sent.end(), kMarquee), 0);
  StepFrames(6);
  EXPECT_EQ(std::count(sender_.sent.begin(), sender_.sent.end(), kMarquee), 1);

  OpenMain();
  // The screen closes after 3 of the 10 frames. The count stays at the 1 from before, so closing
  // must cancel the waiting request.
  StepFrames(3);
  Manager().CloseWindow(WindowID::MainWindow);
  StepFrames(20);
  EXPECT_EQ(std::count(sender_.sent.begin(), sender_.sent.end(), kMarquee), 1);
}

TEST_F(MainWindowTest, LockedFeaturesShowTheirLockAndATipInsteadOfTheWindow) {
  for (WindowID id : {WindowID::InstanceWindow, WindowID::FieldBossWindow, WindowID::WorldBossWindow,
                      WindowID::TowerWindow, WindowID::CompetitionWindow}) {
    AddFeature(id);
  }
  OpenMain();
  for (const char* button : {"btn_World", "btn_Practice", "btn_Demon", "btn_Tower", "btn_Competition "}) {
    EXPECT_TRUE(Shown(Lock(button))) << button;
  }
  // The story button has no lock object at all, so this checks that the object is missing and not
  // merely hidden.
  EXPECT_FALSE(At(std::string(kMain) + "Btns/btn_Stroy/Animator/img_Lock"));
  journal_.clear();
  for (const char* button : {"btn_World", "btn_Practice", "btn_Demon", "btn_Tower", "btn_Competition "}) {
    Tap(std::string(kMain) + "Btns/" + button);
  }
  // The five windows are registered, so the tips come from the level alone. Practice and Demon use
  // a different wording from the other three, and the levels show that each button asks about its
  // own feature.
  EXPECT_EQ(journal_, (std::vector<std::string>{"TipWindow(\"10级开启\")", "TipWindow(\"11级解锁\")",
                                                 "TipWindow(\"12级解锁\")", "TipWindow(\"13级开启\")",
                                                 "TipWindow(\"14级开启\")"}));
  // The click sound plays for a locked button too, once for each of the five taps.
  EXPECT_EQ(Played("ui_Button01"), 5u);

  // Level by level, each lock goes at its own feature's level.
  const std::vector<std::pair<const char*, int32_t>> opensAt = {
      {"btn_World", 10}, {"btn_Practice", 11}, {"btn_Demon", 12}, {"btn_Tower", 13}, {"btn_Competition ", 14}};
  // A lock is gone at exactly its opening level: at level 12, World, Practice and Demon are open
  // while Tower and Competition remain locked. The check runs over all five buttons at each level,
  // so a lock that goes too early is caught as well.
  for (int32_t level = 10; level <= 14; ++level) {
    User().level = level;
    NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
    for (const auto& [button, opens] : opensAt) {
      EXPECT_EQ(Shown(Lock(button)), level < opens) << button << " at level " << level;
    }
  }
  journal_.clear();
  // The loop left the player at level 14, so the same tap that gave a tip before now opens the
  // window and puts the bar in Other mode.
  Tap(std::string(kMain) + "Btns/btn_World");
  EXPECT_EQ(journal_, std::vector<std::string>{"InstanceWindow()"});
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Other);
}

TEST_F(MainWindowTest, AFeatureThisClientLacksShowsTheNotOpenTip) {
  OpenMain();
  journal_.clear();
  // No window is registered for either button, which gives the general tip rather than one with a
  // level. The bar must not change its mode for a window that did not open.
  Tap(std::string(kMain) + "grid_Btns/btn_Task");
  Tap(std::string(kMain) + "Assistant/List/Scroll View/Viewport/Content/Month");
  EXPECT_EQ(journal_, (std::vector<std::string>{"TipWindow(\"暂未开放\")", "TipWindow(\"暂未开放\")"}));
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Main) << "nothing opened, so the bar stays in Main mode";

  AddFeature(WindowID::CardWindow);
  AddFeature(WindowID::AnnouncementWindow);
  journal_.clear();
  Tap(std::string(kMain) + "Assistant/List/Scroll View/Viewport/Content/Year");
  Tap(std::string(kMain) + "grid_Btns/btn_Notice");
  // The 2 handed to CardWindow picks the yearly card. Unlike the instance window, these two
  // windows open without moving the bar to Other.
  EXPECT_EQ(journal_, (std::vector<std::string>{"CardWindow(2)", "AnnouncementWindow(2)"}));
  EXPECT_EQ(Bar().mainTitle, eMainTitle::Main) << "these windows leave the bar alone";
}

TEST_F(MainWindowTest, ShortcutToggleSlidesTheListAndIgnoresATapWhileSliding) {
  MainWindow& window = OpenMain();
  // The width comes from the control itself, so the expected positions follow the layout. It has
  // to be above zero, or the open and hidden positions would be the same and the checks would
  // prove nothing.
  const float width = window.Shortcuts().Controls().List->GetRect().width;
  ASSERT_GT(width, 0);
  EXPECT_FLOAT_EQ(ListX(), 0);
  const std::string toggle = std::string(kMain) + "Assistant/[Toggle]Assistant";
  StepFrames(1);
  // Each tap takes two frames, less than the slide's tenth of a second.
  ASSERT_TRUE(input_->Tap(toggle));
  EXPECT_TRUE(window.Shortcuts().AssistantTw.IsActive());
  // The second tap arrives while the slide is running. If it counted, the list would turn back to
  // 0; the expected end at minus the width shows that it was dropped.
  ASSERT_TRUE(input_->Tap(toggle));
  // The slide lasts a tenth of a second, about 3 frames, so 4 frames are enough to finish it
  // before the position is read.
  StepFrames(4);
  EXPECT_FLOAT_EQ(ListX(), -width);
  EXPECT_FALSE(Shown(toggle + "/On"));
  EXPECT_TRUE(Shown(toggle + "/Off"));
  Tap(toggle);
  StepFrames(4);
  EXPECT_FLOAT_EQ(ListX(), 0);
  EXPECT_TRUE(Shown(toggle + "/On"));

  // No frames are stepped between closing or opening and the position check, so the list must jump
  // to its place instead of sliding.
  Manager().CloseWindow(WindowID::MainWindow);
  EXPECT_FLOAT_EQ(ListX(), -width) << "closing hides the list";
  OpenMain();
  EXPECT_FLOAT_EQ(ListX(), 0) << "opening shows it";
}

TEST_F(MainWindowTest, MailDotIsForcedOnByNewMailAndRecomputedByTheList) {
  auto mail = std::make_shared<EmailSvrData>();
  mail->Id = 1;
  DataManager::AddOrUpdateSvrData(mail);
  OpenMain();
  EXPECT_FALSE(Shown(Dot("btn_Mail")));
  // The new mail event turns the dot on without looking at the mails. The list event recomputes
  // it, and since mail 1 has no reward the dot goes off again.
  NotifierManager::Notify(GameEmailEvents::NewEmail);
  EXPECT_TRUE(Shown(Dot("btn_Mail"))) << "even for a mail without attachments";
  NotifierManager::Notify(GameEmailEvents::GetEmailList);
  EXPECT_FALSE(Shown(Dot("btn_Mail")));
  mail->dicReward = std::vector<std::vector<int32_t>>{{100001, 10, 0}};
  // The event carries the id of the mail. The mail has a reward by now and has not been received,
  // so recomputing turns the dot on.
  NotifierManager::Notify<int64_t>(GameEmailEvents::GetEmailReward, int64_t{1});
  EXPECT_TRUE(Shown(Dot("btn_Mail")));

  Manager().CloseWindow(WindowID::MainWindow);
  mail->Received = true;
  NotifierManager::Notify(GameEmailEvents::GetEmailList);
  // Shown would be false for anything on a closed screen, so the dot's own flag is read. The mail
  // is marked as received, and a screen that still listened would have turned the flag off.
  EXPECT_TRUE(At(Dot("btn_Mail"))->ActiveSelf()) << "a closed screen does not listen";
}

TEST_F(MainWindowTest, NoticeSignInAndRechargeDotsFollowTheirEvents) {
  User().signTime = StampIn(-60);
  auto notice = std::make_shared<ServerNoticeSvrData>();
  notice->Id = 1;
  notice->IsRead = true;
  DataManager::AddOrUpdateSvrData(notice);
  OpenMain();
  EXPECT_FALSE(Shown(Dot("btn_Notice")));
  EXPECT_FALSE(Shown(Dot("btn_Signin")));
  EXPECT_FALSE(Shown(Dot("btn_Recharge")));

  notice->IsRead = false;
  NotifierManager::Notify(AnnounceEvents::GetServerAnnounce);
  EXPECT_TRUE(Shown(Dot("btn_Notice")));
  User().signTime = StampIn(-24 * 3600);
  NotifierManager::Notify(UserInfoEvents::SignIn);
  EXPECT_TRUE(Shown(Dot("btn_Signin")));
  // At vip level 2 with gift 2 taken, gift 1 is still waiting, so the dot shows. Once both are in
  // the list nothing is left, and a different event, the card update, has to clear it.
  User().viplv = 2;
  User().listVipGiftId = {2};
  NotifierManager::Notify(GameChargeEvents::ChargeGift);
  EXPECT_TRUE(Shown(Dot("btn_Recharge")));
  User().listVipGiftId = {1, 2};
  NotifierManager::Notify(GameChargeEvents::CardUpdate);
  EXPECT_FALSE(Shown(Dot("btn_Recharge")));
}

TEST_F(MainWindowTest, WorldBossCountdownShowsOnThePanelAndRefreshesEverySecond) {
  SetConfiguration(0);
  // Opens feature 13 at level 5, below the player's 9; the constructor's row for it is at level
  // 12.
  AddLevel(5, "13");
  auto boss = std::make_shared<WorldBossData>();
  boss->Id = WorldBossData::kUpdatedKey;
  // 599 seconds are 9 minutes and 59 seconds, the text expected below. Opening the screen does not
  // show the panel by itself; the panel event does.
  boss->startTime = StampIn(599);
  boss->endTime = StampIn(1800);
  DataManager::AddOrUpdateSvrData(boss);
  OpenMain();
  const std::string open = std::string(kMain) + "Btns/btn_Demon/Animator/Open";
  EXPECT_FALSE(Shown(open)) << "hidden until the panel or the countdown says otherwise";
  NotifierManager::Notify(GameStageEvents::WorldBossPanel);
  EXPECT_TRUE(Shown(open));
  EXPECT_EQ(Get<engine::ui::Text>(open + "/Tip/Title")->GetText(), "<color=#E93F48>即将开始：</color>");
  EXPECT_EQ(Get<engine::ui::Text>(open + "/Tip/Value")->GetText(), "<color=#E93F48>9分59秒</color>");
  EXPECT_FALSE(Shown(open + "/EffectRoot/ef_SemiCircle"));

  // The start now lies in the past and the end is still ahead, so the event counts as running. No
  // event is sent here: 35 frames are just over a second, and the countdown's own tick has to
  // notice the change.
  boss->startTime = StampIn(-5);
  StepFrames(35);
  EXPECT_TRUE(Shown(open + "/EffectRoot/ef_SemiCircle"));
  EXPECT_EQ(Get<engine::ui::Text>(open + "/Tip/Title")->GetText(), "<color=#FFFFFF>活动中：</color>");

  // A start 700 seconds away hides the panel while 599 seconds showed it, so the notice begins
  // somewhere between the two.
  boss->startTime = StampIn(700);
  StepFrames(35);
  EXPECT_FALSE(Shown(open));
}

// A pending purchase as the store callback leaves it, read back when the
// screen opens.
class PendingPurchaseTest : public MainWindowTest {
 protected:
  // Taps OK on the one-button popup; false when none shows.
  bool ConfirmPopup() {
    const std::string ok = "UIRoot/UIWin/Dialog/p_PopupWindow/Center/OneBtnText/btnGrid/btnOk";
    // One frame is stepped so that a popup asked for during opening can appear before it is looked
    // up.
    StepFrames(1);
    if (!Shown(ok)) return false;
    return input_->Tap(ok);
  }
  static void WriteRecords(const std::string& text) { LocalArchive::Write(*GlobalData::HVKiOSIAPBackFile(), text); }
  // The purchase reports sent, as (order id, receipt).
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> Reports() const {
    // Gathers the purchase reports in the order they were sent, from the ids in sent and the
    // bodies at the same index. A body that does not parse is left out, which then shows up as a
    // missing entry in the comparison.
    std::vector<std::pair<std::string, std::string>> reports;
    for (std::size_t i = 0; i < sender_.sent.size(); ++i) {
      if (sender_.sent[i] != kChargeSuccess) continue;
      com::halcyon::protomsg::CSChargeSuccess request;
      const auto& body = sender_.bodies[i];
      if (request.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        reports.emplace_back(request.orderid(), request.receipt());
      }
    }
    return reports;
  }
};

// The record is split at "," with empty parts dropped before they are
// counted, so the fields after an empty one move up; the fifth part keeps
// its commas; fewer than five parts are not sent.
TEST_F(PendingPurchaseTest, EmptyPartsAreDroppedBeforeTheFieldsAreCountedAndOnlyFiveAreSent) {
  struct Case {
    std::string text;
    bool sent;
    std::string receipt;
    std::string order;
    std::string transaction;
  };
  // "apple,,ORD-2,sku,TX-2,receipt" has six parts, drops the empty one and is sent with ORD-2 as
  // the order. "apple,ORD-2,,TX-8,receipt" has five parts but four after the drop, so it is not
  // sent.
  const std::vector<Case> cases{
      {"apple,ORD-1,sku,TX-9,receipt-data", true, "receipt-data", "ORD-1", "TX-9"},
      {"apple,ORD-1,sku,TX-9,rec,with,commas", true, "rec,with,commas", "ORD-1", "TX-9"},
      {"apple,,ORD-2,sku,TX-2,receipt", true, "receipt", "ORD-2", "TX-2"},
      {"apple,ORD-3,,sku,TX-3,receipt", true, "receipt", "ORD-3", "TX-3"},
      {"apple,ORD-2,,TX-8,receipt", false, "", "", ""},
      {"apple,ORD-3,sku", false, "", "", ""},
      {"apple,,sku,TX-7,receipt", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteRecords(c.text);
    // Both lists are cleared together because the position of an id in sent is used below to find
    // its body.
    sender_.sent.clear();
    sender_.bodies.clear();
    OpenMain();
    // A record that cannot be sent must not raise the question either, so the popup and the
    // request are both expected to follow c.sent.
    ASSERT_EQ(ConfirmPopup(), c.sent);
    StepFrames(2);
    const auto at = std::find(sender_.sent.begin(), sender_.sent.end(), kChargeSuccess);
    ASSERT_EQ(at != sender_.sent.end(), c.sent);
    if (c.sent) {
      com::halcyon::protomsg::CSChargeSuccess request;
      const auto& body = sender_.bodies[static_cast<size_t>(at - sender_.sent.begin())];
      ASSERT_TRUE(request.ParseFromArray(body.data(), static_cast<int>(body.size())));
      EXPECT_EQ(request.receipt(), c.receipt);
      EXPECT_EQ(request.orderid(), c.order);
      EXPECT_EQ(request.transactionid(), c.transaction);
    }
    // Closing the windows makes the next case start from a fresh opening, which reads the record
    // just written, with no popup left over from this one.
    Manager().CloseAllWindow();
  }
}

// Two purchases waiting: one question, and its OK reports both; a record
// that does not parse beside them is skipped.
TEST_F(PendingPurchaseTest, EveryWaitingPurchaseIsReportedAgainAfterOneQuestion) {
  // Purchases are separated by line breaks. The middle one has two parts and is dropped without
  // stopping the third from being read.
  WriteRecords("apple,ORD-1,sku,TX-1,receipt-1\napple,ORD-2\napple,ORD-3,sku,TX-3,receipt-3");
  OpenMain();
  ASSERT_TRUE(ConfirmPopup());
  StepFrames(2);
  // A second popup would mean one question per purchase. The single OK has to produce both
  // reports, in the order of the file.
  EXPECT_FALSE(ConfirmPopup()) << "one question for all";
  EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"ORD-1", "receipt-1"}, {"ORD-3", "receipt-3"}}));
}

TEST_F(PendingPurchaseTest, NoRecordMeansNoPopup) {
  OpenMain();
  EXPECT_FALSE(ConfirmPopup());
}

}  // namespace
}  // namespace mainscreen_testing
