// The gift-code window: what it sends, its empty-code tip, its reset on the
// reply and its pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventNames.h"
#include "engine/ui/InputField.h"
#include "proto/client/Human.pb.h"
#include "engine/ComponentRegistry.h"
#include "screens/WelfareWindow.h"
#include "screens/main/MainScreenFixture.h"
#include "support/RecordingWindowService.h"

namespace mainscreen_testing {
namespace {

// Drives the gift-code window with scripted taps and checks the recorded requests, the tip
// journal, the sounds and the observers left behind. Open goes through the window manager, Tap
// presses buttons under kPage, and SentCodes decodes what the fixture's sender_ kept. The server's
// reply is played by raising the UseCDK event directly, so a test decides when it arrives.
constexpr int32_t kUseCdk = 234;
constexpr const char* kPage = "UIRoot/UIWin/Dialog/p_WelfareWindow/Center/CodeGift/";

class WelfareWindowTest : public MainScreenTest {
 protected:
  WelfareWindowTest() { engine_->Components().Register<WelfareWindow>("WelfareWindow"); }

  WelfareWindow& Open(const WindowArgs& args = {int32_t{1}}) {
    auto* window = dynamic_cast<WelfareWindow*>(Manager().OpenWindow(WindowID::WelfareWindow, args));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // RecordingSender appends to sent and bodies in the same call, so index i pairs a message id
  // with its own body. Other messages are skipped and the sending order is kept.
  [[nodiscard]] std::vector<std::string> SentCodes() const {
    std::vector<std::string> codes;
    for (size_t i = 0; i < sender_.sent.size(); ++i) {
      if (sender_.sent[i] != kUseCdk) continue;
      com::halcyon::protomsg::CSHumanUseCdk request;
      EXPECT_TRUE(request.ParseFromArray(sender_.bodies[i].data(), static_cast<int>(sender_.bodies[i].size())));
      codes.push_back(request.cdk());
    }
    return codes;
  }

  // The tips go to the window manager, as in the game.
  testsupport::ScopedWindowService windows_{Manager()};
};

TEST_F(WelfareWindowTest, ACodeIsSentAsTypedAndTheReplyEmptiesTheInput) {
  WelfareWindow& window = Open();
  EXPECT_EQ(window.inputCode->GetText(), "");
  // Blanks are the server's to judge.
  for (const char* code : {" GIFT 2024 ", "  "}) {
    window.inputCode->SetText(code);
    Tap(std::string(kPage) + "btnOk");
  }
  EXPECT_EQ(SentCodes(), (std::vector<std::string>{" GIFT 2024 ", "  "}));
  EXPECT_EQ(Played("ui_Button01"), 2u);
  EXPECT_EQ(window.inputCode->GetText(), "  ") << "kept until the reply";

  // Two sends have gone unanswered by now and the input still holds the last code. Only this event
  // may empty it, and it must leave the window open.
  NotifierManager::Notify(UserInfoEvents::UseCDK);
  EXPECT_EQ(window.inputCode->GetText(), "");
  EXPECT_TRUE(window.IsActive);
}

TEST_F(WelfareWindowTest, AnEmptyCodeShowsTheTipAndSendsNothing) {
  Open();
  Tap(std::string(kPage) + "btnOk");
  // Comparing the whole journal also proves that there was exactly one tip and that no other stub
  // window opened.
  EXPECT_EQ(journal_, std::vector<std::string>{"TipWindow(\"请输入兑换码\")"});
  EXPECT_TRUE(sender_.sent.empty());
}

TEST_F(WelfareWindowTest, CancelClosesAndAClosedWindowNoLongerObservesTheReply) {
  WelfareWindow& window = Open();
  window.inputCode->SetText("GIFT");
  Tap(std::string(kPage) + "btnCancel");
  EXPECT_EQ(Played("ui_Button03"), 1u);
  EXPECT_FALSE(window.IsActive);
  EXPECT_EQ(NotifierManager::ObserverCount(UserInfoEvents::UseCDK), 0u);
}

TEST_F(WelfareWindowTest, OnlyPageOneIsTheGiftCodePage) {
  struct PageCase {
    WindowArgs args;
    bool shown;
  };
  for (const PageCase& page : {PageCase{{int32_t{1}}, true}, PageCase{{}, true}, PageCase{{int32_t{2}}, false}}) {
    SCOPED_TRACE(page.args.empty() ? "no arguments" : DescribeArgs(page.args));
    WelfareWindow& window = Open(page.args);
    EXPECT_EQ(window.CodeGift->ActiveSelf(), page.shown);
    // Closing here makes the next case start from a new open with its own arguments.
    Manager().CloseWindow(WindowID::WelfareWindow);
  }
}

}  // namespace
}  // namespace mainscreen_testing
