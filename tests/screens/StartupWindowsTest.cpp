/*
 * Runs the startup windows on stepped time: the advisory page that moves on by itself, the
 * agreement and privacy pages, and the busy overlay. Windows that a test only needs to see opened
 * are placeholders that write to the journal, while the windows under test are real and driven by
 * taps and Seconds. Results are read from the journal, the open windows and the calls recorded by
 * the SDK double. Delays are checked from both sides, so the waits within a test add up and their
 * order matters.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/Application.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/AgreementWindow.h"
#include "screens/ConnectServerWindow.h"
#include "screens/PrivacyWindow.h"

namespace screens_testing {
namespace {

// The field sdk is the expected result, not an input: true leads to the agreement, false straight
// to the loading window.
struct Road {
  std::string platform;
  int32_t channel;
  bool sdk;
};

class AdvisoryRouteTest : public ScreenTest, public ::testing::WithParamInterface<Road> {
 protected:
  // GetParam() is static and GoogleTest sets the parameter before building the fixture, so it can
  // already be read while the base class is initialised.
  AdvisoryRouteTest() : ScreenTest(GetParam().channel, GetParam().platform) {
    Placeholder(WindowID::LoadingWindow);
    Placeholder(WindowID::AgreementWindow, eWindowLayer::Dialog);
  }
};

TEST_P(AdvisoryRouteTest, ChoosesTheRoadByPlatformAndChannel) {
  Manager().OpenWindow(WindowID::DefenceIndulgeWindow);
  // Cleared so that the exact comparisons below hold only what the advisory page opens.
  journal_.clear();
  Seconds(0.2);
  EXPECT_TRUE(journal_.empty());
  // Now 0.35 s have passed. The loading window must have opened between 0.2 and 0.35 s, while on
  // the SDK road nothing has happened yet and the agreement follows by 1.05 s.
  Seconds(0.15);
  if (GetParam().sdk) {
    EXPECT_TRUE(journal_.empty());
    Seconds(0.7);
    EXPECT_EQ(journal_, (std::vector<std::string>{"AgreementWindow.OnCreate(1)", "AgreementWindow.OnOpen(1)"}));
    EXPECT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow));
  } else {
    EXPECT_EQ(journal_, (std::vector<std::string>{"LoadingWindow.OnCreate(99)", "LoadingWindow.OnOpen(99)"}));
    // The advisory page stays up after opening the loading window: at 2.95 s in all it is still
    // open, at 3.05 s it is gone.
    Seconds(2.6);
    EXPECT_TRUE(IsOpen(WindowID::DefenceIndulgeWindow));
    Seconds(0.1);
    EXPECT_FALSE(IsOpen(WindowID::DefenceIndulgeWindow));
  }
  if (GetParam().platform != "Android") {
    EXPECT_EQ(sdk_->ChannelQueries(), 0) << "the channel is asked only on Android";
  }
}

// PC and IOS get channels 5 and 8, numbers above the Android rows without an SDK road, to show
// that the platform decides first. On Android, 0 to 2 go to the loading window, and 3 and 8 to the
// agreement.
INSTANTIATE_TEST_SUITE_P(Roads, AdvisoryRouteTest,
                         ::testing::Values(Road{"PC", 5, false}, Road{"IOS", 8, false}, Road{"Android", 0, false},
                                           Road{"Android", 1, false}, Road{"Android", 2, false},
                                           Road{"Android", 3, true}, Road{"Android", 8, true}));

class ConsentTest : public ScreenTest {
 protected:
  explicit ConsentTest(int32_t channel = 5) : ScreenTest(channel, "Android") {
    Placeholder(WindowID::LoadingWindow);
    Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
  }
  // Reads the button's own flag, whatever the state of its parents; an empty handle counts as not
  // shown.
  static bool Shown(const engine::Handle<engine::ui::Button>& button) {
    return button && button->GetGameObject().ActiveSelf();
  }
};

TEST_F(ConsentTest, AcceptModeOnlyWithTheArgumentOnAnSdkChannel) {
  auto& agreement = Open<AgreementWindow>(WindowID::AgreementWindow, {1});
  EXPECT_TRUE(Shown(agreement.btnOk));
  EXPECT_TRUE(Shown(agreement.btnNo));
  EXPECT_FALSE(Shown(agreement.YellowBtn));
  // Opens the window again while it is up, this time without the argument; the buttons must
  // switch, and the reference taken above still serves to read them.
  Manager().OpenWindow(WindowID::AgreementWindow);
  EXPECT_FALSE(Shown(agreement.btnOk));
  EXPECT_TRUE(Shown(agreement.YellowBtn));
}

TEST_F(ConsentTest, RefusingTheAgreementQuitsAtOnce) {
  Manager().OpenWindow(WindowID::AgreementWindow, {1});
  Tap("UIRoot/UIWin/Dialog/p_AgreementWindow/Center/btnNo");
  EXPECT_TRUE(engine::Application::IsQuitting());
  // A null window means the privacy page was never created, which is stricter than finding it
  // closed.
  EXPECT_EQ(Manager().GetWindow(WindowID::PrivacyWindow), nullptr);
}

TEST_F(ConsentTest, AcceptingThePrivacyPolicyInitialisesTheSdkAndOpensTheLoadingHalfASecondLater) {
  Manager().OpenWindow(WindowID::PrivacyWindow, {1});
  journal_.clear();
  Tap("UIRoot/UIWin/Dialog/p_PrivacyWindow/Center/btnOk");
  // This test scripts no answer to native_sdk_init, so the step to the loading window comes from
  // the elapsed half second and not from an SDK reply.
  EXPECT_EQ(sdk_->RequestNames(), std::vector<std::string>{"native_sdk_init"});
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
  Seconds(0.5);
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  EXPECT_TRUE(IsOpen(WindowID::LoadingWindow));
  EXPECT_FALSE(IsOpen(WindowID::PrivacyWindow));
  EXPECT_EQ(journal_.back(), "LoadingWindow.OnOpen(99)");
}

TEST_F(ConsentTest, ConfirmingWithoutAnOpenLoginWindowChangesNoSetting) {
  // Gives GlobalData fresh settings to read, so a confirm that wrote the agreement state would
  // show up as something other than 0.
  UseStores();
  Manager().OpenWindow(WindowID::PrivacyWindow);
  Tap("UIRoot/UIWin/Dialog/p_PrivacyWindow/Center/YellowBtn");
  EXPECT_FALSE(IsOpen(WindowID::PrivacyWindow));
  EXPECT_EQ(GlobalData::GetAgreeState(), 0);
}

TEST_F(ConsentTest, TheChannelClauseIsInsertedOnceAndShownAlsoInConfirmMode) {
  // The row's id 5 matches the fixture's channel. Its "$" becomes a line break, the paragraph
  // takes number 9, and the contact section after it is numbered 10.
  Table("privacy", {"Id,Content", "int,string", "channel,paragraph", "#", "5,第一行$第二行"});
  auto& privacy = Open<PrivacyWindow>(WindowID::PrivacyWindow);
  const std::string once = privacy.privacy->GetText();
  EXPECT_NE(once.find("9. 第一行\n第二行\n\n10. 联系我们"), std::string::npos) << once;
  EXPECT_TRUE(privacy.YellowBtn->GetGameObject().ActiveSelf());
  Manager().CloseWindow(WindowID::PrivacyWindow);
  Manager().OpenWindow(WindowID::PrivacyWindow, {1});
  // The window object is kept across closing and opening, so a second insertion would lengthen the
  // text and break this equality.
  EXPECT_EQ(privacy.privacy->GetText(), once);
}

// ChannelText is called without any window. Channel 8 replaces both the full company name and the
// short one in brackets, and the null row leaves heading 9 with its number on either channel.
TEST(PrivacyText, VivoRewordsTheCompanyAndAChannelWithoutARowKeepsTheText) {
  const std::string text = "青禾汇网络科技股份有限公司（青禾游戏）\n9. 联系我们";
  EXPECT_EQ(PrivacyWindow::ChannelText(text, 8, nullptr), "青禾网络网络科技有限公司（青禾网络）\n9. 联系我们");
  EXPECT_EQ(PrivacyWindow::ChannelText(text, 5, nullptr), text);
}

class BusyOverlayTest : public ScreenTest {
 protected:
  explicit BusyOverlayTest(int32_t channel = 8) : ScreenTest(channel, "Android") {}
  // Needs the overlay to have been opened at least once in the test. GetWindow still finds it
  // after a close, so the spinner can be read then too.
  ConnectServerWindow& Overlay() { return *dynamic_cast<ConnectServerWindow*>(Manager().GetWindow(WindowID::ConnectServerWindow)); }
  bool SpinnerUp() { return Overlay().Loading->ActiveSelf(); }
};

TEST_F(BusyOverlayTest, AShortWaitNeverShowsTheSpinner) {
  Manager().OpenWindow(WindowID::ConnectServerWindow);
  Seconds(0.2);
  EXPECT_FALSE(SpinnerUp());
  Manager().CloseWindow(WindowID::ConnectServerWindow);
  Manager().OpenWindow(WindowID::ConnectServerWindow);
  // 0.4 s after the first opening but only 0.2 s after the second: a first delay that outlived the
  // close would have raised the spinner by now. At 0.35 s the second delay has run out.
  Seconds(0.2);
  EXPECT_FALSE(SpinnerUp()) << "closing cancelled the first delay";
  Seconds(0.15);
  EXPECT_TRUE(SpinnerUp());
  EXPECT_TRUE(Overlay().connect->ActiveSelf());
  // Opened again while up: it stays up.
  Manager().OpenWindow(WindowID::ConnectServerWindow);
  EXPECT_TRUE(SpinnerUp());
  Manager().CloseWindow(WindowID::ConnectServerWindow);
  EXPECT_FALSE(SpinnerUp());
}

// No time is stepped between opening and checking, so the argument 2 must skip the delay. The two
// hints exclude each other, and channel 8 adds the tip.
TEST_F(BusyOverlayTest, SdkModeShowsItsHintAtOnceWithTheVivoTip) {
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  EXPECT_TRUE(SpinnerUp());
  EXPECT_FALSE(Overlay().connect->ActiveSelf());
  EXPECT_TRUE(Overlay().sdklogin->ActiveSelf());
  EXPECT_TRUE(Overlay().sdklogin->GetTransform().Find("Tip")->GetGameObject().ActiveSelf());
}

class OppoOverlayTest : public BusyOverlayTest {
 protected:
  OppoOverlayTest() : BusyOverlayTest(5) {}
};

TEST_F(OppoOverlayTest, TheTipIsForVivoOnlyAndTheStoreChoiceLogsInByType) {
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  EXPECT_FALSE(Overlay().sdklogin->GetTransform().Find("Tip")->GetGameObject().ActiveSelf());
  Manager().CloseWindow(WindowID::ConnectServerWindow);
  Manager().OpenWindow(WindowID::TencentLoginWindow);
  Tap("UIRoot/UIWin/Normal/p_TencentLoginWindow/Center/btnQQ");
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow)) << "the overlay covers the choice while the SDK logs in";
  // The player backed out of the SDK's own login page.
  Manager().CloseWindow(WindowID::ConnectServerWindow);
  Tap("UIRoot/UIWin/Normal/p_TencentLoginWindow/Center/btnWeixin");
  // Requests() leaves out the channel queries, so the two entries are the two taps in order, with
  // type 1 for btnQQ and 2 for btnWeixin.
  const auto calls = sdk_->Requests();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, std::vector<SdkArg>{int32_t{1}});
  EXPECT_EQ(calls[1].args, std::vector<SdkArg>{int32_t{2}});
  EXPECT_TRUE(IsOpen(WindowID::TencentLoginWindow));
}

}  // namespace
}  // namespace screens_testing
