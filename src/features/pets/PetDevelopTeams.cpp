// The development window's fight team (mode 5) and adventure (mode 6)
// panels, their pet list on the overlay and the adventure clock.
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
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kNoStrengthText = 10094;
// The two actions AdventurePet is called with; ShowExplore picks one by whether an adventure is
// running.
constexpr int32_t kAdventureStart = 1;
constexpr int32_t kAdventureEnd = 2;
// Above this sum of time scales the elapsed minutes are drawn again.
constexpr float kClockPeriod = 60;
constexpr int32_t kSlots = 4;

// Gives pointers into the store, not copies, so they are for use within the calling method.
// Without a list the result is empty.
std::vector<const PetSvrData*> StoredPets() {
  std::vector<const PetSvrData*> pets;
  if (const auto list = DataManager::GetList<PetSvrData>()) pets.assign(list->begin(), list->end());
  return pets;
}

// Ids of 0 or less mean an empty slot and are not looked up. A positive id can still give null
// when the store lacks that pet.
const PetSvrData* StoredPet(int32_t petId) {
  return petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr;
}

// A position missing from the team counts as pet id 0, which DrawTeamSlot treats as an empty slot.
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

void PetDevelopWindow::BindTeams() {
  // Binds one slot: the empty-slot button and a pet cell made under the same holder. If the holder
  // is missing the slot keeps no cell, which DrawTeamSlot allows for.
  const auto bindSlot = [this](TeamSlot& slot, const std::string& holderPath) {
    engine::GameObject* holder = BindObject(holderPath);
    slot.btnNone = Bind<engine::ui::Button>(holderPath + "/btn_None");
    if (!holder) return;
    // Drawn over the empty-slot button, which shows while the cell is hidden.
    if (auto* cell = ElementFactory::Make<PetElement>(PetElement::kTemplatePath, holder->GetTransform(),
                                                      "PetDevelopWindow")) {
      cell->GetGameObject().SetName("c_PetElement");
      slot.cell = cell;
    }
  };
  bindSlot(teams_.main, "Center/Battle/IconMain");
  // Team positions run from 1 to 4 while the arrays start at 0, hence k - 1 throughout. Position 0
  // is the main slot, which only the fight team has.
  for (int32_t k = 1; k <= kSlots; ++k) {
    bindSlot(teams_.assistants[k - 1], "Center/Battle/grid_IconAssistant/" + std::to_string(k));
    bindSlot(teams_.explorers[k - 1], "Center/Explore/grid_Icons/" + std::to_string(k));
    teams_.sums[k - 1] = Bind<engine::ui::Text>("Center/Explore/grid_Attribute/" + std::to_string(k) + "/Value");
  }
  teams_.time = BindObject("Center/Explore/Time");
  teams_.timeValue = Bind<engine::ui::Text>("Center/Explore/Time/Value");
  teams_.btnDone = Bind<engine::ui::Button>("Center/Explore/btn_Done");
  teams_.btnDoneImage = Bind<engine::ui::Image>("Center/Explore/btn_Done/Animator/Image");
  teams_.btnDoneLabel = Bind<engine::ui::Text>("Center/Explore/btn_Done/Animator/Text");
}

// Draws one slot of either team. A filled slot shows its cell; an empty one hides it and lets the
// button open the pet list for that position.
void PetDevelopWindow::DrawTeamSlot(TeamSlot& slot, int32_t petId, int32_t position, int32_t kind) {
  PetElement* cell = slot.cell.Get();
  // An id the store lacks still fills the slot: the cell draws it empty.
  const bool occupied = petId > 0;
  ControlSteps::SetActive(cell ? &cell->GetGameObject() : nullptr, occupied);
  // Cleared before the branch, so a slot that has since been filled does not keep the action it
  // had while empty.
  ControlSteps::Wire(slot.btnNone.Get(), *this, std::nullopt, {});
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
  ControlSteps::Wire(slot.btnNone.Get(), *this, eSEType::ui_Button01, [this, position] {
    // The position is recorded before the list opens, because ChooseTeamPet later reads choosePos
    // to know which slot the pet goes into.
    choosePos = position;
    ShowPetbag();
  });
}

void PetDevelopWindow::ShowBattle() {
  const std::map<int32_t, int32_t> team = TeamOf(kFightTeam);
  DrawTeamSlot(teams_.main, At(team, 0), 0, PetElement::kFightTeam);
  for (int32_t k = 1; k <= kSlots; ++k) DrawTeamSlot(teams_.assistants[k - 1], At(team, k), k, PetElement::kFightTeam);
}

void PetDevelopWindow::ShowExplore() {
  const std::map<int32_t, int32_t> team = TeamOf(kAdventure);
  const PetTeamRules::ExploreSums sums = PetTeamRules::SumExplore(team, StoredPets());
  for (int32_t k = 1; k <= kSlots; ++k) {
    DrawTeamSlot(teams_.explorers[k - 1], At(team, k), k, PetElement::kAdventureTeam);
    // The sums are indexed from 0: the first text, k = 1, shows sums[0].
    ControlSteps::SetText(teams_.sums[k - 1].Get(), std::to_string(sums[static_cast<size_t>(k - 1)]));
  }
  ShowAdventureTime();
  const PetTeamData* stored = DataManager::Get<PetTeamData>();
  const bool running = stored && stored->AdventureStartTime != 0;
  if (engine::ui::Image* image = teams_.btnDoneImage.Get()) {
    image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", running ? "ui_main_Btn02" : "ui_main_Btn01"));
  }
  ControlSteps::SetText(teams_.btnDoneLabel.Get(), running ? "结束" : "开始");
  const bool strong = PetTeamRules::CanAdventure(sums);
  // Both running and strong are captured by value, so a tap acts on what was last drawn.
  // ShowExplore has to run again after the team or the start time changes.
  ControlSteps::Wire(teams_.btnDone.Get(), *this, eSEType::ui_Button01, [this, running, strong] {
    if (!strong) {
      Windows().ShowTips(kNoStrengthText);
      return;
    }
    NetAPI::AdventurePet(running ? kAdventureEnd : kAdventureStart);
  });
}

// Shows the elapsed minutes, or hides the time when no adventure is running. ShowExplore calls it
// on each draw and Update calls it again as time passes. Without the system row the limit passed
// on is 0.
void PetDevelopWindow::ShowAdventureTime() {
  const PetTeamData* stored = DataManager::Get<PetTeamData>();
  const bool running = stored && stored->AdventureStartTime > 0;
  ControlSteps::SetActive(teams_.time.Get(), running);
  if (!running) return;
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetDevelopWindow: no pet system row; the adventure shows 0 minutes at most");
  const int64_t minutes =
      PetTeamRules::AdventureMinutes(DataHelper::TransTimeSpanToDateTime(stored->AdventureStartTime),
                                     TimeManager::GetSingleton()->GetServerNowTime(), system ? system->maxtime : 0);
  ControlSteps::SetText(teams_.timeValue.Get(), std::to_string(minutes) + "分钟");
}

void PetDevelopWindow::Update() {
  // Adds the time scale once per frame, so the sum counts frames rather than seconds. At scale 1
  // the sum of 60 after 60 frames does not pass the test; frame 61 does, redraws the time and
  // restarts from 0. At scale 0 the clock stands still.
  intenval += engine::Time::TimeScale();
  if (intenval <= kClockPeriod) return;
  intenval = 0;
  if (DataManager::Get<PetTeamData>()) ShowAdventureTime();
}

// The candidates are copied because the overlay keeps them after this call, while TeamCandidates
// returns pointers.
void PetDevelopWindow::ShowTeamCandidates() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  for (const PetSvrData* pet : PetTeamRules::TeamCandidates(StoredPets(), DataManager::Get<PetTeamData>())) {
    pets.push_back(std::make_shared<PetSvrData>(*pet));
  }
  ShowPetList(std::move(pets));
}

void PetDevelopWindow::ChooseTeamPet(const PetSvrData& pet) {
  // A position of -1 is the initial state, before any slot was tapped. Writing it into the team
  // would send a position that does not exist.
  if (choosePos < 0) {
    engine::Log::Warning("PetDevelopWindow: pet " + std::to_string(pet.Id) + " chosen with no team slot to fill");
    return;
  }
  // The request carries the whole team, so it starts from the stored one and changes a single
  // position. With pets 11 and 12 at positions 1 and 2, choosing pet 15 for position 3 sends all
  // three; a pet already at the chosen position is replaced.
  std::map<int32_t, int32_t> team = TeamOf(winType);
  team[choosePos] = pet.Id;
  if (winType == kFightTeam) {
    ControlSteps::PlaySE(eSEType::ui_PetSet);
    NetAPI::FightPetTeam(team);
    return;
  }
  NetAPI::AdventurePetTeam(team);
}
