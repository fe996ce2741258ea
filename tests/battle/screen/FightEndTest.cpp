/*
 * Checks what the battle screen does when a fight ends: which message goes to the server, which
 * result window opens, and when. A test opens a stage, then calls FightWin or FightFail itself or
 * raises the server's answer through NotifierManager. Outgoing messages are read from sender_ and
 * opened results from LastResult(), which gives "none" until one has opened. A reported stage
 * fight has two separate halves: the report goes out first, and the result waits for the answer.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "data/tables/RandomEventCsvData.h"
#include "battle/screen/BattleScreenFixture.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"

namespace battlescreen {
namespace {

namespace protomsg = com::halcyon::protomsg;

// An odd number above 2^53, where a double can hold only even ones: a token that passed through a
// double would come back changed.
constexpr int64_t kEndToken = (int64_t{1} << 53) + 777;

class FightEndTest : public BattleScreenTest {
 protected:
  // The row is the random event of level 20 with opponent 10101. It gives an adventure opened with
  // randomEventType 2 one more fight after its own.
  FightEndTest() {
    AddMonster(10101, 420, 42);
    AddRow<RandomEventCsvData>("1,2,20,,狼群,r,i,,0,0,,,,,,,10101");
  }

  // Opens a one-fight stage of the kind; the fight is then ended by hand.
  FightWindow* OpenKind(int32_t recordId, int32_t stageType) {
    // Kind 0: no stage row, as for a random-event treasure.
    DataManager::RemoveTable<StageCsvData>();
    // The table was emptied first, so row 1002 of an earlier case cannot stay behind with its old
    // type.
    if (stageType != 0) AddStage(1002, stageType, "10101", "章{0}");
    auto record = Record(recordId, 1002);
    // Differs from the stage 1002 so that a test can tell which of the two a message carries: the
    // treasure cases expect 31, the dungeon case 1002.
    record->StageId = 31;
    record->randomEventType = 2;
    record->randomCode = kEndToken;
    return Open(record);
  }
};

// One way to end a fight and the message expected for it. check runs only when messageId is not 0,
// so a case that sends nothing may leave it null.
struct ReportCase {
  std::string name;
  int32_t recordId;
  int32_t stageType;
  bool won;
  int32_t messageId;  // 0: nothing is sent
  std::function<void(const RecordingSender&)> check;
};

TEST_F(FightEndTest, EachKindSendsItsEndMessageWithTheToken) {
  const std::vector<ReportCase> cases = {
      {"dungeon", 2, 2, true, 459,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageDungeonEnd>(459);
         EXPECT_EQ(m.stageid(), 1002);
         EXPECT_TRUE(m.result());
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"abyss", 5, 5, true, 454,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageAbyssEnd>(454);
         EXPECT_TRUE(m.result());
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"demon", 9, 9, false, 462,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageDemonEnd>(462);
         EXPECT_FALSE(m.result());
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"spread boss", 1005, 10, true, 464,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageSpreadEnd>(464);
         // Record 1005 is reported as 5, the number of the boss without the 1000 at which these
         // records start.
         EXPECT_EQ(m.id(), 5);
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"practice", 11, 11, true, 466,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStagePracticeEnd>(466);
         // The 42 is the totalFightTime that the loop sets before it opens the window.
         EXPECT_EQ(m.seconds(), 42);
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"adventure", 1, 1, true, 452,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageAdventureEnd>(452);
         // The event's fight is the last of the adventure. With Progress set to the last fight,
         // the win counts for the event too.
         EXPECT_TRUE(m.randomeventresult());
         EXPECT_EQ(m.randomcode(), kEndToken);
       }},
      {"treasure", 2000, 1, false, 822,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageTreasureEnd>(822);
         EXPECT_EQ(m.id(), 31);
         EXPECT_FALSE(m.result());
       }},
      {"random-event treasure", 2100, 0, true, 825,
       [](const RecordingSender& sent) {
         const auto m = sent.Last<protomsg::CSStageTreasureRandomEnd>(825);
         EXPECT_EQ(m.id(), 31);
         EXPECT_EQ(m.randomeventtype(), 2);
         EXPECT_TRUE(m.result());
       }},
      {"stage type without a report", 6, 6, true, 0, nullptr},
  };
  for (const ReportCase& kind : cases) {
    SCOPED_TRACE(kind.name);
    // Both recorders last for the whole test. Without clearing them, the count of one message and
    // the "none" below would be judged on what an earlier case left.
    sender_.sent.clear();
    opens_.clear();
    manager_->totalFightTime = 42;
    FightWindow* window = OpenKind(kind.recordId, kind.stageType);
    ASSERT_NE(window, nullptr);
    // The last fight of the stage ends.
    window->State().Progress = static_cast<int32_t>(window->State().MonsterFighter.size());
    if (kind.won) {
      window->FightWin();
    } else {
      window->FightFail();
    }
    if (kind.messageId == 0) {
      EXPECT_TRUE(sender_.sent.empty());
    } else {
      // Stops the test on a wrong count, because front() on an empty list is undefined.
      ASSERT_EQ(sender_.sent.size(), 1u);
      EXPECT_EQ(sender_.sent.front().first, kind.messageId);
      kind.check(sender_);
    }
    // Ending the fight opens no result by itself, whether or not a report was sent.
    EXPECT_EQ(LastResult(), "none");
    Manager().CloseWindow(WindowID::FightWindow);
  }
}

// The result is the stage id, then 1 for a win or 2 for a loss, then the two reward texts if there
// are any.
TEST_F(FightEndTest, TheEndEventOpensTheResultAfterTheLevelUpEffectOfAWin) {
  FightWindow* window = OpenKind(1, 1);
  ASSERT_NE(window, nullptr);
  // Raised after the window has opened, so that the answer meets a level change.
  user_->level = 11;
  NotifierManager::Notify<bool, std::string, std::string>("StageAdventureEnd", true, "100001|500", "100010|1");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(LastResult(), "none");
  // lastLv catches up as soon as the answer arrives, while the result is still waiting.
  EXPECT_EQ(user_->lastLv, 11);
  // The effect's clip (1.2 s) and 0.3 s more.
  Advance(1.4);
  EXPECT_EQ(LastResult(), "none");
  // The wait is 1.2 + 0.3 = 1.5 s: nothing is open at 1.4 s, and the result is there at 1.6 s.
  Advance(0.2);
  EXPECT_EQ(LastResult(), "1002,1,100001|500,100010|1");

  // A loss has no effect to wait for, so its result opens within the call. Empty reward texts add
  // no fields.
  NotifierManager::Notify<bool, std::string, std::string>("StageDungeonEnd", false, "", "");
  EXPECT_EQ(LastResult(), "1002,2");
}

// These results begin with the number of the fight kind, 2000 or 2100, or with 0 for the arena,
// and not with the stage id.
TEST_F(FightEndTest, TreasureAndArenaAnswersOpenTheirResults) {
  FightWindow* window = OpenKind(2000, 1);
  ASSERT_NE(window, nullptr);
  auto stored = Record(2000, 1002);
  // A third number of 0 is left out of the text: {100001, 500, 0} becomes "100001|500", while
  // {200301, 5, 3} keeps all three. The entries are joined by a semicolon.
  stored->Drop = std::vector<std::vector<int32_t>>{{100001, 500, 0}, {200301, 5, 3}};
  DataManager::AddOrUpdateSvrData<StageSvrData>(stored);
  NotifierManager::Notify<bool>("TreasureEnd", true);
  EXPECT_EQ(LastResult(), "2000,1,100001|500;200301|5|3");
  NotifierManager::Notify<bool, std::string>("TreasureRandomEnd", false, "");
  EXPECT_EQ(LastResult(), "2100,2");
  // The other form of the random-event answer is not the battle screen's.
  NotifierManager::Notify<int32_t, int32_t>("TreasureRandomEnd", 3, 1);
  EXPECT_EQ(LastResult(), "2100,2");
  NotifierManager::Notify<bool, int32_t>("ArenaFightEnd", true, 12);
  EXPECT_EQ(LastResult(), "0,1,12");
}

TEST_F(FightEndTest, TheArenaLossOpensTheResultAtOnceAndTheWinWaitsForTheServer) {
  // The opponent's base stats come from the player rows of its level.
  AddRow<PlayerCsvData>("20,0,1|6000;2|300;3|100;4|1000,,0,0");
  auto record = Record(9000, 0);
  RankDetailData rival;
  // Does not fit 32 bits: the fighter's Id keeps the low half, which is 5, while the report must
  // carry the whole number.
  rival.roleId = (int64_t{1} << 40) + 5;
  rival.level = 20;
  // A name holding colour tags is shown as written, not as colour.
  rival.Name = "<color=#FF0000>对手</color>";
  record->pvpChallenger = rival;
  manager_->PVPRank = 17;
  FightWindow* window = Open(record, eFightScene::PVP);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->State().MonsterFighter.size(), 1u);
  EXPECT_EQ(window->State().MonsterFighter[0]->fighterData.Id, 5);
  EXPECT_EQ(window->State().MonsterFighter[0]->fighterData.Hp, 6000);
  EXPECT_FALSE(window->State().MonsterFighter[0]->fighterData.SkillId);
  EXPECT_EQ(window->Stage().Controls().Monster->fighterName->PlainText(), "等级20  <color=#FF0000>对手</color>");
  // A single run shows that the tag was not parsed; a coloured name would stand in a run apart
  // from the level before it.
  EXPECT_EQ(window->Stage().Controls().Monster->fighterName->Runs().size(), 1u);
  EXPECT_EQ(TextOf(window->Hud().Controls().CharpterName), "封神台");
  // An arena loss is not reported. The result opens at once with the rank held in PVPRank, 17.
  window->FightFail();
  EXPECT_EQ(LastResult(), "0,2,17");
  EXPECT_TRUE(sender_.sent.empty());
  // Removes the loss's result, so that "none" after the win proves that the win opened nothing.
  opens_.clear();
  window->FightWin();
  const auto m = sender_.Last<protomsg::CSArenaFightEnd>(715);
  EXPECT_EQ(m.id(), rival.roleId);
  EXPECT_TRUE(m.result());
  EXPECT_EQ(LastResult(), "none");
}

TEST_F(FightEndTest, ALostAbyssFightOffersTheServersReviveWhileRevivesAreLeft) {
  // The limit of revives is 3. The first loss finds some left and offers the popup; once ReviveNum
  // is 3, the next loss is final.
  AddConstant(7, "3");
  FightWindow* window = OpenKind(5, 5);
  ASSERT_NE(window, nullptr);
  window->FightFail();
  ASSERT_TRUE(PopupShows("Reborn"));
  ASSERT_TRUE(TapPopup("Center/Reborn/btnGrid/btnOk"));
  // The tap only asks the server. The fight starts over when StageAbyssRevive arrives.
  EXPECT_EQ(sender_.Bodies(457).size(), 1u);
  // The server granted it: the fight starts over at full HP.
  DataManager::Get<StageSvrData>(RecordKey::Int(5))->ReviveNum = 3;
  window->State().playerFighter->curHp = 1;
  NotifierManager::Notify("StageAbyssRevive");
  EXPECT_TRUE(manager_->InFight);
  // There is one entry for each fight, so starting over must not add a second.
  EXPECT_EQ(window->State().dicFighterBehavior.size(), 1u);
  // No revive is left now: the loss is reported at once.
  window->FightFail();
  EXPECT_FALSE(window->State().beginFight);
  const auto m = sender_.Last<protomsg::CSStageAbyssEnd>(454);
  EXPECT_FALSE(m.result());
  EXPECT_EQ(m.randomcode(), kEndToken);
}

TEST_F(FightEndTest, AConfirmedQuitOfAStageOpensTheLossAndACancelResumes) {
  FightWindow* window = OpenKind(2, 2);
  ASSERT_NE(window, nullptr);
  window->btnQuit->OnClick().Invoke();
  EXPECT_TRUE(manager_->IsPause);
  // The popup's two answers both end the pause: btnNo lets the fight go on, btnOk ends it as a
  // loss.
  ASSERT_TRUE(TapPopup("Center/TwoBtnDesc/btnGrid/btnNo"));
  EXPECT_FALSE(manager_->IsPause);
  window->btnQuit->OnClick().Invoke();
  ASSERT_TRUE(TapPopup("Center/TwoBtnDesc/btnGrid/btnOk"));
  EXPECT_EQ(LastResult(), "1002,2");
  // Quitting sends no report; the loss is shown without waiting for the server.
  EXPECT_TRUE(sender_.sent.empty());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace battlescreen
