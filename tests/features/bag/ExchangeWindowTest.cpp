/*
 * Checks the exchange at two levels. The first tests call ExchangeRules directly on hand-written
 * offers, to pin which offers a tab lists and what a tap on an offer leads to. The rest open the
 * real window over sample tables, tap its tabs and buttons, and read the outcome from the shown
 * rows, the recorded window openings and the recorded requests. Table rows and player records live
 * in shared stores, so the plain tests release the row store themselves.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagClasses.h"
#include "features/bag/ExchangeElement.h"
#include "features/bag/ExchangeRules.h"
#include "features/bag/ExchangeWindow.h"
#include "features/bag/eBagPopup.h"
#include "features/stages/StageTables.h"
#include "proto/client/Item.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;
using ExchangeRules::Step;

// Adds the offer to the shared store as well as returning it, so an open window can list it too.
// The first cell is the id and the second the kind, which is also the tab number. The fifth holds
// the goods, with groups split by semicolons, and the sixth the price as item|amount.
const ExchangeCsvData* Offer(const std::string& line) { return testsupport::AddRow<ExchangeCsvData>(line); }

// Tab 2 takes the two offers of kind 2 out of three and sorts 203 and 201 by id. The flag for the
// fourth kind is worked out over all the rows given: tab 1 lists nothing in the second call, yet
// offer 350 still sets it.
TEST(ExchangeRulesTest, ATabListsItsKindByIdAndNotesTheFourthKind) {
  const std::vector<const ExchangeCsvData*> rows{
      Offer("203,2,c,d,100010|1,100005|5,,i,2"), Offer("101,1,a,d,200403|20|3,100005|9,,e,3"),
      Offer("201,2,b,d,100016|1,100005|5,,i,2")};
  const auto items = ExchangeRules::OffersOf(rows, 2);
  ASSERT_EQ(items.offers.size(), 2u);
  EXPECT_EQ(items.offers[0]->Id, 201);
  EXPECT_EQ(items.offers[1]->Id, 203);
  EXPECT_FALSE(items.anyFourthKind);
  const auto other = ExchangeRules::OffersOf({rows[0], Offer("350,4,e,d,100163|5,100005|1,,i,4")}, 1);
  EXPECT_TRUE(other.offers.empty());
  EXPECT_TRUE(other.anyFourthKind) << "noted on every tab";
  DataManager::ReleaseStore();
}

TEST(ExchangeRulesTest, TheScoreComesFirstThenThePetCapThenTheKind) {
  const ExchangeCsvData& equip = *Offer("101,1,a,d,200403|20|3,100005|100,,e,3");
  const ExchangeCsvData& item = *Offer("201,2,b,d,100010|10,100005|100,,i,2");
  const ExchangeCsvData& pet = *Offer("301,3,c,d,300003|1|3,100005|100,,p,3");
  const ExchangeCsvData& other = *Offer("350,4,e,d,100163|5;100167|1,100005|100,,i,4");
  struct Case {
    const ExchangeCsvData* offer;
    int64_t score;
    std::size_t pets;
    Step step;
  };
  // The price is 100, so 99 fails whatever else holds, even with 300 pets. At 100 the cap stops
  // kind 3 at 300 pets and lets 299 through, while the other kinds ignore the pet count. After
  // that, kind 1 goes to a confirmation and kinds 2, 3 and 4 to choosing a count.
  for (const Case& c : {Case{&pet, 99, 300, Step::NotEnoughScore}, Case{&pet, 100, 300, Step::PetsFull},
                        Case{&pet, 100, 299, Step::ChooseCount}, Case{&equip, 99, 0, Step::NotEnoughScore},
                        Case{&equip, 100, 300, Step::Confirm}, Case{&item, 100, 300, Step::ChooseCount},
                        Case{&other, 100, 0, Step::ChooseCount}}) {
    EXPECT_EQ(ExchangeRules::CheckOf(*c.offer, c.score, c.pets), c.step) << c.offer->Id << " " << c.score;
  }
  // Without a fixture to clean up, the test drops its own rows; the offers above must not be read
  // after this.
  DataManager::ReleaseStore();
}

// The exchange from its template over the sample exchange, item, equipment
// and text tables, with the item popup, tips and top bar replaced by
// recorders and the real confirmation popup; requests are recorded.
class ExchangeWindowTest : public testsupport::FeatureWindowTest {
 protected:
  static constexpr const char* kRows = "Center/List/scroll_Exchange/Viewport/Content";

  ExchangeWindowTest() : FeatureWindowTest(requests_) {
    RegisterBagClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::BagPopupWindow, WindowID::MainTitleWindow});
    stagetest::LoadSampleTables({"exchange", "item", "equip", "pet", "textConfig"});
    // Enough for the sample equipment offers but short of the pet offer, which takes 800; tests
    // that need another score set it themselves.
    user_->score = 500;
  }

  // Throws when the window is missing, because a gtest ASSERT cannot be used in a function that
  // returns a value. The frames stepped here let the window settle before a test reads or taps it.
  ExchangeWindow& Open(WindowArgs args = {}) {
    auto* window = dynamic_cast<ExchangeWindow*>(Manager().OpenWindow(WindowID::ExchangeWindow, std::move(args)));
    if (!window) throw std::runtime_error("the exchange did not open");
    StepFrames();
    return *window;
  }
  // Rows can stay in listExchange while hidden, so its size is not the number of offers shown.
  // Inactive rows and empty handles are skipped, and the order of the list is kept.
  static std::vector<int32_t> ShownIds(const ExchangeWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& row : window.listExchange) {
      if (row && row->GetGameObject().ActiveSelf()) ids.push_back(row->exchangeCsvData->Id);
    }
    return ids;
  }
  // A failed ASSERT leaves just this helper, and the calling test carries on, so later
  // expectations may fail as a consequence.
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::ExchangeWindow, relative))) << relative;
    StepFrames();
  }
  // Taps the screen point at the control's centre instead of looking up a path, which suits list
  // rows that are reached through the window's own handles. Whether anything was hit is not
  // reported.
  void TapControl(const engine::GameObject& control) {
    StepFrames();
    input_->TapAt(engine::ui::RectUtility::ScreenCenter(*control.GetRectTransform()));
    StepFrames();
  }
  // Index 3 is the fourth tab, counted from 0; at() throws if the table has fewer.
  static bool FourthTabShown(const ExchangeWindow& window) {
    return window.table->listTabChild.at(3)->ActiveSelf();
  }
  // Each pet has its own id from 1 to count, so the store holds that many records and a test can
  // remove one by id.
  static void HoldPets(int32_t count) {
    for (int32_t id = 1; id <= count; ++id) {
      auto pet = std::make_shared<PetSvrData>();
      pet->Id = id;
      DataManager::AddOrUpdateSvrData(std::move(pet));
    }
  }
  // The requests of this type are numbered apart from the others, so sent.size(), the number
  // collected so far, is the index of the next body to read.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Exchanged() const {
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (size_t i = 0; i < requests_.sent.size(); ++i) {
      if (requests_.sent[i].type != "CSItemExchange") continue;
      const auto body = requests_.Body<pb::CSItemExchange>("CSItemExchange", sent.size());
      sent.emplace_back(body.id(), body.count());
    }
    return sent;
  }

  testsupport::RequestsByType requests_;
};

// Opening without an argument gives tab 1. The window reference is read again after closing and
// reopening, so the test relies on the manager bringing back the same object.
TEST_F(ExchangeWindowTest, EachTabListsItsOffersByIdAndTheFourthTabFollowsTheTable) {
  ExchangeWindow& window = Open();
  EXPECT_EQ(window.winType, 1);
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(window.Score->GetText(), "500");
  EXPECT_TRUE(FourthTabShown(window)) << "the sample table has an offer of the fourth kind";
  Tap("Center/List/Btns/Tab2");
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{201, 202}));
  Tap("Center/List/Btns/Tab4");
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{350}));
  window.Close();
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow).back().at(0)), 1) << "the top bar comes back";

  // Dropping the sample table removes its offer of the fourth kind, so that tab must now be
  // hidden. The two new offers go in with the higher id first, to show that the listing sorts
  // them.
  DataManager::RemoveTable<ExchangeCsvData>();
  Offer("205,2,后,d,100010|1,100005|5,,i,2");
  Offer("203,2,前,d,100016|1,100005|5,,i,2");
  Open({2});
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{203, 205})) << "by id whatever the table's order";
  EXPECT_FALSE(FourthTabShown(window));
  Tap("Center/List/Btns/Tab3");
  EXPECT_TRUE(ShownIds(window).empty());
  EXPECT_FALSE(FourthTabShown(window)) << "hidden on every tab";
}

TEST_F(ExchangeWindowTest, OneGoodsEntryShowsItsIconCountAndDetailsSeveralTheOffersOwnIcon) {
  ExchangeWindow& window = Open({4});
  // Added while the window is open; going to tab 4 afterwards lists them beside the sample offer
  // 350. Sorted by id, index 0 is 350 with several goods and index 1 is 351 with the single entry
  // 100010|7, whose count 7 appears on the icon.
  Offer("360,4,双份,d,100163|5;100167|1,100005|200,,item_100163,4");
  Offer("351,4,单份,d,100010|7,100005|200,,item_100010,3");
  Open({2});
  Tap("Center/List/Btns/Tab4");
  ASSERT_EQ(ShownIds(window), (std::vector<int32_t>{350, 351, 360}));
  const PropElement& several = *window.listExchange[0]->Icon;
  const PropElement& single = *window.listExchange[1]->Icon;
  EXPECT_EQ(window.listExchange[1]->Name->GetText(), "单份");
  EXPECT_EQ(window.listExchange[1]->costVal->GetText(), "200");
  EXPECT_TRUE(single.rbTxt->GetGameObject().ActiveSelf());
  EXPECT_EQ(single.rbTxt->GetText(), "7");
  // Either a hidden label or an empty one counts as showing no number.
  EXPECT_FALSE(several.rbTxt->GetGameObject().ActiveSelf() && !several.rbTxt->GetText().empty()) << "no count";
  TapControl(several.GetGameObject());
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty()) << "several goods: no tap";
  TapControl(single.GetGameObject());
  const auto details = OpensOf(WindowID::BagPopupWindow);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(details[0].at(0)), 100010);
  EXPECT_TRUE(requests_.sent.empty()) << "no row sends by itself";
}

// With 300 pets and a score of 799 both checks fail, and the single score tip shows which comes
// first. At 800 the pet cap answers, and with one pet removed, 299 held, the count popup opens.
// The score changes without a notification, so the check must read the record at the time of the
// tap.
TEST_F(ExchangeWindowTest, TheScoreCheckComesBeforeThePetCap) {
  HoldPets(300);
  user_->score = 799;
  ExchangeWindow& window = Open({3});
  ASSERT_EQ(ShownIds(window), (std::vector<int32_t>{301}));
  TapControl(window.listExchange[0]->btnExchange->GetGameObject());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"积分不足"}));
  user_->score = 800;
  TapControl(window.listExchange[0]->btnExchange->GetGameObject());
  EXPECT_EQ(Tips().back(), "宠物数量已达上限");
  DataManager::Remove<PetSvrData>(RecordKey::Int(1));
  TapControl(window.listExchange[0]->btnExchange->GetGameObject());
  const auto popups = OpensOf(WindowID::BagPopupWindow);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(popups[0].at(0)), 301);
  // The popup receives the offer's id, not the pet's, and the mode that makes it an exchange.
  EXPECT_EQ(std::any_cast<eBagPopup>(popups[0].at(1)), eBagPopup::Exchange);
  EXPECT_TRUE(Exchanged().empty());
}

// Index 1 is offer 102. Its tap sends nothing until the real confirmation is accepted, and then
// asks for a count of 1 without opening the count popup.
TEST_F(ExchangeWindowTest, AnEquipmentOfferIsConfirmedAndExchangedOneAtATime) {
  ExchangeWindow& window = Open();
  TapControl(window.listExchange[1]->btnExchange->GetGameObject());
  EXPECT_TRUE(Exchanged().empty()) << "the confirmation first";
  const std::string popup = "UIRoot/UIWin/Dialog/p_PopupWindow/Center/Adventure/";
  const auto* text = engine::GameObject::Find(popup + "Content/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetComponent<engine::ui::Text>()->GetText().find("金剑"), std::string::npos);
  StepFrames();
  ASSERT_TRUE(input_->Tap(popup + "btnGrid/btnOk"));
  StepFrames();
  EXPECT_EQ(Exchanged(), (std::vector<std::pair<int32_t, int32_t>>{{102, 1}}));
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty());
}

// The exchange event alone leaves the old 500 on screen; the player update brings in 120.
// Comparing the element pointer shows that the row was kept and not rebuilt. After closing, the
// observer count must be 0, or a later event would still reach a closed window.
TEST_F(ExchangeWindowTest, OnlyAPlayerRecordUpdateChangesTheScoreAndTheRowsStay) {
  ExchangeWindow& window = Open({2});
  const ExchangeElement* first = window.listExchange[0].Get();
  user_->score = 120;
  NotifierManager::Notify(GameItemEvents::GameItemExchange);
  EXPECT_EQ(window.Score->GetText(), "500");
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
  EXPECT_EQ(window.Score->GetText(), "120");
  EXPECT_EQ(window.listExchange[0].Get(), first);
  EXPECT_EQ(ShownIds(window), (std::vector<int32_t>{201, 202}));
  window.Close();
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
  EXPECT_EQ(NotifierManager::ObserverCount(UserInfoEvents::UserBasePropUpdate), 0u);
}

}  // namespace
}  // namespace bagtest
