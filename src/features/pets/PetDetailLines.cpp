/*
 * Turns a pet record and its table row into display texts and fills three lists of line controls
 * with them. Show only ever switches lines on, so HideAll has to run before it when the lists may
 * still hold another pet's lines. Each list is filled up to the shorter of its controls and its
 * data, and what lies beyond stays as it was. Nothing is kept between calls.
 */
#include "features/pets/PetDetailLines.h"

#include "app/TextFormat.h"
#include "data/DataHelperQueries.h"
#include "data/DataHelperStats.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/PetCsvData.h"
#include "engine/Log.h"
#include "features/equipment/SingleDataElement.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/windows/ControlSteps.h"

namespace PetDetailLines {
namespace {

constexpr int32_t kAttribute23 = 23;

std::string Real(float value) { return TextFormat::ToText(value); }

// Switches the line on before it is filled; a handle whose line is gone gives null, which the
// callers skip.
SingleDataElement* Shown(const engine::Handle<SingleDataElement>& handle) {
  SingleDataElement* line = handle.Get();
  if (line) ControlSteps::SetActive(&line->GetGameObject(), true);
  return line;
}

}  // namespace

std::string LoyaltyText(const PetSvrData& pet) {
  return std::to_string(pet.iFidelityValue) + "(" + Real(GlobalData::GetPetLoyalVal(pet.iFidelityValue) * 100) + "%)";
}

// The bonus is the product of two factors: loyalty 0.5 and position 0.4 give 20, followed by 50
// and 40 in the brackets. A position factor of 0 makes the whole bonus 0.
std::string BonusText(const PetSvrData& pet) {
  const float loyal = GlobalData::GetPetLoyalVal(pet.iFidelityValue);
  const float pos = GlobalData::GetPetPosVal(DataHelper::GetPetFightPos(pet.Id));
  return Real(loyal * pos * 100) + "%(忠诚" + Real(loyal * 100) + "%*" + Real(pos * 100) + "%)";
}

std::string SkillValueText(int32_t attributeId, int32_t lowerlimit, Attribute23 form) {
  if (attributeId == kAttribute23 && form == Attribute23::Percent) {
    // Divided as a float to keep the fraction: a lowerlimit of 250 is written as 2.5 percent.
    return Real(static_cast<float>(lowerlimit) / 100.0f) + "%";
  }
  return PopupRules::BuffValueText(attributeId, lowerlimit);
}

void HideAll(const Lines& main, const Lines& explore, const Lines& skills) {
  for (const Lines* lines : {&main, &explore, &skills}) {
    for (const auto& line : *lines) ControlSteps::SetActive(line ? &line->GetGameObject() : nullptr, false);
  }
}

void Show(const PetSvrData& pet, const Lines& main, const Lines& explore, const Lines& skills, Attribute23 form,
          const std::string& owner) {
  const PetCsvData* row = pet.PetCsv;
  // Tested before any line is switched on, so after HideAll a pet without its row leaves all three
  // lists hidden.
  if (!row) {
    engine::Log::Error(owner + ": pet " + std::to_string(pet.Id) + " has no table row; its attributes are hidden");
    return;
  }
  const auto values = DataHelper::GetPetAttribute(&pet);
  for (size_t i = 0; i < main.size() && i < values.size(); ++i) {
    SingleDataElement* line = Shown(main[i]);
    if (!line) continue;
    const int32_t base = i < row->AttriVal.size() ? row->AttriVal[i] : 0;
    // Attribute ids count from 1, so index 0 is shown as attribute 1. The pet's value comes first
    // and the table's base value in brackets, 0 where the table list is shorter.
    line->ShowData(static_cast<int32_t>(i + 1), std::to_string(values[i]) + "(" + std::to_string(base) + ")");
  }
  for (size_t k = 0; k < explore.size() && k < GlobalData::PetExploreName.size(); ++k) {
    SingleDataElement* line = Shown(explore[k]);
    if (!line) continue;
    const int32_t value = k < row->ExploreAtt.size() ? row->ExploreAtt[k] : 0;
    line->ShowData(std::string(GlobalData::PetExploreName[k]), std::to_string(value));
  }
  for (size_t c = 0; c < skills.size() && c < row->skillID.size(); ++c) {
    // Looked up before the line is switched on: a skill without a buff row leaves its line hidden,
    // and later skills keep their own places instead of moving up.
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(row->skillID[c]));
    if (!buff) continue;
    SingleDataElement* line = Shown(skills[c]);
    if (!line) continue;
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type));
    // Without an attribute row the value is left out as well, and only the fixed text stands
    // beside the buff's name.
    line->ShowData(buff->Name, attribute ? attribute->Name + "+" + SkillValueText(buff->Type, buff->lowerlimit, form)
                                         : std::string("未知 +"));
  }
}

}  // namespace PetDetailLines
