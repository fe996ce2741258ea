/*
 * Draws the fight team and the adventure team from the stored PetTeamData and turns taps into
 * requests. An empty slot's button records its position in state_.choosePos and asks develop_ for
 * the pet list, which ShowCandidates fills; ChoosePet then puts the pick into a copy of the team
 * and sends that whole team. Slots are not changed locally, so a new pet appears only when
 * ShowBattle or ShowExplore draws again from the record. The adventure's start time decides the
 * start or end button and the time text, which Tick keeps current.
 */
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
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopState.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetElementOwners.h"
#include "features/pets/PetTeamRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kNoStrengthText = 10094;
constexpr int32_t kAdventureStart = 1;
constexpr int32_t kAdventureEnd = 2;
constexpr int32_t kSlots = PetTeamPanel::kSlots;

// Gathers pointers to the listed pets, not copies; without a list the result is empty.
std::vector<const PetSvrData*> StoredPets() {
  std::vector<const PetSvrData*> pets;
  if (const auto list = DataManager::GetList<PetSvrData>()) pets.assign(list->begin(), list->end());
  return pets;
}

const PetSvrData* StoredPet(int32_t petId) {
  return petId > 0 ? DataManager::Get<PetSvrData>(RecordKey::Int(petId)) : nullptr;
}

// A position without an entry gives 0, which DrawSlot treats as an empty slot. The lookup uses
// find because operator[] would insert and cannot be called on a const map.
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
  // Any mode other than kFightTeam gets the adventure team. The missing record is passed on as
  // null after the warning.
  return PetTeamRules::TeamOf(stored, mode == PetDevelopState::kFightTeam);
}

}  // namespace

// The owner, state, bag and develop are kept as references, so they must outlive this panel and
// the button actions that use them.
PetTeamPanel::PetTeamPanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag, IPetDevelop& develop)
    : owner_(owner), state_(state), bag_(bag), develop_(develop) {}

void PetTeamPanel::Bind(PanelBinder battle, PanelBinder explore) {
  const auto bindSlot = [](Slot& slot, PanelBinder holder) {
    slot.btnNone = holder.Bind<engine::ui::Button>("btn_None");
    // Drawn over the empty-slot button, which shows while the cell is hidden.
    slot.cell = PetDevelopParts::MakeCell<PetElement>(holder.BindObject(""), PetElement::kTemplatePath, "c_PetElement");
  };
  parts_.battle = battle.BindObject("");
  parts_.explore = explore.BindObject("");
  bindSlot(parts_.main, battle.Under("IconMain"));
  // Positions run from 1 in the paths and the team maps but from 0 in the arrays, so
  // "grid_Icons/1" is explorers[0]. Position 0 exists only in the battle panel, as the main slot
  // bound above.
  for (int32_t k = 1; k <= kSlots; ++k) {
    bindSlot(parts_.assistants[k - 1], battle.Under("grid_IconAssistant/" + std::to_string(k)));
    bindSlot(parts_.explorers[k - 1], explore.Under("grid_Icons/" + std::to_string(k)));
    parts_.sums[k - 1] = explore.Bind<engine::ui::Text>("grid_Attribute/" + std::to_string(k) + "/Value");
  }
  parts_.time = explore.BindObject("Time");
  parts_.timeValue = explore.Bind<engine::ui::Text>("Time/Value");
  parts_.btnDone = explore.Bind<engine::ui::Button>("btn_Done");
  parts_.btnDoneImage = explore.Bind<engine::ui::Image>("btn_Done/Animator/Image");
  parts_.btnDoneLabel = explore.Bind<engine::ui::Text>("btn_Done/Animator/Text");
  for (PanelBinder* panel : {&battle, &explore}) {
    ControlSteps::Wire(panel->Bind<engine::ui::Button>("Panel/btn_Close"), owner_, eSEType::ui_Button03,
                       [this] { owner_.Close(); });
  }
}

void PetTeamPanel::SetShown(bool battle, bool explore) {
  ControlSteps::SetActive(parts_.battle.Get(), battle);
  ControlSteps::SetActive(parts_.explore.Get(), explore);
}

void PetTeamPanel::DrawSlot(Slot& slot, int32_t petId, int32_t position, int32_t kind) {
  PetElement* cell = slot.cell.Get();
  // An id the store lacks still fills the slot: the cell draws it empty.
  const bool occupied = petId > 0;
  ControlSteps::SetActive(cell ? &cell->GetGameObject() : nullptr, occupied);
  // The button gets an empty action before the slot's state is decided, and only the empty-slot
  // branch below gives it a real one. A slot filled since the last draw should therefore not go on
  // opening the pet list.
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
  // The position is captured by value, since the action runs long after this call has returned.
  ControlSteps::Wire(slot.btnNone.Get(), owner_, eSEType::ui_Button01, [this, position] {
    state_.choosePos = position;
    develop_.ShowPetbag();
  });
}

void PetTeamPanel::ShowBattle() {
  const std::map<int32_t, int32_t> team = TeamOf(PetDevelopState::kFightTeam);
  DrawSlot(parts_.main, At(team, 0), 0, PetElement::kFightTeam);
  for (int32_t k = 1; k <= kSlots; ++k) DrawSlot(parts_.assistants[k - 1], At(team, k), k, PetElement::kFightTeam);
}

void PetTeamPanel::ShowExplore() {
  const std::map<int32_t, int32_t> team = TeamOf(PetDevelopState::kAdventure);
  // Summed once over the whole team; the same sums feed the four texts and the strength test for
  // the button.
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
  // The action keeps running and strong as they were at this draw. After the team or the start
  // time changes, ShowExplore must run again, or a tap acts on the old values.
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
  // This return also covers a missing record, so stored can be dereferenced below without another
  // test.
  if (!running) return;
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetDevelopWindow: no pet system row; the adventure shows 0 minutes at most");
  // The minutes are worked out from the stored start and the server's clock rather than the
  // device's, with the table's maxtime as the limit, or 0 when the row is missing.
  const int64_t minutes =
      PetTeamRules::AdventureMinutes(DataHelper::TransTimeSpanToDateTime(stored->AdventureStartTime),
                                     TimeManager::GetSingleton()->GetServerNowTime(), system ? system->maxtime : 0);
  ControlSteps::SetText(parts_.timeValue.Get(), std::to_string(minutes) + "分钟");
}

// Each call adds the time scale, so at a scale of 1 the clock counts calls, and the text is
// refreshed once the count exceeds kClockPeriod. The clock lives in the shared state, not in this
// panel.
void PetTeamPanel::Tick() {
  float& clock = state_.intenval;
  clock += engine::Time::TimeScale();
  if (clock <= kClockPeriod) return;
  clock = 0;
  if (DataManager::Get<PetTeamData>()) ShowAdventureTime();
}

void PetTeamPanel::ShowCandidates() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  for (const PetSvrData* pet : PetTeamRules::TeamCandidates(StoredPets(), DataManager::Get<PetTeamData>())) {
    // The overlay receives its own copies, so its entries do not depend on the store keeping the
    // records.
    pets.push_back(std::make_shared<PetSvrData>(*pet));
  }
  bag_.ShowPets(std::move(pets));
}

void PetTeamPanel::ChoosePet(const PetSvrData& pet) {
  // A negative position means no slot was tapped; without this test the pet would be sent under a
  // key that is no slot.
  if (state_.choosePos < 0) {
    engine::Log::Warning("PetDevelopWindow: pet " + std::to_string(pet.Id) + " chosen with no team slot to fill");
    return;
  }
  // TeamOf returns by value, so this edit leaves the stored record alone. Assigning replaces the
  // pet in that position or adds one: {0: 11, 1: 12} with position 2 and pet 15 sends {0: 11, 1:
  // 12, 2: 15}.
  std::map<int32_t, int32_t> team = TeamOf(state_.winType);
  team[state_.choosePos] = pet.Id;
  if (state_.winType == PetDevelopState::kFightTeam) {
    ControlSteps::PlaySE(eSEType::ui_PetSet);
    NetAPI::FightPetTeam(team);
    return;
  }
  NetAPI::AdventurePetTeam(team);
}
