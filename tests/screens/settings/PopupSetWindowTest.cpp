// The settings' small pages: one page at a time, the contact numbers by
// platform and channel, rating, the QQ group and its failure tip, the other
// games' store pages and sharing, and the ways out.

#include "screens/settings/PopupSetWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "engine/ui/Text.h"
#include "platform/WebOpener.h"
#include "screens/ServiceWindowFixture.h"

namespace screens_testing {
namespace {

// The tests open the popup on one page, tap its controls and read the effects from recorders:
// opened_ for web launches, the fixture's sdk_ for native calls, tips_ for messages and Played for
// sounds. Platform and channel are set before each opening, because the page is filled in from
// them. The client configuration and the web launcher are process-wide, so the fixture swaps both
// in its constructor and puts them back in its destructor.
constexpr WindowID kPopup = WindowID::PopupSetWindow;
// Indexed by the value of ePopupSetType, so the order must follow that enum. The names are also
// the paths of the page objects in the window.
const char* const kPages[] = {"About", "Comments", "QQ", "MoreGames", "Share"};

class PopupSetWindowTest : public ServiceWindowTest {
 protected:
  // The active configuration is saved first and only a copy is changed. Each number is different,
  // so a text shows which field it came from: 11111 is qqGroup, 22222 androidQQGroup, 33333
  // serviceQQ.
  PopupSetWindowTest() {
    saved_ = ClientConfig::Active();
    ClientConfig config = saved_;
    config.qqGroup = "11111";
    config.androidQQGroup = "22222";
    config.serviceQQ = "33333";
    config.moreGames = {{"甲游戏", "https://example.com/a"}, {"乙游戏", "https://example.com/b"},
                        {"丙游戏", "http://example.com/c"}};
    ClientConfig::Install(config);
    // The launcher records the command instead of running it. It captures this fixture, so it must
    // be removed before the fixture is gone.
    platform::WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv);
      return platform::Status::Ok();
    });
  }
  ~PopupSetWindowTest() override {
    platform::WebOpener::SetLauncher(nullptr);
    ClientConfig::Install(saved_);
  }

  // The platform is written before the window opens. An empty page becomes an empty argument list,
  // which is different from passing page 0.
  void OpenPage(std::optional<ePopupSetType> page, const char* platform = "PC") {
    boot_->curPlatform = platform;
    Manager().OpenWindow(kPopup, page ? WindowArgs{static_cast<int32_t>(*page)} : WindowArgs{});
  }
  // Returns every active page, so comparing with a one-name list catches a page left showing as
  // well as a missing one.
  std::vector<std::string> ShownPages() {
    std::vector<std::string> shown;
    for (const char* page : kPages) {
      if (Shown(kPopup, page)) shown.emplace_back(page);
    }
    return shown;
  }
  std::string TextAt(const std::string& path) { return Get<engine::ui::Text>(kPopup, path)->GetText(); }

  ClientConfig saved_;
  std::vector<std::vector<std::string>> opened_;
};

TEST_F(PopupSetWindowTest, ExactlyTheAskedPageShowsAndTheRatingPageWithoutArguments) {
  OpenPage(std::nullopt);
  EXPECT_EQ(ShownPages(), std::vector<std::string>{"Comments"});
  // The window is not closed between rounds: each opening must also hide the page of the round
  // before.
  for (int32_t page = 0; page < 5; ++page) {
    OpenPage(static_cast<ePopupSetType>(page));
    EXPECT_EQ(ShownPages(), std::vector<std::string>{kPages[page]});
  }
}

TEST_F(PopupSetWindowTest, TheAboutPageNamesThePlayerGroupOrCustomerServiceByPlatformAndChannel) {
  // What the first row says, if it shows, and whether rows 2 and 3 show; those two go together in
  // every case.
  struct Case {
    const char* platform;
    int32_t channel;
    bool firstRow;
    const char* title;
    const char* number;
    bool otherRows;
  };
  // Android channel 2 has its own group number, 3 and 5 show customer service alone, and 4 shows
  // no row at all. Its null texts are not read, because the checks on them run only when firstRow
  // is true.
  const Case cases[] = {
      {"PC", 0, true, "玩家QQ群：", "11111", true},
      {"IOS", 1, true, "玩家QQ群：", "11111", true},
      {"Android", 2, true, "玩家QQ群：", "22222", true},
      {"Android", 3, true, "客服Q：", "33333", false},
      {"Android", 5, true, "客服Q：", "33333", false},
      {"Android", 4, false, nullptr, nullptr, false},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(std::string(one.platform) + " channel " + std::to_string(one.channel));
    UseChannel(one.channel);
    OpenPage(ePopupSetType::About, one.platform);
    EXPECT_EQ(Shown(kPopup, "About/Grid/1"), one.firstRow);
    if (one.firstRow) {
      EXPECT_EQ(TextAt("About/Grid/1/Title"), one.title);
      EXPECT_EQ(TextAt("About/Grid/1/Value"), one.number);
    }
    EXPECT_EQ(Shown(kPopup, "About/Grid/2"), one.otherRows);
    EXPECT_EQ(Shown(kPopup, "About/Grid/3"), one.otherRows);
  }
}

TEST_F(PopupSetWindowTest, RatingGoesToTheAppStoreOnIosAndPcAndToTapTapOnAndroid) {
  OpenPage(ePopupSetType::Comments, "IOS");
  EXPECT_TRUE(Shown(kPopup, "Comments/AppStore"));
  EXPECT_FALSE(Shown(kPopup, "Comments/TapTap"));
  TapIn(kPopup, "Comments/AppStore/btnOk");
  EXPECT_FALSE(IsOpen(kPopup));
  EXPECT_EQ(Played("ui_Button01"), 1u);

  OpenPage(ePopupSetType::Comments, "Android");
  EXPECT_FALSE(Shown(kPopup, "Comments/AppStore"));
  TapIn(kPopup, "Comments/TapTap/btnOk");
  EXPECT_TRUE(IsOpen(kPopup)) << "the TapTap button only sounds";
  // The count runs on from the iOS tap: 1 there and 1 here.
  EXPECT_EQ(Played("ui_Button01"), 2u);
}

TEST_F(PopupSetWindowTest, JoiningTheQQGroupClosesThePageAndTellsAFailure) {
  OpenPage(ePopupSetType::QQ, "Android");
  // The number sits inside a longer sentence, so the test searches for it instead of comparing the
  // whole text.
  EXPECT_NE(TextAt("QQ/Desc").find("22222"), std::string::npos) << TextAt("QQ/Desc");
  TapIn(kPopup, "QQ/btnOk");
  EXPECT_FALSE(IsOpen(kPopup));
  EXPECT_TRUE(tips_.empty());
  EXPECT_EQ(sdk_->RequestNames(), std::vector<std::string>{"native_inapptoqq"});

  // From here the SDK answers -1. The page closes just as after a success; the tip is what tells
  // the failure.
  sdk_->SetQQResult(-1);
  OpenPage(ePopupSetType::QQ, "PC");
  EXPECT_NE(TextAt("QQ/Desc").find("11111"), std::string::npos) << TextAt("QQ/Desc");
  TapIn(kPopup, "QQ/btnOk");
  EXPECT_FALSE(IsOpen(kPopup));
  EXPECT_EQ(tips_, std::vector<std::string>{"加入QQ群失败"});
}

TEST_F(PopupSetWindowTest, EachOtherGameOpensItsStorePageFromItsPictureAndItsDownloadButton) {
  OpenPage(ePopupSetType::MoreGames);
  const char* names[] = {"甲游戏", "乙游戏", "丙游戏"};
  const char* urls[] = {"https://example.com/a", "https://example.com/b", "http://example.com/c"};
  for (int i = 0; i < 3; ++i) {
    // Entries are numbered from 1 in the window, so names[0] belongs to "MoreGames/Games/1".
    const std::string entry = "MoreGames/Games/" + std::to_string(i + 1);
    EXPECT_EQ(TextAt(entry + "/Name"), names[i]);
    for (const char* control : {"/Icon", "/btnDownload"}) {
      SCOPED_TRACE(entry + control);
      // Cleared for each control, so the picture and the button must each launch exactly once by
      // themselves.
      opened_.clear();
      TapIn(kPopup, entry + control);
      EXPECT_EQ(opened_, (std::vector<std::vector<std::string>>{{"xdg-open", urls[i]}}));
    }
  }
  // Three games with two controls each make 6 sounds, counted before the failing launch below adds
  // another tap.
  EXPECT_EQ(Played("ui_Button01"), 6u);
  EXPECT_TRUE(IsOpen(kPopup));

  platform::WebOpener::SetLauncher([](const std::vector<std::string>&) { return platform::Status::Fail("no opener"); });
  TapIn(kPopup, "MoreGames/Games/1/btnDownload");
  EXPECT_EQ(tips_, std::vector<std::string>{"无法打开网页"});
}

TEST_F(PopupSetWindowTest, TheShareButtonsCallTheirShareAndOnlyTheMaskLeavesThePage) {
  OpenPage(ePopupSetType::Share);
  for (const char* button : {"Share/btnWXSession", "Share/btnWXTimeline", "Share/btnQQ", "Share/btnQzone"}) {
    TapIn(kPopup, button);
  }
  // Listed in the order of the taps, so a button wired to another's share would show up as a
  // swapped name.
  EXPECT_EQ(sdk_->RequestNames(), (std::vector<std::string>{"native_wxsdkSession", "native_wxsdkTimeline",
                                                            "native_qqsdkdirectional", "native_qqsdktoqzone"}));
  EXPECT_TRUE(IsOpen(kPopup));
  EXPECT_EQ(Played("ui_Button01"), 4u);
  TapMask();
  EXPECT_FALSE(IsOpen(kPopup));
  EXPECT_EQ(Played("ui_Button01"), 4u) << "the mask closes without a sound";
  EXPECT_EQ(Played("ui_Button03"), 0u);
}

TEST_F(PopupSetWindowTest, TheOtherPagesCloseWithTheBackSound) {
  // Share is left out: the test above leaves that page through the mask.
  for (ePopupSetType page : {ePopupSetType::About, ePopupSetType::Comments, ePopupSetType::QQ, ePopupSetType::MoreGames}) {
    const std::string name = kPages[static_cast<int32_t>(page)];
    SCOPED_TRACE(name);
    OpenPage(page);
    const size_t before = Played("ui_Button03");
    TapIn(kPopup, name + "/btnClose");
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_EQ(Played("ui_Button03"), before + 1);
  }
}

}  // namespace
}  // namespace screens_testing
