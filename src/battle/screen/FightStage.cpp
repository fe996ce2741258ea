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
#include "battle/screen/FightWindow.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/DialogData.h"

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

using FightViewSteps::ParentObject;
using FightViewSteps::SetShown;
using FightViewSteps::SetText;

}  // namespace

FightStage::FightStage(FightWindow& owner, FightHud& hud, FightBossExchange& boss)
    : owner_(owner), hud_(hud), boss_(boss) {}

void FightStage::Prepare() {
  FightManager& manager = *FightManager::Instance();
  manager.allTime = 0;
  owner_.beginFight = true;
  hud_.HideBuffs();
  if (engine::GameObject* start = owner_.fightStart.Get()) {
    engine::Transform* child = start->GetTransform().GetChild(0);
    if (child) child->GetGameObject().SetActive(false);
    start->SetActive(true);
    if (child) child->GetGameObject().SetActive(true);
  }
  manager.buffRevive = 0;
  hud_.ShowPetCells();
  owner_.MonsterFighter.clear();
  BuildOpponents();
  hud_.ShowSpeed();
  owner_.StartRoutine(hud_.ShowPetBuffNames());
  BuildPlayer();
  const int32_t id = owner_.RecordId();
  if (id != StageSvrData::kTreasureFight && id != StageSvrData::kRandomEventTreasureFight && !owner_.IsBossFight()) {
    const std::string revives = std::to_string(owner_.playerFighter->fighterData.Reviveonce);
    SetText(owner_.RebornTime, revives + "/" + revives);
  }
  Simulate();
  StartCurrentFight();
}

void FightStage::BuildOpponents() {
  FightManager& manager = *FightManager::Instance();
  if (owner_.IsPvp()) {
    manager.SetPVPSpeed();
    if (engine::GameObject* revive = ParentObject(owner_.RebornTime.Get())) revive->SetActive(false);
    engine::ui::Image* background = owner_.fightBg.Get();
    if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kArenaMap); map && background) {
      background->SetSprite(map);
    }
    BuildArenaOpponent();
    return;
  }
  const int32_t id = owner_.RecordId();
  SetShown(owner_.WorldBossInfo.Get(), id == StageSvrData::kWorldBossFight);
  SetShown(owner_.Efficiency.Get(), id < StageSvrData::kSpreadBossBase);
  if (owner_.IsStagePath()) {
    BuildStageOpponents();
    return;
  }
  if (id == StageSvrData::kWorldBossFight) {
    boss_.ShowBossRoll();
    manager.SetPVPSpeed();
    const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
    const int32_t revives = boss_.WorldBossRevives();
    SetText(owner_.RebornTime, std::to_string(revives - (boss ? boss->reviveNum : 0)) + "/" + std::to_string(revives));
    const auto* row = DataManager::Get<WorldBossCsvData>(RecordKey::Int(owner_.curStageId));
    if (!boss || !row) {
      Debuger::LogError("世界BOSS缺少记录或表行：" + std::to_string(owner_.curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromWorldBoss(fighter->fighterData, *row);
    fighter->curHp = boss->BossHp;
    owner_.MonsterFighter.push_back(std::move(fighter));
    return;
  }
  if (id == StageSvrData::kWildBossFight) {
    manager.SetPVPSpeed();
    const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(owner_.curStageId));
    if (!boss || !boss->godSlainCsvData) {
      Debuger::LogError("野外BOSS缺少记录或表行：" + std::to_string(owner_.curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromGodSlain(fighter->fighterData, *boss->godSlainCsvData);
    fighter->curHp = boss->curHp;
    owner_.MonsterFighter.push_back(std::move(fighter));
    return;
  }
  Debuger::LogError("战斗记录的类型没有对手：" + std::to_string(id));
}

std::shared_ptr<Fighter> FightStage::MonsterFromRow(const MonsterCsvData& row) const {
  auto fighter = std::make_shared<Fighter>();
  FighterDataFill::FromMonster(fighter->fighterData, row, GlobalData::GetMonsterDiffRatio());
  fighter->fighterData.HPRecover = 0;
  fighter->curHp = fighter->fighterData.Hp;
  return fighter;
}

void FightStage::BuildStageOpponents() {
  const StageSvrData& record = *owner_.stageSvrData;
  const int32_t id = record.Id;
  const StageCsvData* row = owner_.StageRow();
  if (id != StageSvrData::kRandomEventTreasureFight) {
    if (!row) {
      Debuger::LogError("关卡表缺少战斗关卡：" + std::to_string(owner_.curStageId));
    } else {
      SetShown(ParentObject(owner_.RebornTime.Get()), row->Type == StageCsvData::kAdventure);
      if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kMapFolder + row->background)) {
        if (engine::ui::Image* background = owner_.fightBg.Get()) background->SetSprite(map);
      }
      const int32_t repeats = StageCsvData::IsAdventure(row->Type) ? record.continuNums : 1;
      for (int32_t repeat = 0; repeat < repeats; ++repeat) {
        for (const int32_t monsterId : row->monster) {
          const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(monsterId));
          if (!monster) {
            Debuger::LogError("怪物表缺少关卡的怪物，跳过：" + std::to_string(monsterId));
            continue;
          }
          owner_.MonsterFighter.push_back(MonsterFromRow(*monster));
        }
      }
    }
  }
  const bool eventStage =
      (row && StageCsvData::IsAdventure(row->Type)) || (id == StageSvrData::kRandomEventTreasureFight && !row);
  if (eventStage && (record.randomEventType == 1 || record.randomEventType == 2)) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    const int32_t level = std::min(kMaxEventLevel, (user ? user->level : 0) / 10 * 10 + 10);
    const RandomEventCsvData* event = DataHelper::GetEvent(record.randomEventType, level);
    const auto* monster = event ? DataManager::Get<MonsterCsvData>(RecordKey::Int(event->monsterID)) : nullptr;
    if (monster) {
      owner_.MonsterFighter.push_back(MonsterFromRow(*monster));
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

void FightStage::BuildArenaOpponent() {
  const StageSvrData& record = *owner_.stageSvrData;
  if (!record.pvpChallenger) {
    Debuger::LogError("竞技场记录没有对手");
    return;
  }
  const RankDetailData& rival = *record.pvpChallenger;
  const SkinCsvData* skin = DataHelper::GetSkinLevelCsv(rival.skinId, rival.skinLv);
  const SkinCsvData* attributeSkin = skin ? skin : DataManager::Get<SkinCsvData>(RecordKey::Int(1));
  const std::vector<int32_t> titles = rival.listTitles;
  const AttributeMap attributes =
      DataAPI::CalRankPlayerAttribute(rival.level, rival.deifyLevel, rival.vipLv, titles, rival.dicEquip, rival.dicPet,
                                      attributeSkin, rival.dicAlchemy, rival.dicDeify, record.dicPetBuff2);
  auto fighter = std::make_shared<Fighter>();
  FighterData& data = fighter->fighterData;
  FighterDataFill::FromAttributes(data, attributes);
  data.fighterType = eFighterType::Monster;
  data.Id = static_cast<int32_t>(static_cast<uint32_t>(rival.roleId & 0xFFFFFFFF));
  data.Level = rival.level;
  data.fightName = rival.Name;
  data.SkinCsv = skin;
  if (!rival.listSkill.empty()) data.SkillId = std::make_shared<const std::vector<int32_t>>(rival.listSkill);
  fighter->curHp = data.Hp;
  owner_.MonsterFighter.push_back(std::move(fighter));
}

void FightStage::BuildPlayer() {
  std::vector<int32_t> buffIds;
  if (owner_.stageSvrData) {
    for (const auto& [petId, buffs] : owner_.stageSvrData->dicPetBuff) {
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
    if (const auto* vip = DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv))) data.Reviveonce += vip->AdvenReborn;
  }
  if (GameSettings::Eggshell()) {
    const int32_t id = owner_.IsPvp() ? StageSvrData::kArenaFight : owner_.RecordId();
    if (id == StageSvrData::kWildBossFight) {
      data.Atk = static_cast<int32_t>(std::min<int64_t>(int64_t{2} * data.Atk, INT32_MAX));
      data.Def = kEggshellDef;
    } else if (id != StageSvrData::kWorldBossFight && id != StageSvrData::kArenaFight) {
      data.Atk = kEggshellAtk;
      data.Def = kEggshellDef;
      data.HPRecover = kEggshellHpRecover;
    }
    data.Hit = kEggshellHit;
  }
  owner_.playerFighter = std::move(fighter);
}

void FightStage::Simulate() {
  if (!owner_.playerFighter) return;
  Fighter playerF = DataHelper::CloneFighter(*owner_.playerFighter);
  std::vector<Fighter> clones;
  clones.reserve(owner_.MonsterFighter.size());
  for (const auto& monster : owner_.MonsterFighter) {
    Fighter clone = DataHelper::CloneFighter(*monster);
    if (owner_.IsBossFight()) clone.curHp = monster->curHp;
    clones.push_back(std::move(clone));
  }
  owner_.dicFighterBehavior = FightManager::Instance()->SimulateFightResult(playerF, clones);
}

void FightStage::StartCurrentFight() {
  if (!owner_.stageSvrData) return;
  hud_.ShowLabels();
  const auto index = static_cast<size_t>(owner_.Progress - 1);
  if (owner_.Progress < 1 || index >= owner_.MonsterFighter.size()) {
    owner_.EndWithoutFight("战斗 " + std::to_string(owner_.Progress) + " 没有对手");
    return;
  }
  const std::shared_ptr<Fighter>& opponent = owner_.MonsterFighter[index];
  const int32_t id = owner_.RecordId();
  if (!owner_.IsPvp() && id == StageSvrData::kWorldBossFight) {
    if (const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey))) {
      opponent->curHp = boss->BossHp;
    }
  } else if (!owner_.IsPvp() && id == StageSvrData::kWildBossFight) {
    const auto* boss = DataManager::Get<WildBossData>(RecordKey::Int(owner_.curStageId));
    if (boss) opponent->curHp = boss->curHp;
  }
  const auto turns = owner_.dicFighterBehavior.find(static_cast<int32_t>(index));
  static const std::vector<FighterBehavior> kNoTurns;
  FightManager& manager = *FightManager::Instance();
  FighterElement* monsterView = owner_.Monster.Get();
  FighterElement* playerView = owner_.Player.Get();
  manager.PreFight(opponent, FighterViewRef(monsterView, monsterView), owner_.playerFighter,
                   FighterViewRef(playerView, playerView),
                   *owner_.stageSvrData, turns == owner_.dicFighterBehavior.end() ? kNoTurns : turns->second);
  manager.StartFight(owner_.AtkInterval1, owner_.AtkInterval2);
  const auto* row = DataManager::Get<MonsterCsvData>(RecordKey::Int(opponent->fighterData.Id));
  SoundManager::Instance()->PlayWindowBGM(row && row->Type != 1 ? eBgmType::bgm_ui_Fight02 : eBgmType::bgm_ui_Fight01);
}
