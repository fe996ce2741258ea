/*
 * Drives the arena window through its template and checks what it draws, which requests it records
 * and which windows it opens. The tests put arena records into the shared data store, open the
 * window, then tap a control by its path or send the event that follows a server reply, and
 * compare texts, buttons and recorded requests. Records have to be in the store before the window
 * or the event reads them. List rows are bound a frame later, so the helpers step frames before
 * they look.
 */
#include "features/bosses/CompetitionWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "data/DataHelperTime.h"
#include "data/records/ArenaKingData.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/RankInfoData.h"
#include "data/records/StageSvrData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossClasses.h"
#include "features/bosses/CompetitionElement.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/pets/PetClasses.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "ui/lists/ShownCells.h"

namespace {

namespace pb = com::halcyon::protomsg;
// The buttons of the king's panel and the worship depend on whether first place belongs to the
// logged-in player or to somebody else, so the tests use one id for each side.
constexpr int64_t kOwnRoleId = 100001;
constexpr int64_t kKingRoleId = 900001;
// Relative to UIRoot/UIWin/, which Tap puts in front. The popup sits under Dialog/ instead, so its
// paths are written out in full where they are tapped.
const std::string kCompetitionWindow = "Normal/p_CompetitionWindow/";

// Null counts as hidden, and so does an object that is on itself but has a parent switched off.
// The two overloads below keep the same rules.
bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
bool Shown(const engine::Component* control) { return control && control->GetGameObject().ActiveInHierarchy(); }
template <typename T>
bool Shown(const engine::Handle<T>& control) {
  return Shown(control.Get());
}

// The arena window from its template over arena records of the store, with
// the windows it opens replaced by recorders (the popup is the real one) and
// the requests kept.
class CompetitionWindowTest : public testsupport::FeatureWindowTest {
 protected:
  CompetitionWindowTest() : FeatureWindowTest(requests_) {
    RegisterBossClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::MainTitleWindow, WindowID::PlayerWindow,
             WindowID::PetWindow, WindowID::SkillWindow, WindowID::FightWindow});
    testsupport::LoadSampleTables({"textConfig", "constant", "item", "skin", "player"});
    user_->roleId = kOwnRoleId;
    user_->Name = "我";
    // A fixed server time. King subtracts from it, so the length of the reign comes out the same
    // on every run.
    TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, 10, 12, 0, 0);
    // The fight manager is a singleton that outlives a test. Without this reset a rank drawn by an
    // earlier test would still be there, and the challenge tab test expects to read 0.
    FightManager::Instance()->PVPRank = 0;
  }

  // Ids below 10000 are places on the rank list; ids above it are challengers, whose place is the
  // id less 10000, so 10008 is shown as 8. An entry with an id already in the store replaces the
  // earlier one.
  static void Entry(int32_t id, int64_t roleId, const std::string& name, bool self = false) {
    auto entry = std::make_shared<ArenaRankInfoData>();
    entry->Id = id;
    entry->roleId = roleId;
    entry->Name = name;
    entry->level = 40;
    entry->rankVal = 3000 - id;
    entry->IsSelf = self;
    DataManager::AddOrUpdateSvrData(std::move(entry));
  }
  static void King(int64_t roleId) {
    auto king = std::make_shared<ArenaKingData>();
    king->Id = roleId;
    king->AdornNum = 7;
    // Two days and three hours before the test's server time.
    king->Time = DataHelper::TransDateTimeToTimeSpan(TimeManager::GetSingleton()->GetServerNowTime()) -
                 (2 * 86400 + 3 * 3600);
    DataManager::AddOrUpdateSvrData(std::move(king));
  }
  // Throws instead of asserting, because a fatal gtest assertion can't be used in a function that
  // returns a value. Arguments are held as std::any, so callers write int32_t{2} to fix the exact
  // type.
  CompetitionWindow& Open(WindowArgs args = {}) {
    auto* window = dynamic_cast<CompetitionWindow*>(Manager().OpenWindow(WindowID::CompetitionWindow, args));
    if (!window) throw std::runtime_error("the arena window did not open");
    StepFrames();
    return *window;
  }
  void Tap(const std::string& path) {
    StepFrames();
    // A failed assertion leaves this helper but not the test that called it, so later checks still
    // run and may fail as a consequence.
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/" + path)) << path;
    StepFrames();
  }
  // Finds the row by the object name of the pooled element, so the challenger list must have been
  // drawn by an ArenaList event first; the index is not checked.
  void TapChallenge(const CompetitionWindow& window, std::size_t index) {
    Tap(kCompetitionWindow + "Center/LabelChallenge/ChallengeObject/scroll_CompetitionElement/Viewport/Content/" +
        window.listChallenger[index]->GetGameObject().Name() + "/offset/Challenge");
  }
  static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }

  // The rank rows on screen, in list order; the list binds its views in
  // its next frame.
  std::vector<CompetitionRankElement*> Rankers(const CompetitionWindow& window) {
    StepFrames();
    return ShownCells<CompetitionRankElement>(window.rankList.Get());
  }

  testsupport::RequestsByType requests_;
};

TEST_F(CompetitionWindowTest, TheRankTabIsDrawnFromTheStoreThenAskedForWithTheKingsPanelAndMedals) {
  Entry(1, kKingRoleId, "王者");
  Entry(2, kOwnRoleId, "我", true);
  Entry(3, 900003, "三");
  Entry(4, 900004, "四");
  Entry(10001, 900009, "对手");
  King(kKingRoleId);
  CompetitionWindow& window = Open();
  EXPECT_EQ(window.winType, CompetitionWindow::kRankTab);
  // The tab is drawn from the records already stored, and the same opening asks the server once
  // for fresh ones.
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSArenaRank"});
  const std::vector<CompetitionRankElement*> rows = Rankers(window);
  ASSERT_EQ(rows.size(), 4u) << "challengers are not rank rows";
  // Row 2 is the player's own and shows its medal in the MyRank group, the others in the Other
  // group, so either one is accepted.
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_TRUE(Shown(rows[row]->Other.rank.Get()) || Shown(rows[row]->MyRank.rank.Get()))
        << "medal of place " << row + 1;
  }
  EXPECT_FALSE(Shown(rows[3]->Other.rank.Get()));
  EXPECT_EQ(Text(rows[3]->Other.rankVal), "4");
  EXPECT_TRUE(Shown(rows[1]->MyRank.root.Get())) << "the player's own row";
  EXPECT_TRUE(Shown(rows[1]->Self.Get()));
  // Drawing the list also stores the place of the entry marked as the player's own, here id 2.
  EXPECT_EQ(FightManager::Instance()->PVPRank, 2);
  EXPECT_EQ(Text(window.firstName), "王者");
  EXPECT_EQ(Text(window.firstAdore), "7");
  // The reign is 2 days and 3 hours; only the whole days are shown.
  EXPECT_EQ(Text(window.firstTime), "2天");
  EXPECT_TRUE(Shown(window.btnInfo));
  EXPECT_FALSE(Shown(window.btnChall)) << "the king is never challenged from his panel";

  requests_.sent.clear();
  Tap(kCompetitionWindow + "Center/LabelRank/Master/Btns/Info");
  EXPECT_EQ(requests_.Body<pb::CSArenaHumanDetail>("CSArenaHumanDetail").id(), kKingRoleId);
  Tap(kCompetitionWindow + "Center/LabelRank/Master/Btns/Adore");
  EXPECT_EQ(requests_.Body<pb::CSArenaWorship>("CSArenaWorship").id(), kKingRoleId);

  // The worship reply names the same king: drawn again, the Adore button
  // now hidden as the worship is used.
  user_->ArenaAdore = 1;
  requests_.sent.clear();
  NotifierManager::Notify(GameArenaEvents::ArenaWorship);
  EXPECT_FALSE(Shown(window.btnAdore));
  EXPECT_TRUE(requests_.Types().empty());
}

TEST_F(CompetitionWindowTest, TheKingsOwnPanelHidesInfoAndAdoreAndAWorshipOfOneselfIsRefused) {
  Entry(1, kOwnRoleId, "我", true);
  King(kOwnRoleId);
  CompetitionWindow& window = Open();
  EXPECT_FALSE(Shown(window.btnInfo));
  EXPECT_FALSE(Shown(window.btnAdore));
  EXPECT_EQ(FightManager::Instance()->PVPRank, 1);

  // A king record naming the player under another's entry: the worship
  // itself refuses.
  Entry(1, kKingRoleId, "王者");
  // Redraws directly from the store, without a server event. Entry 1 now names another player, so
  // the Adore button comes back, while the king record still names the logged-in one.
  window.ShowArenaRank();
  ASSERT_TRUE(Shown(window.btnAdore));
  requests_.sent.clear();
  Tap(kCompetitionWindow + "Center/LabelRank/Master/Btns/Adore");
  EXPECT_EQ(Tips(), std::vector<std::string>{"不能膜拜自己"});
  EXPECT_TRUE(requests_.Types().empty());
}

TEST_F(CompetitionWindowTest, WithoutAKingRecordOrARankOneEntryThePanelIsEmptyAndTheWorshipAsksAgain) {
  Entry(1, kKingRoleId, "王者");
  CompetitionWindow& window = Open();
  // The name comes from the rank-1 entry, while the time, the worship count and the buttons need
  // the king record as well.
  EXPECT_EQ(Text(window.firstName), "王者") << "the rank-1 entry alone";
  EXPECT_EQ(Text(window.firstTime), "");
  EXPECT_EQ(Text(window.firstAdore), "");
  EXPECT_FALSE(Shown(window.btnInfo));
  EXPECT_FALSE(Shown(window.btnAdore));

  // Now the other way round: a king record but no entry in first place. The worship reply can't be
  // drawn from that, so the rank list is requested again.
  DataManager::Remove<ArenaRankInfoData>(RecordKey::Int(1));
  King(kKingRoleId);
  requests_.sent.clear();
  NotifierManager::Notify(GameArenaEvents::ArenaWorship);
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSArenaRank"});
}

TEST_F(CompetitionWindowTest, TheChallengeTabKeepsTheRankAndListsTheChallengersOrNone) {
  CompetitionWindow& window = Open({int32_t{2}});
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSArenaList"});
  NotifierManager::Notify(GameArenaEvents::ArenaList);
  EXPECT_TRUE(Shown(window.myFirst));
  // The name field holds the player's place on this tab. It is read from the fight manager, which
  // the fixture set to 0.
  EXPECT_EQ(Text(window.myName), "0") << "no rank list drawn since the start";

  Entry(1, kKingRoleId, "王者");
  Entry(10008, 900008, "八");
  Entry(10009, 900009, "九");
  // Drawing the rank list without an entry of the player's own is what turns the place from 0 into
  // the text for an unranked player.
  window.ShowArenaRank();
  NotifierManager::Notify(GameArenaEvents::ArenaList);
  EXPECT_FALSE(Shown(window.myFirst));
  ASSERT_EQ(window.listChallenger.size(), 2u);
  EXPECT_EQ(Text(window.listChallenger[0]->Rank), "8");
  EXPECT_EQ(Text(window.listChallenger[0]->Level), "等级40");
  EXPECT_EQ(Text(window.myName), "未上榜");
}

TEST_F(CompetitionWindowTest, TheOwnButtonsOpenTheirPanelsToReturnHereAndThePetsWaitForTheirLevel) {
  // The stand-ins exist once opened, as the real panels of the game do.
  for (WindowID id : {WindowID::PlayerWindow, WindowID::SkillWindow}) {
    Manager().OpenWindow(id);
    Manager().CloseWindow(id);
  }
  // Forgets the opens made just above, so that the later counts hold only what the taps opened.
  opens_.clear();
  Open({int32_t{2}});
  const std::string mine = kCompetitionWindow + "Center/LabelChallenge/MyData/Btns/";
  user_->level = 19;
  // Level 19 is one short of the 20 the pet button needs: it gives a tip and opens nothing.
  Tap(mine + "MyPet");
  EXPECT_EQ(Tips(), std::vector<std::string>{"20级开启"});
  EXPECT_TRUE(OpensOf(WindowID::PetWindow).empty());
  user_->level = 20;
  struct Case {
    std::string button;
    WindowID opens;
    int32_t argument;
  };
  const Case cases[] = {{mine + "MyPet", WindowID::PetWindow, 2},
                        {mine + "MyEquip", WindowID::PlayerWindow, 2},
                        {mine + "MySkill", WindowID::SkillWindow, 2},
                        {kCompetitionWindow + "Center/btnHelp", WindowID::HelpWindow, 20}};
  for (const Case& c : cases) {
    // Opened anew for each case, so a button can be tapped whatever the previous one did to the
    // window.
    Open({int32_t{2}});
    Tap(c.button);
    const auto opened = OpensOf(c.opens);
    ASSERT_EQ(opened.size(), 1u) << c.button;
    ASSERT_EQ(opened[0].size(), 1u) << c.button;
    // The cast throws unless the stored argument is exactly an int32_t, so the type is checked
    // together with the number.
    EXPECT_EQ(std::any_cast<int32_t>(opened[0][0]), c.argument) << c.button;
  }
}

TEST_F(CompetitionWindowTest, NoFreeChallengeLeadsToThePurchaseWhoseConfirmNeedsMoreThanNineGold) {
  Entry(10009, 900009, "九");
  user_->ArenaNum = 4;
  user_->gold = 9;
  CompetitionWindow& window = Open({int32_t{2}});
  // Three free challenges, none bought and four used: 3 + 0 - 4 = -1, shown without being raised
  // to 0.
  EXPECT_EQ(Text(window.leftTimes), "-1");
  // Fills the challenger list; before it there is no row for TapChallenge to find.
  NotifierManager::Notify(GameArenaEvents::ArenaList);
  requests_.sent.clear();

  TapChallenge(window, 0);
  // The purchase question uses the Adventure layout of the popup, the fight confirmation further
  // down the TwoBtnDesc one. The gold is checked when OK is tapped, and 9 is not enough.
  Tap("Dialog/p_PopupWindow/Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Tips(), std::vector<std::string>{"元宝不足"});
  EXPECT_TRUE(requests_.Types().empty());

  user_->gold = 10;
  TapChallenge(window, 0);
  Tap("Dialog/p_PopupWindow/Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSArenaBuyNum"});

  // Bought: the count follows the properties, and the next tap confirms.
  user_->ArenaBuy = 2;
  NotifierManager::Notify(UserInfoEvents::UserBasePropUpdate);
  // 3 + 2 - 4 = 1, so a challenge is left and the next tap no longer leads to the purchase.
  EXPECT_EQ(Text(window.leftTimes), "1");
  requests_.sent.clear();
  TapChallenge(window, 0);
  Tap("Dialog/p_PopupWindow/Center/TwoBtnDesc/btnGrid/btnOk");
  const auto begin = requests_.Body<pb::CSArenaFightBegin>("CSArenaFightBegin");
  // The request carries the role id of the opponent and the place 9, taken from the entry id
  // 10009, not the entry id itself.
  EXPECT_EQ(begin.id(), 900009);
  EXPECT_EQ(begin.rank(), 9);
}

TEST_F(CompetitionWindowTest, AnAcceptedFightClosesEverythingAndOpensTheBattleInThePvpScene) {
  Open();
  StageSvrData record;
  record.Id = StageSvrData::kArenaFight;
  NotifierManager::Notify<StageSvrData>(GameArenaEvents::ArenaFightBegin, record);
  EXPECT_EQ(FightManager::Instance()->FightScene, eFightScene::PVP);
  ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_FALSE(Manager().GetWindow(WindowID::CompetitionWindow)->IsActive);
  // Put back by hand, since the fight manager keeps its scene for the tests that run after this
  // one.
  FightManager::Instance()->FightScene = eFightScene::PVE;
}

TEST_F(CompetitionWindowTest, ABossRowShowsTheFinalBlowAndAsksForThePlayersDetails) {
  Entry(5, kKingRoleId, "王者");
  CompetitionWindow& window = Open();
  ASSERT_FALSE(Rankers(window).empty());
  // The arena entry only serves to give the list one bound row. ShowBossRank then redraws that
  // same row from a boss ranking record.
  CompetitionRankElement& row = *Rankers(window)[0];
  RankInfoData finalBlow;
  // Id 0 marks the final blow on a boss row: a text takes the place of the number and no medal is
  // shown.
  finalBlow.Id = 0;
  finalBlow.roleId = 900002;
  finalBlow.serverId = 3;
  finalBlow.rankVal = 123456;
  row.ShowBossRank(finalBlow);
  EXPECT_EQ(Text(row.Other.rankVal), "终结");
  EXPECT_FALSE(Shown(row.Other.rank.Get()));
  // 123456 is shortened to units of ten thousand, which gives 12.
  EXPECT_EQ(Text(row.Other.score), "12万");
  requests_.sent.clear();
  Tap(kCompetitionWindow + "Center/LabelRank/Rank/scroll_CompetitionRankElement/Viewport/Content/0/quill0");
  const auto ask = requests_.Body<pb::CSHumanOfflineDetail>("CSHumanOfflineDetail");
  EXPECT_EQ(ask.id(), 900002);
  // A boss row asks with the role id and the server id together, both taken from the record it was
  // last drawn from.
  EXPECT_EQ(ask.serveruid(), 3);
}

}  // namespace
