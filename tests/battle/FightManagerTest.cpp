#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightManager.h"
#include "battle/core/IFightWindow.h"
#include "data/DataManager.h"
#include "data/records/BuffSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"

namespace {

using battletest::MakeFighter;

// A fighter view that plays an attack the way the battle screen's does, on
// the battle tempo: the blow lands after AtkInterval1, the turn ends
// AtkInterval2 later. It keeps a journal and can check each turn at its end.
class TempoView final : public engine::Behaviour, public IFighterView {
 public:
  // Set by ShowFighter and not owned. Strike dereferences it without a check, so a view must have
  // been shown its fighter before a turn is played on it.
  Fighter* fighter = nullptr;
  std::vector<std::string> journal;
  // Runs after the blow and the second wait but before AttackEnd, while curFightRound still names
  // the turn being checked.
  std::function<void(Fighter&)> onTurnEnd;
  // A view that never ends its turns, to hold a fight where it is.
  bool holdTurns = false;
  // Attacks and skills started.
  int plays = 0;

  void ShowFighter(Fighter& shown) override { fighter = &shown; }
  void BeginAtk(Action callback, Fighter&, bool) override { Play(std::move(callback), "attack"); }
  void ShowUseSkill(Fighter&, const std::string& desc, Action callback) override {
    Play(std::move(callback), "skill " + desc);
  }
  void ShowHurtText(const FightHurtData& hurt, bool) override { journal.push_back("hurt " + std::to_string(hurt.HurtVal)); }
  void ShowSkillHurt(const FightHurtData& hurt, bool) override {
    journal.push_back("skillhurt " + std::to_string(hurt.HurtVal));
  }
  void ShowContinueAtk(std::vector<FightHurtData> list) override {
    journal.push_back("more " + std::to_string(list.size()));
  }
  void ShowDotText(const FightHurtData& hurt) override { journal.push_back("dot " + std::to_string(hurt.HurtVal)); }
  void DealyShowHeal(std::vector<FightHurtData> heals) override {
    for (const FightHurtData& heal : heals) journal.push_back("heal " + std::to_string(heal.HurtVal));
  }
  void ShowSkillEffect(const std::string& effect) override { journal.push_back("effect " + effect); }
  void RefreshBuffIcon() override {}

 private:
  void Play(Action callback, std::string what) {
    ++plays;
    journal.push_back(std::move(what));
    // The play is already counted and written to the journal here, but the callback is dropped. A
    // held turn therefore deals no damage and never reaches AttackEnd.
    if (holdTurns) return;
    StartRoutine(Strike(std::move(callback)));
  }
  engine::Routine Strike(Action callback) {
    FightManager* manager = FightManager::Instance();
    // Both waits run on battle time, so the time scale shortens them: at speed 2 a turn of 0.5 +
    // 0.6 seconds takes about half as many frames.
    co_await engine::WaitForSeconds(manager->AtkInterval1);
    if (callback) callback();
    co_await engine::WaitForSeconds(manager->AtkInterval2);
    // The check has to come first, because AttackEnd can start the next turn and move
    // curFightRound on to another record.
    if (onTurnEnd) onTurnEnd(*fighter);
    fighter->AttackEnd();
  }
};

// What the battle window was told.
struct FightWindowNotes {
  int wins = 0;
  int fails = 0;
  // Holds the seconds left, not the seconds elapsed: with a limit of 180 the first entry is 179
  // and the last is 0.
  std::vector<int32_t> times;
};

// The battle window as the manager finds it: window 12 of the window manager.
class RecordingFightWindow final : public Window, public IFightWindow {
 public:
  explicit RecordingFightWindow(FightWindowNotes& notes) : notes_(notes) {}
  void FightWin() override { ++notes_.wins; }
  void FightFail() override { ++notes_.fails; }
  void ShowFightTime(int32_t seconds) override { notes_.times.push_back(seconds); }

 private:
  // The notes belong to the fixture, so the counts can be read without reaching for the window
  // object.
  FightWindowNotes& notes_;
};

// Accepts every message and keeps a copy. The span is only borrowed for the call, so the bytes are
// copied into a string, which is also the form ParseFromString takes.
class RecordingSender final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t, std::span<const uint8_t> body) override {
    ids.push_back(msgID);
    bodies.emplace_back(body.begin(), body.end());
    return true;
  }
  // Entry i here and entry i of bodies belong to the same message.
  std::vector<int32_t> ids;
  std::vector<std::string> bodies;
};

// Sets up the manager, both views, the two windows and the sender that the fights need. A test
// adds its skills and player first, then calls Prepare, then either StartFight or single manager
// calls, and reads the result from the manager, the fighters and the recorders.
class FightManagerTest : public ui_testing::WindowTest {
 protected:
  FightManagerTest() {
    manager_ = FightManager::Instance();
    engine_->Components().Register("RecordingFightWindow",
                                   [this] { return std::make_unique<RecordingFightWindow>(window_); });
    AddWindow(WindowID::FightWindow, eWindowLayer::Normal, "RecordingFightWindow");
    AddWindow(WindowID::FightResultWindow);
    // Only the fight window is opened. The result window is merely registered, so it counts as
    // hidden until ShowResult(true).
    Manager().OpenWindow(WindowID::FightWindow);
    NetAPI::SetSender(&sender_);
    monsterView_ = &engine::GameObject::Create("Monster").AddComponent<TempoView>();
    playerView_ = &engine::GameObject::Create("Player").AddComponent<TempoView>();
  }
  ~FightManagerTest() override {
    // NetAPI holds a plain pointer to sender_, a member of this fixture, so it is cleared before
    // that member is destroyed. The store and the time scale are global too and would otherwise
    // carry over into the next test.
    NetAPI::SetSender(nullptr);
    DataManager::ReleaseStore();
    engine::Time::SetTimeScale(1.0f);
  }

  void AddSkill(const battletest::SkillColumns& columns) {
    DataManager::AddOrUpdateSvrData<SkillCsvData>(battletest::MakeSkill(columns));
  }
  // The keys are skill positions and the values skill ids. This is where the player's skills come
  // from, whereas a monster lists its own in fighterData.SkillId.
  void AddPlayer(std::map<int32_t, int32_t> skills) {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->dicSkillPos = std::move(skills);
    // A borrowed pointer for later edits. The store shares ownership of the object, so it is valid
    // until the store is released or the entry replaced.
    user_ = user.get();
    DataManager::AddOrUpdateSvrData<UserInfoData>(user);
  }

  // Makes the pair of real fighters, simulates their fight on copies and
  // prepares its replay.
  void Prepare(Fighter playerModel, Fighter monsterModel, int32_t stageId, int32_t curStageId = 0) {
    // A test may call this several times. A Strike left over from the previous fight would
    // otherwise resume and call AttackEnd in the middle of the new one.
    monsterView_->StopAllRoutines();
    playerView_->StopAllRoutines();
    player_ = std::make_shared<Fighter>(std::move(playerModel));
    monster_ = std::make_shared<Fighter>(std::move(monsterModel));
    Fighter playerF = DataHelper::CloneFighter(*player_);
    // CloneFighter returns a copy at full HP, so a fighter that starts wounded needs its current
    // HP put back, or the simulation would begin from a different state than the replay.
    playerF.curHp = player_->curHp;
    Fighter monsterF = DataHelper::CloneFighter(*monster_);
    monsterF.curHp = monster_->curHp;
    // The simulation works on the copies, which leaves player_ and monster_ in their starting
    // state for the replay.
    records_ = manager_->GetFighterBehavior(playerF, monsterF);
    StageSvrData stage;
    stage.Id = stageId;
    stage.curStageId = curStageId;
    manager_->PreFight(monster_, FighterViewRef(monsterView_, monsterView_), player_, FighterViewRef(playerView_, playerView_),
                       stage, records_);
  }

  void Step() { StepFrames(1); }
  // The result window shown or hidden, as the manager asks about it.
  void ShowResult(bool shown) {
    if (shown) {
      Manager().OpenWindow(WindowID::FightResultWindow);
    } else {
      Manager().CloseWindow(WindowID::FightResultWindow);
    }
  }

  // Steps frames until the fight is over or the frames run out.
  void ReplayToEnd(int maxFrames = 30 * 200) {
    // The limit is 200 seconds at 30 frames each, more than the 180 second fight clock. It stops a
    // stuck replay from looping forever, so callers still have to check InFight.
    for (int i = 0; i < maxFrames && manager_->InFight; ++i) Step();
  }

  FightManager* manager_ = nullptr;
  FightWindowNotes window_;
  RecordingSender sender_;
  TempoView* monsterView_ = nullptr;
  TempoView* playerView_ = nullptr;
  UserInfoData* user_ = nullptr;
  std::shared_ptr<Fighter> player_;
  std::shared_ptr<Fighter> monster_;
  std::vector<FighterBehavior> records_;
};

// A single PVE wave replays exactly as it was simulated: at the end of every
// turn both fighters have the HPs of its record.
TEST_F(FightManagerTest, TheReplayOfASeededMixedFightMatchesItsRecordsTurnByTurn) {
  engine::Random::Seed(8);
  AddSkill(battletest::Skill(601).HitDamage(1200).HitTimes(3).ExtraBuff(6).BuffTarget(2).BuffValue(30));
  AddSkill(battletest::Skill(602).ExtraBuff(10).BuffTarget(2).BuffTime(2));
  AddSkill(battletest::Skill(603).Target(1).ExtraBuff(1).BuffTarget(1).BuffValue(20).BuffTime(3));
  AddSkill(battletest::Skill(501).ExtraBuff(8).BuffTarget(2).BuffValue(60).BuffTime(3));
  AddSkill(battletest::Skill(502).HitTimes(2).ExtraBuff(4).BuffTarget(2).BuffValue(20).BuffTime(2));
  AddPlayer({{0, 601}, {1, 602}, {2, 603}});
  Fighter player = MakeFighter(eFighterType::Player, 6000, 300, 100);
  player.fighterData.Crit = 6000;
  player.fighterData.SetCritHurt(66000);
  player.fighterData.SkillPlayRate = 2000;
  player.fighterData.HPRecover = 10;
  player.fighterData.Doge = 150;
  Fighter monster = MakeFighter(eFighterType::Monster, 9000, 260, 80);
  monster.fighterData.Skillelectric = 1500;
  monster.fighterData.SkillId = battletest::Skills({501, 502});
  Prepare(player, monster, StageSvrData::EST_Adventure);
  // Also guards the calls to back() below, which need at least one record.
  ASSERT_GT(records_.size(), 4u);
  ASSERT_NE(records_.back().result, 0) << "the fixture must be decided";
  // The seed makes both sides use every skill, and stuns the monster.
  for (const int32_t skillId : {601, 602, 603, 501, 502}) {
    EXPECT_TRUE(std::any_of(records_.begin(), records_.end(),
                            [skillId](const FighterBehavior& r) { return r.SkillId == skillId; }))
        << skillId;
  }
  EXPECT_TRUE(std::any_of(records_.begin(), records_.end(),
                          [](const FighterBehavior& r) { return r.fighterState == eFighterState::Dizzy; }));

  int checkedTurns = 0;
  // Turns count from 1 and records from 0, hence the minus one. The actor is told apart by
  // address, which works because the views are shown the same objects that player_ and monster_
  // hold.
  const auto check = [&](Fighter& actor) {
    const FighterBehavior& record = records_.at(static_cast<size_t>(manager_->curFightRound - 1));
    Fighter& opponent = &actor == player_.get() ? *monster_ : *player_;
    EXPECT_EQ(actor.curHp, record.newHp) << "turn " << record.curFightRound;
    EXPECT_EQ(opponent.curHp, record.tarHp) << "turn " << record.curFightRound;
    ++checkedTurns;
  };
  monsterView_->onTurnEnd = check;
  playerView_->onTurnEnd = check;
  manager_->StartFight(FightManager::kDefaultAtkInterval1, FightManager::kDefaultAtkInterval2);
  ReplayToEnd();

  EXPECT_FALSE(manager_->InFight);
  EXPECT_EQ(manager_->curFightRound, static_cast<int32_t>(records_.size()));
  // Only turns played through Strike reach the check, so fewer turns than records may be counted.
  // The lower bound catches a callback that hardly ever runs.
  EXPECT_GE(checkedTurns, static_cast<int>(records_.size()) / 2);
  EXPECT_EQ(window_.wins, records_.back().result == 1 ? 1 : 0);
  EXPECT_EQ(window_.fails, records_.back().result == 2 ? 1 : 0);
  // The end of the fight has to empty the lists and also take back what their buffs added, or
  // AddAtk would leak into the player's next fight.
  EXPECT_TRUE(player_->listBuff.empty());
  EXPECT_TRUE(player_->listDeBuff.empty());
  EXPECT_EQ(player_->fighterData.AddAtk, 0);
}

// The same three turns are measured at both speeds. With 100000 HP against 10 Atk, nobody can die
// and end the fight early.
TEST_F(FightManagerTest, TurnsFollowTheTempoInBattleTimeAtEverySpeed) {
  for (const float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    engine::Random::Seed(5);
    Prepare(MakeFighter(eFighterType::Player, 100000, 10, 100), MakeFighter(eFighterType::Monster, 100000, 10, 100),
            StageSvrData::EST_Adventure);
    engine::Time::SetTimeScale(speed);
    manager_->StartFight(0.5f, 0.6f);
    // 1.1 seconds of battle time per turn, plus a frame for each wait.
    StepFrames(static_cast<int>(1.0f / speed * 30));
    // One second of battle time has passed, still short of the 1.1 a turn takes. The next 0.3
    // seconds bring it to 1.3 and into turn 2.
    EXPECT_EQ(manager_->curFightRound, 1);
    StepFrames(static_cast<int>(0.3f / speed * 30) + 2);
    EXPECT_EQ(manager_->curFightRound, 2);
    StepFrames(static_cast<int>(1.1f / speed * 30) + 2);
    EXPECT_EQ(manager_->curFightRound, 3);
    manager_->FightWin();
  }
}

// A pause does not freeze the running turn: it plays out, and only the step to the next turn is
// held back. ContinuueFight then takes that step at once, without another frame.
TEST_F(FightManagerTest, ATurnEndingDuringAPauseWaitsForContinuueFight) {
  engine::Random::Seed(6);
  Prepare(MakeFighter(eFighterType::Player, 100000, 10, 100), MakeFighter(eFighterType::Monster, 100000, 10, 100),
          StageSvrData::EST_Adventure);
  manager_->StartFight(0.5f, 0.6f);
  StepFrames(5);
  manager_->IsPause = true;
  StepFrames(60);
  EXPECT_TRUE(manager_->PauseNextRound);
  // nextType names the side whose turn has just ended, not the one to act: it holds Monster here,
  // and it is the player who attacks after ContinuueFight.
  EXPECT_EQ(manager_->nextType, eFighterType::Monster);
  EXPECT_EQ(manager_->curFightRound, 1);
  EXPECT_EQ(playerView_->plays, 0);

  manager_->ContinuueFight();
  EXPECT_FALSE(manager_->IsPause);
  EXPECT_FALSE(manager_->PauseNextRound);
  EXPECT_EQ(manager_->nextType, eFighterType::None);
  EXPECT_EQ(manager_->curFightRound, 2);
  EXPECT_EQ(playerView_->plays, 1);
}

// Stage 7999 sits just under the limit and must stop like an ordinary stage, while the world boss
// stage plays on.
TEST_F(FightManagerTest, BossFightsFromStage8000OnGoOnThroughAPause) {
  struct PauseCase {
    int32_t stageId;
    bool goesOn;
  };
  for (const PauseCase& fight : {PauseCase{StageSvrData::EST_Adventure, false}, PauseCase{7999, false},
                                 PauseCase{StageSvrData::kWorldBossFight, true}}) {
    SCOPED_TRACE(fight.stageId);
    engine::Random::Seed(6);
    Prepare(MakeFighter(eFighterType::Player, 100000, 10, 100), MakeFighter(eFighterType::Monster, 100000, 10, 100),
            fight.stageId);
    manager_->StartFight(0.5f, 0.6f);
    StepFrames(5);
    manager_->IsPause = true;
    // Together with the first 5 frames this makes 65, about 2.17 seconds. That is past the first
    // turn but short of the 2.2 seconds two turns need, so a fight that goes on stands at turn 2.
    StepFrames(60);
    EXPECT_EQ(manager_->PauseNextRound, !fight.goesOn);
    EXPECT_EQ(manager_->curFightRound, fight.goesOn ? 2 : 1);
    manager_->FightWin();
  }
}

// A replayed turn of the player from the record's numbers: HP, state and
// one sure plain blow.
FighterBehavior PlayerRecord(int64_t curHp) {
  FighterBehavior record;
  record.curFightRound = 2;
  record.fighterType = eFighterType::Player;
  record.curHp = curHp;
  record.fighterState = eFighterState::Normal;
  // The lists hold one entry per blow. A hit draw of 0 lands, a crit draw of 0.99 stays plain, and
  // a rate of 1 leaves the damage unscaled.
  record.listHit = {0.0f};
  record.listCrit = {0.99f};
  record.listHurtRate = {1.0f};
  return record;
}

TEST_F(FightManagerTest, TheReplayTicksDamageOverTimeBeforeRegeneration) {
  Fighter player = MakeFighter(eFighterType::Player, 1000, 10, 100);
  player.fighterData.HPRecover = 50;
  Prepare(player, MakeFighter(eFighterType::Monster, 100000, 100, 100), StageSvrData::EST_Adventure);
  // Set by hand instead of calling StartFight, so no turn starts by itself. With the player's view
  // held as well, its own attack deals nothing, and only the tick and the healing change HP.
  manager_->InFight = true;
  playerView_->holdTurns = true;
  // The monster's poison: its 100 Atk on 100 Def, 50 a tick.
  AddSkill(battletest::Skill(90).ExtraBuff(9).BuffTarget(2).BuffValue(100).BuffTime(5));
  monster_->ApplyDebuff(*player_, *DataManager::Get<SkillCsvData>(RecordKey::Int(90)));
  // Drops whatever applying the poison may have written, so that entry 0 is the first event of the
  // turn itself.
  playerView_->journal.clear();
  // Near full HP: healed first, the 50 would be capped at 1000 and the tick
  // would then leave 950.
  player_->CheckState(PlayerRecord(990));
  // The turn starts from the record's 990, not from the fighter's own 1000: 990 - 50 + 50 = 990.
  // Starting from 1000 would end at 1000.
  EXPECT_EQ(player_->curHp, 990);
  ASSERT_GE(playerView_->journal.size(), 2u);
  EXPECT_EQ(playerView_->journal[0], "dot 50");
  EXPECT_EQ(playerView_->journal[1], "heal 50");
}

TEST_F(FightManagerTest, AReplayedDebuffLandsOnlyWhenTheChanceBeatsTheRecordedDraw) {
  // Self-aimed with an opponent debuff: no blow, always landed.
  AddSkill(battletest::Skill(61).Target(1).ExtraBuff(2).BuffTarget(2).BuffValue(10).BuffTime(2));
  Fighter player = MakeFighter(eFighterType::Player, 100000, 10, 100);
  player.fighterData.NegativeDef = 5000;
  player.fighterData.Resist = 20;
  for (const bool below : {false, true}) {
    SCOPED_TRACE(below ? "draw below the chance" : "draw equal to the chance");
    Prepare(player, MakeFighter(eFighterType::Monster, 100000, 10, 100), StageSvrData::EST_Adventure);
    manager_->InFight = true;
    // Asked from the fighter itself rather than written as a literal, so the recorded draw can sit
    // exactly on the boundary.
    const float chance = monster_->ResistChance(*player_);
    FighterBehavior record;
    record.curFightRound = 1;
    record.fighterType = eFighterType::Monster;
    record.curHp = monster_->curHp;
    record.fighterState = eFighterState::Normal;
    record.SkillId = 61;
    // nextafter gives the closest float under the chance, so the two cases differ by the smallest
    // possible step: a draw equal to the chance fails, and the one just below it lands.
    record.skillResist = below ? std::nextafter(chance, 0.0f) : chance;
    monster_->CheckState(record);
    // The skill's strike comes AtkInterval1 into the turn.
    StepFrames(20);
    EXPECT_EQ(player_->listDeBuff.size(), below ? 1u : 0u);
    EXPECT_EQ(player_->fighterData.AddAtk, below ? -1000 : 0);
    manager_->FightWin();
    StepFrames(60);
  }
}

// The monster acts first and its view is held, so no blow is struck, and with no frames stepped
// the clock moves only through Tick.
TEST_F(FightManagerTest, TheClockDropsTheExcessAndLosesTheFightAtMaxTime) {
  engine::Random::Seed(7);
  monsterView_->holdTurns = true;
  Prepare(MakeFighter(eFighterType::Player, 100000, 10, 100), MakeFighter(eFighterType::Monster, 100000, 10, 100),
          StageSvrData::EST_Adventure);
  manager_->StartFight(0.5f, 0.6f);
  // A second passes once more than one second has gathered.
  manager_->Tick(1.0f);
  EXPECT_EQ(manager_->fightTime, 0);
  // 1.5 seconds have gathered, so one second is counted and the remaining 0.5 is thrown away.
  manager_->Tick(0.5f);
  EXPECT_EQ(manager_->fightTime, 1);
  // Had the 0.5 been kept, this would make 1.1 and count a second. Starting from zero it is only
  // 0.6, and the next 0.5 brings it to 1.1.
  manager_->Tick(0.6f);
  EXPECT_EQ(manager_->fightTime, 1);
  manager_->Tick(0.5f);
  EXPECT_EQ(manager_->fightTime, 2);
  while (manager_->InFight) manager_->Tick(1.01f);
  // Each Tick of 1.01 passes the limit alone and counts exactly one second, so the loop ends on
  // the 180th.
  EXPECT_EQ(manager_->fightTime, 180);
  EXPECT_EQ(window_.times.front(), 179);
  EXPECT_EQ(window_.times.back(), 0);
  EXPECT_EQ(window_.fails, 1);
  EXPECT_EQ(player_->fighterState, eFighterState::Dead);
  EXPECT_TRUE(manager_->IsPause);
  EXPECT_EQ(manager_->totalFightTime, 0);
}

// The won fight contributes its 100 seconds. The lost one runs for 30 more, and the total must
// stay at 100 instead of rising to 130.
TEST_F(FightManagerTest, OnlyWonFightsAddTheirClockToTheTotal) {
  engine::Random::Seed(8);
  monsterView_->holdTurns = true;
  Prepare(MakeFighter(eFighterType::Player, 100000, 10, 100), MakeFighter(eFighterType::Monster, 100000, 10, 100),
          StageSvrData::EST_Adventure);
  manager_->StartFight(0.5f, 0.6f);
  for (int i = 0; i < 100; ++i) manager_->Tick(1.01f);
  manager_->FightWin();
  EXPECT_EQ(manager_->totalFightTime, 100);
  manager_->StartFight(0.5f, 0.6f);
  for (int i = 0; i < 30; ++i) manager_->Tick(1.01f);
  manager_->FightFail();
  EXPECT_EQ(manager_->totalFightTime, 100);
}

// Both views are held, so turns advance only through the NextRound calls made here, and no blow or
// turn end interferes.
TEST_F(FightManagerTest, TheArenaReplayHalvesDefencesBeforeTurns40And50) {
  manager_->FightScene = eFightScene::PVP;
  monsterView_->holdTurns = true;
  playerView_->holdTurns = true;
  Prepare(MakeFighter(eFighterType::Player, 100000, 10, 1001), MakeFighter(eFighterType::Monster, 100000, 10, 1001),
          StageSvrData::kArenaFight);
  manager_->InFight = true;
  manager_->curFightRound = 38;
  manager_->NextRound(eFighterType::Player);
  EXPECT_EQ(player_->fighterData.Def, 1001);
  manager_->NextRound(eFighterType::Monster);  // before turn 40
  // Integer halving drops the remainder: 1001 becomes 500 before turn 40, and 500 becomes 250
  // before turn 50. Both sides lose defence, whichever of them is about to act.
  EXPECT_EQ(player_->fighterData.Def, 500);
  EXPECT_EQ(monster_->fighterData.Def, 500);
  for (int i = 0; i < 10; ++i) manager_->NextRound(eFighterType::Monster);
  EXPECT_EQ(manager_->curFightRound, 50);
  EXPECT_EQ(player_->fighterData.Def, 250);
  // The manager is a shared instance and the fixture does not set the scene, so PVP left here
  // could reach later tests.
  manager_->FightScene = eFightScene::PVE;
}

// Adds a stored world boss to the fixture. Boss fights run as exchanges of one boss turn and one
// player turn, after which the manager reports the damage and waits for a Contunue call.
class BossFightTest : public FightManagerTest {
 protected:
  // A boss no exchange can kill and a player it cannot kill either.
  void PrepareWorldBoss() {
    auto boss = std::make_shared<WorldBossData>();
    boss->Id = WorldBossData::kUpdatedKey;
    boss->BossHp = 1000000;
    boss->startTime = 1;
    boss->endTime = 4102444800;
    boss_ = boss.get();
    DataManager::AddOrUpdateSvrData<WorldBossData>(boss);
    AddSkill(battletest::Skill(900).HitDamage(2000).HitTimes(3));
    Fighter monster = MakeFighter(eFighterType::Monster, 1000000, 50, 100);
    monster.fighterData.MasterSkill = 900;
    Prepare(MakeFighter(eFighterType::Player, 100000, 300, 100), monster, StageSvrData::kWorldBossFight, 3);
  }

  // Points at the row in the store, so a test can change the boss's HP between two exchanges the
  // way a server reply would.
  WorldBossData* boss_ = nullptr;
};

TEST_F(BossFightTest, AWorldBossFightReportsAfterEveryPlayerTurnAndGoesOnFromTheStoredHp) {
  engine::Random::Seed(9);
  PrepareWorldBoss();
  manager_->StartFight(0.5f, 0.6f);
  // 3 seconds, enough for both turns of an exchange at 1.1 seconds each.
  StepFrames(90);
  ASSERT_EQ(sender_.ids.size(), 1u);
  com::halcyon::protomsg::CSWorldBossFight report;
  ASSERT_TRUE(report.ParseFromString(sender_.bodies[0]));
  EXPECT_EQ(report.damage(), monster_->BossHurt);
  EXPECT_GT(report.damage(), 0);
  EXPECT_FALSE(report.killed());
  EXPECT_EQ(report.humanhp(), player_->curHp);
  EXPECT_EQ(manager_->curBossRound, 2);
  // The replay waits for the reply.
  StepFrames(90);
  EXPECT_EQ(sender_.ids.size(), 1u);

  // Differs from both the starting HP and what the replay left, so the new records can only have
  // taken it from the store.
  boss_->BossHp = 777777;
  manager_->ContunueBoss();
  // The damage counter starts again with each exchange, so a report carries that exchange's
  // damage, not the sum so far. curFightRound restarts too, while curBossRound keeps counting.
  EXPECT_EQ(monster_->BossHurt, 0);
  EXPECT_EQ(manager_->curFightRound, 1);
  StepFrames(90);
  EXPECT_EQ(sender_.ids.size(), 2u);
  EXPECT_EQ(manager_->curBossRound, 4);
  // The new exchange was simulated from the stored HP.
  EXPECT_EQ(manager_->listBehavior[0].curHp, 777777);
}

TEST_F(BossFightTest, TheWorldBossUsesItsFinalSkillOnceTheTurnCountReaches100) {
  engine::Random::Seed(10);
  PrepareWorldBoss();
  // Set directly to skip the 50 exchanges of two turns it would take to get here.
  manager_->curBossRound = 100;
  manager_->ContunueBoss();
  EXPECT_EQ(manager_->curBossRound, 101);
  // The second record is the player's, and it already holds the loss: 0 HP and result 2, although
  // the blows shown take only 102 of 100000 HP.
  EXPECT_EQ(manager_->listBehavior[1].curHp, 0);
  EXPECT_EQ(manager_->listBehavior[1].result, 2);
  const int64_t before = player_->curHp;
  // The skill strikes after AtkInterval1: three sure blows, none critical,
  // of 50 * 50 / 150 = 16.7 -> 17 times the factor 2.
  StepFrames(24);
  EXPECT_EQ(before - player_->curHp, 3 * 34);
  EXPECT_EQ(monsterView_->journal.front(), "skill skill900");
  EXPECT_EQ(window_.fails, 0);
  // Then the player's first record finds it dead.
  StepFrames(30);
  EXPECT_EQ(window_.fails, 1);
  EXPECT_FALSE(manager_->InFight);
  // A world-boss loss is still reported by the battle screen: not paused.
  EXPECT_FALSE(manager_->IsPause);
}

TEST_F(BossFightTest, AWildBossExchangeIsNotReportedWhileTheResultWindowShows) {
  engine::Random::Seed(11);
  auto wild = std::make_shared<WildBossData>();
  wild->Id = 12;
  wild->curHp = 500000;
  DataManager::AddOrUpdateSvrData<WildBossData>(wild);
  Prepare(MakeFighter(eFighterType::Player, 100000, 300, 100), MakeFighter(eFighterType::Monster, 1000000, 50, 100),
          StageSvrData::kWildBossFight, 12);
  ShowResult(true);
  manager_->StartFight(0.5f, 0.6f);
  StepFrames(90);
  EXPECT_TRUE(sender_.ids.empty());
  // With no report to wait for, the replay runs straight on: two turns take 2.2 of the 3 seconds
  // and the third has begun.
  EXPECT_EQ(manager_->curFightRound, 3);

  ShowResult(false);
  manager_->ContunueWildBoss();
  // Taken from the stored row, not from the 1000000 the monster was built with.
  EXPECT_EQ(monster_->curHp, 500000);
  StepFrames(90);
  ASSERT_EQ(sender_.ids.size(), 1u);
  com::halcyon::protomsg::CSWildBossAttack report;
  ASSERT_TRUE(report.ParseFromString(sender_.bodies[0]));
  EXPECT_EQ(report.bossid(), 12);
  EXPECT_EQ(report.damage(), monster_->BossHurt);
}

TEST_F(FightManagerTest, TheSpeedAddsTheVipBuffAndYearCardBonuses) {
  DataManager::AddOrUpdateSvrData<VipCsvData>(
      std::make_shared<VipCsvData>(CsvCells::Split("3,i,d,0,0,0,0,0,0,0,0,5000,0,0,0,,0,0")));
  auto speedBuff = std::make_shared<BuffCsvData>(CsvCells::Split("44,speed,44,2000,0,i,s,0,d"));
  auto otherBuff = std::make_shared<BuffCsvData>(CsvCells::Split("45,other,9,3000,0,i,s,0,d"));
  AddPlayer({});
  user_->viplv = 3;
  BuffSvrData active;
  active.BuffCsv = speedBuff.get();
  active.Times = 1;
  BuffSvrData spent = active;
  // Neither this nor the next one may count: spent has no Times left, and other carries 9 where
  // the speed buff carries 44. BuffCsv is a plain pointer, so the two shared rows must outlive the
  // calls below.
  spent.Times = 0;
  BuffSvrData other = active;
  other.BuffCsv = otherBuff.get();
  user_->listBuff = {active, spent, other};
  testsupport::GiveRunningCard(*user_, UserInfoData::kYearCardId);
  EXPECT_FLOAT_EQ(manager_->GetSpeed(), 3.2f);
  manager_->SetSpeed();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.2f);
  manager_->SetPVPSpeed();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
  manager_->ResetSpeed();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  user_->viplv = 4;  // no row: the base speed
  // Without a VIP row and without the card table both bonuses fall away, 1.0 in total, and the
  // missing data causes no failure. The active buff is still in the list.
  DataManager::RemoveTable<ChargeCardCsvData>();
  EXPECT_FLOAT_EQ(manager_->GetSpeed(), 2.2f);
}

TEST_F(FightManagerTest, SettingsReadAsTheirDefaults) {
  EXPECT_EQ(manager_->autoVipLv(), 1);
  EXPECT_EQ(manager_->autoCountMax(), 0);
  manager_->SetAutoVipLv(3);
  EXPECT_EQ(manager_->autoVipLv(), 3);
  // The limit follows the scene: 180 seconds in PVE, which is where the clock test above ends its
  // fight, and 120 in PVP.
  EXPECT_EQ(manager_->maxTime(), 180);
  manager_->FightScene = eFightScene::PVP;
  EXPECT_EQ(manager_->maxTime(), 120);
  manager_->FightScene = eFightScene::PVE;
  EXPECT_FALSE(manager_->HangUp);
}

}  // namespace
