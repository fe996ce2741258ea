/*
 * Checks the treasure window: which cells of the scroll bag are open, which scroll is chosen, and
 * what entering, giving up and the random events send. The bag is user_->TreasureId, a map from a
 * scroll's instance id to its table row, and the requests carry the instance id. A server reply is
 * played by changing the player or the stored record first and then notifying a GameStageEvents
 * event, since the window reads the data when told. Offers appear in the popup window, which
 * AnswerPopup confirms or cancels.
 */
#include "features/stages/TreasureHuntWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StagePlayWindowFixture.h"
#include "app/TextFormat.h"
#include "app/TimeManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "proto/client/Treasure.pb.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

// Table rows of scrolls: the values in TreasureId, not the instance ids that are its keys. The
// level test below sees kHunt10 refused at level 9 and accepted at level 10.
constexpr int32_t kHunt10 = 110001;
constexpr int32_t kHunt20 = 110002;
constexpr int32_t kRandom = 111001;
constexpr int32_t kGoldIngot = 100002;

class TreasureHuntWindowTest : public StagePlayWindowTest {
 protected:
  TreasureHuntWindowTest() {
    LoadSampleTables({"treasurehunt", "randomevent", "skin", "chargecard"});
    user_->level = 10;
  }

  TreasureHuntWindow& Open() {
    auto* window = dynamic_cast<TreasureHuntWindow*>(Manager().OpenWindow(WindowID::TreasureHuntWindow));
    if (!window) throw std::runtime_error("no treasure window");
    StepFrames();
    return *window;
  }
  static int32_t LockedCells(const TreasureHuntWindow& window) {
    int32_t locked = 0;
    for (const auto& cell : window.listBagProp) locked += ShownObject(cell->Lock) ? 1 : 0;
    return locked;
  }
  // The instance ids come in cell order, so a comparison checks the order of the scrolls as well
  // as which ones are shown.
  static std::vector<int32_t> ShownScrolls(const TreasureHuntWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& cell : window.listBagProp) {
      if (cell->Icon && cell->Icon->GetGameObject().ActiveSelf()) ids.push_back(cell->TreasureId);
    }
    return ids;
  }
  // Parses the bodies of one message type in the order they were sent. A body that does not parse
  // fails the test but stays in the list, so the count still matches the requests.
  template <typename Message>
  [[nodiscard]] std::vector<Message> Sent(int32_t msgId) const {
    std::vector<Message> found;
    for (const auto& [id, body] : requests_.sent) {
      if (id != msgId) continue;
      found.emplace_back();
      EXPECT_TRUE(found.back().ParseFromString(body));
    }
    return found;
  }
  // Writes each end report as "id type result": cancelling a type 3 event of scroll 7 gives "7 3
  // false".
  [[nodiscard]] std::vector<std::string> EventEnds() const {
    std::vector<std::string> ends;
    for (const auto& end : Sent<pb::CSStageTreasureRandomEnd>(pb::CS_TREASURE_RANDOM_END)) {
      ends.push_back(std::to_string(end.id()) + " " + std::to_string(end.randomeventtype()) + " " +
                     (end.result() ? "true" : "false"));
    }
    return ends;
  }
  static std::string Text(int32_t id, std::initializer_list<std::string> args = {}) {
    return TextFormat::Format(Localization::GetText(id, ""), args);
  }
  // The random event drawn from scroll 7, as the begin reply stores it.
  static void Drawn(int32_t eventType) {
    // StageId carries the scroll's instance id, which is why the end reports expected below start
    // with 7. The record has to be stored before the begin event is notified.
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::kRandomEventTreasureFight;
    record->StageId = 7;
    record->randomEventType = eventType;
    DataManager::AddOrUpdateSvrData(record);
  }
  // The fixed id makes a second call replace the skin worn before. The row may be null, as in the
  // level 10 case.
  static void Wear(int32_t level, const SkinCsvData* row) {
    auto skin = std::make_shared<SkinSvrData>();
    skin->Id = 400001;
    skin->Level = level;
    skin->SkinCsv = row;
    skin->isWear = true;
    DataManager::AddOrUpdateSvrData(skin);
  }
  static void HoldPets(int32_t count) {
    for (int32_t id = 1; id <= count; ++id) {
      auto pet = std::make_shared<PetSvrData>();
      pet->Id = id;
      DataManager::AddOrUpdateSvrData(std::move(pet));
    }
  }
  bool PopupOpen() {
    // The manager can still return a window after it has closed, so the active flag is checked
    // too.
    const Window* popup = Manager().GetWindow(WindowID::PopupWindow);
    return popup && popup->IsActive;
  }
};

// The locked cells are the 25 less the capacity. The base is 5 with or without the constant, so 20
// are locked. VIP 3 adds 3, which leaves 17, and the month card adds 5 more: 25 - 13 = 12. The
// constant, once dropped, stays away for the cases that follow.
TEST_F(TreasureHuntWindowTest, TheCellsFromTheCapacityOnAreLockedAndSayNotUnlocked) {
  testsupport::AddRow<VipCsvData>("3,vip_3,VIP3,900,0,0,0,0,0,0,0,0,0,0,0,,0,3");
  struct Case {
    const char* name;
    bool constant;
    int32_t vip;
    bool monthCard;
    int32_t locked;
  };
  for (const Case& c : {Case{"the constant's 5", true, 0, false, 20}, Case{"no constant: 5", false, 0, false, 20},
                        Case{"VIP bag +3", false, 3, false, 17}, Case{"month card +5", false, 3, true, 12}}) {
    SCOPED_TRACE(c.name);
    if (!c.constant) DropConstant(TreasureHuntWindow::kCapacityConstant);
    user_->viplv = c.vip;
    user_->MonthCard.first = c.monthCard ? TimeManager::GetSingleton()->GetServerNowTime() : DateTime();
    TreasureHuntWindow& window = Open();
    ASSERT_EQ(window.listBagProp.size(), 25u);
    EXPECT_EQ(LockedCells(window), c.locked);
    window.Close();
  }
  // The player keeps VIP 3 and the month card from the last case, so 13 cells are open and the
  // last one is still locked.
  TreasureHuntWindow& window = Open();
  TapObject(window.listBagProp.back()->GetGameObject());
  EXPECT_EQ(Tips(), std::vector<std::string>{"未解锁"});
}

TEST_F(TreasureHuntWindowTest, ScrollsShowInInstanceOrderAndEveryRedrawChoosesTheFirst) {
  user_->TreasureId = {{30, kHunt20}, {4, kHunt10}, {17, kRandom}, {99, kHunt10}, {50, kHunt10}, {61, kHunt10}};
  TreasureHuntWindow& window = Open();
  EXPECT_EQ(ShownScrolls(window), (std::vector<int32_t>{4, 17, 30, 50, 61})) << "the sixth is beyond the capacity";
  EXPECT_EQ(window.chooseTreasure.Get(), window.listBagProp[0].Get());
  EXPECT_TRUE(ShownObject(window.listBagProp[0]->Select));
  EXPECT_EQ(TextOf(window.treasureName), "宝藏密卷·初");
  EXPECT_FALSE(ShownObject(window.Empty.Get()));

  // This cell holds scroll 30, the only one on the kHunt20 row, so the new name shows that the
  // details follow the tap.
  TapObject(window.listBagProp[2]->GetGameObject());
  EXPECT_EQ(window.chooseTreasure.Get(), window.listBagProp[2].Get());
  EXPECT_FALSE(ShownObject(window.listBagProp[0]->Select));
  EXPECT_EQ(TextOf(window.treasureName), "宝藏密卷·中");
  int32_t drops = 0;
  for (const auto& cell : window.listDrop.Cells()) drops += ShownObject(&cell->GetGameObject()) ? 1 : 0;
  EXPECT_EQ(drops, 3) << "the scroll's drop preview";

  // The scroll leaves the bag before the event, because the redraw reads TreasureId. The others
  // move up, and the choice returns from the third cell to the first, which now holds scroll 17.
  user_->TreasureId.erase(4);
  NotifierManager::Notify(GameStageEvents::TreasureDiscard);
  EXPECT_EQ(ShownScrolls(window).front(), 17);
  EXPECT_EQ(window.chooseTreasure.Get(), window.listBagProp[0].Get()) << "the first again, not the one chosen";

  // The empty-bag text comes back with the last scroll gone.
  user_->TreasureId.clear();
  NotifierManager::Notify(GameStageEvents::TreasureDiscard);
  EXPECT_TRUE(ShownObject(window.Empty.Get()));
  EXPECT_FALSE(ShownObject(window.Treasure.Get()));
}

// A hunt scroll above the player's level gives a tip and sends nothing, while the random event
// scroll is let through at the same level 9. The ids sent, 2 and then 1, are instance ids. The two
// kinds of scroll use different messages, so they are counted apart without clearing the list.
TEST_F(TreasureHuntWindowTest, EnteringChecksTheScrollsLevelExceptForTheRandomEventScroll) {
  user_->level = 9;
  user_->TreasureId = {{1, kHunt10}, {2, kRandom}};
  TreasureHuntWindow& window = Open();
  TapIn(WindowID::TreasureHuntWindow, "Center/Treasure/btnEnter");
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(TreasureHuntWindow::kLevelText)});
  EXPECT_TRUE(requests_.sent.empty());

  TapObject(window.listBagProp[1]->GetGameObject());
  TapIn(WindowID::TreasureHuntWindow, "Center/Treasure/btnEnter");
  ASSERT_EQ(Sent<pb::CSStageTreasureRandomBegin>(pb::CS_TREASURE_RANDOM_BEGIN).size(), 1u);
  EXPECT_EQ(Sent<pb::CSStageTreasureRandomBegin>(pb::CS_TREASURE_RANDOM_BEGIN)[0].id(), 2);

  user_->level = 10;
  TapObject(window.listBagProp[0]->GetGameObject());
  TapIn(WindowID::TreasureHuntWindow, "Center/Treasure/btnEnter");
  ASSERT_EQ(Sent<pb::CSStageTreasureBegin>(pb::CS_TREASURE_BEGIN).size(), 1u);
  EXPECT_EQ(Sent<pb::CSStageTreasureBegin>(pb::CS_TREASURE_BEGIN)[0].id(), 1);
}

TEST_F(TreasureHuntWindowTest, GivingUpAsksFirstAndThenDiscardsTheChosenScroll) {
  user_->TreasureId = {{3, kHunt10}, {8, kHunt20}};
  TreasureHuntWindow& window = Open();
  // The first scroll is chosen on opening, so the second is tapped here; the id 8 sent at the end
  // shows that the tapped one is discarded.
  TapObject(window.listBagProp[1]->GetGameObject());
  TapIn(WindowID::TreasureHuntWindow, "Center/Treasure/btnGiveUp");
  EXPECT_TRUE(Sent<pb::CSStageTreasureDiscard>(pb::CS_TREASURE_DISCARD).empty()) << "the question first";
  const auto* question = engine::GameObject::Find("UIRoot/UIWin/Dialog/p_PopupWindow/Center/TwoBtnDesc/Content/Text");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetComponent<engine::ui::Text>()->GetText(), "是否丢弃宝藏密卷");
  StepFrames();
  ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Dialog/p_PopupWindow/Center/TwoBtnDesc/btnGrid/btnOk"));
  StepFrames();
  const auto discarded = Sent<pb::CSStageTreasureDiscard>(pb::CS_TREASURE_DISCARD);
  ASSERT_EQ(discarded.size(), 1u);
  EXPECT_EQ(discarded[0].id(), 8);
}

// Event types 1 and 2 are fought: the begin reply opens the battle, and no end report is sent. The
// recorded opens add up over the rounds, so back() takes the newest, and the hunt's battle makes
// the third.
TEST_F(TreasureHuntWindowTest, FoughtEventsAndHuntsOpenTheBattleAsTreasureFights) {
  user_->TreasureId = {{7, kRandom}};
  for (const int32_t type : {1, 2}) {
    SCOPED_TRACE(type);
    Open();
    // Another type is set first, so finding Treasure afterwards shows that the window changed it.
    FightManager::GetSingleton()->pVEType = ePVEType::Demon;
    Drawn(type);
    NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, type);
    ASSERT_FALSE(OpensOf(WindowID::FightWindow).empty());
    const auto fight = std::any_cast<std::shared_ptr<const StageSvrData>>(OpensOf(WindowID::FightWindow).back().at(0));
    EXPECT_EQ(fight->Id, StageSvrData::kRandomEventTreasureFight);
    EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Treasure);
    EXPECT_FALSE(Manager().GetWindow(WindowID::TreasureHuntWindow)->IsActive) << "every window closes";
  }
  EXPECT_TRUE(EventEnds().empty());

  auto hunt = std::make_shared<StageSvrData>();
  hunt->Id = StageSvrData::kTreasureFight;
  DataManager::AddOrUpdateSvrData(hunt);
  Open();
  FightManager::GetSingleton()->pVEType = ePVEType::Demon;
  NotifierManager::Notify(GameStageEvents::TreasureBegin);
  ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 3u);
  EXPECT_EQ(std::any_cast<std::shared_ptr<const StageSvrData>>(OpensOf(WindowID::FightWindow).back().at(0))->Id,
            StageSvrData::kTreasureFight);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Treasure);
}

// The pet costs 50 gold and the cap is 300 pets, so 299 pets with 50 gold is the tightest purchase
// that goes through. A purchase that is turned down gives a tip and sends no end report.
// Cancelling reports false even with a full bag and no gold.
TEST_F(TreasureHuntWindowTest, ThePetOfferChecksThePetCapThenTheGold) {
  user_->TreasureId = {{7, kRandom}};
  Open();
  Drawn(3);
  struct Case {
    const char* name;
    int32_t pets;
    int32_t gold;
    bool ok;
    std::vector<std::string> tips;
    std::vector<std::string> ends;
  };
  for (const Case& c : {Case{"a full pet bag", 300, 1000, true, {"宠物数量已达上限"}, {}},
                        Case{"too little gold", 0, 49, true, {Text(TreasureHuntWindow::kNoGoldText)}, {}},
                        Case{"bought", 299, 50, true, {}, {"7 3 true"}},
                        Case{"cancelled", 300, 0, false, {}, {"7 3 false"}}}) {
    SCOPED_TRACE(c.name);
    requests_.sent.clear();
    opens_.clear();
    // HoldPets only adds or overwrites ids from 1 up, so without this the 300 pets of the first
    // case would fill the bag in the later ones.
    static_cast<void>(DataManager::RemoveTable<PetSvrData>());
    HoldPets(c.pets);
    user_->gold = c.gold;
    NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 3);
    ASSERT_TRUE(PopupOpen());
    AnswerPopup(c.ok);
    EXPECT_EQ(Tips(), c.tips);
    EXPECT_EQ(EventEnds(), c.ends);
  }
}

// The level 2 row asks for 200 gold and 2 stones. With 199 gold the tip is about gold, with one
// stone it names the stone, and the exact amounts send a true report.
TEST_F(TreasureHuntWindowTest, TheSkinOfferTakesTheWornSkinsCostsAndNothingAtLevelTen) {
  const auto* level2 = DataManager::Get<SkinCsvData>(RecordKey::Int(2));
  ASSERT_NE(level2, nullptr);
  user_->TreasureId = {{7, kRandom}};
  Open();
  Drawn(4);
  Wear(2, level2);
  struct Case {
    const char* name;
    int32_t gold;
    int32_t stones;
    std::vector<std::string> tips;
    std::vector<std::string> ends;
  };
  for (const Case& c : {Case{"gold below the row's 200", 199, 5, {Text(TreasureHuntWindow::kNoGoldText)}, {}},
                        Case{"one stone of two", 200, 1, {Text(TreasureHuntWindow::kNotEnoughText, {"幻化石"})}, {}},
                        Case{"enough", 200, 2, {}, {"7 4 true"}}}) {
    SCOPED_TRACE(c.name);
    requests_.sent.clear();
    opens_.clear();
    user_->gold = c.gold;
    Hold(TreasureHuntWindow::kSkinStone, c.stones);
    NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 4);
    AnswerPopup(true);
    EXPECT_EQ(Tips(), c.tips);
    EXPECT_EQ(EventEnds(), c.ends);
  }

  // Without a worn skin the level is 1: 50 gold and 5 stones.
  static_cast<void>(DataManager::RemoveTable<SkinSvrData>());
  requests_.sent.clear();
  user_->gold = 50;
  // One stone short of the 5, this try sends nothing, so the single report expected below comes
  // from the second try.
  Hold(TreasureHuntWindow::kSkinStone, 4);
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 4);
  AnswerPopup(true);
  EXPECT_TRUE(EventEnds().empty());
  Hold(TreasureHuntWindow::kSkinStone, 5);
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 4);
  AnswerPopup(true);
  EXPECT_EQ(EventEnds(), std::vector<std::string>{"7 4 true"});

  // The skin has no row here, so its level alone has to stop the offer.
  Wear(10, nullptr);
  // The popup of the last purchase is closed first, so that PopupOpen() can only find a new one.
  Manager().CloseWindow(WindowID::PopupWindow);
  requests_.sent.clear();
  NotifierManager::Notify<int32_t>(GameStageEvents::TreasureRandomBegin, 4);
  EXPECT_FALSE(PopupOpen()) << "a skin at level 10 is offered nothing";
  EXPECT_TRUE(requests_.sent.empty());
}

// The end event carries the event type and the level the skin reached. Type 4 with level 3 gives a
// tip with the skin's name and the level, while a level of 0 gives none. The scrolls are changed
// before each event, because the redraw reads them.
TEST_F(TreasureHuntWindowTest, ARaisedSkinIsToldAndEveryOfferEndRedrawsTheBag) {
  Wear(3, DataManager::Get<SkinCsvData>(RecordKey::Int(3)));
  user_->TreasureId = {{7, kRandom}, {8, kHunt10}};
  TreasureHuntWindow& window = Open();
  user_->TreasureId.erase(7);
  NotifierManager::Notify<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, 4, 3);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(TreasureHuntWindow::kSkinRaisedText, {"朝天", "3"})});
  EXPECT_EQ(ShownScrolls(window), std::vector<int32_t>{8});

  opens_.clear();
  user_->TreasureId = {{9, kHunt10}};
  NotifierManager::Notify<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, 4, 0);
  NotifierManager::Notify<int32_t, int32_t>(GameStageEvents::TreasureRandomEnd, 3, 0);
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(ShownScrolls(window), std::vector<int32_t>{9});
}

}  // namespace
}  // namespace stagetest
