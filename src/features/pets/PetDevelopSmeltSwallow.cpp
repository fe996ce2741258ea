// The development window's "SmeltSwallow" panel: fusing (mode 2) or
// swallowing (mode 3) a material pet into the developed pet, and the
// replies that redraw or close it.
#include <memory>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetConsumeRules.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kSmeltSwallow = "Center/SmeltSwallow/";

void Tip(int32_t textId) { WindowManager::GetSingleton()->ShowTips(Localization::GetText(textId, "")); }

// Returns null, after a warning, when the table has no row for the star that follows the pet's
// own; the result line is then made without a row.
const PetReconcileCsvData* NextStarRow(const PetSvrData& pet) {
  const auto* row = DataManager::Get<PetReconcileCsvData>(RecordKey::Int(ServerBounds::NextOf(pet.Star)));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no reconcile row for star " + std::to_string(ServerBounds::NextOf(pet.Star)) +
                         "; the star experience shows as needing 6 at no cost");
  }
  return row;
}

const PetCultivateCsvData* MaterialRow(const PetSvrData* material) {
  // No material is the normal state before a choice, so it returns null without the warning that a
  // missing row gets.
  if (!material) return nullptr;
  const int32_t quality = material->PetCsv ? material->PetCsv->quality : 0;
  const auto* row = DataManager::Get<PetCultivateCsvData>(RecordKey::Int(quality));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no cultivate row for quality " + std::to_string(quality) + " of pet " +
                         std::to_string(material->Id) + "; the swallow shows no gain at no cost");
  }
  return row;
}

}  // namespace

bool PetDevelopWindow::ConsumesPets() const {
  return winType == PetConsumeRules::kFusion || winType == PetConsumeRules::kSwallow;
}

void PetDevelopWindow::BindSmeltSwallow() {
  const std::string p = kSmeltSwallow;
  SmeltSwallowParts& parts = smeltSwallow_;
  parts.title = Bind<engine::ui::Text>(p + "Panel/Title/txt_Title");
  parts.pet = PetDevelopParts::MakeCell<PetElement>(BindObject(p + "grid_Icons/Left"), PetElement::kTemplatePath,
                                                    "c_PetElement");
  parts.btnNone = Bind<engine::ui::Button>(p + "grid_Icons/Right/btn_None");
  parts.materialTip = Bind<engine::ui::Text>(p + "grid_Icons/Right/txt_Tip");
  // Made after the empty slot, so it lies above it while shown.
  parts.material = PetDevelopParts::MakeCell<PetElement>(BindObject(p + "grid_Icons/Right"),
                                                         PetElement::kTemplatePath, "c_PetElement");
  parts.resultTips = BindObject(p + "Result/Tips");
  parts.resultTitle = Bind<engine::ui::Text>(p + "Result/Content/Title");
  parts.resultValue = Bind<engine::ui::Text>(p + "Result/Content/Value");
  parts.resultRange = Bind<engine::ui::Text>(p + "Result/Content/Range");
  parts.cost = Bind<engine::ui::Text>(p + "Cost/Value");
  parts.btnDone = Bind<engine::ui::Button>(p + "btn_Done");
  parts.btnDoneLabel = Bind<engine::ui::Text>(p + "btn_Done/Animator/Text");
}

// Redraws the whole panel from winType, petSvrData and choosePet, so it serves the opening, a new
// choice and the replies alike. Whoever changes one of these must do so before calling it.
void PetDevelopWindow::ShowSmeltSwallow() {
  const SmeltSwallowParts& parts = smeltSwallow_;
  const bool fusion = winType == PetConsumeRules::kFusion;
  const char* word = fusion ? "融合" : "吞噬";
  ControlSteps::SetText(parts.title.Get(), word);
  ControlSteps::SetText(parts.btnDoneLabel.Get(), word);
  ControlSteps::SetText(parts.materialTip.Get(), fusion ? "被融合" : "被吞噬");
  ControlSteps::SetText(parts.resultTitle.Get(), fusion ? "星级经验：" : "成长值：");
  if (PetElement* pet = parts.pet.Get()) pet->ShowPetInfoData(petSvrData.get(), false);
  PetElement* material = parts.material.Get();
  // The material cell covers the empty-slot button, so hiding it while nothing is chosen is what
  // lets btnNone be seen and tapped.
  ControlSteps::SetActive(material ? &material->GetGameObject() : nullptr, choosePet != nullptr);
  if (material && choosePet) material->ShowMaterialPet(choosePet.get());
  ControlSteps::Wire(parts.btnNone.Get(), *this, eSEType::ui_Button01, [this] { ShowPetbag(); });
  ControlSteps::SetActive(parts.resultTips.Get(), !fusion);
  ControlSteps::SetText(parts.resultRange.Get(), "");
  ControlSteps::Wire(parts.btnDone.Get(), *this, eSEType::ui_Button01, [this] { SmeltSwallowDone(); });
  // The result lines below dereference the pet. Without one the value is blanked and the cost set
  // to 0, so no numbers from an earlier draw remain. The done button is already wired by then, and
  // SmeltSwallowDone makes its own check.
  if (!petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(winType) + " was opened without its pet");
    ControlSteps::SetText(parts.resultValue.Get(), "");
    ControlSteps::SetText(parts.cost.Get(), "0");
    return;
  }
  const auto* system = PetDevelopParts::SystemRow();
  // Fusion needs to know only whether a material is chosen, while swallowing depends on the row of
  // the material's quality. Before a choice that row is null, and a missing system row makes the
  // growth limit 0.
  const PetConsumeRules::ResultLine line =
      fusion ? PetConsumeRules::FusionLine(*petSvrData, NextStarRow(*petSvrData), choosePet != nullptr)
             : PetConsumeRules::SwallowLine(*petSvrData, MaterialRow(choosePet.get()),
                                            system ? system->maxgrowthvalue : 0);
  ControlSteps::SetText(parts.resultValue.Get(), line.value);
  ControlSteps::SetText(parts.resultRange.Get(), line.increase);
  ControlSteps::SetText(parts.cost.Get(), std::to_string(line.cost));
}

// Candidates works on pointers into the store, which are used only within this call. The pets
// handed to the overlay are copies. Without a developed pet the overlay still opens, with an empty
// list.
void PetDevelopWindow::ShowSmeltSwallowBag() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  if (petSvrData) {
    std::vector<const PetSvrData*> stored;
    if (const auto list = DataManager::GetList<PetSvrData>()) stored.assign(list->begin(), list->end());
    for (const PetSvrData* pet :
         PetConsumeRules::Candidates(winType, stored, DataManager::Get<PetTeamData>(), *petSvrData)) {
      pets.push_back(std::make_shared<PetSvrData>(*pet));
    }
  }
  ShowPetList(std::move(pets));
}

// The choice is stored before ShowWinData, because the redraw reads choosePet to fill the material
// cell and the result line.
void PetDevelopWindow::ChooseMaterial(const std::shared_ptr<PetSvrData>& pet) {
  HidePetBag();
  choosePet = pet;
  ShowWinData();
}

void PetDevelopWindow::ClearSmeltSwallowChoose() {
  choosePet.reset();
  if (PetElement* material = smeltSwallow_.material.Get()) ControlSteps::SetActive(&material->GetGameObject(), false);
  ShowWinData();
}

// Checks the choice and sends the request of the current mode. Nothing is redrawn here; the panel
// changes when PetFusionReply or PetSwallowReply runs.
void PetDevelopWindow::SmeltSwallowDone() {
  if (!petSvrData) return;
  if (winType == PetConsumeRules::kFusion) {
    const auto* system = PetDevelopParts::SystemRow();
    const auto refusal =
        PetConsumeRules::FusionRefusal(choosePet != nullptr, petSvrData->Star, system ? system->starmax : 0);
    // Tip returns void, so one statement shows the refusal and leaves. The request below
    // dereferences choosePet without a check, so FusionRefusal must return a refusal whenever its
    // first argument is false.
    if (refusal) return Tip(*refusal);
    NetAPI::FusionPet(petSvrData->Id, choosePet->Id);
    return;
  }
  // Kept before the request because the reply replaces the pet with its new state. With 120 stored
  // here and 135 after the swallow, PetSwallowReply can pass both numbers to AfterSwallow.
  lastGrowth = petSvrData->GrowthVal;
  if (!choosePet) return Tip(PetConsumeRules::kNoSwallowPetText);
  NetAPI::SwallowPet(petSvrData->Id, choosePet->Id);
}

// The material is dropped and the pet fetched again before the star is compared, so the test and
// the redraw both use the updated pet.
void PetDevelopWindow::PetFusionReply() {
  choosePet.reset();
  RefetchPet();
  const auto* system = PetDevelopParts::SystemRow();
  // A pet at the star limit has nothing left to fuse for, so star 6 with a limit of 6 closes the
  // window. Below the limit the panel is drawn again, ready for another material.
  if (petSvrData && petSvrData->Star >= (system ? system->starmax : 0)) {
    Close();
    return;
  }
  ShowSmeltSwallow();
}

// Follows the fusion reply's order, then compares the new growth with lastGrowth. A missing pet
// goes straight to the redraw, because AfterSwallow takes it by reference.
void PetDevelopWindow::PetSwallowReply() {
  choosePet.reset();
  RefetchPet();
  if (!petSvrData) {
    ShowSmeltSwallow();
    return;
  }
  const PetConsumeRules::SwallowOutcome outcome = PetConsumeRules::AfterSwallow(*petSvrData, lastGrowth);
  // Closing comes before the tip, so an outcome that ends the swallowing shows no text.
  if (outcome.close) {
    Close();
    return;
  }
  const std::string text = Localization::GetText(outcome.textId, "");
  // The gain is put into the text only when the outcome carries one; otherwise the text is shown
  // as it stands.
  WindowManager::GetSingleton()->ShowTips(
      outcome.gained ? TextFormat::Format(text, {std::to_string(*outcome.gained)}) : text);
  ShowSmeltSwallow();
}
