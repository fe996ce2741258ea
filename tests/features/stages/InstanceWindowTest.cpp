/*
 * Covers the dungeon window and its list items: what each tab lists, when a tab is locked, how the
 * filter narrows the list, what an item shows and how many runs an entry starts. Window tests open
 * the window through the manager and tap node paths, while most item tests build an item from the
 * template and call ShowInstance with a table row. ShowInstance reads the level, the cleared
 * stages and the tickets, so these are set before it and it is called again after a change. The
 * filter, the continuous toggle and the automatic mode live in global settings.
 */
#include "features/stages/InstanceWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DungeonWindowFixture.h"
#include "app/GameSettings.h"
#include "data/GlobalData.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "features/stages/InstanceAdpater.h"
#include "features/stages/InstanceElement.h"
#include "features/stages/InstanceRules.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"

namespace stagetest {
namespace {

constexpr const char* kInstanceWindow = "Normal/p_InstanceWindow/";

class InstanceWindowTest : public DungeonWindowTest {
 protected:
  // An int32_t argument picks the tab, counted from 1; without one the window starts on the first.
  InstanceWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<InstanceWindow*>(Manager().OpenWindow(WindowID::InstanceWindow, args));
    if (!window) throw std::runtime_error("the dungeon window did not open");
    return *window;
  }
  // Ids come in the adapter's row order. A window without an adapter gives an empty list, the same
  // as one with no rows.
  static std::vector<int32_t> Listed(const InstanceWindow& window) {
    std::vector<int32_t> ids;
    if (const InstanceAdpater* adapter = window.Adapter()) {
      for (const StageCsvData* row : adapter->Rows()) ids.push_back(row->Id);
    }
    return ids;
  }
  // Which tab looks selected.
  static int LitTab(const InstanceWindow& window) {
    // Tabs are counted from 1 to match winType, and 0 means that none is lit. If two were lit, the
    // later one would be returned.
    int lit = 0;
    for (size_t i = 0; i < window.tabs->listTabChild.size(); ++i) {
      engine::Transform* on = window.tabs->listTabChild[i]->GetTransform().Find("On");
      if (on && on->GetGameObject().ActiveSelf()) lit = static_cast<int>(i + 1);
    }
    return lit;
  }
  // A list item made from its template, as the list makes it.
  InstanceElement& Item() {
    const auto* source = engine::Resources::Load<engine::Template>(InstanceElement::kTemplatePath);
    if (!source) throw std::runtime_error("no list item template");
    // Each call makes a new copy, so a toggle or label left by one case does not reach the next.
    auto* element = engine::Instantiate(*source).GetComponent<InstanceElement>();
    if (!element) throw std::runtime_error("the list item has no InstanceElement");
    return *element;
  }
  // Works the state out from the parts on screen, in the order lock, level, normal. An item that
  // shows none of the three fails the expectation on Normal.
  static InstanceRules::ItemState StateOf(const InstanceElement& item) {
    if (Shown(item.Unlock.Get())) return InstanceRules::ItemState::Locked;
    if (Shown(item.OutLevel.Get())) return InstanceRules::ItemState::OutLevel;
    EXPECT_TRUE(Shown(item.Normal.Get()));
    return InstanceRules::ItemState::Normal;
  }
};

TEST_F(InstanceWindowTest, EachTabListsItsKindAndOnlyTheThirdShowsTheEntriesLeftToday) {
  // Level 20 lies above the 12 and 18 that the second and third tabs ask for, so the tabs are free
  // here.
  user_->level = 20;
  InstanceWindow& window = Open({int32_t{3}});
  EXPECT_EQ(window.winType, 3);
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{4001, 4002}));
  EXPECT_TRUE(Shown(window.bossTime.Get()));
  EXPECT_EQ(TextOf(window.bossTime), "5/5") << "constant 9, nothing used yet";
  EXPECT_FALSE(Shown(window.Ticket.Get()));

  auto daily = std::make_shared<StageSvrData>();
  daily->Id = StageSvrData::EST_DungeonDaily;
  daily->ChallNum = 5;
  DataManager::AddOrUpdateSvrData(daily);
  Tap(std::string(kInstanceWindow) + "Center/Tabs/Tab2");
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{3001, 3002}));
  EXPECT_FALSE(Shown(window.bossTime.Get()));
  // Coming back to the tab fills the text again from the record stored above: 5 less 5 used leaves
  // none.
  Tap(std::string(kInstanceWindow) + "Center/Tabs/Tab3");
  EXPECT_EQ(TextOf(window.bossTime), std::string(InstanceRules::kNoneLeft) + "/5");

  // Every opening without a tab starts again on the first.
  Manager().CloseWindow(WindowID::InstanceWindow);
  EXPECT_EQ(OpensOf(WindowID::MainTitleWindow).size(), 1u) << "closing asks for the top bar's main mode";
  Open();
  EXPECT_EQ(window.winType, 1);
  EXPECT_EQ(LitTab(window), 1);
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{2001, 2002}));
  EXPECT_FALSE(Shown(window.bossTime.Get()));
}

TEST_F(InstanceWindowTest, ALockedTabSaysItsLevelAndTheShownTabStays) {
  // One level below the 12 that the second tab needs.
  user_->level = 11;
  InstanceWindow& window = Open();
  Tap(std::string(kInstanceWindow) + "Center/Tabs/Tab2");
  EXPECT_EQ(Tips(), std::vector<std::string>{"12级开启"});
  EXPECT_EQ(window.winType, 1);
  // A refused tap must not move the highlight, or the lit tab and the list below it would
  // disagree.
  EXPECT_EQ(LitTab(window), 1);
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{2001, 2002}));

  // Level 12 is just enough for the second tab and too low for the third. The tip of the first
  // refusal is still recorded, so two are expected.
  user_->level = 12;
  Tap(std::string(kInstanceWindow) + "Center/Tabs/Tab2");
  Tap(std::string(kInstanceWindow) + "Center/Tabs/Tab3");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"12级开启", "18级开启"}));
  EXPECT_EQ(window.winType, 2);
  EXPECT_EQ(LitTab(window), 2);
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{3001, 3002}));
}

TEST_F(InstanceWindowTest, TheFilterKeepsTheDungeonsThePlayerMayEnterAndIsSaved) {
  user_->level = 10;
  // Dungeon 2001 is unlocked by adventure stage 1003.
  Cleared(1003);
  InstanceWindow& window = Open();
  Tap(std::string(kInstanceWindow) + "Center/Bar/SortUse");
  EXPECT_TRUE(GlobalData::GetInstanceSort());
  EXPECT_EQ(Listed(window), std::vector<int32_t>{2001}) << "2002 needs level 15 and 2001 cleared";

  auto cleared = std::make_shared<StageSvrData>();
  cleared->Id = StageSvrData::EST_DungeonCommon;
  // Together with level 15 below, this meets both conditions of 2002. The window is opened again
  // so that the list is built from the new state.
  cleared->listStageId = {2001};
  DataManager::AddOrUpdateSvrData(cleared);
  user_->level = 15;
  Manager().CloseWindow(WindowID::InstanceWindow);
  Open();
  EXPECT_TRUE(window.SortUse->IsOn()) << "the saved filter";
  EXPECT_EQ(Listed(window), (std::vector<int32_t>{2001, 2002}));
}

TEST_F(InstanceWindowTest, AListItemIsEnteredFromTheListAndStartsASeriesOfOneRun) {
  user_->level = 10;
  Cleared(1003);
  // Three tickets are held, but the item's continuous toggle has not been turned on, so the tap
  // starts a single run.
  Hold(kGoldTicket, 3);
  Open();
  // The list gets two frames to create its items before the path into the first one is tapped.
  StepFrames(2);
  Tap(std::string(kInstanceWindow) + "Center/Scroll View/Viewport/Content/0/quill0/Normal/btnEnter");
  EXPECT_EQ(DungeonBegins(), std::vector<int32_t>{2001});
  EXPECT_EQ(SeriesRuns(), 1);
}

TEST_F(InstanceWindowTest, AListItemShowsTheDungeonsLevelRequirementsAndTickets) {
  // This row has level 150, no required stage, no level range and three drops, so it exercises the
  // texts for missing requirements. Its three drops matter again for the second row shown in the
  // same item.
  const StageCsvData* deify = testsupport::AddRow<StageCsvData>(
      "2901,map_dungeon2,stage_2,2,9,1,0,封神地宫,10901,150,0,0,,,,,,,,,,100011|1,100001;100010;100002,,,,,0");
  // Counts this large are shortened to units of ten thousand with the rest cut off: 12345 gives 1.
  Hold(kGoldTicket, 12345);
  InstanceElement& item = Item();
  // An empty list means that the parts the item looks for were found in the template.
  EXPECT_TRUE(item.Binder().Missing().empty());
  item.ShowInstance(*deify);
  EXPECT_EQ(TextOf(item.stageName), "封神地宫");
  EXPECT_EQ(TextOf(item.stageLv), "（封神50）");
  EXPECT_EQ(TextOf(item.needStage), "无");
  EXPECT_EQ(TextOf(item.needLv), "无");
  EXPECT_EQ(TextOf(item.costNum), "1万");
  EXPECT_EQ(item.listDrop.Cells().size(), 3u);

  // The same item takes a second row, so each text from the first must be overwritten.
  item.ShowInstance(*Row(2002));
  EXPECT_EQ(TextOf(item.stageLv), "（等级20）");
  EXPECT_EQ(TextOf(item.needStage), "通关金币地宫1层");
  EXPECT_EQ(TextOf(item.needLv), "等级15-100");
  const engine::Transform* levelTitle = item.GetTransform().Find("Need/lvTitle");
  ASSERT_NE(levelTitle, nullptr);
  const auto* titleText = levelTitle->GetGameObject().GetComponent<engine::ui::Text>();
  ASSERT_NE(titleText, nullptr);
  EXPECT_EQ(titleText->GetText() + TextOf(item.needLv), "限制：等级15-100") << "the row reads 等级 once";
  size_t shownDrops = 0;
  for (const auto& cell : item.listDrop.Cells()) shownDrops += cell && cell->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownDrops, 2u) << "a third cell from the row before is hidden";
}

TEST_F(InstanceWindowTest, TheLockWinsOverTheLevelRange) {
  struct Case {
    const char* name;
    int32_t level;
    int32_t cleared;
    InstanceRules::ItemState state;
  };
  // 2001 opens with adventure stage 1003 at levels 5 to 100.
  for (const Case& c : {Case{"locked and below", 1, 1002, InstanceRules::ItemState::Locked},
                        Case{"locked in range", 10, 1002, InstanceRules::ItemState::Locked},
                        Case{"unlocked, below", 4, 1003, InstanceRules::ItemState::OutLevel},
                        Case{"unlocked, above", 101, 1003, InstanceRules::ItemState::OutLevel},
                        Case{"enterable", 5, 1003, InstanceRules::ItemState::Normal}}) {
    SCOPED_TRACE(c.name);
    user_->level = c.level;
    Cleared(c.cleared);
    InstanceElement& item = Item();
    item.ShowInstance(*Row(2001));
    EXPECT_EQ(StateOf(item), c.state);
  }
}

TEST_F(InstanceWindowTest, TheContinuousToggleCountsTheTicketsAndNeedsTwo) {
  user_->level = 10;
  Cleared(1003);
  struct Case {
    int32_t had;
    const char* label;
  };
  // Five is the longest series without extra runs, so nine tickets read 5. A single ticket reads 5
  // as well, but as the length a series could have, not as the runs it pays for.
  for (const Case& c : {Case{0, "0"}, Case{1, "5"}, Case{3, "3"}, Case{9, "5"}}) {
    SCOPED_TRACE(c.had);
    Hold(kGoldTicket, c.had);
    InstanceElement& item = Item();
    item.ShowInstance(*Row(2001));
    EXPECT_EQ(TextOf(item.continuNum), c.label);
  }

  Hold(kGoldTicket, 1);
  InstanceElement& item = Item();
  item.ShowInstance(*Row(2001));
  // Turning it on runs the change handler, which finds one ticket, turns the toggle back off,
  // gives the tip and saves nothing.
  item.continuEnter->SetIsOn(true);
  EXPECT_FALSE(item.continuEnter->IsOn());
  EXPECT_FALSE(GlobalData::GetInstanceContinue(2001));
  EXPECT_EQ(Tips(), std::vector<std::string>{"金币地宫令不足"});

  // The value is saved past the toggle, as if tickets had been spent since. It is kept but not
  // shown as on until two tickets are held.
  GlobalData::SetInstanceContinue(2001, 1);
  item.ShowInstance(*Row(2001));
  EXPECT_FALSE(item.continuEnter->IsOn()) << "a saved toggle stays off with one ticket";
  Hold(kGoldTicket, 2);
  item.ShowInstance(*Row(2001));
  EXPECT_TRUE(item.continuEnter->IsOn());
  // Turning it off needs no tickets and is saved at once.
  item.continuEnter->SetIsOn(false);
  EXPECT_FALSE(GlobalData::GetInstanceContinue(2001));
}

TEST_F(InstanceWindowTest, EnteringRunsOneFightOrAContinuousSeriesBoundedByTheVipRuns) {
  user_->level = 10;
  Cleared(1003);
  struct Case {
    const char* name;
    int32_t had;
    bool continuous;
    bool hiddenMode;
    int32_t runs;  // 0: refused with the ticket tip
  };
  // Without the toggle one run starts whatever the stock. With it, the runs are the tickets up to
  // five: 3 gives 3 and 9 gives 5. The hidden mode drops the limit of five, so 9 gives 9.
  for (const Case& c : {Case{"no ticket", 0, false, false, 0}, Case{"one fight", 1, false, false, 1},
                        Case{"continuous with three", 3, true, false, 3},
                        Case{"continuous with nine", 9, true, false, 5},
                        Case{"hidden mode with nine", 9, true, true, 9}}) {
    SCOPED_TRACE(c.name);
    requests_.sent.clear();
    opens_.clear();
    // The series length lives in a singleton. It is cleared so that a refused entry, which sets
    // nothing, reads as 0.
    FightManager::GetSingleton()->DungeonTotal = 0;
    GameSettings::SetAutoAdventure(c.hiddenMode);
    Hold(kGoldTicket, c.had);
    GlobalData::SetInstanceContinue(2001, c.continuous ? 1 : 0);
    InstanceElement& item = Item();
    item.ShowInstance(*Row(2001));
    // The item stands outside the window and has no path to tap, so the button's handler is called
    // directly.
    item.btnEnter->OnClick().Invoke();
    EXPECT_EQ(SeriesRuns(), c.runs);
    EXPECT_EQ(DungeonBegins(), c.runs > 0 ? std::vector<int32_t>{2001} : std::vector<int32_t>{});
    EXPECT_EQ(Tips(), c.runs > 0 ? std::vector<std::string>{} : std::vector<std::string>{"金币地宫令不足"});
  }
  // The last case leaves the hidden mode on, and as a global setting it would reach the tests that
  // follow.
  GameSettings::SetAutoAdventure(false);
}

}  // namespace
}  // namespace stagetest
