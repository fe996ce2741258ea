/*
 * Drives the basin window with taps and frames to check which stake it offers, how a roll settles
 * and what gain it reports. A test sets the used count and the gold on the shared user_, and
 * requests_ records what the window sends. No server answers: the test taps the start button,
 * changes the count itself and then calls Roll, so the order of these steps decides which count
 * the window sees.
 */
#include "features/economy/BowlWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "data/tables/BowlCsvData.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/EconomyClasses.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"

namespace {

// The basin from its template with stakes 10, 20 and 50 for the day's first
// three uses, frames of 1/30 s, and the tips as a recorder.
class BowlWindowTest : public testsupport::FeatureWindowTest {
 protected:
  BowlWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow});
    testsupport::LoadSampleTables({"textConfig"});
    for (const char* row : {"1,10,10,30", "2,20,20,60", "3,50,50,150"}) testsupport::AddRow<BowlCsvData>(row);
    user_->gold = 1000;
  }
  // Throws instead of asserting, because gtest's ASSERT macros return without a value and cannot
  // be used in a function that returns a reference.
  BowlWindow& Open() {
    auto* window = dynamic_cast<BowlWindow*>(Manager().OpenWindow(WindowID::BowlWindow));
    if (!window) throw std::runtime_error("the basin did not open");
    StepFrames();
    return *window;
  }
  // Runs frames first, so the tap meets what the previous step left on screen. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_BowlWindow/" + path)) << path;
  }
  // Starts a roll of the gold as the listener does, and counts its frames
  // from there.
  static void Roll(int32_t gold) { NotifierManager::Notify<int32_t>(GameChargeEvents::ActivityBasin, gold); }
  // Joins the places from index 0, the highest, to index 5, the units.
  static std::string Digits(const BowlWindow& window) {
    std::string digits;
    for (const auto& place : window.listGetVal) digits += place->GetText();
    return digits;
  }
  // Face and outline must both match, and a missing outline gives false, so "not green" does not
  // yet mean yellow.
  static bool Green(const engine::ui::Text& place) {
    const auto* outline = place.GetGameObject().GetComponent<engine::ui::Outline>();
    return place.GetColor() == *engine::ui::ParseHexColor("#4CFF51") && outline &&
           outline->EffectColor() == *engine::ui::ParseHexColor("#2A7329");
  }
  static bool Yellow(const engine::ui::Text& place) {
    const auto* outline = place.GetGameObject().GetComponent<engine::ui::Outline>();
    return place.GetColor() == *engine::ui::ParseHexColor("#FFE088") && outline &&
           outline->EffectColor() == *engine::ui::ParseHexColor("#733D29");
  }
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

  testsupport::RequestsByType requests_;
};

TEST_F(BowlWindowTest, TheNextUsesStakeIsShownWhileTheTableHasItsRowAndTooLittleGoldIsTold) {
  // One use is spent, so 7 - 1 = 6 are left and row 2 sets the stake of 20.
  user_->BasinNum = 1;
  BowlWindow& window = Open();
  EXPECT_EQ(window.leftVal->GetText(), "6");
  EXPECT_TRUE(Shown(window.cost.Get()));
  EXPECT_EQ(window.costTitle->GetText(), "投入");
  EXPECT_EQ(window.costVal->GetText(), "20");
  EXPECT_EQ(Digits(window), "888888");
  EXPECT_TRUE(Yellow(*window.listGetVal[0]));

  // One below the stake gives the tip and sends nothing; exactly 20 is enough.
  user_->gold = 19;
  Tap("Bowl/Content/Start");
  EXPECT_EQ(Tips(), std::vector<std::string>{"元宝不足"});
  EXPECT_TRUE(requests_.Types().empty());
  user_->gold = 20;
  Tap("Bowl/Content/Start");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSActivityBasin"});
  Manager().CloseWindow(WindowID::BowlWindow);

  // Three used leaves 4 uses, but the table ends at row 3. The checks read the reference from the
  // first Open, so they rely on reopening giving the same window object.
  for (int32_t used : {3, 7}) {
    user_->BasinNum = used;
    Open();
    EXPECT_EQ(window.leftVal->GetText(), std::to_string(7 - used));
    EXPECT_FALSE(Shown(window.cost.Get())) << "no row for use " << used + 1;
    EXPECT_FALSE(Shown(&window.btnStart->GetGameObject()));
    Manager().CloseWindow(WindowID::BowlWindow);
  }
}

TEST_F(BowlWindowTest, ARollStopsTheUnitsFirstAndTheHighestLastRefusesClosingAndEndsOnTheGain) {
  BowlWindow& window = Open();
  Tap("Bowl/Content/Start");
  // The count moves on before the roll starts, so the gain is taken against row 1: 12345 - 10 =
  // 12335.
  user_->BasinNum = 1;
  Roll(12345);
  EXPECT_TRUE(Shown(window.Mask.Get()));
  EXPECT_FALSE(Shown(window.cost.Get()));
  EXPECT_FALSE(Shown(&window.btnStart->GetGameObject()));
  EXPECT_FALSE(Shown(&window.leftVal->GetTransform().Parent()->GetGameObject()));
  EXPECT_FALSE(window.RunAni->Enabled());

  // Up to 3.5 s the units roll; the frame after shows their digit.
  StepFrames(105);
  EXPECT_FALSE(Green(*window.listGetVal[5]));
  StepFrames(1);
  EXPECT_EQ(window.listGetVal[5]->GetText(), "5");
  EXPECT_TRUE(Green(*window.listGetVal[5]));
  EXPECT_FALSE(Green(*window.listGetVal[4])) << "the tens stop 0.3 s later";

  Tap("Bowl/Panel/btnClose");
  Tap("img_Mask");
  Tap("Bowl/Content/Mask");
  EXPECT_TRUE(window.IsActive) << "no closing while the digits roll";
  EXPECT_TRUE(window.beginAnima());

  // With the 106 frames above this makes at least 166, about 5.5 s. If each place stops 0.3 s
  // after the one below it, the highest stops at 3.5 + 5 * 0.3 = 5 s.
  StepFrames(60);
  EXPECT_FALSE(window.beginAnima());
  EXPECT_EQ(Digits(window), "012345");
  EXPECT_TRUE(Yellow(*window.listGetVal[0])) << "12345 has no hundred-thousands";
  for (std::size_t i = 1; i < 6; ++i) EXPECT_TRUE(Green(*window.listGetVal[i])) << i;
  EXPECT_TRUE(window.RunAni->Enabled());
  EXPECT_EQ(window.costTitle->GetText(), "恭喜获得");
  EXPECT_EQ(window.costVal->GetText(), "12345<color=#4CFF51>（↑12335）</color>");
  EXPECT_TRUE(Shown(window.Refresh.Get()));

  // The tap refused during the roll now clears the result and brings back the idle digits and the
  // next offer.
  Tap("Bowl/Content/Mask");
  EXPECT_FALSE(Shown(window.Mask.Get()));
  EXPECT_EQ(Digits(window), "888888");
  EXPECT_EQ(window.leftVal->GetText(), "6");
  EXPECT_EQ(window.costVal->GetText(), "20");
  Tap("Bowl/Panel/btnClose");
  EXPECT_FALSE(window.IsActive) << "closing works once the roll is over";
}

TEST_F(BowlWindowTest, AWinBelowTheStakeShowsANegativeGainAndAMissingCountUsesTheStakeStarted) {
  user_->BasinNum = 1;
  BowlWindow& window = Open();
  Tap("Bowl/Content/Start");
  // Row 2 is the use just spent, so a win of 5 gives 5 - 20 = -15; the arrow stays the same for a
  // loss.
  user_->BasinNum = 2;
  Roll(5);
  StepFrames(160);
  EXPECT_EQ(window.costVal->GetText(), "5<color=#4CFF51>（↑-15）</color>");
  EXPECT_EQ(Digits(window), "000005");
  EXPECT_TRUE(Green(*window.listGetVal[5]));
  EXPECT_TRUE(Yellow(*window.listGetVal[4]));
  Tap("Bowl/Content/Mask");

  Manager().CloseWindow(WindowID::BowlWindow);

  // The day's first use, whose count has not arrived at the end of the
  // roll: there is no row 0, so the stake the roll began with stands in.
  user_->BasinNum = 0;
  Open();
  Tap("Bowl/Content/Start");
  Roll(80);
  StepFrames(160);
  EXPECT_EQ(window.costVal->GetText(), "80<color=#4CFF51>（↑70）</color>");
}

}  // namespace
