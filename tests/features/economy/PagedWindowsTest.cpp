/*
 * Opens the card and VIP windows in a running engine, taps their buttons and checks what is drawn,
 * which requests go out and which page is in view. A test sets the player's fields and the server
 * clock first, then opens the window, or raises a charge event so that an open window redraws from
 * the new values. Pages are found by the table row they show, not by their place in the list. The
 * clock, the SDK bridge and the device time offset are static state shared with other tests, so
 * the fixture sets them before each test, and its destructor puts back the last two.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DeviceTime.h"
#include "app/EventNames.h"
#include "app/TimeManager.h"
#include "data/tables/VipCsvData.h"
#include "engine/NullAudioDevice.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/economy/CardElement.h"
#include "features/economy/CardWindow.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/VipElement.h"
#include "features/economy/VipWindow.h"
#include "proto/client/Charge.pb.h"
#include "screens/GameSDK.h"
#include "screens/SdkDouble.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/ObjectCentre.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ElementFactory.h"

namespace {

namespace pb = com::halcyon::protomsg;
using screens_testing::SdkDouble;

// The fixture of the two paged windows: their templates, a server clock on
// a fixed day, the chooser and the item popup as recorders.
class PagedWindowTest : public testsupport::FeatureWindowTest {
 protected:
  PagedWindowTest() : FeatureWindowTest(requests_) {
    // The offset is in seconds, eight hours ahead of UTC. With it fixed, date checks do not depend
    // on the time zone of the machine that runs the tests.
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    GameSDK::SetBridge(sdk_);
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::AndroidPayWindow, WindowID::BagPopupWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"item"});
    At(10, 12);
  }
  ~PagedWindowTest() override {
    // The bridge and the offset are static and would outlast the fixture, so both are reset here
    // for whatever test runs next.
    GameSDK::SetBridge(nullptr);
    DeviceTime::UseSystem();
  }

  // Moves the server clock to an hour of a day in March 2024. An open page is checked against the
  // new time after the next event redraws it.
  static void At(int day, int hour) { TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, day, hour, 0, 0); }
  // Nine o'clock, an hour the tests never set the clock to, so a purchase or claim counts as
  // today's by its date and not by an equal time.
  static DateTime Day(int day) { return DateTime::Create(2024, 3, day, 9, 0, 0); }

  // Opens a window and returns it as its own type. It throws on failure because the ASSERT macros
  // cannot be used in a function that returns a value.
  template <typename W>
  W& Open(WindowID id, std::vector<std::any> args = {}) {
    auto* window = dynamic_cast<W*>(Manager().OpenWindow(id, args));
    if (!window) throw std::runtime_error("the window did not open");
    // The page is chosen 0.1 s after opening.
    StepFrames(6);
    return *window;
  }
  // The page element showing the row, bound or not.
  template <typename Cell>
  static Cell& PageOf(const PagedList& pages, int32_t id) {
    // The search includes inactive cells, and the test below then drops them. A hidden cell may
    // still hold a row, and returning it would check a page the player cannot see.
    for (Cell* cell : pages.list->Content()->GetGameObject().GetComponentsInChildren<Cell>(true)) {
      if (cell->GetGameObject().ActiveInHierarchy() && RowId(*cell) == id) return *cell;
    }
    throw std::runtime_error("no page shows row " + std::to_string(id));
  }
  static int32_t RowId(const CardElement& cell) { return cell.ChargeCardCsv ? cell.ChargeCardCsv->Id : -1; }
  // An unbound cell gives -1, not 0, because level 0 is a real VIP row and would otherwise match
  // it.
  static int32_t RowId(const VipElement& cell) { return cell.vipCsv ? cell.vipCsv->Id : -1; }
  // A null object counts as hidden, so callers need no check of their own.
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  template <typename Control>
  static bool Shown(const engine::Handle<Control>& control) {
    return control && control->GetGameObject().ActiveInHierarchy();
  }
  static float ContentX(const PagedList& pages) { return pages.list->Content()->LocalPosition().x; }
  void Tap(const engine::GameObject& object) {
    // A frame passes first, so a change made just before the tap is applied before the object's
    // centre is worked out.
    StepFrames();
    // On failure this leaves Tap but not the test that called it, so the checks after the tap
    // still run.
    ASSERT_TRUE(object.ActiveInHierarchy()) << object.Name();
    input_->TapAt(testsupport::CentreOf(object));
  }

  testsupport::RequestsByType requests_;
  std::shared_ptr<SdkDouble> sdk_ = std::make_shared<SdkDouble>(0);
};

using CardWindowTest = PagedWindowTest;

TEST_F(CardWindowTest, ACardOffersItsPriceUntilBoughtThenItsDaysLeftAndOneClaimAServerDay) {
  testsupport::LoadSampleTable("chargecard");
  CardWindow& window = Open<CardWindow>(WindowID::CardWindow);
  EXPECT_EQ(window.pages.list->ShowIndex, 1);
  EXPECT_FLOAT_EQ(ContentX(window.pages), 0);
  EXPECT_FALSE(Shown(window.pages.btnLeft));
  EXPECT_TRUE(Shown(window.pages.btnRight));
  CardElement& month = PageOf<CardElement>(window.pages, 1001);
  EXPECT_TRUE(Shown(month.btnBuy));
  EXPECT_EQ(month.buyText->GetText(), "¥ 30");
  EXPECT_FALSE(Shown(month.left.Get()));
  EXPECT_FALSE(Shown(month.hadgot.Get()));
  EXPECT_FALSE(Shown(month.btnGet));
  EXPECT_EQ(month.cardName->GetText(), "月卡");

  // Bought today, last reward yesterday: 29 days left and today's claim.
  user_->MonthCard = {Day(10), Day(9)};
  NotifierManager::Notify(GameChargeEvents::CardUpdate);
  EXPECT_FALSE(Shown(month.btnBuy));
  EXPECT_TRUE(Shown(month.left.Get()));
  EXPECT_EQ(month.leftTime->GetText(), "29天");
  EXPECT_TRUE(Shown(month.btnGet));
  EXPECT_FALSE(Shown(month.hadgot.Get()));
  Tap(month.btnGet->GetGameObject());
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSChargeCardReceive"});
  // The request carries the id of the card's row, not the page number, which is 1 here.
  EXPECT_EQ(requests_.Body<pb::CSChargeCardReceive>("CSChargeCardReceive").shopid(), 1001);

  user_->MonthCard = {Day(10), Day(10)};
  NotifierManager::Notify(GameChargeEvents::CardDayReward);
  EXPECT_TRUE(Shown(month.hadgot.Get())) << "claimed today";
  EXPECT_FALSE(Shown(month.btnGet));
  // One o'clock on the 11th is 16 hours after the claim at nine on the 10th. The claim returns
  // because the date has changed, not because a full day has passed, and the days left drop from
  // 29 to 28 with it.
  At(11, 1);
  NotifierManager::Notify(GameChargeEvents::ChargeSuccess);
  EXPECT_TRUE(Shown(month.btnGet)) << "the server's next date brings the claim back";
  EXPECT_EQ(month.leftTime->GetText(), "28天");
  EXPECT_EQ(window.pages.list->ShowIndex, 1) << "a redraw keeps the page";
}

TEST_F(CardWindowTest, OpeningOnTheSecondCardPutsItsPageInViewAndChannel2BuysThroughTheChooser) {
  testsupport::LoadSampleTable("chargecard");
  sdk_->SetChannel(2);
  // The argument is the page number, not the card's id. It is written as int32_t because a
  // std::any gives its value back only for the exact type stored.
  CardWindow& window = Open<CardWindow>(WindowID::CardWindow, {int32_t{2}});
  EXPECT_EQ(window.pages.list->ShowIndex, 2);
  EXPECT_FLOAT_EQ(ContentX(window.pages), 510 - 2 * 510);
  EXPECT_TRUE(Shown(window.pages.btnLeft));
  EXPECT_FALSE(Shown(window.pages.btnRight)) << "two cards, the second is the last page";

  CardElement& year = PageOf<CardElement>(window.pages, 1002);
  Tap(year.btnBuy->GetGameObject());
  // On this channel the buy button sends nothing itself; it opens the chooser and hands it the
  // card's id as the second argument.
  EXPECT_TRUE(requests_.Types().empty());
  const auto chooser = OpensOf(WindowID::AndroidPayWindow);
  ASSERT_EQ(chooser.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(chooser[0].at(0)), 4);
  EXPECT_EQ(std::any_cast<int32_t>(chooser[0].at(1)), 1002);

  Tap(window.pages.btnLeft->GetGameObject());
  EXPECT_EQ(window.pages.list->ShowIndex, 1);
  EXPECT_FALSE(Shown(window.pages.btnLeft));
  EXPECT_TRUE(Shown(window.pages.btnRight));
}

// VIP rows 0 to 10 of experience 10 × level; level 4 has five gift cells.
class VipWindowTest : public PagedWindowTest {
 protected:
  VipWindowTest() {
    for (int32_t level = 0; level <= 10; ++level) {
      // All levels but 4 have one gift cell. Level 4 has five, one more than a page draws.
      const std::string gift = level == 4 ? "100002|1;100010|2;100016|3;100163|4;100174|5" : "100002|" + std::to_string(level + 1);
      // The dollar sign in the description is shown as a line break on the page. Rows start at
      // level 0, so page n holds level n - 1.
      testsupport::AddRow<VipCsvData>(std::to_string(level) + ",vip,VIP" + std::to_string(level) + "$特权," +
                                      std::to_string(level * 10) + ",0,0,0,0,0,0,0,0,0,0,0," + gift + ",0,0");
    }
  }
};

TEST_F(VipWindowTest, TheBarMeasuresUpToTheNextLevelAndEachReachedPageOffersOrMarksItsGift) {
  user_->viplv = 3;
  // Level 3 measures against rows 0 to 4, 0 + 10 + 20 + 30 + 40 = 100, so 45 fills 0.45 of the
  // bar.
  user_->vipexp = 45;
  user_->listVipGiftId = {1};
  VipWindow& window = Open<VipWindow>(WindowID::VipWindow);
  EXPECT_EQ(window.vipLv->GetText(), "特权 3");
  EXPECT_EQ(window.vipExpVal->GetText(), "45/100");
  EXPECT_FLOAT_EQ(window.vipExp->Value(), 0.45f);
  EXPECT_EQ(window.pages.list->ShowIndex, 3);
  EXPECT_FLOAT_EQ(ContentX(window.pages), 510 - 3 * 510);

  // Page 3 holds the table's third row, level 2: reached and not claimed.
  VipElement& shown = PageOf<VipElement>(window.pages, 2);
  EXPECT_TRUE(Shown(shown.btnGet));
  EXPECT_FALSE(Shown(shown.hadGot.Get()));
  EXPECT_EQ(shown.vipDesc->GetText(), "VIP2\n特权");
  Tap(shown.btnGet->GetGameObject());
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSVipGift"});
  EXPECT_EQ(requests_.Body<pb::CSVipGift>("CSVipGift").vipgiftid(), 2);
  user_->listVipGiftId = {1, 2};
  NotifierManager::Notify(GameChargeEvents::ChargeGift);
  // The page is looked up again by its row, so the check holds whichever cell the redraw bound to
  // level 2.
  EXPECT_TRUE(Shown(PageOf<VipElement>(window.pages, 2).hadGot.Get())) << "the claim redrew the page";

  // Paged away, closing puts the list back on the player's level.
  Tap(window.pages.btnRight->GetGameObject());
  EXPECT_EQ(window.pages.list->ShowIndex, 4);
  Manager().CloseWindow(WindowID::VipWindow);
  // The window is read after it was closed, so closing must hide it and keep the object alive.
  EXPECT_EQ(window.pages.list->ShowIndex, 3);
}

TEST_F(VipWindowTest, APageOffersItsGiftOnceReachedMarksItOnceClaimedAndDrawsFourCells) {
  user_->viplv = 3;
  user_->listVipGiftId = {1};
  VipWindow& window = Open<VipWindow>(WindowID::VipWindow);
  struct Case {
    int32_t level;
    bool claim;
    bool mark;
  };
  // With the player at level 3 and gift 1 claimed, level 1 shows the mark, level 3 the claim
  // button, and level 4, not yet reached, shows neither.
  for (const Case& c : {Case{1, false, true}, Case{3, true, false}, Case{4, false, false}}) {
    // The page is made straight from the template, outside the list, so a level can be drawn
    // without paging to it.
    VipElement* page = ElementFactory::Make<VipElement>(VipWindow::kVipTemplate, window.GetTransform(), "test");
    ASSERT_NE(page, nullptr);
    page->ShowVipData(*DataManager::Get<VipCsvData>(RecordKey::Int(c.level)));
    EXPECT_EQ(Shown(page->btnGet), c.claim) << c.level;
    EXPECT_EQ(Shown(page->hadGot.Get()), c.mark) << c.level;
    int cells = 0;
    for (const auto& cell : page->listReward) cells += Shown(cell) ? 1 : 0;
    EXPECT_EQ(cells, c.level == 4 ? 4 : 1) << "level 4 has five gift cells, four drawn";
  }
}

TEST_F(VipWindowTest, LevelZeroShowsTheFirstPageAndTheTopLevelMeasuresTheWholeTable) {
  // The player's level is left as the fixture gives it, 0. That is below the first page number, so
  // the window opens on page 1.
  VipWindow& window = Open<VipWindow>(WindowID::VipWindow);
  EXPECT_EQ(window.vipLv->GetText(), "特权 0");
  EXPECT_EQ(window.vipExpVal->GetText(), "0/10") << "rows 0 and 1";
  EXPECT_EQ(window.pages.list->ShowIndex, 1);
  EXPECT_FALSE(Shown(window.pages.btnLeft));
  Manager().CloseWindow(WindowID::VipWindow);

  user_->viplv = 10;
  user_->vipexp = 550;
  // The result is not kept: the checks go on using the reference from the first opening, which
  // relies on the manager showing the same window object again.
  Open<VipWindow>(WindowID::VipWindow);
  EXPECT_EQ(window.vipExpVal->GetText(), "550/550") << "the sum stops at the last row";
  EXPECT_EQ(window.pages.list->ShowIndex, 10);
  EXPECT_TRUE(Shown(window.pages.btnRight)) << "the row of level 0 makes eleven pages";
}

// The window has no close button: a tap on its panel keeps it, a tap on the
// dimmed screen around the panel closes it with the close sound, and the
// list is back on the player's level for the next opening.
TEST_F(VipWindowTest, ATapAroundThePanelClosesItAndATapOnThePanelDoesNot) {
  // Loaded for the check on the close sound at the end; the other VIP tests do not look at sounds
  // and go without this table.
  testsupport::LoadSampleTables({"SoundConfig"});
  user_->viplv = 3;
  VipWindow& window = Open<VipWindow>(WindowID::VipWindow);
  // Paging away to 4 first gives the last check its meaning: the list can be back on page 3 only
  // if closing moved it.
  Tap(window.pages.btnRight->GetGameObject());
  ASSERT_EQ(window.pages.list->ShowIndex, 4);
  const engine::GameObject* panel =
      engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::VipWindow, "Center/Pages"));
  ASSERT_NE(panel, nullptr);
  Tap(*panel);
  EXPECT_TRUE(window.IsActive);
  const auto& played = static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History();
  // played is a reference to the live history and goes on growing, so the size is copied here. It
  // is taken after the tap on the panel, which keeps any sound of that tap out of the count.
  const std::size_t before = played.size();

  StepFrames();
  const engine::Rect screen = engine::ui::RectUtility::ScreenRect(*window.GetGameObject().GetRectTransform());
  // A point 5 units in from two edges of the window's rectangle, in a corner well away from the
  // panel at the centre.
  input_->TapAt({screen.x + 5, screen.y + screen.height - 5});
  EXPECT_FALSE(window.IsActive);
  // Exactly one new sound, so the closing tap is heard once and sets off nothing else.
  ASSERT_EQ(played.size(), before + 1);
  EXPECT_NE(played.back().clipPath.find("ui_Button03"), std::string::npos) << played.back().clipPath;
  EXPECT_EQ(window.pages.list->ShowIndex, 3);
}

}  // namespace
