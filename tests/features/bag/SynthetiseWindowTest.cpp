/*
 * Checks the synthesis window from opening to request: which recipes a tab lists, which one is
 * selected, how many can be made, and whether a tap sends at once or hands over to the batch
 * popup. Recipes and stages come from the sample tables, while stacks, coin and stage progress are
 * set by each test. Selecting a recipe fills the detail pane and materialFullNum, which the
 * synthesise button then works from. The GameSynthesis reply is raised by hand to see what a
 * redraw keeps.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "CraftWindowFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/SynthesisCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/SynthetiseWindow.h"
#include "features/bag/eBagPopup.h"
#include "proto/client/Item.pb.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;

// Extends the shared crafting fixture with recipe helpers. The recipe ids expected in the tests
// are those of the sample synthesis table, except for 9, which one test adds.
class SynthetiseWindowTest : public CraftWindowFixture {
 protected:
  // Tables have to be in place before a window opens, so they are loaded on construction.
  SynthetiseWindowTest() { stagetest::LoadSampleTables({"synthesis", "stage"}); }

  SynthetiseWindow& Open(WindowArgs args = {}) {
    return CraftWindowFixture::Open<SynthetiseWindow>(WindowID::SynthetiseWindow, std::move(args));
  }
  // Gives the ids in list order and passes over cells that exist but are hidden.
  static std::vector<int32_t> ShownRecipes(const SynthetiseWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& cell : window.listTarget) {
      if (cell && cell->GetGameObject().ActiveSelf()) ids.push_back(cell->synthesisCsvData->Id);
    }
    return ids;
  }
  // Gives 0 when nothing is selected, which no recipe in these tests uses as its id.
  static int32_t SelectedRecipe(const SynthetiseWindow& window) {
    return window.last && window.last->synthesisCsvData ? window.last->synthesisCsvData->Id : 0;
  }
  void TapSynthesise(const SynthetiseWindow& window) { TapControl(window.btnSynthetise->GetGameObject()); }
  // The size of the result so far is the index among synthesis requests alone, so it must not be
  // replaced by a counter over all requests.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Sent() const {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto& request : requests_.sent) {
      if (request.type != "CSItemSynthesis") continue;
      const auto body = requests_.Body<pb::CSItemSynthesis>("CSItemSynthesis", sent.size());
      sent.emplace_back(body.id(), body.count());
    }
    return sent;
  }
  // Stores how far the player has come in one kind of stage. Storing the same kind again updates
  // the record, which lets a test move from stage 1014 to 1015.
  static void Progress(int32_t kind, int32_t stageId, std::vector<int32_t> cleared) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = kind;
    record->StageId = stageId;
    record->listStageId = std::move(cleared);
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
};

TEST_F(SynthetiseWindowTest, EachOpeningShowsItsTabAndTicketsWaitForTheirStage) {
  struct Case {
    WindowArgs args;
    int32_t tab;
  };
  // No argument, 1 and 3 all land on tab 4, while 5 is honoured. The equipment tabs are therefore
  // reached by tapping, as a later test does.
  for (const Case& c : {Case{{}, 4}, Case{{1}, 4}, Case{{3}, 4}, Case{{5}, 5}}) {
    SynthetiseWindow& window = Open(c.args);
    EXPECT_EQ(window.winType, c.tab);
    // Tabs are numbered from 1 but stored from 0.
    EXPECT_TRUE(window.table->listTabChild.at(static_cast<size_t>(c.tab - 1))->GetTransform().Find("On")->GetGameObject().ActiveSelf());
    window.Close();
  }
  SynthetiseWindow& window = Open({6});
  EXPECT_TRUE(ShownRecipes(window).empty()) << "no progress record";
  EXPECT_EQ(window.noSyn->GetText(), "没有可合成的副本券");
  EXPECT_EQ(SelectedRecipe(window), 0);
  // With nothing to select, the button is hidden, not just refused.
  EXPECT_FALSE(window.btnSynthetise->GetGameObject().ActiveSelf());
  window.Close();

  // Recipe 8 needs stage 1015 to be reached: 1014 still hides it, and 1015 shows it even with an
  // empty list of cleared stages.
  Progress(1, 1014, {});
  Open({6});
  EXPECT_TRUE(ShownRecipes(window).empty()) << "the adventure stops one short";
  window.Close();
  Progress(1, 1015, {});
  Open({6});
  EXPECT_EQ(ShownRecipes(window), (std::vector<int32_t>{8}));
  EXPECT_EQ(window.noSyn->GetText(), "");
  EXPECT_EQ(SelectedRecipe(window), 8) << "the first recipe is selected";
}

TEST_F(SynthetiseWindowTest, MaterialCountsAndTheBatchPopupsLargestCount) {
  Hold(100010, 75);
  user_->coin = 3000;
  SynthetiseWindow& window = Open({5});
  ASSERT_EQ(ShownRecipes(window), (std::vector<int32_t>{7}));
  // The held amount is green when it covers the need.
  EXPECT_EQ(window.listMaterialNum[0]->GetText(), "<color=#4CFF51>75</color>/10");
  EXPECT_FALSE(window.listMaterialObj[1]->ActiveSelf()) << "one material, one slot";
  // 75 held at 10 a piece make 7, and the remaining 5 are ignored.
  EXPECT_EQ(window.materialFullNum, 7);
  EXPECT_EQ(window.costVal->GetText(), "1000");
  EXPECT_EQ(window.Name->GetText(), "升星石");
  // The description reads as the name's second line, from the same left edge.
  EXPECT_FLOAT_EQ(engine::ui::RectUtility::ScreenRect(*window.itemDesc->GetGameObject().GetRectTransform()).x,
                  engine::ui::RectUtility::ScreenRect(*window.Name->GetGameObject().GetRectTransform()).x);
  TapSynthesise(window);
  const auto popups = OpensOf(WindowID::BagPopupWindow);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(popups[0].at(0)), 7);
  EXPECT_EQ(std::any_cast<eBagPopup>(popups[0].at(1)), eBagPopup::Synthetise);
  // The popup gets the smaller of the two limits: min(75 / 10, 3000 / 1000) = min(7, 3) = 3.
  EXPECT_EQ(std::any_cast<int32_t>(popups[0].at(2)), 3) << "materials for 7, coin for 3";
  EXPECT_TRUE(Sent().empty()) << "the popup sends";
}

TEST_F(SynthetiseWindowTest, ShortMaterialsComeBeforeShortCoinAndNothingGoesOut) {
  // Too little for one piece of recipe 6, and it stays that way through the test. The first tap
  // must still name the materials, which shows the order of the checks.
  user_->coin = 2999;
  SynthetiseWindow& window = Open();
  ASSERT_EQ(SelectedRecipe(window), 6);
  EXPECT_EQ(window.listMaterialNum[0]->GetText(), "<color=#E93F48>0</color>/3") << "no stack: 0 in red";
  EXPECT_EQ(window.materialFullNum, 0);
  TapSynthesise(window);
  Hold(100301, 3);
  // The stack was added behind the window's back. Raising the reply makes it redraw the counts,
  // and also adds the success tip seen in the list below.
  NotifierManager::Notify(GameItemEvents::GameSynthesis);
  EXPECT_EQ(window.listMaterialNum[0]->GetText(), "<color=#4CFF51>3</color>/3");
  TapSynthesise(window);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"材料不足", "合成成功", "金币不足"}));
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SynthetiseWindowTest, EquipmentRecipesSendCountOneWithoutThePopup) {
  // 15 stones at five each allow three pearls, the figure expected on tab 3.
  Hold(100175, 15);  // refine stones, five a pearl
  SynthetiseWindow& window = Open();
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab1");
  EXPECT_EQ(ShownRecipes(window), (std::vector<int32_t>{2})) << "the sword";
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab2");
  ASSERT_EQ(ShownRecipes(window), (std::vector<int32_t>{1})) << "the helmet";
  EXPECT_EQ(window.noSyn->GetText(), "");
  TapSynthesise(window);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"材料不足"}));
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab3");
  ASSERT_EQ(ShownRecipes(window), (std::vector<int32_t>{3, 4, 5})) << "the pearl, the medal and the wing";
  EXPECT_EQ(window.materialFullNum, 3);
  EXPECT_EQ(window.Name->GetText(), "银灵珠");
  EXPECT_EQ(window.itemDesc->GetText(), "");
  TapSynthesise(window);
  // The count is 1 although the materials would do for three: equipment is made singly, so there
  // is no count to ask for.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int32_t, int32_t>>{{3, 1}}));
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty());
}

TEST_F(SynthetiseWindowTest, AReplyKeepsTheSelectionAndATabChangeOrCloseDropsIt) {
  // Adds a recipe to tab 4 with its material columns left blank. It must be there before Open for
  // the list to pick it up.
  testsupport::AddRow<SynthesisCsvData>("9,0,0,4,100016,,,,,,,100001|100");
  Hold(100301, 3);
  SynthetiseWindow& window = Open();
  ASSERT_EQ(ShownRecipes(window), (std::vector<int32_t>{6, 9}));
  PropElement* second = window.listTarget[1].Get();
  TapControl(second->GetGameObject());
  ASSERT_EQ(SelectedRecipe(window), 9);
  // Without materials nothing limits the count on that side, so the window uses this large figure
  // and leaves the limit to coin.
  EXPECT_EQ(window.materialFullNum, 999999) << "no materials";
  EXPECT_FALSE(window.listMaterialObj[0]->ActiveSelf());
  // The reply rebuilds the view, and the chosen recipe has to survive it so that a player can
  // repeat the same synthesis.
  NotifierManager::Notify(GameItemEvents::GameSynthesis);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"合成成功"}));
  EXPECT_EQ(SelectedRecipe(window), 9);
  // The highlight must agree with the selection: on for the second cell and off for the first.
  EXPECT_TRUE(second->Select->ActiveSelf());
  EXPECT_FALSE(window.listTarget[0]->Select->ActiveSelf());
  // Going away and back is enough to lose recipe 9; the first of the tab is selected again.
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab5");
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab4");
  EXPECT_EQ(SelectedRecipe(window), 6) << "a tab change starts from the first";

  Tap(WindowID::SynthetiseWindow, "Bottom/btnStore");
  EXPECT_EQ(OpensOf(WindowID::ShopWindow).size(), 1u);
  Tap(WindowID::SynthetiseWindow, "Center/btnHelp");
  ASSERT_EQ(OpensOf(WindowID::HelpWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow)[0].at(0)), 2);
  Tap(WindowID::SynthetiseWindow, "Bottom/btn_Back");
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow).back().at(0)), 1);
  // Closing has to remove the reply observer, so none may remain registered.
  EXPECT_EQ(NotifierManager::ObserverCount(GameItemEvents::GameSynthesis), 0u);
}

}  // namespace
}  // namespace bagtest
