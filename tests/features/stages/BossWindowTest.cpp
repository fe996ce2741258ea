/*
 * Checks the boss window in its two views: the demon bosses, shown by default, and the spread
 * bosses, shown when it is opened with argument 2. Tests store tickets and stage records, open the
 * window, and tap cells or send begin replies. They then compare texts, tips, sent requests and
 * recorded window openings. Stage records serve both views, so their keys decide what a record
 * means.
 */
#include "features/stages/BossWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StagePlayWindowFixture.h"
#include "app/TextFormat.h"
#include "data/tables/MonsterCsvData.h"
#include "engine/ui/Image.h"
#include "features/stages/BossElement.h"
#include "features/stages/BossOtherElement.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kDemonTicket = BossWindow::kTicketItem;

class BossWindowTest : public StagePlayWindowTest {
 protected:
  BossWindowTest() { StandIn({WindowID::InstancePropWindow}); }

  BossWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<BossWindow*>(Manager().OpenWindow(WindowID::BossWindow, args));
    if (!window) throw std::runtime_error("no boss window");
    StepFrames();
    return *window;
  }
  // Under a kind's key, such as EST_Demon, ChallNum holds the challenges already used. Under a
  // single boss's key, curStageId and star describe that boss.
  static void Record(int32_t key, int32_t challNum, int32_t curStageId = 0, int32_t star = 0) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = key;
    record->ChallNum = challNum;
    record->curStageId = curStageId;
    record->Star = star;
    DataManager::AddOrUpdateSvrData(record);
  }
  [[nodiscard]] std::vector<int32_t> DemonBegins() const {
    std::vector<int32_t> stages;
    for (const auto& [id, body] : requests_.sent) {
      // Other requests may be in the same list, so only bodies of this message type are parsed.
      if (id != pb::CS_STAGE_DEMON_BEGIN) continue;
      pb::CSStageDemonBegin begin;
      EXPECT_TRUE(begin.ParseFromString(body));
      stages.push_back(begin.stageid());
    }
    return stages;
  }
  void Challenge(const BossWindow& window, std::size_t cell) { TapObject(window.listBoss.at(cell)->btnDone->GetGameObject()); }
  // Expected texts go through the same localization table and formatter, so a reworded table entry
  // does not break the tests.
  static std::string Text(int32_t id, std::initializer_list<std::string> args = {}) {
    return TextFormat::Format(Localization::GetText(id, ""), args);
  }
  static int32_t ShownDrops(const BossElement& boss) {
    int32_t shown = 0;
    // Hidden cells stay in the list when fewer drops are shown, so the list's size would be too
    // large an answer.
    for (const auto& cell : boss.listDrop.Cells()) shown += Shown(&cell->GetGameObject()) ? 1 : 0;
    return shown;
  }
  // The demon row 9001 with that drop preview.
  static void DemonDrops(const std::string& drops) {
    testsupport::AddRow<StageCsvData>("9001,map_demon,stage_9,9,1,1,0,魔王降临1,10921,30,2000,1000,,100001|10000,"
                                      "100020|1,,,,,,,100167|1," + drops + ",,,1015,30|100,0");
  }
};

TEST_F(BossWindowTest, TheDemonCountReadsRowElevenAndTheLimitRefusesWithItsText) {
  // Five tickets are enough for each case, so a refusal here can only come from the challenge
  // count.
  Hold(kDemonTicket, 5);
  struct Case {
    const char* name;
    bool constant;
    int32_t used;  // -1: no record
    std::string count;
    bool refused;
  };
  // The shown count is the limit less the used ones: 10 - 3 gives "7/10". Without row 11 the text
  // stays empty, yet the limit of 10 still holds, so ten used are refused and no record is let
  // through.
  for (const Case& c : {Case{"no record", true, -1, "10/10", false}, Case{"three used", true, 3, "7/10", false},
                        Case{"all used", true, 10, "<color=#E93F48>0</color>/10", true},
                        Case{"no row 11, no record", false, -1, "", false},
                        Case{"no row 11: the limit is 10", false, 10, "", true}}) {
    SCOPED_TRACE(c.name);
    requests_.sent.clear();
    // Tips and requests are compared as whole lists, so those of the previous case have to go
    // first.
    opens_.clear();
    // The loop does not put the row back, so the cases without it must stay last.
    if (!c.constant) DropConstant(BossWindow::kDemonConstant);
    static_cast<void>(DataManager::Remove<StageSvrData>(RecordKey::Int(StageSvrData::EST_Demon)));
    if (c.used >= 0) Record(StageSvrData::EST_Demon, c.used);
    BossWindow& window = Open();
    EXPECT_EQ(TextOf(window.bossTime), c.count);
    Challenge(window, 0);
    EXPECT_EQ(Tips(), c.refused ? std::vector<std::string>{Text(10027)} : std::vector<std::string>{});
    EXPECT_EQ(DemonBegins(), c.refused ? std::vector<int32_t>{} : std::vector<int32_t>{9001});
    window.Close();
  }
}

TEST_F(BossWindowTest, TooFewTicketsAreRefusedWithTheTicketsName) {
  BossWindow& window = Open();
  Challenge(window, 1);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10028, {"挑战券"})});
  EXPECT_TRUE(DemonBegins().empty());
  Hold(kDemonTicket, 1);
  // The same cell is tapped before and after the ticket arrives, so the ticket is the only
  // difference. Cell 1 is stage 9002.
  Challenge(window, 1);
  EXPECT_EQ(DemonBegins(), std::vector<int32_t>{9002});
}

TEST_F(BossWindowTest, ADemonItemShowsItsFirstThreeDropsAndATapMovesTheSelection) {
  Hold(BossWindow::kTicketItem, 4);
  DemonDrops("100020;100016;100001;100002;100003");
  BossWindow& window = Open();
  EXPECT_EQ(TextOf(window.Ticket), "4");
  ASSERT_EQ(window.listBoss.size(), 2u);
  EXPECT_EQ(ShownDrops(*window.listBoss[0]), 3);
  // The level is read from monster 10921, the one named in the demon row, and not written out
  // here.
  EXPECT_EQ(TextOf(window.listBoss[0]->Name), "魔王 <color=#4CFF51>" +
                                                  std::to_string(DataManager::Get<MonsterCsvData>(RecordKey::Int(10921))->level) +
                                                  "级</color>");
  DemonDrops("100020");
  // Replacing the row does not redraw by itself. Going from three drops to one also proves that
  // cells filled earlier are hidden again.
  window.ShowWinData();
  EXPECT_EQ(ShownDrops(*window.listBoss[0]), 1);

  TapObject(window.listBoss[0]->GetGameObject());
  EXPECT_TRUE(Shown(window.listBoss[0]->Select.Get()));
  TapObject(window.listBoss[1]->GetGameObject());
  EXPECT_FALSE(Shown(window.listBoss[0]->Select.Get()));
  EXPECT_TRUE(Shown(window.listBoss[1]->Select.Get()));
}

TEST_F(BossWindowTest, SpreadBossesComeInKeyOrderWithTheirStarsAndOpenTheEntryPopup) {
  // Stored in the wrong order on purpose: 1007 before 1002, while the list must come out sorted by
  // key.
  Record(1007, 0, 5002, 2);
  Record(1002, 0, 5001, 3);
  // These records have a valid stage and three stars like a real boss, so only their keys can keep
  // them out of the list.
  for (const int32_t other : {StageSvrData::kTreasureFight, StageSvrData::kRandomEventTreasureFight, 8000, 8100, 9000,
                              StageSvrData::EST_Abyss}) {
    Record(other, 0, 5001, 3);
  }
  Record(StageSvrData::EST_Spread, 1);
  BossWindow& window = Open({int32_t{2}});
  EXPECT_EQ(TextOf(window.bossTime), "4/5");
  EXPECT_FALSE(Shown(window.demonList.Get()));
  std::vector<int32_t> keys;
  for (const auto& cell : window.listBossOther) {
    if (Shown(&cell->GetGameObject())) keys.push_back(cell->recordKey);
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{1002, 1007}));
  const BossOtherElement& twoStars = *window.listBossOther[1];
  std::vector<bool> grey;
  // A star is drawn grey by giving it a material. Two stars out of three give false, false, true.
  for (const auto& star : twoStars.listStar) grey.push_back(star->GetMaterial() != nullptr);
  EXPECT_EQ(grey, (std::vector<bool>{false, false, true}));
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(TextOf(twoStars.Level).rfind("等级：", 0), 0u);

  TapObject(window.listBossOther[1]->GetGameObject());
  const auto popups = OpensOf(WindowID::InstancePropWindow);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(std::any_cast<const StageCsvData*>(popups[0].at(0))->Id, 5002);
  EXPECT_EQ(std::any_cast<int32_t>(popups[0].at(1)), 1007);
}

TEST_F(BossWindowTest, TheBeginRepliesOpenTheFightsWithTheirOwnKinds) {
  Open();
  // A different kind is set beforehand, so Demon can only come from the reply's handler.
  FightManager::GetSingleton()->pVEType = ePVEType::Treasure;
  NotifierManager::Notify<int32_t>(GameStageEvents::StageBossBegin, 9002);
  const auto* demon = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Demon));
  ASSERT_NE(demon, nullptr) << "made when the reply left none";
  EXPECT_EQ(demon->curStageId, 9002);
  ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Demon);

  Record(1003, 0, 5001, 1);
  Open({int32_t{2}});
  // This reply carries the record's key, 1003, whereas the demon reply above carries the stage id.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageOtherBossBegin, 1003);
  ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 2u);
  EXPECT_EQ(std::any_cast<std::shared_ptr<const StageSvrData>>(OpensOf(WindowID::FightWindow)[1].at(0))->Id, 1003);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Dungeon) << "the demon kind does not leak";

  // Closed, the window starts no fight.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageOtherBossBegin, 1003);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 2u);
}

}  // namespace
}  // namespace stagetest
