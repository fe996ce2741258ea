/*
 * Fills the texts, buff icons and pet cells around the fight from the fight state and the data
 * store; it reads the fight and never changes it. Bind comes first, as the other methods work on
 * the controls it finds, and PetCell indexes its list unchecked. ShowPetBuffNames brings up the
 * names one by one and keeps them in dicPetSkill; Update, called each frame, hides each one when
 * its clip is over, ready for the next fight.
 */
#include "battle/screen/FightHud.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "battle/core/FightManager.h"
#include "battle/screen/FightState.h"
#include "battle/screen/FightViewSteps.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/PanelBinder.h"

namespace {

constexpr const char* kPetBuffNameText = "Art/Effect/HurtText/e_PetSkillNameText";
constexpr const char* kBuffAtlas = "icon";
// Slot 0 is the main pet and slots 1 to 4 are the assistants, so listPet must hold at least four
// cells.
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

FightHud::FightHud(const FightState& fight) : fight_(fight) {}

void FightHud::Bind(PanelBinder window) {
  parts_.CharpterName = window.Bind<engine::ui::Text>("Top/Title/txtTitle");
  parts_.fightTime = window.Bind<engine::ui::Text>("Top/Time/txtTitle");
  parts_.monsterIndex = window.Bind<engine::ui::Text>("Top/FightInfo/Value");
  parts_.monsterTitle = window.Bind<engine::ui::Text>("Top/FightInfo/Title");
  parts_.Efficiency = window.BindObject("Center/Efficiency");
  parts_.AcceleratedValue = window.Bind<engine::ui::Text>("Center/Efficiency/Acceleration/Value");
  parts_.RebornTime = window.Bind<engine::ui::Text>("Center/Efficiency/Resurrection/Value");
  // Emptied first, so binding again replaces the icons and does not append a second set.
  parts_.listBuff.clear();
  for (int n = 1; n <= kBuffIcons; ++n) {
    parts_.listBuff.emplace_back(window.Bind<engine::ui::Image>("Center/Efficiency/Buff/Content/" + std::to_string(n)));
  }
  parts_.mainPet = window.BindObject("Center/Player/PetList/1/c_PetElement");
  parts_.listPet.clear();
  // Child 1 is the main pet, so the assistants start at 2: team slot 1 sits in child 2 and is
  // listPet[0].
  for (int n = 2; n <= kAssistPets + 1; ++n) {
    parts_.listPet.emplace_back(window.BindObject("Center/Player/PetList/" + std::to_string(n) + "/c_PetElement"));
  }
}

void FightHud::SetEfficiencyShown(bool shown) { SetShown(parts_.Efficiency.Get(), shown); }

void FightHud::ShowRevives(int32_t left, int32_t total) {
  SetText(parts_.RebornTime, std::to_string(left) + "/" + std::to_string(total));
}

// Switches the parent, so whatever stands beside the number appears and goes with it.
void FightHud::SetRevivesShown(bool shown) { SetShown(ParentObject(parts_.RebornTime.Get()), shown); }

engine::GameObject* FightHud::PetCell(int32_t slot) const {
  // Slot 3 gives listPet[2]. The slot must lie between 0 and kLastTeamSlot; the result can still
  // be null when the cell was not found.
  return slot == 0 ? parts_.mainPet.Get() : parts_.listPet[static_cast<size_t>(slot - 1)].Get();
}

void FightHud::HideBuffs() {
  for (const auto& icon : parts_.listBuff) {
    if (engine::ui::Image* image = icon.Get()) image->GetGameObject().SetActive(false);
  }
}

void FightHud::ShowPetCells() {
  // All cells are hidden first, so a pet that has left the team does not keep its cell.
  SetShown(parts_.mainPet.Get(), false);
  for (const auto& cell : parts_.listPet) SetShown(cell.Get(), false);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team) return;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto found = team->dicFightTeam.find(slot);
    if (found == team->dicFightTeam.end()) continue;
    // A slot can name a pet that has no record in the store; its cell stays hidden.
    if (!DataManager::Get<PetSvrData>(RecordKey::Int(found->second))) continue;
    engine::GameObject* cell = PetCell(slot);
    if (!cell) continue;
    cell->SetActive(true);
    MakeInert(*cell);
  }
}

// Only switches icons on. HideBuffs has to run before it, or icons of buffs that have ended stay
// visible.
void FightHud::ShowPlayerBuffs() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  size_t next = 0;
  for (const BuffSvrData& buff : user->listBuff) {
    if (next >= parts_.listBuff.size()) break;
    // A buff counts as over when it has neither uses nor time left. It is skipped before next
    // moves on, so the icons shown have no gap; buffs beyond the last icon are not shown.
    if (buff.Times < 1 && buff.Expire < 1) continue;
    engine::ui::Image* icon = parts_.listBuff[next++].Get();
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    // Without a table row the icon keeps the sprite it had.
    if (buff.BuffCsv) icon->SetSprite(ResourceManager::Instance()->GetSprite(kBuffAtlas, buff.BuffCsv->Icon));
  }
}

void FightHud::ShowSpeed() {
  const float scale = engine::Time::TimeScale();
  // Ordinary stages show the gain over normal speed, arena fights and records from kSpreadBossBase
  // up the full factor: at a scale of 1.5 the first reads 0.5, the others 1.5. The scale is read
  // once, so this must be called again after a speed change.
  const bool ordinary = !fight_.IsPvp() && fight_.RecordId() < StageSvrData::kSpreadBossBase;
  SetText(parts_.AcceleratedValue, TextFormat::ToText(ordinary ? scale - 1.0f : scale));
}

void FightHud::ShowLabels() {
  const int32_t id = fight_.RecordId();
  // The counter is the parent of the index text, so its title and value are shown or hidden
  // together.
  engine::GameObject* counter = ParentObject(parts_.monsterIndex.Get());
  const int32_t fights = static_cast<int32_t>(fight_.MonsterFighter.size());
  const int32_t progress = fight_.Progress;
  if (fight_.IsPvp()) {
    SetShown(counter, false);
    SetText(parts_.CharpterName, "封神台");
    return;
  }
  // Arena, treasure and boss fights are settled before the table is asked, since their titles are
  // fixed and need no row.
  if (id == StageSvrData::kTreasureFight || id == StageSvrData::kRandomEventTreasureFight) {
    SetText(parts_.CharpterName, "寻宝");
    SetShown(counter, fights > 1);
    SetText(parts_.monsterTitle, "怪物数量：");
    SetText(parts_.monsterIndex, std::to_string(progress) + "/" + std::to_string(fights));
    return;
  }
  if (id == StageSvrData::kWorldBossFight || id == StageSvrData::kWildBossFight) {
    SetShown(counter, false);
    SetText(parts_.CharpterName, id == StageSvrData::kWorldBossFight ? "妖王" : "诛仙");
    return;
  }
  const StageCsvData* row = fight_.StageRow();
  // Without a row the labels stay as they were.
  if (!row) return;
  const FightManager& manager = *FightManager::Instance();
  const int32_t type = row->Type;
  const bool dungeon = StageCsvData::IsDungeon(type);
  if (dungeon) {
    SetText(parts_.CharpterName, row->chaptername);
  } else if (type == StageCsvData::kTower) {
    // The tower's and practice's names are format strings that take the number in; the last branch
    // below appends it instead.
    SetText(parts_.CharpterName, TextFormat::FormatArgs(row->chaptername, row->chapter));
  } else if (type == StageCsvData::kPractice) {
    SetText(parts_.CharpterName, TextFormat::FormatArgs(row->chaptername, row->stage));
  } else {
    // Chapter 3, stage 5 of an adventure reads "name 3-5". Other kinds that get here put the
    // fight's progress in the stage's place.
    SetText(parts_.CharpterName, row->chaptername + " " + std::to_string(row->chapter) + "-" +
                                     std::to_string(type == StageCsvData::kAdventure ? row->stage : progress));
  }
  const int32_t times = GlobalData::GetFightTimes();
  // An adventure shows its counter only while progress is within the allowed times: with 3 times,
  // progress 2 shows it and 4 hides it. Tower and dungeon need more than one fight or run to
  // count.
  const bool counterShown = (type == StageCsvData::kAdventure && times >= progress && times > 1) ||
                            (type == StageCsvData::kTower && fights > 1) || (dungeon && manager.DungeonTotal > 1);
  SetShown(counter, counterShown);
  SetText(parts_.monsterTitle, type == StageCsvData::kTower ? "怪物数量：" : "挑战次数：");
  std::string index;
  if (type == StageCsvData::kAdventure) {
    index = std::to_string(progress) + "/" + std::to_string(times);
  } else if (dungeon) {
    // DungeonTimes is taken off the total, so 5 in all with DungeonTimes at 3 reads "2/5".
    index = std::to_string(manager.DungeonTotal - manager.DungeonTimes) + "/" + std::to_string(manager.DungeonTotal);
  } else {
    index = std::to_string(progress) + "/" + std::to_string(fights);
  }
  // Automatic runs add their own count in brackets, as in "2/3(7)".
  if (type == StageCsvData::kAdventure && (GameSettings::AutoAdventure() || GameSettings::Eggshell())) {
    index += "(" + std::to_string(manager.autoAdventureNum) + ")";
  }
  SetText(parts_.monsterIndex, index);
}

engine::Routine FightHud::ShowPetBuffNames() {
  co_await engine::WaitForSeconds(kPetBuffFirstDelay);
  const PetTeamData* team = DataManager::Get<PetTeamData>();
  if (!team || !fight_.stageSvrData) co_return;
  // Copied: the store may change while the names come up one by one.
  const auto fightTeam = team->dicFightTeam;
  const auto petBuffs = fight_.stageSvrData->dicPetBuff;
  for (int32_t slot = 0; slot <= kLastTeamSlot; ++slot) {
    const auto pet = fightTeam.find(slot);
    // Slots without a pet, without a pet record or without buffs are passed over before any wait,
    // so they leave no pause between names.
    if (pet == fightTeam.end() || !DataManager::Get<PetSvrData>(RecordKey::Int(pet->second))) continue;
    const auto buffs = petBuffs.find(pet->second);
    if (buffs == petBuffs.end()) continue;
    for (size_t j = 0; j < buffs->second.size(); ++j) {
      co_await engine::WaitForSeconds(kPetBuffStagger);
      // The cell and the list are looked up after each wait, because the screen's objects can be
      // gone by the time the routine goes on.
      engine::GameObject* cell = PetCell(slot);
      std::vector<engine::Handle<engine::GameObject>>& effects = dicPetSkill[slot];
      // The j-th name of a slot is made once and reused from then on, so the list grows only when
      // a pet has more buffs than ever before.
      if (effects.size() < j + 1) {
        const auto* source = ResourceManager::Instance()->Load<engine::Template>(kPetBuffNameText);
        if (!source || !cell) {
          Debuger::LogError(std::string("宠物加成文字无法创建：") + kPetBuffNameText);
          // Ends the whole routine, not just this name, so a missing template is logged once and
          // not for every buff.
          co_return;
        }
        engine::GameObject& made = engine::Instantiate(*source, &cell->GetTransform());
        made.GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
        effects.emplace_back(made);
      }
      engine::GameObject* effect = effects[j].Get();
      // The list keeps its entry even if the object has been destroyed; that name is then left
      // out.
      if (!effect) continue;
      // Each name of a pet starts 5 units further right: -20, -15, -10. Update puts names back
      // with the same formula, so the two have to change together.
      effect->GetTransform().SetLocalPosition(engine::Vector3{5.0f * static_cast<float>(j) - 20.0f, 0, 0});
      effect->SetActive(true);
      // The text is expected on the template's first child; if it is missing, the effect still
      // plays with the text it had.
      if (engine::Transform* child = effect->GetTransform().GetChild(0)) {
        if (auto* text = child->GetGameObject().GetComponent<engine::ui::Text>()) text->SetText(PetBuffText(buffs->second[j]));
      }
    }
  }
}

void FightHud::Update() {
  for (const auto& [slot, effects] : dicPetSkill) {
    for (size_t j = 0; j < effects.size(); ++j) {
      engine::GameObject* effect = effects[j].Get();
      if (!effect || !effect->ActiveInHierarchy()) continue;
      const auto* animator = effect->GetComponentInChildren<engine::ui::Animator>();
      // Still in its first run, so it stays. A name without an animator is hidden on the next
      // frame.
      if (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) continue;
      // Hidden, not destroyed: the entry's position in the list is what ShowPetBuffNames reuses it
      // by.
      effect->SetActive(false);
      effect->GetTransform().SetLocalPosition(engine::Vector3{5.0f * static_cast<float>(j) - 20.0f, 0, 0});
    }
  }
}

std::string FightHud::PetBuffText(int32_t buffId) const {
  const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
  // An unknown buff falls back to attribute 0 with a value of 0; if that attribute has no row, the
  // text is empty.
  const int32_t attributeId = buff ? buff->Type : 0;
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  if (!attribute) return "";
  const int32_t value = buff ? buff->lowerlimit : 0;
  // Percentages are stored in hundredths: 1250 reads "+12.5%", while a plain attribute of 40 reads
  // "+40".
  if (IsPercentAttribute(attributeId)) {
    return attribute->Name + "+" + TextFormat::ToText(static_cast<float>(value) / 100.0f) + "%";
  }
  return attribute->Name + "+" + std::to_string(value);
}

void FightHud::ShowFightTime(int32_t seconds) {
  const bool boss = fight_.IsBossFight();
  engine::ui::Text* text = parts_.fightTime.Get();
  // Boss fights show no clock: the parent is hidden and the text emptied, so no old time is left
  // when it is shown again.
  SetShown(ParentObject(text), !boss);
  if (text) text->SetText(boss ? std::string() : DataHelper::TranSecondToNoHourDateTime(seconds));
}
