/*
 * Plays the achievement, title and handbook windows from end to end by tapping through the client
 * while local servers answer. A step taps an object, waits for a window or a store update, lets
 * the screen settle and then checks the widgets, the stored records or both. List rows are fetched
 * again after a list changes or its window is reopened. Helpers with fatal checks leave only
 * themselves on failure, so the tests ask HasFatalFailure before going on. The final check on
 * refused requests covers the whole run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "data/records/HandBookSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/AchievementAllElement.h"
#include "features/economy/AchievementElement.h"
#include "features/economy/AchievementWindow.h"
#include "features/economy/EmailWindow.h"
#include "features/equipment/TitleElement.h"
#include "features/pets/HandbookElement.h"
#include "features/pets/HandbookWindow.h"
#include "ui/dialogs/PopupWindow.h"
#include "support/ListCells.h"
#include "ui/lists/ScrollListView.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

// The sample achievement of level 10, whose goal brings the first title
// (初出茅庐, "达到10级获得").
constexpr int32_t kLevelTenAchievement = 201;
constexpr int32_t kFirstTitle = 500001;
// The equipment piece of the welcome mail, the first of the first handbook group.
using testsupport::kMailPiece;

// The achievements, titles and handbook played from the main screen
// against the local servers.
class AchievementRoadTest : public BootedClientTest {
 protected:
  void EnterMainScreen() {
    ReachTheMainScreen();
    // A fatal failure inside ReachTheMainScreen returns only from that function, so it has to be
    // asked for here.
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    // Only a popup of the one-button text type counts as an error; others may stay open. Popup()
    // is tested first because it can be null.
    ASSERT_FALSE(Popup() && Popup()->State().popupType == ePopupType::OneBtnText)
        << "an error popup on the main screen";
  }
  // Null when the window is absent or of another type, so callers wait for IsOpen before they use
  // the result.
  [[nodiscard]] static AchievementWindow* Achievements() {
    return dynamic_cast<AchievementWindow*>(Windows().GetWindow(WindowID::AchievementWindow));
  }
  [[nodiscard]] static HandbookWindow* Handbook() {
    return dynamic_cast<HandbookWindow*>(Windows().GetWindow(WindowID::HandbookWindow));
  }
  template <typename Cell>
  [[nodiscard]] static std::vector<Cell*> Cells(const ScrollListView* list) {
    return testsupport::ListCells<Cell>(list);
  }
  // A tap on an object of an open window, by its path under the window.
  void TapIn(WindowID id, const engine::GameObject& object) {
    const engine::Object* window = Windows().GetWindow(id);
    ASSERT_NE(window, nullptr);
    // The path is built from the object upwards: a button "get" in "row" in "list" becomes
    // "list/row/get". The window's own name is left out, since Tap takes the path under the
    // window.
    std::string path = object.Name();
    for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent()) {
      // Compares the objects and not their names, as an inner object could bear the same name as
      // the window.
      if (&up->GetGameObject() == &Windows().GetWindow(id)->GetGameObject()) {
        Tap(id, path);
        return;
      }
      path = up->GetGameObject().Name() + "/" + path;
    }
    // Reached when the climb ends without meeting the window. That includes passing the window's
    // own object, because the climb starts at the parent.
    FAIL() << object.Name() << " is not in the window";
  }
  // Waits for the reward popup and closes it, so that it does not cover the next tap. It fails
  // fatally when no such popup comes, so callers check HasFatalFailure afterwards.
  void PutAwayReward() {
    ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
        << "no got-items popup";
    Settle();
    // Closed through the window manager and not by a tap, so this does not test the popup's own
    // buttons.
    Windows().CloseWindow(WindowID::PopupWindow);
    Settle();
  }
};

// A role that starts at level 60 has earned the level title on entry. From
// the main screen's achievement button: the groups with a reward waiting are
// lit, the level achievement is claimed, and on the titles page the title
// shows obtained and is worn; the back button leads home.
class AchievementRoadAtSixtyTest : public AchievementRoadTest {
 protected:
  // GoogleTest runs the constructor before SetUp, so the level is in place before any set-up code
  // can read it.
  AchievementRoadAtSixtyTest() { startLevel_ = 60; }
};

TEST_F(AchievementRoadAtSixtyTest, TheLevelTitleIsOwnedOnEntryItsAchievementClaimedAndTheTitleWorn) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // The rest of the test builds on this level, so a wrong one stops it here.
  ASSERT_EQ(DataManager::Get<UserInfoData>()->level, 60);
  EXPECT_TRUE(DataManager::Get<UserInfoData>()->dicTitle.contains(kFirstTitle)) << "earned with the level, unclaimed";
  Tap(WindowID::MainWindow, "grid_Btns/btn_Achievement");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AchievementWindow); }));
  Settle();
  Shot("achievement-overview");
  AchievementWindow& window = *Achievements();
  ASSERT_EQ(window.listAllAchieve.size(), 5u);
  for (const char* tab : {"Tab2", "Tab3", "Tab4"}) {
    EXPECT_TRUE(Shown(PathIn(WindowID::AchievementWindow, std::string("Center/ListAchievement/Btns/") + tab + "/RedPoint")))
        << tab << ": the levels, the pet held and the title held";
  }

  // Opens the group of level achievements, which holds the level 10 one.
  Tap(WindowID::AchievementWindow, "Center/ListAchievement/Btns/Tab2");
  Settle();
  std::vector<AchievementElement*> rows = Cells<AchievementElement>(window.achieveList.Get());
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows.front()->taskCsv->Id, kLevelTenAchievement) << "the claimable rows first";
  ASSERT_TRUE(rows.front()->receive->ActiveSelf());
  Shot("achievement-group");
  // The row is a list cell, so TapIn works out its path from the object instead of a fixed string.
  TapIn(WindowID::AchievementWindow, rows.front()->btnGet->GetGameObject());
  PutAwayReward();
  ASSERT_FALSE(HasFatalFailure());
  const TaskSvrData* claimed = DataManager::Get<TaskSvrData>(RecordKey::Int(kLevelTenAchievement));
  ASSERT_NE(claimed, nullptr);
  // The store is checked as well as the screen: the claim must have reached the task record.
  EXPECT_EQ(claimed->Status, TaskSvrData::kStatusDone);
  EXPECT_TRUE(DataManager::Get<UserInfoData>()->dicTitle.contains(kFirstTitle));
  // The claim moves the row from the front to the back, so the cells are read anew; the earlier
  // pointers may no longer stand for the same rows.
  rows = Cells<AchievementElement>(window.achieveList.Get());
  EXPECT_TRUE(rows.back()->finish->ActiveSelf()) << "the taken row last, with its day";
  Shot("achievement-claimed");

  Tap(WindowID::AchievementWindow, "Bottom/Label/Tab2");
  Settle();
  EXPECT_EQ(window.winState, AchievementRules::kTitlePage);
  const std::vector<TitleElement*> titles = Cells<TitleElement>(window.titleList.Get());
  ASSERT_FALSE(titles.empty());
  TitleElement* first = nullptr;
  // The title is searched by id because its place in the list is not part of the test.
  for (TitleElement* row : titles) {
    if (row->titleCsvData->Id == kFirstTitle) first = row;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Got->ActiveSelf());
  Shot("titles-page");
  TapIn(WindowID::AchievementWindow, first->GetGameObject());
  ASSERT_TRUE(FramesUntil([] {
    // The first member of the stored pair is the worn flag. Owning the title is not enough, as it
    // was owned from the start, so the wait lasts until the flag is set. The contains check keeps
    // find from yielding end().
    const auto& owned = DataManager::Get<UserInfoData>()->dicTitle;
    return owned.contains(kFirstTitle) && owned.find(kFirstTitle)->second.first;
  })) << "the title is not worn";
  Settle();
  // The store changes first; the row's mark is checked only after the screen has settled.
  EXPECT_TRUE(first->isEquip->ActiveSelf());
  Shot("title-worn");

  Tap(WindowID::AchievementWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::AchievementWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// What a new role holds is collected (its top helmet lights the second
// group); the equipment piece of the welcome mail joins the collection when
// its mail is received and shows in the handbook's first group; the pet tab
// shows the starting pets collected.
TEST_F(AchievementRoadTest, APieceReceivedWithMailShowsCollectedInTheHandbook) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "grid_Btns/btn_Handbook");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::HandbookWindow); }));
  Settle();
  std::vector<HandbookElement*> rows = Cells<HandbookElement>(Handbook()->scrollListView.Get());
  ASSERT_FALSE(rows.empty());
  // Taken as the starting point: the same row must read "1/8" once the mail piece has arrived.
  EXPECT_EQ(rows.front()->Progress->GetText(), "0/8");
  EXPECT_EQ(rows.front()->suitLv->GetText(), "(等级20)");
  // Fatal, because the next line indexes the second row.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1]->Progress->GetText(), "3/9") << "the three top pieces a new role holds";
  Shot("handbook-before");
  Tap(WindowID::HandbookWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::HandbookWindow));

  Tap(WindowID::MainWindow, "grid_Btns/btn_Mail");
  ASSERT_TRUE(FramesUntil([] {
    const auto* mailbox = dynamic_cast<EmailWindow*>(Windows().GetWindow(WindowID::EmailWindow));
    // An open window is not enough: the mail list may still be empty, and the tap on btn_Get needs
    // a mail to act on.
    return mailbox && mailbox->IsActive && !mailbox->listEmailData.empty();
  })) << "no mailbox";
  Settle();
  Tap(WindowID::EmailWindow, "Email/List/grid_Btns/btn_Get");
  PutAwayReward();
  ASSERT_FALSE(HasFatalFailure());
  // The reward popup does not show that the collection has been updated. Without this wait the
  // handbook could be opened too early and still read "0/8". The record itself may be missing at
  // first, hence the null check.
  ASSERT_TRUE(FramesUntil([] {
    const HandBookSvrData* book = DataManager::Get<HandBookSvrData>();
    return book && std::find(book->listEquip.begin(), book->listEquip.end(), kMailPiece) != book->listEquip.end();
  })) << "no collection update";
  // The mailbox has to go before the main window's buttons are tapped again.
  Tap(WindowID::EmailWindow, "Email/Panel/btn_Close");

  Tap(WindowID::MainWindow, "grid_Btns/btn_Handbook");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::HandbookWindow); }));
  Settle();
  // The window was closed and reopened, so the row pointers from the first visit are not reused.
  rows = Cells<HandbookElement>(Handbook()->scrollListView.Get());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->Progress->GetText(), "1/8");
  Shot("handbook-collected");

  Tap(WindowID::HandbookWindow, "Center/List/grid_Label/Tab3");
  Settle();
  rows = Cells<HandbookElement>(Handbook()->scrollListView.Get());
  ASSERT_FALSE(rows.empty());
  // A full group at the front and an empty one at the back show that pets are counted per group.
  EXPECT_EQ(rows.front()->Progress->GetText(), "3/3") << "the three starting pets";
  EXPECT_EQ(rows.back()->Progress->GetText(), "0/2") << "no red pet held";
  Shot("handbook-pets");
  Tap(WindowID::HandbookWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::HandbookWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e
