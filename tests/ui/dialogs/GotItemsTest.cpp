/*
 * Exercises the reward side of the popup: the grid of received items, the title card, and the
 * cards for a new stage and an achievement. A test adds table rows, opens the popup through the
 * manager, reads texts and sizes back from its objects, then closes it with a tap. Items and
 * titles arrive in one reward list, which the popup splits: items become grid icons, while a title
 * gets a card that follows the grid. Two tests leave the UI out and check the layout and
 * number-format rules on tables of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/dialogs/DialogFixture.h"
#include "ui/dialogs/IStageElement.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/icon/PropElement.h"

namespace {

using dialog_testing::AddItem;
using dialog_testing::AddRow;
using dialog_testing::DialogTest;
using dialog_testing::S;

// Relative to the popup's root; PopupObject puts kPopupPath in front.
constexpr const char* kContent = "Center/GetProp/Reward/Scroll_PropElement/Viewport/Content";

class GotItemsTest : public DialogTest {
 protected:
  // The base constructor has already emptied the store, so the rows added here are the ones the
  // popup finds. Title 500001 leads through buff 11 to attribute 1 with 500, and title 500002
  // through buff 12 to attribute 9 with 150.
  GotItemsTest() {
    for (int32_t id = 100001; id <= 100020; ++id) AddItem(id, "item" + S(id));
    AddRow<AttributeCsvData>("1,生命,Hp,,1");
    AddRow<AttributeCsvData>("9,暴击率,Crit,,1");
    AddRow<BuffCsvData>("11,hp,1,500,500,icon,src,0,desc");
    AddRow<BuffCsvData>("12,crit,9,150,150,icon,src,0,desc");
    AddRow<TitleCsvData>("500001,勇者,1,1,11,tt_hero,desc");
    AddRow<TitleCsvData>("500002,贤者,1,1,12,tt_sage,desc");
  }

  // Row i holds item 100001 + i with count 10 + i, so each count tells which row an icon came
  // from. The constructor adds 20 items, which is the largest count with a table row behind every
  // icon.
  static RewardRows Items(int32_t count) {
    RewardRows rows;
    for (int32_t i = 0; i < count; ++i) rows.push_back({100001 + i, 10 + i, 0});
    return rows;
  }
  // The counts the shown icons draw, in grid order.
  [[nodiscard]] std::vector<std::string> ShownCounts() const {
    std::vector<std::string> counts;
    for (const auto& icon : Popup()->Rewards().Controls().listPropIcons) {
      // Pooled icons that are switched off are passed over. An active icon without a label still
      // yields "?", so the size matches the number of icons and the missing text shows up in
      // comparisons.
      if (icon && icon->GetGameObject().ActiveSelf()) counts.push_back(icon->rbTxt ? icon->rbTxt->GetText() : "?");
    }
    return counts;
  }
  [[nodiscard]] static float Height(const char* path) { return PopupObject(path)->GetRectTransform()->SizeDelta().y; }
};

// No icons and one row both give a content height of 110; from two rows on it is 148 per row less
// 28, so three rows give 416. The box adds 170 to that until the cap: 13 icons need four rows, 564
// + 170 = 734, which is held at 694.
TEST(GotItemsGridTest, TheGridGrowsByRowsOfFourAndTheBoxStopsAt694) {
  const struct {
    int32_t icons;
    float content;
    float box;
  } cases[] = {{0, 110, 280}, {1, 110, 280},  {4, 110, 280},  {5, 268, 438},  {8, 268, 438},
               {9, 416, 586}, {12, 416, 586}, {13, 564, 694}, {16, 564, 694}, {40, 1452, 694}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icons);
    const PopupRules::GotItemsLayout layout = PopupRules::GotItemsGrid(c.icons);
    EXPECT_EQ(layout.contentHeight, c.content);
    EXPECT_EQ(layout.boxWidth, 700);
    EXPECT_EQ(layout.boxHeight, c.box);
  }
}

TEST_F(GotItemsTest, EachRewardRowGetsAnIconAndTheGridAndBoxFitTheirNumber) {
  // The popup stays open between rounds, so each call refills the same grid. The numbers rise,
  // which makes the last one, 13, the pool size expected after the loop.
  for (int32_t count : {1, 4, 5, 12, 13}) {
    SCOPED_TRACE(count);
    Manager().OpenGetProp(Items(count));
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(Shown("Center/GetProp"));
    EXPECT_EQ(ShownCounts().size(), static_cast<size_t>(count));
    const PopupRules::GotItemsLayout layout = PopupRules::GotItemsGrid(count);
    EXPECT_EQ(Height(kContent), layout.contentHeight);
    EXPECT_EQ(PopupObject("Center/GetProp/Reward")->GetRectTransform()->SizeDelta(),
              (engine::Vector2{700, layout.boxHeight}));
  }
  // The pool never shrinks: a shorter list hides the icons it does not use.
  EXPECT_EQ(Popup()->Rewards().Controls().listPropIcons.size(), 13u);
  // Two of the 13 pooled icons are reused with the new counts 10 and 11, and the other eleven are
  // hidden.
  Manager().OpenGetProp(Items(2));
  EXPECT_EQ(ShownCounts(), (std::vector<std::string>{"10", "11"}));
  EXPECT_EQ(Popup()->Rewards().Controls().listPropIcons.size(), 13u);
  TapMask();
  EXPECT_FALSE(PopupShown());
}

TEST_F(GotItemsTest, MissingShortAndNonPositiveRowsAreSkipped) {
  // Only the first and last rows survive: the others are empty, lack a count, or have an id of 0
  // or below. The last one shows that the third column may be left out.
  Manager().OpenGetProp({{100001, 5, 0}, {}, {100002}, {0, 3, 0}, {-4, 3}, {100003, 7}});
  EXPECT_EQ(ShownCounts(), (std::vector<std::string>{"5", "7"}));
  EXPECT_EQ(Height(kContent), 110);
}

TEST_F(GotItemsTest, AnEmptyListClosesThePopupInTheCallThatOpenedIt) {
  Manager().OpenGetProp({});
  EXPECT_FALSE(PopupShown());
}

TEST_F(GotItemsTest, AListOfOnlyATitleShowsTheTitleCardAtOnceAndTheMaskThenCloses) {
  Manager().OpenGetProp({{500001, 1}});
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->State().popupType, ePopupType::GetTitle);
  EXPECT_FALSE(Shown("Center/GetProp"));
  EXPECT_TRUE(Shown("Center/GetTitle"));
  // Built from title 500001's single buff, 11: the name of attribute 1, a plus sign and the value
  // 500, which is not a percentage.
  EXPECT_EQ(PopupText("Center/GetTitle/Reward/Achievement/Title"), "生命+500");
  TapMask();
  EXPECT_FALSE(PopupShown());
}

TEST_F(GotItemsTest, ItemsWithTitlesShowTheGridFirstThenTheLaterTitleThenClose) {
  Manager().OpenGetProp({{500001, 1}, {100001, 3, 0}, {500002, 1}});
  EXPECT_EQ(ShownCounts(), std::vector<std::string>{"3"});
  // The state keeps one title, so 500002 replaces 500001 from earlier in the list. Neither takes
  // up an icon in the grid.
  EXPECT_EQ(Popup()->State().TitleId, 500002);
  // With a title waiting, the first tap on the mask swaps the grid for the card, and it takes the
  // second to close the popup.
  TapMask();
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(Shown("Center/GetTitle"));
  EXPECT_FALSE(Shown("Center/GetProp"));
  EXPECT_EQ(PopupText("Center/GetTitle/Reward/Achievement/Title"), "暴击率+1.5%");
  TapMask();
  EXPECT_FALSE(PopupShown());
}

TEST_F(GotItemsTest, ATitleWithoutARowClosesThePopupInsteadOfShowingTheCard) {
  // The constructor adds no title 500009, and the list holds no item either, so nothing is left to
  // show.
  Manager().OpenGetProp({{500009, 1}});
  EXPECT_FALSE(PopupShown());
}

TEST_F(GotItemsTest, TheTitleCardListsOneLinePerBuffAndKeepsAnUnknownAttributesLineEmpty) {
  AddRow<BuffCsvData>("13,unknown,99,7,7,icon,src,0,desc");
  // Read in order, 13 adds nothing at the start, 11 writes the first line, 99 is skipped, the
  // second 13 contributes a line break with no text, and 12 follows on a new line. That gives the
  // blank line in the middle of the expected text.
  const auto* title = AddRow<TitleCsvData>("500003,双修,1,1,13;11;99;13;12,tt_sage,desc");
  Manager().OpenGetTitle(*title);
  // The first buff's attribute is unknown and nothing came before it; buff
  // 99 has no row at all.
  EXPECT_EQ(PopupText("Center/GetTitle/Reward/Achievement/Title"), "生命+500\n\n暴击率+1.5%");
  TapPopup("Center/GetTitle/btnCloseWin");
  EXPECT_FALSE(PopupShown());
}

// The chapter cell of the stage screens, as far as the popup sees it.
class FakeStageCell : public engine::Behaviour, public IStageElement {
 public:
  // Keeps the id of the row it was given; as shown starts at 0, a 1203 there proves the popup
  // reached the cell.
  void ShowStage(const StageCsvData& stageCsv) override { shown = stageCsv.Id; }
  int32_t shown = 0;
};

TEST_F(GotItemsTest, TheNewStageAndAchievementCardsDrawTheirRowAndTheMaskClosesThem) {
  const auto* stage = AddRow<StageCsvData>("1203,bg,icon,1,12,3,1204,第十二章,,0,0,0" + std::string(16, ',') + "0");
  {
    // Has to come before the fake cell is attached: the view has no cell yet, so opening the card
    // logs an error instead of drawing the stage.
    engine::LogCapture log;
    Manager().OpenNewStage(*stage);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stage cell"));
  }
  // Views are indexed by popup type. The cell goes on the object the template already has, and the
  // next opening finds it there.
  auto& cell = Popup()
                   ->Frame()
                   .Controls()
                   .views[static_cast<size_t>(ePopupType::NewStage)]
                   ->GetTransform()
                   .Find("Reward/root_StageElement/c_StageElement")
                   ->GetGameObject()
                   .AddComponent<FakeStageCell>();
  Manager().OpenNewStage(*stage);
  EXPECT_EQ(cell.shown, 1203);
  TapMask();
  EXPECT_FALSE(PopupShown());

  const auto* task = AddRow<TaskCsvData>("31,3,0,1,100001,10,0,,desc,百万富翁,1,富翁,ach_rich");
  Manager().OpenGetAchieve(*task);
  EXPECT_EQ(Popup()->State().popupType, ePopupType::GetAchievement);
  EXPECT_EQ(PopupText("Center/GetAchievement/Reward/Achievement/Title"), "百万富翁");
  TapPopup("Center/GetAchievement/btnCloseWin");
  EXPECT_FALSE(PopupShown());
  // Opened a second time because the card has two ways out, its button and the mask, and each
  // closes the popup.
  Manager().OpenGetAchieve(*task);
  TapMask();
  EXPECT_FALSE(PopupShown());
}

// For a percentage attribute the value is divided by 100 and trailing zeros are dropped: 150 gives
// 1.5%, 500 gives 5%. Attribute 35 is plain although 34 and 36 are percentages, so the rule can't
// be a simple range of ids.
TEST(PopupRulesTest, BuffValuesOfPercentageAttributesAreHundredthsInTheirShortestForm) {
  const struct {
    int32_t attribute;
    int32_t value;
    const char* text;
  } cases[] = {{9, 500, "5%"},   {9, 150, "1.5%"}, {34, 155, "1.55%"}, {23, 500, "500"},
               {36, 1, "0.01%"}, {41, 100, "1%"},  {35, 500, "500"},   {1, 1234, "1234"}};
  for (const auto& c : cases) EXPECT_EQ(PopupRules::BuffValueText(c.attribute, c.value), c.text) << c.attribute;
}

}  // namespace
