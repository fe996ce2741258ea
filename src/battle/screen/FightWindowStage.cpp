// The battle screen's set-up of a stage: pet cells, opponents, the player's
// fighter, the simulation of every fight, the labels of each fight and the
// pets' buff names.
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
constexpr const char* kPetBuffNameText = "Art/Effect/HurtText/e_PetSkillNameText";
constexpr const char* kBuffAtlas = "icon";
constexpr int32_t kPlayerFighterId = 1;
constexpr int32_t kMaxEventLevel = 100;
// Slot 0 is the main pet and slots 1 to 4 are entries 0 to 3 of listPet, which therefore needs at
// least four entries.
constexpr int32_t kLastTeamSlot = 4;
// The hidden mode's stats.
constexpr int32_t kEggshellAtk = 9999999;
constexpr int32_t kEggshellDef = 999999;
constexpr int32_t kEggshellHit = 999999;
constexpr int32_t kEggshellHpRecover = 9999;

// Stages fought as a series: their monster list is repeated continuNums times and a random event
// may add one more opponent.
bool RepeatsStage(int32_t type) { return type == 1 || type == 7; }

// Attribute ids whose pet buff name shows a percentage.
bool IsPercentAttribute(int32_t id) { return (id >= 9 && id <= 34) || id == 36 || id == 37 || id == 40 || id == 41; }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

engine::GameObject* ParentObject(const engine::Component* component) {
  engine::Transform* parent = component ? component->GetTransform().Parent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* label = text.Get()) label->SetText(value);
}

// Pet cells do nothing on the battle screen.
void MakeInert(engine::GameObject& cell) {
  if (auto* button = cell.GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
}

}  // namespace

// Prepares the stage in a fixed order: opponents and player must both exist before
// GetFightBehavior simulates the fights, and the turns must exist before SetFight replays the
// first one. Needs the record and Progress to be set, as OnOpen does. When no opponent could be
// built the order still holds: the simulation gets an empty list and SetFight ends the stage.
void FightWindow::PreFight() {
  FightManager& manager = *FightManager::Instance();
  manager.allTime = 0;
  beginFight = true;
  for (const auto& icon : listBuff) {
    if (engine::ui::Image* image = icon.Get()) image->GetGameObject().SetActive(false);
  }
  if (engine::GameObject* start = fightStart.Get()) {
    // The child is switched off before its parent is shown and on again after, so it goes from
    // inactive to active on every start, even if the last fight left it on.
    engine::Transform* child = start->GetTransform().GetChild(0);
    if (child) child->GetGameObject().SetActive(false);
    start->SetActive(true);
    if (child) child->GetGameObject().SetActive(true);
  }
  manager.buffRevive = 0;
  ShowPetCells();
  // Emptied here because the build functions only append; opponents of the previous stage would
  // otherwise be fought first.
  MonsterFighter.clear();
  BuildOpponents();
  ShowSpeed();
  // Only started here: the routine waits before it reads anything, so the set-up below does not
  // depend on it.
  StartRoutine(DelayShowPetBuff());
  GetPlayerAttribute();
  const int32_t id = RecordId();
  if (id != StageSvrData::kTreasureFight && id != StageSvrData::kRandomEventTreasureFight && !IsBossFight()) {
    // The player is non-null because GetPlayerAttribute has just made one. No revive is used yet,
    // so both numbers are the same, such as "3/3". Boss and treasure fights are left out; the
    // world boss sets its own count in BuildOpponents.
    const std::string revives = std::to_string(playerFighter->fighterData.Reviveonce);
    SetText(RebornTime, revives + "/" + revives);
  }
  GetFightBehavior();
  SetFight();
}

// Hides every cell first, then shows those whose slot holds a pet that is also in the pet store. A
// slot left empty or naming an unknown pet stays hidden.
void FightWindow::ShowPetCells() {
  SetShown(mainPet.Get(), false);
  for (const auto& cell : listPet) SetShown(cell.Get(), false);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team) return;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto found = team->dicFightTeam.find(slot);
    if (found == team->dicFightTeam.end()) continue;
    if (!DataManager::Get<PetSvrData>(RecordKey::Int(found->second))) continue;
    engine::GameObject* cell = slot == 0 ? mainPet.Get() : listPet[static_cast<size_t>(slot - 1)].Get();
    if (!cell) continue;
    cell->SetActive(true);
    MakeInert(*cell);
  }
}

// Fills MonsterFighter by the record's kind and chooses the speed and the panels that go with it.
// When data is missing it logs and leaves the list empty, and SetFight then finds no opponent and
// closes the stage as a loss.
void FightWindow::BuildOpponents() {
  FightManager& manager = *FightManager::Instance();
  if (IsPvp()) {
    manager.SetPVPSpeed();
    // The arena allows no revives, so the whole node around the counter is hidden, not just its
    // text.
    if (engine::GameObject* revive = ParentObject(RebornTime.Get())) revive->SetActive(false);
    if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kArenaMap); map && fightBg) fightBg->SetSprite(map);
    BuildArenaOpponent();
    return;
  }
  const int32_t id = RecordId();
  SetShown(WorldBossInfo.Get(), id == StageSvrData::kWorldBossFight);
  SetShown(Efficiency.Get(), id < StageSvrData::kSpreadBossBase);
  if (IsStagePath()) {
    BuildStageOpponents();
    return;
  }
  if (id == StageSvrData::kWorldBossFight) {
    ShowBossRoll();
    manager.SetPVPSpeed();
    // The world boss's state is kept under one fixed key, while its table row is found by
    // curStageId.
    const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
    const int32_t revives = WorldBossRevives();
    // Shows what is left of the total: 3 allowed and 1 used reads "2/3". Without a record none
    // count as used.
    SetText(RebornTime, std::to_string(revives - (boss ? boss->reviveNum : 0)) + "/" + std::to_string(revives));
    const auto* row = DataManager::Get<WorldBossCsvData>(RecordKey::Int(curStageId));
    if (!boss || !row) {
      Debuger::LogError("世界BOSS缺少记录或表行：" + std::to_string(curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromWorldBoss(fighter->fighterData, *row);
    // Starts from the health in the boss's record rather than from the full health of the table
    // row.
    fighter->curHp = boss->BossHp;
    MonsterFighter.push_back(std::move(fighter));
    return;
  }
  if (id == StageSvrData::kWildBossFight) {
    manager.SetPVPSpeed();
    // Here curStageId is the boss's id, and the record itself carries the table row.
    const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(curStageId));
    if (!boss || !boss->godSlainCsvData) {
      Debuger::LogError("野外BOSS缺少记录或表行：" + std::to_string(curStageId));
      return;
    }
    auto fighter = std::make_shared<Fighter>();
    FighterDataFill::FromGodSlain(fighter->fighterData, *boss->godSlainCsvData);
    fighter->curHp = boss->curHp;
    MonsterFighter.push_back(std::move(fighter));
    return;
  }
  Debuger::LogError("战斗记录的类型没有对手：" + std::to_string(id));
}

std::shared_ptr<Fighter> FightWindow::MonsterFromRow(const MonsterCsvData& row) const {
  auto fighter = std::make_shared<Fighter>();
  // The fill applies the global difficulty ratio, so health is copied to curHp only afterwards.
  // Recovery is set to 0 whatever the row says.
  FighterDataFill::FromMonster(fighter->fighterData, row, GlobalData::GetMonsterDiffRatio());
  fighter->fighterData.HPRecover = 0;
  fighter->curHp = fighter->fighterData.Hp;
  return fighter;
}

// Appends the opponents in fighting order: the stage's monsters, repeated for a series, then a
// random event's monster. A random-event treasure fight skips the stage's own list. A monster
// missing from the table is logged and skipped, so the list can be shorter than the stage row
// suggests.
void FightWindow::BuildStageOpponents() {
  const StageSvrData& record = *stageSvrData;
  const int32_t id = record.Id;
  const StageCsvData* row = StageRow();
  if (id != StageSvrData::kRandomEventTreasureFight) {
    if (!row) {
      Debuger::LogError("关卡表缺少战斗关卡：" + std::to_string(curStageId));
    } else {
      SetShown(ParentObject(RebornTime.Get()), row->Type == 1);
      if (const auto* map = ResourceManager::Instance()->Load<engine::Sprite>(kMapFolder + row->background)) {
        if (engine::ui::Image* background = fightBg.Get()) background->SetSprite(map);
      }
      // With continuNums 3 and two monsters A and B the order is A, B, A, B, A, B: six fights in
      // one stage. Other stage types take the list once.
      const int32_t repeats = RepeatsStage(row->Type) ? record.continuNums : 1;
      for (int32_t repeat = 0; repeat < repeats; ++repeat) {
        for (const int32_t monsterId : row->monster) {
          const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(monsterId));
          if (!monster) {
            Debuger::LogError("怪物表缺少关卡的怪物，跳过：" + std::to_string(monsterId));
            continue;
          }
          MonsterFighter.push_back(MonsterFromRow(*monster));
        }
      }
    }
  }
  // A random-event treasure fight usually has no stage row to judge by, so it qualifies without
  // one; when a row is found, its type decides.
  const bool eventStage = (row && RepeatsStage(row->Type)) || (id == StageSvrData::kRandomEventTreasureFight && !row);
  if (eventStage && (record.randomEventType == 1 || record.randomEventType == 2)) {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    // Rounds up to the next step of ten: level 37 gives 40, level 40 gives 50 and a missing user
    // 10. From level 90 on the cap holds it at 100.
    const int32_t level = std::min(kMaxEventLevel, (user ? user->level : 0) / 10 * 10 + 10);
    const RandomEventCsvData* event = DataHelper::GetEvent(record.randomEventType, level);
    const auto* monster = event ? DataManager::Get<MonsterCsvData>(RecordKey::Int(event->monsterID)) : nullptr;
    if (monster) {
      MonsterFighter.push_back(MonsterFromRow(*monster));
    } else {
      Debuger::LogError("随机事件缺少事件或怪物：" + std::to_string(record.randomEventType) + " 等级 " +
                        std::to_string(level));
    }
  }
  ShowPlayerBuffs();
  // Only ordinary stages run at the player's own speed; spread bosses and
  // treasure fights take the fixed speed of every other fight.
  if (id < StageSvrData::kSpreadBossBase) {
    FightManager::Instance()->SetSpeed();
  } else {
    FightManager::Instance()->SetPVPSpeed();
  }
}

// Fills the icons from the left without gaps: a buff with neither uses nor time left takes no
// icon. Buffs beyond the number of icons are not shown. PreFight has hidden all icons before.
void FightWindow::ShowPlayerBuffs() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  size_t next = 0;
  for (const BuffSvrData& buff : user->listBuff) {
    if (next >= listBuff.size()) break;
    if (buff.Times < 1 && buff.Expire < 1) continue;
    // The position moves on even if this icon is missing, so one lost node costs one buff and does
    // not shift the next onto it.
    engine::ui::Image* icon = listBuff[next++].Get();
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    if (buff.BuffCsv) icon->SetSprite(ResourceManager::Instance()->GetSprite(kBuffAtlas, buff.BuffCsv->Icon));
  }
}

// Builds the rival from the record alone: attributes are calculated from the level, equipment,
// pets and other lists stored with the challenger, so no monster row is involved. Without a
// challenger the list stays empty.
void FightWindow::BuildArenaOpponent() {
  const StageSvrData& record = *stageSvrData;
  if (!record.pvpChallenger) {
    Debuger::LogError("竞技场记录没有对手");
    return;
  }
  const RankDetailData& rival = *record.pvpChallenger;
  const SkinCsvData* skin = DataHelper::GetSkinLevelCsv(rival.skinId, rival.skinLv);
  // Skin row 1 stands in for the calculation only. SkinCsv below keeps the row really found and
  // may be null.
  const SkinCsvData* attributeSkin = skin ? skin : DataManager::Get<SkinCsvData>(RecordKey::Int(1));
  const std::vector<int32_t> titles = rival.listTitles;
  const AttributeMap attributes =
      DataAPI::CalRankPlayerAttribute(rival.level, rival.deifyLevel, rival.vipLv, titles, rival.dicEquip, rival.dicPet,
                                      attributeSkin, rival.dicAlchemy, rival.dicDeify, record.dicPetBuff2);
  auto fighter = std::make_shared<Fighter>();
  FighterData& data = fighter->fighterData;
  FighterDataFill::FromAttributes(data, attributes);
  data.fighterType = eFighterType::Monster;
  // The role id is wider than the fighter's id, so only its low 32 bits are kept: 4,294,967,298
  // becomes 2. The full id is still used for the arena report.
  data.Id = static_cast<int32_t>(static_cast<uint32_t>(rival.roleId & 0xFFFFFFFF));
  data.Level = rival.level;
  data.fightName = rival.Name;
  data.SkinCsv = skin;
  if (!rival.listSkill.empty()) data.SkillId = std::make_shared<const std::vector<int32_t>>(rival.listSkill);
  // Taken after FromAttributes has filled Hp, so the rival starts at full health.
  fighter->curHp = data.Hp;
  MonsterFighter.push_back(std::move(fighter));
}

// Runs after BuildOpponents, which chooses the speed. Ordinary stages show the gain over normal,
// the others the whole factor: a scale of 1.5 shows 0.5 or 1.5.
void FightWindow::ShowSpeed() {
  const float scale = engine::Time::TimeScale();
  const bool ordinary = !IsPvp() && RecordId() < StageSvrData::kSpreadBossBase;
  SetText(AcceleratedValue, TextFormat::ToText(ordinary ? scale - 1.0f : scale));
}

// Replaces playerFighter with a new one at full health, so what an earlier fight did to the old
// one is dropped. The pet buffs in the record are joined into one list for the calculation.
// SetLabels calls this again before each fight except boss fights.
void FightWindow::GetPlayerAttribute() {
  std::vector<int32_t> buffIds;
  if (stageSvrData) {
    for (const auto& [petId, buffs] : stageSvrData->dicPetBuff) buffIds.insert(buffIds.end(), buffs.begin(), buffs.end());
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
    // The VIP row's revives come on top of those from the attributes, which were filled in above.
    if (const auto* vip = DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv))) data.Reviveonce += vip->AdvenReborn;
  }
  if (GameSettings::Eggshell()) {
    // Arena records are brought to a single id so that the tests below can leave them out by that
    // id.
    const int32_t id = IsPvp() ? StageSvrData::kArenaFight : RecordId();
    if (id == StageSvrData::kWildBossFight) {
      // Doubled in 64 bits and then capped: an attack of 1,500,000,000 would double to
      // 3,000,000,000 and is held at 2,147,483,647.
      data.Atk = static_cast<int32_t>(std::min<int64_t>(int64_t{2} * data.Atk, INT32_MAX));
      data.Def = kEggshellDef;
    } else if (id != StageSvrData::kWorldBossFight && id != StageSvrData::kArenaFight) {
      data.Atk = kEggshellAtk;
      data.Def = kEggshellDef;
      data.HPRecover = kEggshellHpRecover;
    }
    // Applies to every kind of fight; for the world boss and the arena it is the only stat
    // changed.
    data.Hit = kEggshellHit;
  }
  playerFighter = std::move(fighter);
}

// Simulates all fights of the stage in one go and keeps the turns by fight index from 0. It works
// on clones, so the simulated damage does not reach the fighters that SetFight hands to the
// replay.
void FightWindow::GetFightBehavior() {
  if (!playerFighter) return;
  Fighter playerF = DataHelper::CloneFighter(*playerFighter);
  std::vector<Fighter> clones;
  clones.reserve(MonsterFighter.size());
  for (const auto& monster : MonsterFighter) {
    Fighter clone = DataHelper::CloneFighter(*monster);
    // A boss may enter the fight already hurt, so its clone is given the current health
    // explicitly.
    if (IsBossFight()) clone.curHp = monster->curHp;
    clones.push_back(std::move(clone));
  }
  dicFighterBehavior = FightManager::Instance()->SimulateFightResult(playerF, clones);
}

// Sets the title and counter for fight number Progress and, except for bosses, rebuilds the player
// through GetPlayerAttribute. It is therefore more than display: without it the player would carry
// the last fight's health into the next.
void FightWindow::SetLabels() {
  const int32_t id = RecordId();
  engine::GameObject* counter = ParentObject(monsterIndex.Get());
  const int32_t fights = static_cast<int32_t>(MonsterFighter.size());
  if (IsPvp()) {
    GetPlayerAttribute();
    SetShown(counter, false);
    SetText(CharpterName, "封神台");
    return;
  }
  if (id == StageSvrData::kTreasureFight || id == StageSvrData::kRandomEventTreasureFight) {
    GetPlayerAttribute();
    SetText(CharpterName, "寻宝");
    SetShown(counter, fights > 1);
    SetText(monsterTitle, "怪物数量：");
    SetText(monsterIndex, std::to_string(Progress) + "/" + std::to_string(fights));
    return;
  }
  // The player is not rebuilt here, so the health left from the last exchange with the boss is
  // kept.
  if (id == StageSvrData::kWorldBossFight || id == StageSvrData::kWildBossFight) {
    SetShown(counter, false);
    SetText(CharpterName, id == StageSvrData::kWorldBossFight ? "妖王" : "诛仙");
    return;
  }
  GetPlayerAttribute();
  const StageCsvData* row = StageRow();
  if (!row) return;
  const FightManager& manager = *FightManager::Instance();
  const int32_t type = row->Type;
  const bool dungeon = type >= 2 && type <= 4;
  if (dungeon) {
    SetText(CharpterName, row->chaptername);
  } else if (type == 5) {
    SetText(CharpterName, TextFormat::FormatArgs(row->chaptername, row->chapter));
  } else if (type == 11) {
    SetText(CharpterName, TextFormat::FormatArgs(row->chaptername, row->stage));
  } else {
    SetText(CharpterName, row->chaptername + " " + std::to_string(row->chapter) + "-" +
                              std::to_string(type == 1 ? row->stage : Progress));
  }
  const int32_t times = GlobalData::GetFightTimes();
  // In type 1 the counter disappears once Progress passes the number of runs: with 3 runs, a
  // fourth fight would otherwise read "4/3".
  const bool counterShown = (type == 1 && times >= Progress && times > 1) || (type == 5 && fights > 1) ||
                            (dungeon && manager.DungeonTotal > 1);
  SetShown(counter, counterShown);
  SetText(monsterTitle, type == 5 ? "怪物数量：" : "挑战次数：");
  std::string index;
  if (type == 1) {
    index = std::to_string(Progress) + "/" + std::to_string(times);
  } else if (dungeon) {
    // DungeonTimes counts the runs still to come, so 5 in total with 3 to come reads "2/5".
    index = std::to_string(manager.DungeonTotal - manager.DungeonTimes) + "/" + std::to_string(manager.DungeonTotal);
  } else {
    index = std::to_string(Progress) + "/" + std::to_string(fights);
  }
  if (type == 1 && (GameSettings::AutoAdventure() || GameSettings::Eggshell())) {
    index += "(" + std::to_string(manager.autoAdventureNum) + ")";
  }
  SetText(monsterIndex, index);
}

// Starts the replay of fight number Progress: labels and player first, then the opponent, then the
// manager with the simulated turns. The labels step comes first because it may replace
// playerFighter, and the manager must get the new one.
void FightWindow::SetFight() {
  if (!stageSvrData) return;
  SetLabels();
  const auto index = static_cast<size_t>(Progress - 1);
  // Testing Progress as well covers values below 1, for which the unsigned index is no use as a
  // position. Reached when building the opponents failed.
  if (Progress < 1 || index >= MonsterFighter.size()) {
    EndWithoutFight("战斗 " + std::to_string(Progress) + " 没有对手");
    return;
  }
  const std::shared_ptr<Fighter>& opponent = MonsterFighter[index];
  const int32_t id = RecordId();
  // Boss health can change on the server between exchanges, so it is read from the record again
  // before each replay.
  if (!IsPvp() && id == StageSvrData::kWorldBossFight) {
    if (const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey))) {
      opponent->curHp = boss->BossHp;
    }
  } else if (!IsPvp() && id == StageSvrData::kWildBossFight) {
    if (const auto* boss = DataManager::Get<WildBossData>(RecordKey::Int(curStageId))) opponent->curHp = boss->curHp;
  }
  const auto turns = dicFighterBehavior.find(static_cast<int32_t>(index));
  // Static so that it outlives the call; a fight without simulated turns is started with this
  // empty list.
  static const std::vector<FighterBehavior> kNoTurns;
  FightManager& manager = *FightManager::Instance();
  FighterElement* monsterView = Monster.Get();
  FighterElement* playerView = Player.Get();
  manager.PreFight(opponent, FighterViewRef(monsterView, monsterView), playerFighter, FighterViewRef(playerView, playerView),
                   *stageSvrData, turns == dicFighterBehavior.end() ? kNoTurns : turns->second);
  manager.StartFight(AtkInterval1, AtkInterval2);
  const auto* row = DataManager::Get<MonsterCsvData>(RecordKey::Int(opponent->fighterData.Id));
  // Monsters whose type is not 1 get the second track; an opponent without a monster row gets the
  // first.
  SoundManager::Instance()->PlayWindowBGM(row && row->Type != 1 ? eBgmType::bgm_ui_Fight02 : eBgmType::bgm_ui_Fight01);
}

// Ends a stage that cannot be fought: stops the clock, resets the manager and shows a loss.
// Nothing is sent to the server from here.
void FightWindow::EndWithoutFight(const std::string& why) {
  Debuger::LogError(why + "，战斗结束：记录 " + std::to_string(RecordId()) + " 关卡 " + std::to_string(curStageId));
  FightManager& manager = *FightManager::Instance();
  beginFight = false;
  manager.InFight = false;
  manager.ResetSpeed();
  if (IsPvp()) {
    OpenResult({curStageId, int32_t{2}, manager.PVPRank});
  } else {
    // The same id shift as in OpenLossResult, so a wild boss reaches the result window under the
    // same number on either path.
    OpenResult({RecordId() == StageSvrData::kWildBossFight ? curStageId + kWildBossResultBase : curStageId, int32_t{2}});
  }
}

// Shows the buff names of each pet one after another, by slot. Started once for each stage, it
// reads the team only after the first wait. The text objects stay in dicPetSkill by slot and are
// reused in later fights.
engine::Routine FightWindow::DelayShowPetBuff() {
  co_await engine::WaitForSeconds(kPetBuffFirstDelay);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team || !stageSvrData) co_return;
  // Copied: the store may change while the names come up one by one.
  const auto fightTeam = team->dicFightTeam;
  const auto petBuffs = stageSvrData->dicPetBuff;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto pet = fightTeam.find(slot);
    if (pet == fightTeam.end() || !DataManager::Get<PetSvrData>(RecordKey::Int(pet->second))) continue;
    const auto buffs = petBuffs.find(pet->second);
    if (buffs == petBuffs.end()) continue;
    for (size_t j = 0; j < buffs->second.size(); ++j) {
      co_await engine::WaitForSeconds(kPetBuffStagger);
      engine::GameObject* cell = slot == 0 ? mainPet.Get() : listPet[static_cast<size_t>(slot - 1)].Get();
      std::vector<engine::Handle<engine::GameObject>>& effects = dicPetSkill[slot];
      // Entries are made one at a time as j rises, so at most one is missing here and index j
      // exists afterwards. If the template or the cell is missing the routine ends, and the
      // remaining names are not shown.
      if (effects.size() < j + 1) {
        const auto* source = ResourceManager::Instance()->Load<engine::Template>(kPetBuffNameText);
        if (!source || !cell) {
          Debuger::LogError(std::string("宠物加成文字无法创建：") + kPetBuffNameText);
          co_return;
        }
        engine::GameObject& made = engine::Instantiate(*source, &cell->GetTransform());
        made.GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
        effects.emplace_back(made);
      }
      engine::GameObject* effect = effects[j].Get();
      if (!effect) continue;
      // Names of one pet are set 5 units apart so that they do not cover each other: x is -20, -15
      // and -10 for the first three.
      effect->GetTransform().SetLocalPosition(engine::Vector3{5.0f * static_cast<float>(j) - 20.0f, 0, 0});
      effect->SetActive(true);
      if (engine::Transform* child = effect->GetTransform().GetChild(0)) {
        if (auto* text = child->GetGameObject().GetComponent<engine::ui::Text>()) text->SetText(PetBuffText(buffs->second[j]));
      }
    }
  }
}

// Builds the attribute's name, a plus sign and the buff's lower limit. An unknown buff is looked
// up as attribute 0; when no attribute is found the text is empty.
std::string FightWindow::PetBuffText(int32_t buffId) const {
  const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
  const int32_t attributeId = buff ? buff->Type : 0;
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  if (!attribute) return "";
  const int32_t value = buff ? buff->lowerlimit : 0;
  if (IsPercentAttribute(attributeId)) {
    // Percentages are stored in hundredths: 250 stands for 2.5 percent.
    return attribute->Name + "+" + TextFormat::ToText(static_cast<float>(value) / 100.0f) + "%";
  }
  return attribute->Name + "+" + std::to_string(value);
}
