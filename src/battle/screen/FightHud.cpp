#include "battle/screen/FightHud.h"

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
#include "battle/screen/FightViewSteps.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataHelperTime.h"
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

constexpr const char* kPetBuffNameText = "Art/Effect/HurtText/e_PetSkillNameText";
constexpr const char* kBuffAtlas = "icon";
constexpr int32_t kLastTeamSlot = 4;

// Attribute ids whose pet buff name shows a percentage.
bool IsPercentAttribute(int32_t id) { return (id >= 9 && id <= 34) || id == 36 || id == 37 || id == 40 || id == 41; }

// Pet cells do nothing on the battle screen.
void MakeInert(engine::GameObject& cell) {
  if (auto* button = cell.GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
}

using FightViewSteps::ParentObject;
using FightViewSteps::SetShown;
using FightViewSteps::SetText;

}  // namespace

FightHud::FightHud(FightWindow& owner) : owner_(owner) {}

void FightHud::HideBuffs() {
  for (const auto& icon : owner_.listBuff) {
    if (engine::ui::Image* image = icon.Get()) image->GetGameObject().SetActive(false);
  }
}

void FightHud::ShowPetCells() {
  SetShown(owner_.mainPet.Get(), false);
  for (const auto& cell : owner_.listPet) SetShown(cell.Get(), false);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team) return;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto found = team->dicFightTeam.find(slot);
    if (found == team->dicFightTeam.end()) continue;
    if (!DataManager::Get<PetSvrData>(RecordKey::Int(found->second))) continue;
    engine::GameObject* cell = slot == 0 ? owner_.mainPet.Get() : owner_.listPet[static_cast<size_t>(slot - 1)].Get();
    if (!cell) continue;
    cell->SetActive(true);
    MakeInert(*cell);
  }
}

void FightHud::ShowPlayerBuffs() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  size_t next = 0;
  for (const BuffSvrData& buff : user->listBuff) {
    if (next >= owner_.listBuff.size()) break;
    if (buff.Times < 1 && buff.Expire < 1) continue;
    engine::ui::Image* icon = owner_.listBuff[next++].Get();
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    if (buff.BuffCsv) icon->SetSprite(ResourceManager::Instance()->GetSprite(kBuffAtlas, buff.BuffCsv->Icon));
  }
}

void FightHud::ShowSpeed() {
  const float scale = engine::Time::TimeScale();
  const bool ordinary = !owner_.IsPvp() && owner_.RecordId() < StageSvrData::kSpreadBossBase;
  SetText(owner_.AcceleratedValue, TextFormat::ToText(ordinary ? scale - 1.0f : scale));
}

void FightHud::ShowLabels() {
  const int32_t id = owner_.RecordId();
  engine::GameObject* counter = ParentObject(owner_.monsterIndex.Get());
  const int32_t fights = static_cast<int32_t>(owner_.MonsterFighter.size());
  if (owner_.IsPvp()) {
    owner_.GetPlayerAttribute();
    SetShown(counter, false);
    SetText(owner_.CharpterName, "封神台");
    return;
  }
  if (id == StageSvrData::kTreasureFight || id == StageSvrData::kRandomEventTreasureFight) {
    owner_.GetPlayerAttribute();
    SetText(owner_.CharpterName, "寻宝");
    SetShown(counter, fights > 1);
    SetText(owner_.monsterTitle, "怪物数量：");
    SetText(owner_.monsterIndex, std::to_string(owner_.Progress) + "/" + std::to_string(fights));
    return;
  }
  if (id == StageSvrData::kWorldBossFight || id == StageSvrData::kWildBossFight) {
    SetShown(counter, false);
    SetText(owner_.CharpterName, id == StageSvrData::kWorldBossFight ? "妖王" : "诛仙");
    return;
  }
  owner_.GetPlayerAttribute();
  const StageCsvData* row = owner_.StageRow();
  if (!row) return;
  const FightManager& manager = *FightManager::Instance();
  const int32_t type = row->Type;
  const bool dungeon = StageCsvData::IsDungeon(type);
  if (dungeon) {
    SetText(owner_.CharpterName, row->chaptername);
  } else if (type == StageCsvData::kTower) {
    SetText(owner_.CharpterName, TextFormat::FormatArgs(row->chaptername, row->chapter));
  } else if (type == StageCsvData::kPractice) {
    SetText(owner_.CharpterName, TextFormat::FormatArgs(row->chaptername, row->stage));
  } else {
    SetText(owner_.CharpterName, row->chaptername + " " + std::to_string(row->chapter) + "-" +
                              std::to_string(type == StageCsvData::kAdventure ? row->stage : owner_.Progress));
  }
  const int32_t times = GlobalData::GetFightTimes();
  const bool counterShown = (type == StageCsvData::kAdventure && times >= owner_.Progress && times > 1) ||
                            (type == StageCsvData::kTower && fights > 1) || (dungeon && manager.DungeonTotal > 1);
  SetShown(counter, counterShown);
  SetText(owner_.monsterTitle, type == StageCsvData::kTower ? "怪物数量：" : "挑战次数：");
  std::string index;
  if (type == StageCsvData::kAdventure) {
    index = std::to_string(owner_.Progress) + "/" + std::to_string(times);
  } else if (dungeon) {
    index = std::to_string(manager.DungeonTotal - manager.DungeonTimes) + "/" + std::to_string(manager.DungeonTotal);
  } else {
    index = std::to_string(owner_.Progress) + "/" + std::to_string(fights);
  }
  if (type == StageCsvData::kAdventure && (GameSettings::AutoAdventure() || GameSettings::Eggshell())) {
    index += "(" + std::to_string(manager.autoAdventureNum) + ")";
  }
  SetText(owner_.monsterIndex, index);
}

engine::Routine FightHud::ShowPetBuffNames() {
  co_await engine::WaitForSeconds(FightWindow::kPetBuffFirstDelay);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team || !owner_.stageSvrData) co_return;
  // Copied: the store may change while the names come up one by one.
  const auto fightTeam = team->dicFightTeam;
  const auto petBuffs = owner_.stageSvrData->dicPetBuff;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto pet = fightTeam.find(slot);
    if (pet == fightTeam.end() || !DataManager::Get<PetSvrData>(RecordKey::Int(pet->second))) continue;
    const auto buffs = petBuffs.find(pet->second);
    if (buffs == petBuffs.end()) continue;
    for (size_t j = 0; j < buffs->second.size(); ++j) {
      co_await engine::WaitForSeconds(FightWindow::kPetBuffStagger);
      engine::GameObject* cell = slot == 0 ? owner_.mainPet.Get() : owner_.listPet[static_cast<size_t>(slot - 1)].Get();
      std::vector<engine::Handle<engine::GameObject>>& effects = owner_.dicPetSkill[slot];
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
      effect->GetTransform().SetLocalPosition(engine::Vector3{5.0f * static_cast<float>(j) - 20.0f, 0, 0});
      effect->SetActive(true);
      if (engine::Transform* child = effect->GetTransform().GetChild(0)) {
        if (auto* text = child->GetGameObject().GetComponent<engine::ui::Text>()) text->SetText(PetBuffText(buffs->second[j]));
      }
    }
  }
}

std::string FightHud::PetBuffText(int32_t buffId) const {
  const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
  const int32_t attributeId = buff ? buff->Type : 0;
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  if (!attribute) return "";
  const int32_t value = buff ? buff->lowerlimit : 0;
  if (IsPercentAttribute(attributeId)) {
    return attribute->Name + "+" + TextFormat::ToText(static_cast<float>(value) / 100.0f) + "%";
  }
  return attribute->Name + "+" + std::to_string(value);
}

void FightHud::ShowFightTime(int32_t seconds) {
  const bool boss = owner_.IsBossFight();
  engine::ui::Text* text = owner_.fightTime.Get();
  SetShown(ParentObject(text), !boss);
  if (text) text->SetText(boss ? std::string() : DataHelper::TranSecondToNoHourDateTime(seconds));
}
