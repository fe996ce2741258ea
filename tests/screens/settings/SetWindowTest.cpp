// The settings window: what it shows by type, channel and platform, the
// two volumes, logging in again, the "new" marks and where its close leaves
// the top bar.

#include "screens/settings/SetWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/SoundManager.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "screens/ServiceWindowFixture.h"
#include "screens/settings/PopupSetWindow.h"

namespace screens_testing {
namespace {

// The fixture fills the stores with a user, a server and a version record, and puts placeholders
// where other windows would open. A test changes the user, version, channel or platform first and
// then opens the settings, since the window reads them on opening; a change made while it is open
// is followed by a close and a new opening. Results are read from the window's texts and sliders,
// from the sounds played, and from journal_, where the placeholders note how they were opened.
constexpr WindowID kSettings = WindowID::SetWindow;

class SetWindowTest : public ServiceWindowTest {
 protected:
  // The server record's id equals the user's serverUID, which is how the window finds the name to
  // show. PopupSetWindow gets no placeholder, so its real pages open and can be checked.
  SetWindowTest() {
    user_->roleId = 100007;
    user_->serverUID = 1;
    user_->viplv = 3;
    SetVersion(0);
    auto server = std::make_shared<ServerInfoData>();
    server->id = 1;
    server->name = "一区 青云";
    DataManager::AddOrUpdateSvrData(std::move(server));
    for (WindowID id : {WindowID::MainWindow, WindowID::LoginWindow, WindowID::AccountInfoWindow,
                        WindowID::AgreementWindow, WindowID::PrivacyWindow, WindowID::WelfareWindow}) {
      Placeholder(id);
    }
    Placeholder(WindowID::MainTitleWindow, eWindowLayer::Toast);
  }

  // A new record each time with the same clientVersion, so calls differ in type alone. Call it
  // before opening the window.
  static void SetVersion(int32_t type) {
    auto version = std::make_shared<LoginInfoData>();
    version->type = type;
    version->clientVersion = "1.2.0";
    DataManager::AddOrUpdateSvrData(std::move(version));
  }
  // This name hides the base class's Open template inside the fixture, so the call has to be
  // qualified.
  SetWindow& Open() { return ScreenTest::Open<SetWindow>(kSettings); }
  // An unbound text reads as "?", so a missing binding fails the comparison instead of ending the
  // run on an empty handle.
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  bool ButtonShown(const std::string& name) { return Shown(kSettings, "Center/Btns/" + name); }
};

TEST_F(SetWindowTest, ButtonsAndTheAccountLineFollowTypeChannelAndPlatform) {
  struct Case {
    int32_t type;
    int32_t channel;
    const char* platform;
    // reLogin, code, qq, game, score, share
    std::vector<bool> shown;
    const char* account;
  };
  // In these cases the account is readable exactly where btnReLogin shows and masked elsewhere.
  // Channel decides as well as type: with type 1 on Android, channel 5 hides all six buttons, 3
  // leaves the share button and 2 adds logging in again.
  const Case cases[] = {
      {0, 0, "PC", {true, true, true, true, true, true}, "tester"},
      {0, 1, "IOS", {true, true, true, true, true, true}, "tester"},
      {1, 5, "Android", {false, false, false, false, false, false}, "*****"},
      {1, 3, "Android", {false, false, false, false, false, true}, "*****"},
      {1, 2, "Android", {true, false, false, false, false, true}, "tester"},
      {0, 6, "Android", {false, true, true, false, false, true}, "*****"},
  };
  // Same order as the flags in Case::shown; the two are matched by index.
  const char* names[] = {"btnReLogin", "btnCode", "btnQQ", "btnGame", "btnScore", "btnShare"};
  for (const Case& one : cases) {
    SCOPED_TRACE("type " + std::to_string(one.type) + " channel " + std::to_string(one.channel) + " " + one.platform);
    SetVersion(one.type);
    UseChannel(one.channel);
    boot_->curPlatform = one.platform;
    SetWindow& window = Open();
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(ButtonShown(names[i]), one.shown[i]) << names[i];
    for (const char* always : {"btnAbout", "btnXieYi", "btnPrivacy"}) EXPECT_TRUE(ButtonShown(always)) << always;
    EXPECT_TRUE(Shown(kSettings, "Center/btnBack"));
    EXPECT_EQ(TextOf(window.Account), one.account);
    // Closed so that the next case goes through an opening and reads its own type, channel and
    // platform.
    Manager().CloseWindow(kSettings);
  }
}

TEST_F(SetWindowTest, TheInfoLinesNameTheRoleServerVipAndVersion) {
  SetWindow& window = Open();
  EXPECT_EQ(TextOf(window.RoleId), "100007");
  EXPECT_EQ(TextOf(window.Server), "一区 青云");
  EXPECT_EQ(TextOf(window.VipVal), "3");
  EXPECT_EQ(TextOf(window.VerValue), "1.2.0");

  // No server record has id 9, so the line falls back to the number itself.
  user_->serverUID = 9;
  Manager().CloseWindow(kSettings);
  Open();
  // The reference from the first opening is read again: the manager keeps the same window object
  // through a close.
  EXPECT_EQ(TextOf(window.Server), "9") << "a server the list does not hold is its number";
}

TEST_F(SetWindowTest, TheVolumesApplyAndSaveAsTheyMoveAndComeBackInALaterRun) {
  SoundManager& sound = *SoundManager::GetSingleton();
  SetWindow& window = Open();
  // Setting the sliders to their stored values on opening must not count as a change, or each
  // visit would play a sample.
  EXPECT_EQ(Played("ui_Button01"), 0u) << "opening samples nothing";
  EXPECT_FLOAT_EQ(window.Effect->Value(), 1.0f);
  EXPECT_FLOAT_EQ(window.Music->Value(), 0.5f);

  // Two moves give two samples, and the latest was played at 0.6, the volume just set and not the
  // one before it.
  window.Effect->SetValue(0.3f);
  window.Effect->SetValue(0.6f);
  EXPECT_FLOAT_EQ(GlobalData::GetSoundVolume(), 0.6f);
  EXPECT_FLOAT_EQ(sound.GetSePlayer().Volume, 0.6f);
  ASSERT_EQ(Played("ui_Button01"), 2u) << "a sample at every change";
  EXPECT_FLOAT_EQ(Audio().History().back().volume, 0.6f);

  window.Music->SetValue(0.2f);
  EXPECT_FLOAT_EQ(GlobalData::GetBgmVolume(), 0.2f);
  // The source gets the slider value times 0.55: 0.2 * 0.55 = 0.11. The stored value stays 0.2, so
  // the slider comes back where it was left.
  EXPECT_FLOAT_EQ(sound.GetBgmPlayer().Source()->Volume(), 0.2f * 0.55f) << "the music at once";
  EXPECT_EQ(Played("ui_Button01"), 2u);

  Manager().CloseWindow(kSettings);
  // Opens the stores again as a later run would, so the values below come from what was saved
  // while the sliders moved.
  ReopenStores();
  Open();
  EXPECT_FLOAT_EQ(window.Effect->Value(), 0.6f);
  EXPECT_FLOAT_EQ(window.Music->Value(), 0.2f);
}

TEST_F(SetWindowTest, LoggingInAgainEndsAtTheLoginAndAccountWindowsWithoutTheMainScreen) {
  // Both are opened first, so that finding them closed afterwards means the button closed them.
  Manager().OpenWindow(WindowID::MainWindow);
  Manager().OpenWindow(WindowID::MainTitleWindow, {int32_t{2}});
  Open();
  TapIn(kSettings, "Center/Btns/btnReLogin");
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::AccountInfoWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainWindow));
  EXPECT_FALSE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(IsOpen(kSettings));
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr) << "the player record is dropped";
}

TEST_F(SetWindowTest, EveryCloseGivesTheTopBarItsMainMode) {
  Open();
  // Drops the lines written while opening; what remains comes from the tap on the back button.
  journal_.clear();
  TapIn(kSettings, "Center/btnBack");
  EXPECT_FALSE(IsOpen(kSettings));
  ASSERT_FALSE(journal_.empty());
  // The argument 1 is the top bar's main mode, and it has to be the last thing the bar is told.
  EXPECT_EQ(journal_.back(), "MainTitleWindow.OnOpen(1)");
  EXPECT_EQ(Played("ui_Button03"), 1u);
}

TEST_F(SetWindowTest, TheRatingAndShareMarksGoOnceTheirPagesWereOpenedForThisUserOnly) {
  Open();
  const std::string score = "Center/Btns/btnScore/Animator/Get";
  const std::string share = "Center/Btns/btnShare/Animator/Get";
  EXPECT_TRUE(Shown(kSettings, score));
  EXPECT_TRUE(Shown(kSettings, share));
  TapIn(kSettings, "Center/Btns/btnScore");
  ASSERT_TRUE(IsOpen(WindowID::PopupSetWindow));
  EXPECT_TRUE(Shown(WindowID::PopupSetWindow, "Comments"));
  // The mark goes at the tap, while the settings are still open beneath the popup.
  EXPECT_FALSE(Shown(kSettings, score));

  Manager().CloseWindow(WindowID::PopupSetWindow);
  Manager().CloseWindow(kSettings);
  // A second opening shows that the rating mark was stored, and that the share mark is kept apart
  // from it.
  Open();
  EXPECT_FALSE(Shown(kSettings, score));
  EXPECT_TRUE(Shown(kSettings, share));
  TapIn(kSettings, "Center/Btns/btnShare");
  EXPECT_TRUE(Shown(WindowID::PopupSetWindow, "Share"));
  EXPECT_FALSE(Shown(kSettings, share));

  // Only userId changes, so the marks are stored per user id. The window works them out on
  // opening, hence the close and reopening.
  user_->userId = 8;
  Manager().CloseWindow(kSettings);
  Open();
  EXPECT_TRUE(Shown(kSettings, score)) << "another player has not rated yet";
  EXPECT_TRUE(Shown(kSettings, share));
}

TEST_F(SetWindowTest, TheOtherButtonsOpenTheirPagesAndWindows) {
  // The page field is read in two ways: as an object path when the real popup opens, or as the
  // journal line a placeholder writes, arguments included, so btnCode must pass 1.
  struct Case {
    const char* button;
    WindowID opened;
    const char* page;  // of PopupSetWindow, or the window's last journal line
  };
  const Case cases[] = {
      {"btnAbout", WindowID::PopupSetWindow, "About"},
      {"btnGame", WindowID::PopupSetWindow, "MoreGames"},
      {"btnQQ", WindowID::PopupSetWindow, "QQ"},
      {"btnXieYi", WindowID::AgreementWindow, "AgreementWindow.OnOpen()"},
      {"btnPrivacy", WindowID::PrivacyWindow, "PrivacyWindow.OnOpen()"},
      {"btnCode", WindowID::WelfareWindow, "WelfareWindow.OnOpen(1)"},
  };
  // The settings are opened once and stay open for the whole loop; each round closes only the
  // window it opened.
  Open();
  for (const Case& one : cases) {
    SCOPED_TRACE(one.button);
    // Cleared for each button, so the last line cannot come from an earlier round.
    journal_.clear();
    TapIn(kSettings, std::string("Center/Btns/") + one.button);
    EXPECT_TRUE(IsOpen(one.opened));
    if (one.opened == WindowID::PopupSetWindow) {
      EXPECT_TRUE(Shown(WindowID::PopupSetWindow, one.page));
    } else {
      ASSERT_FALSE(journal_.empty());
      EXPECT_EQ(journal_.back(), one.page);
    }
    Manager().CloseWindow(one.opened);
  }
}

}  // namespace
}  // namespace screens_testing
