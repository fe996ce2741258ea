/*
 * Exercises the alchemy dialog from opening to closing, with the player's fields, item stacks and
 * sample tables as input. A tap on the upgrade button judges the current data and ends in either a
 * tip or a request. The server's answer is then imitated by editing the player's points and
 * raising an event. The left column holds the points from before a step and the right column those
 * after it, so a test must tap before it edits the points.
 */
#include "features/equipment/AttributeWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "support/StoreRows.h"

namespace equiptest {
namespace {

constexpr int32_t kHerb = 100021;

// The alchemy dialog from its template over the sample alchemy tables: rank 1
// allows 25 points on each of attributes 1 to 4, the first point costs a herb
// and 1000 coins, and the advance to rank 2 needs deify level 1.
class AttributeWindowTest : public EquipFixture {
 protected:
  // The default player stands at alchemy level 1 with enough coin for the first point, so a test
  // changes just the field it wants to fall short.
  AttributeWindowTest() {
    StandIn({WindowID::PlayerWindow, WindowID::HelpWindow});
    stagetest::LoadSampleTables({"alchemy", "alchemycost", "alchemyadvance"});
    user_->alchemyLevel = 1;
    user_->coin = 5000;
    user_->gold = 100;
  }

  AttributeWindow& Open() {
    Window* window = Manager().OpenWindow(WindowID::AttributeWindow);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<AttributeWindow*>(window);
  }
  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(WindowID::AttributeWindow, relative);
  }
  [[nodiscard]] static bool Shown(const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(Path(relative));
    return object && object->ActiveInHierarchy();
  }
  // Storing under an id already in use replaces that stack, so a repeated call with the default id
  // changes the count. A different id makes a second stack of the same item.
  static void Hold(int32_t csvId, int32_t count, int32_t id = 1) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = id;
    stack->CsvId = csvId;
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }
  // Each of attributes 1 to 4 at the points.
  void Fill(int32_t points) {
    // The points map belongs to the fixture's user and lasts for the whole test, so Fill(0) is
    // needed to undo an earlier fill.
    for (int32_t id = 1; id <= 4; ++id) user_->EditDicAlchemy()[id] = points;
  }
  // The column's texts for attributes 1 to 4.
  [[nodiscard]] static std::vector<std::string> Column(const std::vector<engine::Handle<SingleDataElement>>& lines) {
    std::vector<std::string> texts;
    // Stops after four lines, the attributes that rank 1 raises, even when the window has more.
    for (std::size_t k = 0; k < 4; ++k) texts.push_back(lines[k]->Val->GetText());
    return texts;
  }
};

TEST_F(AttributeWindowTest, TheNextStepsMaterialsAndPriceAreDrawnFromWhatThePlayerHolds) {
  // A stack with a count of 0 is still a stack, and it reads as 0 of 1 in red.
  Hold(kHerb, 0);
  AttributeWindow& window = Open();
  EXPECT_TRUE(window.listCost[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(window.listCost[1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(window.listCostVal[0]->GetText(), "<color=#E93F48>0</color>/1");
  EXPECT_FALSE(window.materialFull);
  EXPECT_EQ(window.costVal->GetText(), "1000");
  // Colour 1 is the ordinary price colour: 5000 coins cover the price of 1000.
  EXPECT_EQ(window.costVal->GetColor(), GlobalData::QualityColorOf(1));
  EXPECT_FALSE(Shown("Dialog/Cost/Full"));
  EXPECT_TRUE(Shown("Dialog/btnUpgrade"));
  EXPECT_FALSE(Shown("Dialog/Rank")) << "the alchemy level shows from deify level 1";
  EXPECT_EQ(Column(window.listLeft), (std::vector<std::string>{"0", "0", "0", "0"}));

  Hold(kHerb, 3);
  Hold(kHerb, 0, 2);  // a second stack: only the first counts
  // One coin under the price of 1000, the smallest shortage that must turn it red.
  user_->coin = 999;
  user_->deifylevel = 1;
  window.ShowWinData();
  EXPECT_EQ(window.listCostVal[0]->GetText(), "<color=#4CFF51>3</color>/1");
  EXPECT_TRUE(window.materialFull);
  EXPECT_EQ(window.costVal->GetColor(), GlobalData::QualityColorOf(6)) << "a coin price short is red";
  EXPECT_TRUE(Shown("Dialog/Rank"));
  EXPECT_EQ(window.rankVal->GetText(), "1");
}

TEST_F(AttributeWindowTest, TheHelpButtonOpensTheAlchemyHelp) {
  Open();
  Tap(Path("Dialog/btnHelp"));
  const auto help = OpensOf(WindowID::HelpWindow);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(help[0].at(0)), 17);
}

TEST_F(AttributeWindowTest, TheButtonChecksInOrderThenAsksForTheStep) {
  using Cost = AlchemyCostCsvData;
  struct Case {
    const char* what;
    int32_t herbs, coin, gold, points, deify;
    const char* costRow;  // in place of cost row 1 when given
    // The tip shown, or the request sent.
    std::string answer;
  };
  // The first row is short of everything, so its answer shows that materials come first. The last
  // row holds no herbs and fills all four attributes to 25, which turns the next step into an
  // advance with a cost of its own.
  const Case cases[] = {
      {"materials first", 0, 0, 0, 0, 0, nullptr, Text(10040)},
      {"then coin", 1, 999, 0, 0, 0, nullptr, Text(10030)},
      {"a gold price short", 1, 0, 99, 0, 0, "1,1,0,9,100021|1;100002|100", Text(10029)},
      {"everything held: a point", 1, 1000, 0, 0, 0, nullptr, "CSHumanAlchemy"},
      {"a full rank at its deify level: the advance", 0, 0, 0, 25, 1, nullptr, "CSHumanAlchemyLevel"},
  };
  for (const Case& c : cases) {
    // Stacks, points, the cost row and both logs carry over between passes, so each is set again
    // before the window opens.
    DataManager::RemoveTable<ItemSvrData>();
    Hold(kHerb, c.herbs);
    Hold(100020, 5, 3);  // the advance's material
    // The advance costs coin as well, so its row is given 50000 in place of the 0 in the table.
    user_->coin = c.deify > 0 ? 50000 : c.coin;
    user_->gold = c.gold;
    user_->deifylevel = c.deify;
    Fill(c.points);
    // The ordinary row is written back when a case has none of its own. Otherwise the gold price
    // would stay in force for the cases after it.
    testsupport::AddRow<Cost>(c.costRow ? c.costRow : "1,1,0,9,100021|1;100001|1000");
    requests_.sent.clear();
    opens_.clear();
    AttributeWindow& window = Open();
    if (c.costRow) {
      EXPECT_EQ(window.costVal->GetColor(), GlobalData::QualityColorOf(1)) << "gold is never red";
    }
    Tap(Path("Dialog/btnUpgrade"));
    const std::vector<std::string> tips = Tips();
    const std::vector<std::string> sent = requests_.Types();
    // Takes the tip if there is one and the request otherwise. The next check demands exactly one
    // of them, so a refusal that also sends a request fails.
    EXPECT_EQ(tips.empty() ? (sent.empty() ? "" : sent.front()) : tips.front(), c.answer) << c.what;
    EXPECT_EQ(tips.size() + sent.size(), 1u) << c.what;
    Manager().CloseWindow(WindowID::AttributeWindow);
  }
}

TEST_F(AttributeWindowTest, ATapMadeBeforeTheRankFilledAnswersWithTheDeifyOrCompleteCheck) {
  Hold(kHerb, 1);
  AttributeWindow& window = Open();
  // The points change behind an open window, so the button drawn for an ordinary step is still
  // there to tap. The tap has to judge the new state: all four at 25 of 25 means an advance, which
  // the player's deify level does not allow.
  Fill(25);  // rank 1 full, the advance needs deify level 1
  Tap(Path("Dialog/btnUpgrade"));
  EXPECT_EQ(Tips(), std::vector<std::string>{"封神等级不足"});
  EXPECT_EQ(Column(window.listLeft), (std::vector<std::string>{"25", "25", "25", "25"}))
      << "the tap draws the points of before the step on the left";

  // 55 is the 25 of rank 1 plus the 30 of rank 2. Attribute 5 is raised by rank 2 alone, so its
  // full value is 30.
  Fill(55);  // both ranks full: rank 2 adds 30 to attributes 1 to 5
  user_->EditDicAlchemy()[5] = 30;
  Tap(Path("Dialog/btnUpgrade"));
  EXPECT_EQ(Tips().back(), Text(10055));
  EXPECT_TRUE(requests_.sent.empty());

  window.ShowWinData();
  EXPECT_TRUE(Shown("Dialog/Cost/Full"));
  EXPECT_FALSE(Shown("Dialog/btnUpgrade")) << "nothing to buy";
}

TEST_F(AttributeWindowTest, AStepDrawsTheRaisedAttributeGreenOnTheRightAndReopensThePanelOnClose) {
  Hold(kHerb, 5);
  user_->EditDicAlchemy()[3] = 4;
  AttributeWindow& window = Open();
  // This tap fixes the left column at 0, 0, 4, 0. The edits below must come after it, or the old
  // and new points would look alike.
  Tap(Path("Dialog/btnUpgrade"));
  user_->EditDicAlchemy()[3] = 6;
  user_->EditDicAlchemy()[1] = 1;
  // The event names attribute 3 and its gain of 2, from 4 to 6. Attribute 1 changed as well but
  // stays uncoloured, since green follows the id in the event.
  NotifierManager::Notify<int32_t, int32_t>(UserInfoEvents::AlchemyAttribute, 3, 2);
  EXPECT_EQ(Column(window.listLeft), (std::vector<std::string>{"0", "0", "4", "0"}));
  EXPECT_EQ(Column(window.listRight), (std::vector<std::string>{"1", "0", "<color=#4CFF51>6</color>", "0"}));
  EXPECT_EQ(Tips().back(), "防御提升了2");
  EXPECT_TRUE(window.upAlchemy);

  // Closing after a step opens the player panel again, which is what the flag checked above
  // records.
  Tap(Path("Dialog/btnClose"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::AttributeWindow));
  EXPECT_EQ(OpensOf(WindowID::PlayerWindow).size(), 1u);

  // A fresh opening must start with the flag cleared. The count stays at 1 from the first close,
  // so this close opened nothing.
  Open();
  StepFrames();
  input_->TapAt({2, 2});  // the mask, outside the dialog
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::AttributeWindow));
  EXPECT_EQ(OpensOf(WindowID::PlayerWindow).size(), 1u) << "no step this time: the panel stays as it was";
}

TEST_F(AttributeWindowTest, AnAdvanceRedrawsWithItsTip) {
  Hold(kHerb, 5);
  AttributeWindow& window = Open();
  user_->alchemyLevel = 2;
  // Unlike a single step, an advance has no before and after to compare, so both columns draw the
  // new points without colour.
  user_->EditDicAlchemy()[2] = 3;
  NotifierManager::Notify(UserInfoEvents::AlchemyUp);
  EXPECT_EQ(Tips().back(), Text(10056));
  EXPECT_EQ(Column(window.listLeft), (std::vector<std::string>{"0", "3", "0", "0"}));
  EXPECT_EQ(Column(window.listRight), Column(window.listLeft));
}

}  // namespace
}  // namespace equiptest
