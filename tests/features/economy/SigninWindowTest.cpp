/*
 * Checks which day the sign-in window offers, what a tap on a day does and how the VIP multiplier
 * changes the reward counts. A test sets the player's record and the server clock before opening
 * the window, since the selection is read right after opening. The selected day and the counts are
 * read from the cells' own objects, so what is checked is what the player would see. Tests that
 * try several cases close the window after each one, so the next opening draws from the new state.
 */
#include "features/economy/SigninWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DeviceTime.h"
#include "app/TimeManager.h"
#include "data/DataHelperTime.h"
#include "engine/ui/Text.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/SigninRules.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/VipCsvData.h"
#include "ui/icon/PropElement.h"

namespace {

// The sign-in window from its template over the sample sign-in and item
// tables, in UTC+8, with the server clock set by each test and the item
// popup replaced by a recorder.
class SigninWindowTest : public testsupport::FeatureWindowTest {
 protected:
  SigninWindowTest() : FeatureWindowTest(requests_) {
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::BagPopupWindow});
    testsupport::LoadSampleTables({"signinconfig", "item", "vipconfig"});
  }
  ~SigninWindowTest() override { DeviceTime::UseSystem(); }

  // All dates lie in March 2024, so a case needs just a day and an hour, both in the local time of
  // the server clock.
  static void At(int hour, int day = 10) { TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, day, hour, 0, 0); }
  // The server stamp of the local date-time.
  static int64_t Stamp(int day, int hour) {
    // The conversion reads the date-time as if it were UTC, so the eight hours are taken off:
    // 23:00 on the 10th becomes 15:00 UTC.
    return DataHelper::TransDateTimeToTimeSpan(DateTime::Create(2024, 3, day, hour, 0, 0)) - 8 * 3600;
  }
  SigninWindow& Open() {
    auto* window = dynamic_cast<SigninWindow*>(Manager().OpenWindow(WindowID::SigninWindow));
    if (!window) throw std::runtime_error("the sign-in window did not open");
    StepFrames();
    return *window;
  }
  // Returns day numbers from 1. A missing cell or marker counts as not selected, and a list is
  // returned so that two days marked at once would fail the comparison.
  static std::vector<int> Selected(const SigninWindow& window) {
    std::vector<int> days;
    for (std::size_t i = 0; i < window.listDayReward.size(); ++i) {
      const PropElement* cell = window.listDayReward[i].Get();
      engine::Transform* select = cell ? cell->GetGameObject().GetTransform().Find("offset/img_Select") : nullptr;
      if (select && select->GetGameObject().ActiveSelf()) days.push_back(static_cast<int>(i) + 1);
    }
    return days;
  }
  void TapDay(int day) {
    StepFrames();
    // The template splits the days over two rows: 1 to 4 in the first, the later ones in the
    // second.
    const std::string line = day <= 4 ? "Line1" : "Line2";
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_SigninWindow/Sign/" + line + "/Day" + std::to_string(day) +
                            "/c_PropElement"));
  }

  testsupport::RequestsByType requests_;
};

TEST_F(SigninWindowTest, TheDayToSignFollowsTheLastSignedOnePerGameDayFromFive) {
  struct Case {
    const char* what;
    int32_t signDay;
    int64_t signTime;
    int nowDay;
    int nowHour;
    std::vector<int> selected;
  };
  // A game day runs from 05:00 to 05:00. Signing at 23:00 on the 10th and at 04:00 on the 11th
  // both count for the 10th, so day 4 opens at 05:00 on the 11th in either case. After day 7
  // nothing is selected, even ten days later.
  const Case cases[] = {
      {"a new player", 0, 0, 10, 12, {1}},
      {"day 3 signed at 23:00, now 04:00 the next date", 3, Stamp(10, 23), 11, 4, {}},
      {"day 3 signed at 23:00, now 05:00 the next date", 3, Stamp(10, 23), 11, 5, {4}},
      {"day 3 signed at 04:00, now 23:00 the same date", 3, Stamp(11, 4), 11, 23, {4}},
      {"day 3 signed at 04:00, now 04:30 the same date", 3, Stamp(11, 4), 11, 4, {}},
      {"all seven signed", 7, Stamp(1, 12), 11, 12, {}},
  };
  for (const Case& c : cases) {
    user_->signDay = c.signDay;
    user_->signTime = c.signTime;
    At(c.nowHour, c.nowDay);
    SigninWindow& window = Open();
    EXPECT_EQ(Selected(window), c.selected) << c.what;
    Manager().CloseWindow(WindowID::SigninWindow);
  }
}

TEST_F(SigninWindowTest, TheSelectedDaySignsInAndAnyOtherOpensItsItem) {
  At(12);
  Open();
  // With nothing signed yet day 1 is the selected one, so day 2 opens its item and sends no
  // request.
  TapDay(2);
  EXPECT_TRUE(requests_.Types().empty());
  ASSERT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1u);
  TapDay(1);
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSSignIn"});
}

TEST_F(SigninWindowTest, TheVipMultiplierShowsWithoutTrailingZerosAndCutsTheCountsTowardsZero) {
  // The value 5000 adds 0.5 to a base of 1, and 2500 adds 0.25. Three pieces become 4.5, shown as
  // 4, and 3.75, shown as 3, where rounding to the nearest would give 4.
  testsupport::AddRow<VipCsvData>("20,v,d,0,0,0,0,0,0,0,0,0,0,0,5000,,0,0");
  testsupport::AddRow<VipCsvData>("21,v,d,0,0,0,0,0,0,0,0,0,0,0,2500,,0,0");
  struct Case {
    int32_t vip;
    std::string text;
    std::string threePieces;
  };
  // Day 2 rewarding 3 pieces in place of the sample's 5.
  testsupport::AddRow<SignInCsvData>("2,第2天,100010|3");
  // No row is added for VIP 99, so it stands for a level without one: the multiplier stays 1 and
  // the count stays 3.
  for (const Case& c : {Case{20, "倍率：1.5倍", "4"}, Case{21, "倍率：1.25倍", "3"}, Case{99, "倍率：1倍", "3"}}) {
    user_->viplv = c.vip;
    At(12);
    SigninWindow& window = Open();
    EXPECT_EQ(window.txtValue->GetText(), c.text) << "VIP " << c.vip;
    const auto* count = window.listDayReward[1]->GetGameObject().GetTransform().Find("offset/txt_Num");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), c.threePieces) << "VIP " << c.vip;
    Manager().CloseWindow(WindowID::SigninWindow);
  }
  // The same fallback tested directly on the rules, with a null row.
  EXPECT_EQ(SigninRules::MultiplierText(SigninRules::Multiplier(nullptr)), "倍率：1倍");
}

}  // namespace
