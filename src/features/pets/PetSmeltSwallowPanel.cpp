#include "features/pets/PetSmeltSwallowPanel.h"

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
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kSmeltSwallow = "Center/SmeltSwallow/";

const PetReconcileCsvData* NextStarRow(const PetSvrData& pet) {
  const auto* row = DataManager::Get<PetReconcileCsvData>(RecordKey::Int(ServerBounds::NextOf(pet.Star)));
  if (!row) {
    engine::Log::Warning("PetDevelopWindow: no reconcile row for star " + std::to_string(ServerBounds::NextOf(pet.Star)) +
                         "; the star experience shows as needing 6 at no cost");
  }
  return row;
}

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

PetSmeltSwallowPanel::PetSmeltSwallowPanel(PetDevelopWindow& owner, PetDevelopBag& bag)
    : owner_(owner), bag_(bag) {}

void PetSmeltSwallowPanel::Show() {
  const Parts& parts = parts_;
  const bool fusion = owner_.winType == PetConsumeRules::kFusion;
  const char* word = fusion ? "融合" : "吞噬";
  ControlSteps::SetText(parts.title.Get(), word);
  ControlSteps::SetText(parts.result.doneLabel.Get(), word);
  ControlSteps::SetText(parts.materialTip.Get(), fusion ? "被融合" : "被吞噬");
  ControlSteps::SetText(parts.result.title.Get(), fusion ? "星级经验：" : "成长值：");
  if (PetElement* pet = parts.pet.Get()) pet->ShowPetInfoData(owner_.petSvrData.get(), false);
  PetElement* material = parts.material.Get();
  ControlSteps::SetActive(material ? &material->GetGameObject() : nullptr, owner_.choosePet != nullptr);
  if (material && owner_.choosePet) material->ShowMaterialPet(owner_.choosePet.get());
  ControlSteps::Wire(parts.btnNone.Get(), owner_, eSEType::ui_Button01, [this] { owner_.ShowPetbag(); });
  ControlSteps::SetActive(parts.resultTips.Get(), !fusion);
  ControlSteps::SetText(parts.result.range.Get(), "");
  ControlSteps::Wire(parts.result.done.Get(), owner_, eSEType::ui_Button01, [this] { Done(); });
  if (!owner_.petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(owner_.winType) + " was opened without its pet");
    ControlSteps::SetText(parts.result.value.Get(), "");
    ControlSteps::SetText(parts.cost.Get(), "0");
    return;
  }
  const auto* system = PetDevelopParts::SystemRow();
  const PetSvrData& developed = *owner_.petSvrData;
  const PetConsumeRules::ResultLine line =
      fusion ? PetConsumeRules::FusionLine(developed, NextStarRow(developed), owner_.choosePet != nullptr)
             : PetConsumeRules::SwallowLine(developed, MaterialRow(owner_.choosePet.get()),
                                            system ? system->maxgrowthvalue : 0);
  ControlSteps::SetText(parts.result.value.Get(), line.value);
  ControlSteps::SetText(parts.result.range.Get(), line.increase);
  ControlSteps::SetText(parts.cost.Get(), std::to_string(line.cost));
}

void PetSmeltSwallowPanel::ShowCandidates() {
  std::vector<std::shared_ptr<PetSvrData>> pets;
  if (owner_.petSvrData) {
    std::vector<const PetSvrData*> stored;
    if (const auto list = DataManager::GetList<PetSvrData>()) stored.assign(list->begin(), list->end());
    for (const PetSvrData* pet :
         PetConsumeRules::Candidates(owner_.winType, stored, DataManager::Get<PetTeamData>(), *owner_.petSvrData)) {
      pets.push_back(std::make_shared<PetSvrData>(*pet));
    }
  }
  bag_.ShowPets(std::move(pets));
}

void PetSmeltSwallowPanel::ChooseMaterial(const std::shared_ptr<PetSvrData>& pet) {
  bag_.Hide();
  owner_.choosePet = pet;
  owner_.ShowWinData();
}

void PetSmeltSwallowPanel::ClearMaterial() {
  owner_.choosePet.reset();
  if (PetElement* material = parts_.material.Get()) ControlSteps::SetActive(&material->GetGameObject(), false);
  owner_.ShowWinData();
}

void PetSmeltSwallowPanel::Done() {
  if (!owner_.petSvrData) return;
  if (owner_.winType == PetConsumeRules::kFusion) {
    const auto* system = PetDevelopParts::SystemRow();
    const auto refusal = PetConsumeRules::FusionRefusal(owner_.choosePet != nullptr, owner_.petSvrData->Star,
                                                        system ? system->starmax : 0);
    if (refusal) return owner_.Windows().ShowTips(*refusal);
    NetAPI::FusionPet(owner_.petSvrData->Id, owner_.choosePet->Id);
    return;
  }
  owner_.lastGrowth = owner_.petSvrData->GrowthVal;
  if (!owner_.choosePet) return owner_.Windows().ShowTips(PetConsumeRules::kNoSwallowPetText);
  NetAPI::SwallowPet(owner_.petSvrData->Id, owner_.choosePet->Id);
}

void PetSmeltSwallowPanel::FusionReply() {
  owner_.choosePet.reset();
  owner_.RefetchPet();
  const auto* system = PetDevelopParts::SystemRow();
  if (owner_.petSvrData && owner_.petSvrData->Star >= (system ? system->starmax : 0)) {
    owner_.Close();
    return;
  }
  Show();
}

void PetSmeltSwallowPanel::SwallowReply() {
  owner_.choosePet.reset();
  owner_.RefetchPet();
  if (!owner_.petSvrData) {
    Show();
    return;
  }
  const PetConsumeRules::SwallowOutcome outcome = PetConsumeRules::AfterSwallow(*owner_.petSvrData, owner_.lastGrowth);
  if (outcome.close) {
    owner_.Close();
    return;
  }
  const std::string text = Localization::GetText(outcome.textId, "");
  owner_.Windows().ShowTips(outcome.gained ? TextFormat::Format(text, {std::to_string(*outcome.gained)}) : text);
  Show();
}
