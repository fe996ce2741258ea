/*
 * Drives the text popup with one or two buttons and pins the order in which it closes and runs its
 * callbacks. Callbacks note whether the popup was still shown, so that order can be read from the
 * recorded strings. One popup instance serves repeated openings, so callbacks of an earlier fill
 * must not survive into the next. The last test reaches the same popup from the clock and the
 * network code through the installed boot services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BootServices.h"
#include "app/IWindowManager.h"
#include "app/TimeManager.h"
#include "net/NetAPI.h"
#include "ui/GameUi.h"
#include "ui/dialogs/DialogFixture.h"

namespace {

using dialog_testing::DialogTest;

TEST_F(DialogTest, TheOneButtonPopupShowsItsTextAndOkClosesBeforeItsCallback) {
  std::vector<std::string> calls;
  Manager().OpenOneBtnPopup("网络断开", [&] { calls.push_back(PopupShown() ? "ok while shown" : "ok after close"); });
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->State().popupType, ePopupType::OneBtnText);
  EXPECT_TRUE(Shown("Center/OneBtnText"));
  EXPECT_FALSE(Shown("Center/TwoBtnDesc"));
  EXPECT_EQ(PopupText("Center/OneBtnText/Content/Text"), "网络断开");

  TapMask();
  EXPECT_TRUE(PopupShown()) << "the mask of a one-button popup ignores taps";
  TapPopup("Center/OneBtnText/btnGrid/btnOk");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(calls, std::vector<std::string>{"ok after close"});
}

TEST_F(DialogTest, TwoButtonConfirmClosesBeforeItsCallbackAndCancelRunsItsCallbackFirst) {
  std::vector<std::string> calls;
  // The returned callback asks PopupShown() when it runs, not when it is made, so its entry tells
  // whether the popup closed before or after it.
  const auto note = [&](const char* name) {
    return [&calls, name, this] { calls.push_back(std::string(name) + (PopupShown() ? " shown" : " closed")); };
  };
  Manager().OpenTwoBtnPopup("确定吗？", note("ok"), note("no"));
  EXPECT_EQ(PopupText("Center/TwoBtnDesc/Content/Text"), "确定吗？");
  TapMask();
  ASSERT_TRUE(PopupShown());
  TapPopup("Center/TwoBtnDesc/btnGrid/btnNo");
  EXPECT_FALSE(PopupShown());

  Manager().OpenTwoBtnPopup("再来？", note("ok"), note("no"));
  TapPopup("Center/TwoBtnDesc/btnGrid/btnOk");
  EXPECT_EQ(calls, (std::vector<std::string>{"no shown", "ok closed"}));
}

TEST_F(DialogTest, ReopeningThePopupWithAnotherViewDropsTheEarlierCallbacksUncalled) {
  std::vector<std::string> calls;
  Manager().OpenTwoBtnPopup(
      "first", [&] { calls.push_back("first ok"); }, [&] { calls.push_back("first no"); });
  // No button of the first view is tapped, so an entry beginning with "first" would mean that
  // replacing the view ran a callback.
  Manager().OpenOneBtnPopup("second", [&] { calls.push_back("second ok"); });
  EXPECT_TRUE(Shown("Center/OneBtnText"));
  EXPECT_FALSE(Shown("Center/TwoBtnDesc"));
  TapPopup("Center/OneBtnText/btnGrid/btnOk");

  // The same view filled twice: only the last fill's callbacks are wired.
  Manager().OpenTwoBtnPopup(
      "third", [&] { calls.push_back("third ok"); }, nullptr);
  Manager().OpenTwoBtnPopup(
      "fourth", [&] { calls.push_back("fourth ok"); }, nullptr);
  TapPopup("Center/TwoBtnDesc/btnGrid/btnOk");
  EXPECT_EQ(calls, (std::vector<std::string>{"second ok", "fourth ok"}));
  EXPECT_EQ(Manager().CreatedWindows().size(), 1u) << "one popup instance for the run";
}

TEST_F(DialogTest, AConfirmCallbackMayOpenThePopupAnew) {
  // Works because confirming closes before calling back; closing afterwards would take down the
  // popup just opened.
  Manager().OpenTwoBtnPopup(
      "first", [this] { Manager().OpenOneBtnPopup("next", nullptr); }, nullptr);
  TapPopup("Center/TwoBtnDesc/btnGrid/btnOk");
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(PopupText("Center/OneBtnText/Content/Text"), "next");
}

TEST_F(DialogTest, TheLayersBelowReachThePopupsThroughTheWindowService) {
  BootServices services;
  AddGameUiServices(services);
  BootServices::Install(std::move(services));
  TimeManager& clock = *TimeManager::GetSingleton();
  int exits = 0;
  clock.Hooks().androidSdkExit = [&exits] { ++exits; };
  // This frame only raises the exit prompt; the hook runs once the prompt is confirmed.
  clock.OnFrame({0.0f, 0.0f, 1.0f, true});
  EXPECT_EQ(PopupText("Center/TwoBtnDesc/Content/Text"), "确定退出游戏吗？");
  TapPopup("Center/TwoBtnDesc/btnGrid/btnOk");
  EXPECT_EQ(exits, 1);

  dialog_testing::AddText(NetAPI::kNoUserTextId, "请先登录");
  // Without a user record, EnterGame shows the text added above.
  DataManager::RemoveTable<UserInfoData>();
  NetAPI::EnterGame(1);
  EXPECT_EQ(PopupText("Center/OneBtnText/Content/Text"), "请先登录");
  WindowService().ShowTips("密码错误");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"密码错误"});
  // The services are installed globally, so an empty set replaces them before the next test runs.
  BootServices::Install({});
}

}  // namespace
