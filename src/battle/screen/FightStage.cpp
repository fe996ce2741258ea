/*
 * Builds the two sides of a stage and replays its fights from turns worked out beforehand. Prepare
 * fills MonsterFighter according to the record's kind, builds the player, lets Simulate run the
 * fights on clones and then starts the current one. StartCurrentFight picks the opponent by
 * Progress and hands it, the player and the stored turns to FightManager. Everything is shared
 * through FightState, where an opponent's position in MonsterFighter is also the key of its turns,
 * so the list must not be reordered after Simulate.
 */
#include "battle/screen/FightStage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/core/FighterDataFill.h"
#include "battle/screen/FightBossExchange.h"
#include "battle/screen/FightHud.h"
#include "battle/screen/FightViewSteps.h"
#include "battle/screen/FightResults.h"
#include "battle/screen/FightState.h"
#include "battle/screen/FighterElement.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr const char* kMapFolder = "Art/Map/";
constexpr const char* kArenaMap = "Art/Map/map_leitai";
constexpr int32_t kPlayerFighterId = 1;
constexpr int32_t kMaxEventLevel = 100;
// The hidden mode's stats.
constexpr int32_t kEggshellAtk = 9999999;
constexpr int32_t kEggshellDef = 999999;
constexpr int32_t kEggshellHit = 999999;
constexpr int32_t kEggshellHpRecover = 9999;

using FightViewSteps::FirstChild;
using FightViewSteps::SetShown;

}  // namespace

FightStage::FightStage(Window& owner, FightState& fight, FightHud& hud, FightBossExchange& boss)
    : owner_(owner), fight_(fight), hud_(hud), boss_(boss) {}

void FightStage::Bind(PanelBinder window) {
  parts_.fightBg = window.Bind<engine::ui::Image>("winBg");
  parts_.Monster = window.Bind<FighterElement>("Center/Monster");
  parts_.Player = window.Bind<FighterElement>("Center/Player");
  parts_.fightStart = window.BindObject("Center/ef_FightStart");
}

// The child goes back to the local origin, so a clip that moved it does not leave it displaced for
// the next showing. A missing effect or child is passed over.
void FightStage::HideStart() {
  engine::GameObject* start = parts_.fightStart.Get();
  if (!start) return;
  start->SetActive(false);
  if (engine::GameObject* child = FirstChild(start)) {
    child->SetActive(false);
    child->GetTransform().SetLocalPosition(engine::Vector3{});
  }
}

void FightStage::Update() {
  engine::GameObject* start = parts_.fightStart.Get();
  if (!start || !start->ActiveInHierarchy()) return;
  const auto* animator = start->GetComponentInChildren<engine::ui::Animator>();
  // normalizedTime counts plays of the clip, so 0.5 is halfway and anything above 1 means it has
  // run through once. Without an animator there is no end to wait for and the effect is hidden at
  // once.
  if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) HideStart();
}

// The order matters: the opponents set the speed that ShowSpeed displays, the player must exist
// before its revives are read and before Simulate clones it, and the turns must be stored before
// the first fight looks them up.
void FightStage::Prepare() {
  FightManager& manager = *FightManager::Instance();
  manager.allTime = 0;
  fight_.beginFight = true;
  hud_.HideBuffs();
  if (engine::GameObject* start = parts_.fightStart.Get()) {
    // The child is switched off before its parent comes on and switched on again after, so it gets
    // a fresh activation even if it was left active by an earlier showing.
    engine::Transform* child = start->GetTransform().GetChild(0);
    if (child) child->GetGameObject().SetActive(false);
    start->SetActive(true);
    if (child) child->GetGameObject().SetActive(true);
  }
  manager.buffRevive = 0;
  hud_.ShowPetCells();
  // Opponents left from an earlier stage would come first in the list and take the low fight
  // numbers.
  fight_.MonsterFighter.clear();
  BuildOpponents();
  hud_.ShowSpeed();
  owner_.StartRoutine(hud_.ShowPetBuffNames());
  BuildPlayer();
  const int32_t id = fight_.RecordId();
  // Treasure and boss fights skip this. For the others no revive is spent yet, so the full count
  // stands on both sides: 3 gives 3 of 3.
  if (id != StageSvrData::kTreasureFight && id != StageSvrData::kRandomEventTreasureFight && !fight_.IsBossFight()) {
    const int32_t revives = fight_.playerFighter->fighterData.Reviveonce;
    hud_.ShowRevives(revives, revives);
  }
  Simulate();
  StartCurrentFight();
}

// The arena is decided by the battle scene and is tested first, before the record's id is looked
// at. Each branch sets the speed itself. A branch that lacks its data logs and adds no opponent,
// and StartCurrentFight then ends the stage as a loss.
void FightStage::BuildOpponents() {
  FightManager& manager = *FightManager::Instance();
  if (fight_.IsPvp()) {
    manager.SetPVPSpeed();
    hud_.SetRevivesShown(false);
    engine::ui::Image* background = parts_.fightBg.Get();
    // If the picture can't be loaded, the background keeps the one it has.
    if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kArenaMap); map && background) {
      background->SetSprite(map);
    }
    BuildArenaOpponent();
    return;
  }
  const int32_t id = fight_.RecordId();
  boss_.SetInfoShown(id == StageSvrData::kWorldBossFight);
  hud_.SetEfficiencyShown(id < StageSvrData::kSpreadBossBase);
  if (fight_.IsStagePath()) {
    BuildStageOpponents();
    return;
  }
  if (id == StageSvrData::kWorldBossFight) {
    boss_.ShowBossRoll();
    manager.SetPVPSpeed();
    const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
    const int32_t revives = FightBossExchange::WorldBossRevives();
    // The record holds the revives already used, so a total of 5 with 2 used shows 3 of 5. Without
    // a record the full total is shown, and the check below then stops the set-up.
    hud_.ShowRevives(revives - (boss ? boss->reviveNum : 0), revives);
    const auto* row = DataManager::Get<WorldBossCsvData>(RecordKey::Int(fight_.curStageId));
    if (!boss || !row) {
      Debuger::LogError("世界BOSS缺少记录或表行：" + std::to_string(fight_.curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromWorldBoss(fighter->fighterData, *row);
    // The boss enters with the health in its record, so damage it has already taken still counts;
    // the table row supplies the rest of its data.
    fighter->curHp = boss->BossHp;
    fight_.MonsterFighter.push_back(std::move(fighter));
    return;
  }
  if (id == StageSvrData::kWildBossFight) {
    manager.SetPVPSpeed();
    const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(fight_.curStageId));
    if (!boss || !boss->godSlainCsvData) {
      Debuger::LogError("野外BOSS缺少记录或表行：" + std::to_string(fight_.curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromGodSlain(fighter->fighterData, *boss->godSlainCsvData);
    fighter->curHp = boss->curHp;
    fight_.MonsterFighter.push_back(std::move(fighter));
    return;
  }
  Debuger::LogError("战斗记录的类型没有对手：" + std::to_string(id));
}

// Recovery is zeroed after the fill, which could otherwise overwrite it. Current health is read
// last, so the monster starts full at the Hp it got with the difficulty ratio.
std::shared_ptr<Fighter> FightStage::MonsterFromRow(const MonsterCsvData& row) const {
  auto fighter = std::make_shared<Fighter>();
  FighterDataFill::FromMonster(fighter->fighterData, row, GlobalData::GetMonsterDiffRatio());
  fighter->fighterData.HPRecover = 0;
  fighter->curHp = fighter->fighterData.Hp;
  return fighter;
}

// The row's monsters go in first and an event monster last, which makes the event the final fight
// of the stage. A random event treasure fight skips the row's monsters altogether.
void FightStage::BuildStageOpponents() {
  const StageSvrData& record = *fight_.stageSvrData;
  const int32_t id = record.Id;
  const StageCsvData* row = fight_.StageRow();
  if (id != StageSvrData::kRandomEventTreasureFight) {
    if (!row) {
      Debuger::LogError("关卡表缺少战斗关卡：" + std::to_string(fight_.curStageId));
    } else {
      hud_.SetRevivesShown(row->Type == StageCsvData::kAdventure);
      if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kMapFolder + row->background)) {
        if (engine::ui::Image* background = parts_.fightBg.Get()) background->SetSprite(map);
      }
      // An adventure repeats its whole monster list, not each monster in turn: continuNums 3 with
      // monsters A and B gives A B A B A B, six fights. Other stage types run the list once.
      const int32_t repeats = StageCsvData::IsAdventure(row->Type) ? record.continuNums : 1;
      for (int32_t repeat = 0; repeat < repeats; ++repeat) {
        for (const int32_t monsterId : row->monster) {
          const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(monsterId));
          if (!monster) {
            Debuger::LogError("怪物表缺少关卡的怪物，跳过：" + std::to_string(monsterId));
            // Skipping leaves no gap: the later monsters move up one fight number and the stage
            // has one fight fewer.
            continue;
          }
          fight_.MonsterFighter.push_back(MonsterFromRow(*monster));
        }
      }
    }
  }
  // An event monster can join an adventure stage, or a random event treasure fight whose stage id
  // has no table row.
  const bool eventStage =
      (row && StageCsvData::IsAdventure(row->Type)) || (id == StageSvrData::kRandomEventTreasureFight && !row);
  if (eventStage && (record.randomEventType == 1 || record.randomEventType == 2)) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    // Integer division finds the player's ten-level band and the event is taken from its upper
    // end: level 37 gives 40, level 40 gives 50, and 100 would give 110 but is capped at 100.
    // Without a user record the level is 10.
    const int32_t level = std::min(kMaxEventLevel, (user ? user->level : 0) / 10 * 10 + 10);
    const RandomEventCsvData* event = DataHelper::GetEvent(record.randomEventType, level);
    const auto* monster = event ? DataManager::Get<MonsterCsvData>(RecordKey::Int(event->monsterID)) : nullptr;
    if (monster) {
      fight_.MonsterFighter.push_back(MonsterFromRow(*monster));
    } else {
      Debuger::LogError("随机事件缺少事件或怪物：" + std::to_string(record.randomEventType) + " 等级 " +
                        std::to_string(level));
    }
  }
  hud_.ShowPlayerBuffs();
  // Only ordinary stages run at the player's own speed; spread bosses and
  // treasure fights take the fixed speed of every other fight.
  if (id < StageSvrData::kSpreadBossBase) {
    FightManager::Instance()->SetSpeed();
  } else {
    FightManager::Instance()->SetPVPSpeed();
  }
}

// The rival's fighter is computed from the ranking details in the record, through the attribute
// calculation for ranked players, rather than from a monster row.
void FightStage::BuildArenaOpponent() {
  const StageSvrData& record = *fight_.stageSvrData;
  if (!record.pvpChallenger) {
    Debuger::LogError("竞技场记录没有对手");
    return;
  }
  const RankDetailData& rival = *record.pvpChallenger;
  const SkinCsvData* skin = DataHelper::GetSkinLevelCsv(rival.skinId, rival.skinLv);
  // Skin row 1 stands in for the attribute calculation when the rival's skin has no row. The
  // fighter's SkinCsv below still gets the original result, which may be null.
  const SkinCsvData* attributeSkin = skin ? skin : DataManager::Get<SkinCsvData>(RecordKey::Int(1));
  const std::vector<int32_t> titles = rival.listTitles;
  const AttributeMap attributes =
      DataAPI::CalRankPlayerAttribute(rival.level, rival.deifyLevel, rival.vipLv, titles, rival.dicEquip, rival.dicPet,
                                      attributeSkin, rival.dicAlchemy, rival.dicDeify, record.dicPetBuff2);
  auto fighter = std::make_shared<Fighter>();
  FighterData& data = fighter->fighterData;
  FighterDataFill::FromAttributes(data, attributes);
  data.fighterType = eFighterType::Monster;
  // The fighter id is the low 32 bits of the role id: 4294967301, which is 2^32 + 5, becomes 5.
  data.Id = static_cast<int32_t>(static_cast<uint32_t>(rival.roleId & 0xFFFFFFFF));
  data.Level = rival.level;
  data.fightName = rival.Name;
  data.SkinCsv = skin;
  // The skills are copied into a vector of the fighter's own, so they outlast the record. With an
  // empty list SkillId keeps the value it had.
  if (!rival.listSkill.empty()) data.SkillId = std::make_shared<const std::vector<int32_t>>(rival.listSkill);
  fighter->curHp = data.Hp;
  fight_.MonsterFighter.push_back(std::move(fighter));
}

// Makes a new fighter at full health and puts it in place of the old one at the very end. The
// buffs of all pets in the record are joined into one list, with duplicates kept, and go into the
// attribute calculation.
void FightStage::BuildPlayer() {
  std::vector<int32_t> buffIds;
  if (fight_.stageSvrData) {
    for (const auto& [petId, buffs] : fight_.stageSvrData->dicPetBuff) {
      buffIds.insert(buffIds.end(), buffs.begin(), buffs.end());
    }
  }
  auto fighter = std::make_shared<Fighter>();
  FighterData& data = fighter->fighterData;
  FighterDataFill::FromAttributes(data, DataAPI::CalPlayerAttribute(buffIds));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  data.fighterType = eFighterType::Player;
  data.Id = kPlayerFighterId;
  data.Level = user ? user->level : 0;
  fighter->curHp = data.Hp;
  if (user) {
    // The VIP row's revives are added to those from the attributes, so this must follow the fill:
    // 1 from attributes and 2 from VIP make 3.
    if (const auto* vip = DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv))) data.Reviveonce += vip->AdvenReborn;
  }
  if (GameSettings::Eggshell()) {
    // In the arena the record's id is replaced by kArenaFight, so that the scene decides here as
    // it does in BuildOpponents.
    const int32_t id = fight_.IsPvp() ? StageSvrData::kArenaFight : fight_.RecordId();
    if (id == StageSvrData::kWildBossFight) {
      // Doubling is done in 64 bits and then clamped: an attack of 1500000000 would reach
      // 3000000000, past the int32_t range, and ends at 2147483647.
      data.Atk = static_cast<int32_t>(std::min<int64_t>(int64_t{2} * data.Atk, INT32_MAX));
      data.Def = kEggshellDef;
    } else if (id != StageSvrData::kWorldBossFight && id != StageSvrData::kArenaFight) {
      data.Atk = kEggshellAtk;
      data.Def = kEggshellDef;
      data.HPRecover = kEggshellHpRecover;
    }
    // This stands outside the branches, so world boss and arena fights, which take none of the
    // boosts above, still get the raised hit value.
    data.Hit = kEggshellHit;
  }
  fight_.playerFighter = std::move(fighter);
}

// The simulation gets clones, leaving the fighters in fight_ as the starting point for the replay.
// Clones are made in MonsterFighter's order, so their positions match.
void FightStage::Simulate() {
  if (!fight_.playerFighter) return;
  Fighter playerF = DataHelper::CloneFighter(*fight_.playerFighter);
  std::vector<Fighter> clones;
  clones.reserve(fight_.MonsterFighter.size());
  for (const auto& monster : fight_.MonsterFighter) {
    Fighter clone = DataHelper::CloneFighter(*monster);
    // A boss may enter below its full Hp, so the clone is given the boss's current health
    // explicitly; otherwise the computed turns might not fit the health shown.
    if (fight_.IsBossFight()) clone.curHp = monster->curHp;
    clones.push_back(std::move(clone));
  }
  fight_.dicFighterBehavior = FightManager::Instance()->SimulateFightResult(playerF, clones);
}

// Can be called again for a later fight once Progress has moved on, without a new Simulate.
// Outside boss fights the player is rebuilt at full health each time, while a boss fight keeps its
// fighter as it stands.
void FightStage::StartCurrentFight() {
  if (!fight_.stageSvrData) return;
  // Every fight but a boss's starts from a player built afresh.
  if (!fight_.IsBossFight()) BuildPlayer();
  hud_.ShowLabels();
  const auto index = static_cast<size_t>(fight_.Progress - 1);
  // Progress counts from 1 and the list from 0, so fight 1 uses index 0. With three opponents
  // Progress 4 gives index 3 and ends the stage. Values below 1 need their own test, because index
  // is unsigned.
  if (fight_.Progress < 1 || index >= fight_.MonsterFighter.size()) {
    FightResults::EndWithoutFight(owner_.Windows(), fight_, "战斗 " + std::to_string(fight_.Progress) + " 没有对手");
    return;
  }
  const std::shared_ptr<Fighter>& opponent = fight_.MonsterFighter[index];
  const int32_t id = fight_.RecordId();
  // Boss health is read from the record again, since it may have changed after the opponent was
  // built. If the record is gone, the opponent keeps its present health.
  if (!fight_.IsPvp() && id == StageSvrData::kWorldBossFight) {
    if (const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey))) {
      opponent->curHp = boss->BossHp;
    }
  } else if (!fight_.IsPvp() && id == StageSvrData::kWildBossFight) {
    const auto* boss = DataManager::Get<WildBossData>(RecordKey::Int(fight_.curStageId));
    if (boss) opponent->curHp = boss->curHp;
  }
  const auto turns = fight_.dicFighterBehavior.find(static_cast<int32_t>(index));
  // Stands in when no turns are stored for this opponent. It is static, so a reference to it stays
  // valid after this call returns.
  static const std::vector<FighterBehavior> kNoTurns;
  FightManager& manager = *FightManager::Instance();
  FighterElement* monsterView = parts_.Monster.Get();
  FighterElement* playerView = parts_.Player.Get();
  manager.PreFight(opponent, FighterViewRef(monsterView, monsterView), fight_.playerFighter,
                   FighterViewRef(playerView, playerView),
                   *fight_.stageSvrData, turns == fight_.dicFighterBehavior.end() ? kNoTurns : turns->second);
  manager.StartFight(fight_.AtkInterval1, fight_.AtkInterval2);
  const auto* row = DataManager::Get<MonsterCsvData>(RecordKey::Int(opponent->fighterData.Id));
  // An opponent whose id has no monster row gets the same music as a row of Type 1; other types
  // get bgm_ui_Fight02.
  SoundManager::Instance()->PlayWindowBGM(row && row->Type != 1 ? eBgmType::bgm_ui_Fight02 : eBgmType::bgm_ui_Fight01);
}
