/*
 * Runs fusing and swallowing over one set of controls, with state_.winType choosing the mode at
 * each step. After Bind, Show draws whatever the shared state holds; the empty slot's button asks
 * develop_ for the pet list, and ChooseMaterial stores the pick and redraws through the callback.
 * Done sends the request, and the matching reply drops the material, refetches the developed pet
 * and then closes the window or draws again. The growth before a swallow travels from Done to
 * SwallowReply in state_.lastGrowth.
 */
#include "features/pets/PetSmeltSwallowPanel.h"

#include <memory>
#include <string>
#include <utility>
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
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopState.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetElementOwners.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Keyed by the star after the pet's current one, because the preview concerns the next step. The
// result may be null and is handed on to FusionLine as it is.
const PetReconcileCsvData* NextStarRow(const PetSvrData& pet) {
  const auto* row = DataManager::Get<PetReconcileCsvData>(RecordKey::Int(ServerBounds::NextOf(pet.Star)));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no reconcile row for star " + std::to_string(ServerBounds::NextOf(pet.Star)) +
                         "; the star experience shows as needing 6 at no cost");
  }
  return row;
}

// No material is the normal state before a choice, so it returns null without a warning. The key
// is the quality in the material's table row, not the Quality of its own record; a pet without a
// table row looks up 0.
const PetCultivateCsvData* MaterialRow(const PetSvrData* material) {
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

// The owner, state, bag and develop are held by reference and must outlive the panel.
PetSmeltSwallowPanel::PetSmeltSwallowPanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag,
                                           IPetDevelop& develop, std::function<void()> redraw)
    : owner_(owner), state_(state), bag_(bag), develop_(develop), redraw_(std::move(redraw)) {}

void PetSmeltSwallowPanel::Bind(PanelBinder panel) {
  parts_.holder = panel.BindObject("");
  parts_.title = panel.Bind<engine::ui::Text>("Panel/Title/txt_Title");
  parts_.pet = PetDevelopParts::MakeCell<PetElement>(panel.BindObject("grid_Icons/Left"), PetElement::kTemplatePath,
                                                     "c_PetElement");
  parts_.btnNone = panel.Bind<engine::ui::Button>("grid_Icons/Right/btn_None");
  parts_.materialTip = panel.Bind<engine::ui::Text>("grid_Icons/Right/txt_Tip");
  // Made after the empty slot, so it lies above it while shown.
  parts_.material = PetDevelopParts::MakeCell<PetElement>(panel.BindObject("grid_Icons/Right"),
                                                          PetElement::kTemplatePath, "c_PetElement");
  parts_.resultTips = panel.BindObject("Result/Tips");
  parts_.cost = panel.Bind<engine::ui::Text>("Cost/Value");
  PetDevelopParts::BindResult(parts_.result, panel);
  // Wired once here because closing is the same in both modes; the other buttons are wired by Show
  // on each draw.
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("Panel/btn_Close"), owner_, eSEType::ui_Button03,
                     [this] { owner_.Close(); });
}

void PetSmeltSwallowPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.holder.Get(), shown); }

void PetSmeltSwallowPanel::Show() {
  const Parts& parts = parts_;
  const bool fusion = state_.winType == PetConsumeRules::kFusion;
  const char* word = fusion ? "融合" : "吞噬";
  ControlSteps::SetText(parts.title.Get(), word);
  ControlSteps::SetText(parts.result.doneLabel.Get(), word);
  ControlSteps::SetText(parts.materialTip.Get(), fusion ? "被融合" : "被吞噬");
  ControlSteps::SetText(parts.result.title.Get(), fusion ? "星级经验：" : "成长值：");
  if (PetElement* pet = parts.pet.Get()) pet->ShowPetInfoData(state_.petSvrData.get(), false);
  PetElement* material = parts.material.Get();
  // Hiding the cell uncovers the empty-slot button beneath it, so the player can pick a material
  // only while none is shown there.
  ControlSteps::SetActive(material ? &material->GetGameObject() : nullptr, state_.choosePet != nullptr);
  if (material && state_.choosePet) material->ShowMaterialPet(state_.choosePet.get());
  ControlSteps::Wire(parts.btnNone.Get(), owner_, eSEType::ui_Button01, [this] { develop_.ShowPetbag(); });
  ControlSteps::SetActive(parts.resultTips.Get(), !fusion);
  // Cleared ahead of the missing-pet return below, so that path leaves no increase from an earlier
  // draw.
  ControlSteps::SetText(parts.result.range.Get(), "");
  ControlSteps::Wire(parts.result.done.Get(), owner_, eSEType::ui_Button01, [this] { Done(); });
  if (!state_.petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(state_.winType) + " was opened without its pet");
    ControlSteps::SetText(parts.result.value.Get(), "");
    ControlSteps::SetText(parts.cost.Get(), "0");
    return;
  }
  const auto* system = PetDevelopParts::SystemRow();
  const PetSvrData& developed = *state_.petSvrData;
  // Fusion needs only to know whether a material is chosen, while swallowing needs the material's
  // own row. A missing system row passes a growth limit of 0.
  const PetConsumeRules::ResultLine line =
      fusion ? PetConsumeRules::FusionLine(developed, NextStarRow(developed), state_.choosePet != nullptr)
             : PetConsumeRules::SwallowLine(developed, MaterialRow(state_.choosePet.get()),
                                            system ? system->maxgrowthvalue : 0);
  ControlSteps::SetText(parts.result.value.Get(), line.value);
  ControlSteps::SetText(parts.result.range.Get(), line.increase);
  ControlSteps::SetText(parts.cost.Get(), std::to_string(line.cost));
}

void PetSmeltSwallowPanel::ShowCandidates() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  if (state_.petSvrData) {
    std::vector<const PetSvrData*> stored;
    if (const auto list = DataManager::GetList<PetSvrData>()) stored.assign(list->begin(), list->end());
    for (const PetSvrData* pet :
         PetConsumeRules::Candidates(state_.winType, stored, DataManager::Get<PetTeamData>(), *state_.petSvrData)) {
      // Each candidate is copied, so the overlay and a later choosePet own their pet and do not
      // depend on how long the store keeps its record. The copy does not follow later changes in
      // the store; Done sends only its Id.
      pets.push_back(std::make_shared<PetSvrData>(*pet));
    }
  }
  bag_.ShowPets(std::move(pets));
}

// The choice must be stored before the redraw, which reads it from the state.
void PetSmeltSwallowPanel::ChooseMaterial(const std::shared_ptr<PetSvrData>& pet) {
  bag_.Hide();
  state_.choosePet = pet;
  if (redraw_) redraw_();
}

// The cell is hidden directly, so the slot empties even when no redraw callback was given.
void PetSmeltSwallowPanel::ClearMaterial() {
  state_.choosePet.reset();
  if (PetElement* material = parts_.material.Get()) ControlSteps::SetActive(&material->GetGameObject(), false);
  if (redraw_) redraw_();
}

void PetSmeltSwallowPanel::Done() {
  if (!state_.petSvrData) return;
  if (state_.winType == PetConsumeRules::kFusion) {
    const auto* system = PetDevelopParts::SystemRow();
    const auto refusal = PetConsumeRules::FusionRefusal(state_.choosePet != nullptr, state_.petSvrData->Star,
                                                        system ? system->starmax : 0);
    // The request below dereferences choosePet, so it relies on FusionRefusal returning a refusal
    // whenever its first argument is false.
    if (refusal) return owner_.Windows().ShowTips(*refusal);
    NetAPI::FusionPet(state_.petSvrData->Id, state_.choosePet->Id);
    return;
  }
  // Taken before the request, because the reply refetches the pet and the old value is then gone.
  // With 40 stored here and 55 after the refetch, AfterSwallow receives both numbers.
  state_.lastGrowth = state_.petSvrData->GrowthVal;
  if (!state_.choosePet) return owner_.Windows().ShowTips(PetConsumeRules::kNoSwallowPetText);
  NetAPI::SwallowPet(state_.petSvrData->Id, state_.choosePet->Id);
}

// The refetch must come before the star test, which would otherwise see the star from before the
// fusion. With a starmax of 6, a pet now at star 6 closes the window and one at star 5 is drawn
// again. If the refetch finds no pet, Show logs it and blanks the result.
void PetSmeltSwallowPanel::FusionReply() {
  state_.choosePet.reset();
  state_.RefetchPet();
  const auto* system = PetDevelopParts::SystemRow();
  if (state_.petSvrData && state_.petSvrData->Star >= (system ? system->starmax : 0)) {
    owner_.Close();
    return;
  }
  Show();
}

void PetSmeltSwallowPanel::SwallowReply() {
  state_.choosePet.reset();
  state_.RefetchPet();
  // Tested before AfterSwallow dereferences the pet; Show copes with its absence.
  if (!state_.petSvrData) {
    Show();
    return;
  }
  const PetConsumeRules::SwallowOutcome outcome = PetConsumeRules::AfterSwallow(*state_.petSvrData, state_.lastGrowth);
  // Closing returns here, so no tip is shown in that case.
  if (outcome.close) {
    owner_.Close();
    return;
  }
  const std::string text = Localization::GetText(outcome.textId, "");
  // The text is formatted only when the outcome carries a gained amount; otherwise it is shown as
  // it stands.
  owner_.Windows().ShowTips(outcome.gained ? TextFormat::Format(text, {std::to_string(*outcome.gained)}) : text);
  Show();
}
