#include "features/pets/PetTeamPanel.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Localization.h"
#include "app/TimeManager.h"
#include "assets/ResourceManager.h"
#include "assets/SoundTypes.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kNoStrengthText = 10094;
constexpr int32_t kAdventureStart = 1;
constexpr int32_t kAdventureEnd = 2;
constexpr int32_t kSlots = PetTeamPanel::kSlots;

std::vector<const PetSvrData*> StoredPets() {
  std::vector<const PetSvrData*> pets;
  if (const auto list = DataManager::GetList<PetSvrData>()) pets.assign(list->begin(), list->end());
  return pets;
}

const PetSvrData* StoredPet(int32_t petId) {
  return petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr;
}

int32_t At(const std::map<int32_t, int32_t>& team, int32_t position) {
  const auto found = team.find(position);
  return found == team.end() ? 0 : found->second;
}

// The team of a mode as the request carries it; empty without the record.
std::map<int32_t, int32_t> TeamOf(int32_t mode) {
  const PetTeamData* stored = DataManager::Get<PetTeamData>();
  if (!stored) {
    engine::Log::Warning("PetDevelopWindow: no pet team record; mode " + std::to_string(mode) + " shows no team");
  }
  return PetTeamRules::TeamOf(stored, mode == PetDevelopWindow::kFightTeam);
}

}  // namespace

PetTeamPanel::PetTeamPanel(PetDevelopWindow& owner, PetDevelopBag& bag) : owner_(owner), bag_(bag) {}

void PetTeamPanel::DrawSlot(Slot& slot, int32_t petId, int32_t position, int32_t kind) {
  PetElement* cell = slot.cell.Get();
  // An id the store lacks still fills the slot: the cell draws it empty.
  const bool occupied = petId > 0;
  ControlSteps::SetActive(cell ? &cell->GetGameObject() : nullptr, occupied);
  ControlSteps::Wire(slot.btnNone.Get(), owner_, std::nullopt, {});
  if (occupied) {
    if (!cell) return;
    const PetSvrData* pet = StoredPet(petId);
    if (position == 0) {
      cell->ShowDevelopMain(pet);
    } else {
      cell->ShowDevelopAssis(pet, position, kind);
    }
    return;
  }
  ControlSteps::Wire(slot.btnNone.Get(), owner_, eSEType::ui_Button01, [this, position] {
    owner_.choosePos = position;
    owner_.ShowPetbag();
  });
}

void PetTeamPanel::ShowBattle() {
  const std::map<int32_t, int32_t> team = TeamOf(PetDevelopWindow::kFightTeam);
  DrawSlot(parts_.main, At(team, 0), 0, PetElement::kFightTeam);
  for (int32_t k = 1; k <= kSlots; ++k) DrawSlot(parts_.assistants[k - 1], At(team, k), k, PetElement::kFightTeam);
}

void PetTeamPanel::ShowExplore() {
  const std::map<int32_t, int32_t> team = TeamOf(PetDevelopWindow::kAdventure);
  const PetTeamRules::ExploreSums sums = PetTeamRules::SumExplore(team, StoredPets());
  for (int32_t k = 1; k <= kSlots; ++k) {
    DrawSlot(parts_.explorers[k - 1], At(team, k), k, PetElement::kAdventureTeam);
    ControlSteps::SetText(parts_.sums[k - 1].Get(), std::to_string(sums[static_cast<size_t>(k - 1)]));
  }
  ShowAdventureTime();
  const PetTeamData* stored = DataManager::Get<PetTeamData>();
  const bool running = stored && stored->AdventureStartTime != 0;
  if (engine::ui::Image* image = parts_.btnDoneImage.Get()) {
    image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", running ? "ui_main_Btn02" : "ui_main_Btn01"));
  }
  ControlSteps::SetText(parts_.btnDoneLabel.Get(), running ? "结束" : "开始");
  const bool strong = PetTeamRules::CanAdventure(sums);
  ControlSteps::Wire(parts_.btnDone.Get(), owner_, eSEType::ui_Button01, [this, running, strong] {
    if (!strong) {
      owner_.Windows().ShowTips(kNoStrengthText);
      return;
    }
    NetAPI::AdventurePet(running ? kAdventureEnd : kAdventureStart);
  });
}

void PetTeamPanel::ShowAdventureTime() {
  const PetTeamData* stored = DataManager::Get<PetTeamData>();
  const bool running = stored && stored->AdventureStartTime > 0;
  ControlSteps::SetActive(parts_.time.Get(), running);
  if (!running) return;
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetDevelopWindow: no pet system row; the adventure shows 0 minutes at most");
  const int64_t minutes =
      PetTeamRules::AdventureMinutes(DataHelper::TransTimeSpanToDateTime(stored->AdventureStartTime),
                                     TimeManager::GetSingleton()->GetServerNowTime(), system ? system->maxtime : 0);
  ControlSteps::SetText(parts_.timeValue.Get(), std::to_string(minutes) + "分钟");
}

void PetTeamPanel::Tick(float& clock) {
  clock += engine::Time::TimeScale();
  if (clock <= kClockPeriod) return;
  clock = 0;
  if (DataManager::Get<PetTeamData>()) ShowAdventureTime();
}

void PetTeamPanel::ShowCandidates() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  for (const PetSvrData* pet : PetTeamRules::TeamCandidates(StoredPets(), DataManager::Get<PetTeamData>())) {
    pets.push_back(std::make_shared<PetSvrData>(*pet));
  }
  bag_.ShowPets(std::move(pets));
}

void PetTeamPanel::ChoosePet(const PetSvrData& pet) {
  if (owner_.choosePos < 0) {
    engine::Log::Warning("PetDevelopWindow: pet " + std::to_string(pet.Id) + " chosen with no team slot to fill");
    return;
  }
  std::map<int32_t, int32_t> team = TeamOf(owner_.winType);
  team[owner_.choosePos] = pet.Id;
  if (owner_.winType == PetDevelopWindow::kFightTeam) {
    ControlSteps::PlaySE(eSEType::ui_PetSet);
    NetAPI::FightPetTeam(team);
    return;
  }
  NetAPI::AdventurePetTeam(team);
}
