#include <string>
#include <vector>

#include "ClientFixture.h"
#include "data/GlobalData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "engine/ui/Text.h"
#include "screens/marquee/DrawMarqueeWindow.h"
#include "screens/notice/AnnounceElement.h"
#include "screens/notice/AnnouncementWindow.h"

namespace e2e {
namespace {

class NoticeRoadTest : public BootedClientTest {
 protected:
  // The main screen with the top bar, as the login window leaves them, once
  // the replies to its panel requests are in. The local server does not
  // answer every panel yet: what it refuses is counted, and the error popup
  // put away.
  void OpenMainScreen() {
    Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}, static_cast<int32_t>(WindowID::MainWindow)});
    Windows().OpenWindow(WindowID::MainWindow);
    ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::ConnectServerWindow); }));
    for (int i = 0; i < 3; ++i) Settle();
    refusedBefore_ = server_->GameStats().Unanswered();
    Windows().CloseWindow(WindowID::PopupWindow);
  }
  static DrawMarqueeWindow* Marquee() {
    return dynamic_cast<DrawMarqueeWindow*>(Windows().GetWindow(WindowID::DrawMarqueeWindow));
  }
  // Whether a slot shows the text or it waits in the queue.
  static bool MarqueeHas(const std::string& text) {
    const DrawMarqueeWindow* marquee = Marquee();
    if (!marquee || !marquee->IsActive) return false;
    for (const auto& slot : marquee->listAllMarquee) {
      if (slot && slot->GetGameObject().ActiveSelf() && slot->GetText() == text) return true;
    }
    for (const std::string& queued : marquee->MarqueeContents) {
      if (queued == text) return true;
    }
    return false;
  }
  static std::vector<std::string> ListedTitles() {
    std::vector<std::string> titles;
    const auto* window = dynamic_cast<AnnouncementWindow*>(Windows().GetWindow(WindowID::AnnouncementWindow));
    if (!window) return titles;
    for (const auto& row : window->listAnnounceElement) {
      if (row && row->GetGameObject().ActiveSelf()) titles.push_back(row->txtTitle->GetText());
    }
    return titles;
  }

  int refusedBefore_ = 0;
};

// After entering the game: the standing broadcasts and a pushed one scroll
// across the main screen, the notice button lists the server's notices, a
// notice opens and counts as read, and the settings open; no error popup on
// the way.
TEST_F(NoticeRoadTest, BroadcastsScrollAndTheServerNoticesListAfterEnteringTheGame) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());

  // The main screen asks for the marquee 0.3 s after it opened.
  ASSERT_TRUE(FramesUntil([] { return MarqueeHas("欢迎来到本地测试服务器，祝你冒险愉快！"); })) << "no marquee";
  EXPECT_TRUE(MarqueeHas("本地测试服务器的数据只保存在这台电脑上。"));
  input_->StepSeconds(1.5);
  Shot("marquee");
  const std::string pushed = "全服广播：本地测试服务器将在今晚维护";
  server_->Broadcast(pushed, 1);
  ASSERT_TRUE(FramesUntil([&] { return MarqueeHas(pushed); })) << "the push never reached the marquee";

  // The notice button: the server's three notices, newest first.
  Tap(WindowID::MainWindow, "grid_Btns/btn_Notice");
  ASSERT_TRUE(IsOpen(WindowID::AnnouncementWindow));
  ASSERT_TRUE(FramesUntil([] { return ListedTitles().size() == 3; })) << "no notice list";
  EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"版本更新说明", "测试须知", "开服公告"}));
  Shot("notices");
  Tap(WindowID::AnnouncementWindow, "List/Scroll View/Viewport/ListGrid/c_AnnounceElement(Clone)");
  EXPECT_TRUE(IsOpen(WindowID::AnnouncementWindow));
  input_->StepSeconds(0.3);
  Shot("notice");
  EXPECT_TRUE(GlobalData::GetServerNoticeRead(3));

  // Asked again, the server's reply comes back with the mark kept on the device.
  Tap(WindowID::AnnouncementWindow, "announcePage/btnCloseAnnounce");
  Tap(WindowID::AnnouncementWindow, "List/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::AnnouncementWindow));
  Tap(WindowID::MainWindow, "grid_Btns/btn_Notice");
  ASSERT_TRUE(FramesUntil([] { return ListedTitles().size() == 3; }));
  const ServerNoticeSvrData* opened = DataManager::Get<ServerNoticeSvrData>(RecordKey::Int(3));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->IsRead);
  EXPECT_FALSE(DataManager::Get<ServerNoticeSvrData>(RecordKey::Int(1))->IsRead);
  Shot("notices_read");
  Tap(WindowID::AnnouncementWindow, "List/btnClose");

  // The settings, over the main screen, with the top bar in its other mode.
  Tap(WindowID::MainWindow, "grid_Btns/btn_Setting");
  ASSERT_TRUE(IsOpen(WindowID::SetWindow));
  Shot("settings");
  Tap(WindowID::SetWindow, "Center/Btns/btnAbout");
  ASSERT_TRUE(IsOpen(WindowID::PopupSetWindow));
  Shot("settings_about");
  Windows().CloseWindow(WindowID::PopupSetWindow);
  Tap(WindowID::SetWindow, "Center/btnBack");
  EXPECT_FALSE(IsOpen(WindowID::SetWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));

  Settle();
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the way";
  EXPECT_EQ(server_->GameStats().Unanswered(), refusedBefore_) << "every request of this road was answered";
}

}  // namespace
}  // namespace e2e
