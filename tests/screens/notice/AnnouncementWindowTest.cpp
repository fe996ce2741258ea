// The notice window: the game notice page, the server list newest first
// with read marks kept per user, the text page, and where each way out
// leads by the kind of notices shown.

#include "screens/notice/AnnouncementWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DeviceTime.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/ServerBounds.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "screens/ServiceWindowFixture.h"
#include "screens/notice/AnnounceElement.h"

namespace screens_testing {
namespace {

// The tests open the notice window with an integer kind, write notice records straight into
// DataManager, then raise the notifier event that ends a reply, and the window redraws from the
// records. Kind 2 is the server list, kind 1 or no argument the game notice page. The order
// matters: a record stored after the opening shows once its event has been raised. Shared state is
// the record store, the read marks in GlobalData and a device clock offset that the fixture sets
// and puts back.
constexpr WindowID kNotice = WindowID::AnnouncementWindow;
// 2024-03-05 and 2024-03-06, 12:00 in UTC+8.
constexpr int64_t kMarch5 = 1709611200;
// One day of 86400 s later, so the two rows differ in their date and have a definite newest.
constexpr int64_t kMarch6 = kMarch5 + 86400;

class AnnouncementWindowTest : public ServiceWindowTest {
 protected:
  // Row dates are formatted in device time, so the zone is pinned to 8 * 3600 = 28800 s. kMarch5
  // is 04:00 UTC; a machine at UTC-5 would print 2024-03-04 and fail the date checks.
  AnnouncementWindowTest() { DeviceTime::SetFixedUtcOffset(8 * 3600); }
  // The offset is set through a static call and would otherwise outlive this fixture.
  ~AnnouncementWindowTest() override { DeviceTime::UseSystem(); }

  // Stores the record without telling the window; ServerReply must follow before an open window
  // lists it. The body is built from the title, so "新版本" gives the page text "新版本的内容".
  static void AddServerNotice(int32_t id, const std::string& title, int64_t created, bool read = false) {
    auto notice = std::make_shared<ServerNoticeSvrData>();
    notice->Id = id;
    notice->Title = title;
    notice->Content = title + "的内容";
    notice->CreateTime = created;
    notice->IsRead = read;
    DataManager::AddOrUpdateSvrData(std::move(notice));
  }
  // An Id already stored is overwritten, which the body bound test uses to swap the text of notice
  // 3.
  static void AddGameNotice(int32_t id, const std::string& content) {
    auto notice = std::make_shared<GameNoticeSvrData>();
    notice->Id = id;
    notice->Content = content;
    DataManager::AddOrUpdateSvrData(std::move(notice));
  }
  // The game server's notice reply, as its listener finishes it.
  static void ServerReply() { NotifierManager::Notify(AnnounceEvents::GetServerAnnounce); }

  AnnouncementWindow& Window() { return *dynamic_cast<AnnouncementWindow*>(Manager().GetWindow(kNotice)); }
  // Skips empty handles and inactive rows, so the size is the number of rows shown and not the
  // length of the window's list. The pointers do not own the rows; ask again after a step that may
  // rebuild the list.
  std::vector<AnnounceElement*> ShownRows() {
    std::vector<AnnounceElement*> rows;
    for (const auto& row : Window().listAnnounceElement) {
      if (row && row->GetGameObject().ActiveSelf()) rows.push_back(row.Get());
    }
    return rows;
  }
  bool PageShown() { return Shown(kNotice, "announcePage"); }
  std::string PageText() { return Window().Content->GetText(); }
};

TEST_F(AnnouncementWindowTest, ServerNoticesAreAskedForAndListedNewestFirstWithTheirMarks) {
  Manager().OpenWindow(kNotice, {int32_t{2}});
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSNoticeGet"});
  EXPECT_FALSE(Shown(kNotice, "List/noAnnounce")) << "nothing is said before the reply";
  EXPECT_FALSE(PageShown());

  // The older notice goes in first and has the lower id, so neither insertion order nor id order
  // would give the expected list.
  AddServerNotice(1, "维护公告", kMarch5, true);
  AddServerNotice(2, "活动公告", kMarch6);
  ServerReply();
  const std::vector<AnnounceElement*> rows = ShownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ui_testing::DescribeBindings(rows[0]->Binder().Missing()), "");
  EXPECT_EQ(rows[0]->txtTitle->GetText(), "活动公告");
  // The trailing space is part of the text the row shows.
  EXPECT_EQ(rows[0]->txtTime->GetText(), "2024-03-06 ");
  EXPECT_EQ(rows[1]->txtTitle->GetText(), "维护公告");
  EXPECT_EQ(rows[1]->txtTime->GetText(), "2024-03-05 ");
  EXPECT_FLOAT_EQ(rows[0]->txtTitle->GetColor().a, 1);
  EXPECT_FALSE(rows[0]->imgRead->ActiveSelf());
  EXPECT_TRUE(rows[0]->imgUnread->ActiveSelf());
  // A read row dims its title and its time alike, to an alpha of 100 / 255, about 0.39, while the
  // red channel shows that both share one colour.
  for (const engine::ui::Text* text : {rows[1]->txtTitle.Get(), rows[1]->txtTime.Get()}) {
    EXPECT_FLOAT_EQ(text->GetColor().a, 100.0f / 255.0f);
    EXPECT_FLOAT_EQ(text->GetColor().r, rows[1]->txtTitle->GetColor().r);
  }
  EXPECT_TRUE(rows[1]->imgRead->ActiveSelf());
  EXPECT_FALSE(rows[1]->imgUnread->ActiveSelf());
  EXPECT_FALSE(Shown(kNotice, "List/noAnnounce"));
}

TEST_F(AnnouncementWindowTest, AnEmptyReplySaysThereIsNoNotice) {
  Manager().OpenWindow(kNotice, {int32_t{2}});
  ServerReply();
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_TRUE(Shown(kNotice, "List/noAnnounce"));
}

TEST_F(AnnouncementWindowTest, OpeningANoticeMarksItReadForThisUserAcrossRunsAndNotForAnother) {
  Manager().OpenWindow(kNotice, {int32_t{2}});
  AddServerNotice(4, "新版本", kMarch5);
  ServerReply();
  TapIn(kNotice, "List/Scroll View/Viewport/ListGrid/c_AnnounceElement(Clone)");
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(PageText(), "新版本的内容");
  EXPECT_TRUE(DataManager::Get<ServerNoticeSvrData>(RecordKey::Int(4))->IsRead);
  // ActiveSelf looks at the row's own flag, so the row still counts while its parent list is
  // hidden behind the page.
  ASSERT_EQ(ShownRows().size(), 1u);
  EXPECT_TRUE(ShownRows()[0]->imgRead->ActiveSelf()) << "the list behind the page has the new mark";

  // A later run on this device: the settings file opened again.
  ReopenStores();
  EXPECT_TRUE(GlobalData::GetServerNoticeRead(4));
  // Changing the name alone hides the mark, so the mark is kept under userName.
  user_->userName = "another";
  EXPECT_FALSE(GlobalData::GetServerNoticeRead(4));
}

TEST_F(AnnouncementWindowTest, EachWayOutLeadsBackToTheListForServerNoticesAndOutForTheGameNotice) {
  // One way out: the kind opened, whether the text page is up beforehand, the control tapped, and
  // whether the window is still open afterwards.
  struct Case {
    int32_t winType;
    bool pageOpen;
    const char* way;
    bool windowStays;
  };
  // With kind 2 the mask acts by state: over the page it returns to the list, on the bare list it
  // closes the window. Kind 1 has no list to return to, so both of its ways close.
  const Case cases[] = {
      {2, true, "announcePage/btnCloseAnnounce", true},
      {2, true, "mask", true},
      {2, false, "mask", false},
      {2, false, "List/btnClose", false},
      {1, true, "announcePage/btnCloseAnnounce", false},
      {1, true, "mask", false},
  };
  AddServerNotice(1, "公告一", kMarch5);
  AddGameNotice(1, "登录公告");
  for (const Case& one : cases) {
    SCOPED_TRACE(std::to_string(one.winType) + " " + one.way + (one.pageOpen ? " over the page" : ""));
    Manager().OpenWindow(kNotice, {one.winType});
    if (one.winType == 2) ServerReply();
    // The server page needs a tap on a row; the game notice page is up from the opening, filled
    // from the record stored above.
    if (one.winType == 2 && one.pageOpen) TapIn(kNotice, "List/Scroll View/Viewport/ListGrid/c_AnnounceElement(Clone)");
    ASSERT_EQ(PageShown(), one.pageOpen);
    // Two booleans that differ: exactly one of the list and the page is active.
    EXPECT_NE(Shown(kNotice, "List"), one.pageOpen) << "the list goes while the page lies over it";
    // The count runs on through all cases, so each one compares against its own start.
    const std::size_t closeSounds = Played("ui_Button03");
    if (std::string(one.way) == "mask") {
      TapMask();
    } else {
      TapIn(kNotice, one.way);
    }
    EXPECT_EQ(Played("ui_Button03"), closeSounds + 1);
    EXPECT_EQ(IsOpen(kNotice), one.windowStays);
    if (one.windowStays) {
      EXPECT_FALSE(PageShown());
      EXPECT_TRUE(Shown(kNotice, "List"));
      EXPECT_EQ(ShownRows().size(), 1u);
    }
    // Closes the window where the case left it open, so the next case starts from a fresh opening.
    Manager().CloseWindow(kNotice);
  }
}

TEST_F(AnnouncementWindowTest, TheGameNoticeIsTheFirstNoticesTextOrNoNotice) {
  Manager().OpenWindow(kNotice);
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(PageText(), "无公告");

  // Nothing was stored at the opening, hence the placeholder text; the event makes the open page
  // read again and take notice 3, not 5.
  AddGameNotice(3, "第一条登录公告");
  AddGameNotice(5, "第二条登录公告");
  NotifierManager::Notify(AnnounceEvents::GetGameAnnounce);
  EXPECT_EQ(PageText(), "第一条登录公告");
  EXPECT_TRUE(requests_.Types().empty()) << "the game notices come from the account server";
}

TEST_F(AnnouncementWindowTest, AGameNoticeReplyChangesNothingWhileServerNoticesShow) {
  // The game notice is stored before the opening, so the event below has a text it could show; the
  // list must stay in spite of it.
  AddGameNotice(3, "登录公告");
  Manager().OpenWindow(kNotice, {int32_t{2}});
  AddServerNotice(1, "公告一", kMarch5);
  ServerReply();
  NotifierManager::Notify(AnnounceEvents::GetGameAnnounce);
  EXPECT_FALSE(PageShown());
  EXPECT_EQ(ShownRows().size(), 1u);
}

TEST_F(AnnouncementWindowTest, TheTextPageTakesTheTextsHeightPlusFifteenAfterAMoment) {
  AddGameNotice(3, "第一行\n第二行\n第三行");
  Manager().OpenWindow(kNotice);
  const AnnouncementWindow& window = Window();
  const float before = window.ContentGrid->SizeDelta().y;
  // The resize waits 0.15 s: after 0.1 s the old height must stand, after 0.2 s in all the new
  // one.
  Seconds(0.1);
  EXPECT_EQ(window.ContentGrid->SizeDelta().y, before) << "not before 0.15 s";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(window.ContentGrid->SizeDelta().y, window.Content->PreferredHeight() + 15);
  // A floor of 3 * 26 - 1 = 77, so the sum above cannot pass on an empty or single line
  // measurement.
  EXPECT_GT(window.Content->PreferredHeight(), 3 * 26 - 1);
}

// A notice body of a megabyte lays out only its first characters; one at
// the bound shows whole.
TEST_F(AnnouncementWindowTest, ANoticeBodyIsLaidOutUpToTheBodyBound) {
  // ASCII takes one byte a character, so the string's size equals its character count and sits
  // exactly on the bound.
  const std::string atBound(ServerBounds::kBodyText, 'a');
  AddGameNotice(3, atBound);
  Manager().OpenWindow(kNotice);
  EXPECT_EQ(PageText(), atBound);

  // Chinese characters take three bytes each in UTF-8: a pass adds 10 characters but 30 bytes. A
  // cut made by bytes would therefore keep too few characters.
  std::string huge = "公告";
  while (huge.size() < (std::size_t{1} << 20)) huge += "一段很长的公告正文。";
  AddGameNotice(3, huge);
  NotifierManager::Notify(AnnounceEvents::GetGameAnnounce);
  EXPECT_EQ(engine::ui::CodePointCount(PageText()), static_cast<std::size_t>(ServerBounds::kBodyText));
  // The character bound is turned into a byte offset first, since substr counts bytes and could
  // otherwise split a character.
  EXPECT_EQ(PageText(), huge.substr(0, engine::ui::CodePointOffset(huge, ServerBounds::kBodyText)));
}

}  // namespace
}  // namespace screens_testing
