/*
 * Binds two panels of the same layout and fills them from pet records. OnCreate finds the widgets
 * once; after that each open goes through OnOpen, which takes the pets from the arguments, and
 * then ShowPet or ShowPet1, which hand a panel and a pet to the shared Fill. The second panel is
 * hidden on every open and close and is shown only when a second pet was given. The pets stay in
 * PetSvr and PetSvr1 between opens, which is what lets an open without arguments draw the first
 * one again.
 */
#include "features/pets/PetInfoWindow.h"

#include <any>

#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetLevelCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "features/pets/PetDetailLines.h"
#include "features/pets/PetElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kGrowthFromQuality = 5;
constexpr int kMainLines = 8;
constexpr int kExploreLines = 4;
constexpr int kSkillLines = 3;
// Left of the name and the experience.
constexpr engine::Vector2 kIconPosition{-250, 0};

// A missing argument returns null without a log, since the second pet is optional; an argument of
// another type is logged as an error and also gives null.
std::shared_ptr<PetSvrData> PetArg(const WindowArgs& args, size_t index) {
  if (args.size() <= index) return nullptr;
  const auto pet = ControlSteps::ArgumentAt<std::shared_ptr<PetSvrData>>(args, index);
  if (!pet) engine::Log::Error("PetInfoWindow: argument " + std::to_string(index) + " is no pet");
  return pet ? *pet : nullptr;
}

}  // namespace

PetInfoWindow::Panel PetInfoWindow::BindPanel(const std::string& path) {
  const std::string p = path + "/";
  Panel panel;
  panel.root = BindObject(path);
  // The icon is made from a template under its holder rather than looked up like the other
  // widgets. Without a holder the handle stays empty, and Fill skips it.
  if (engine::GameObject* holder = BindObject(p + "Icon")) {
    panel.petIcon = ElementFactory::Make<PetElement>(PetElement::kTemplatePath, holder->GetTransform(), "PetInfoWindow");
  }
  if (PetElement* icon = panel.petIcon.Get()) {
    icon->GetGameObject().SetName("c_PetElement");
    if (auto* rect = icon->GetGameObject().GetRectTransform()) rect->SetAnchoredPosition(kIconPosition);
  }
  panel.petName = Bind<engine::ui::Text>(p + "Icon/txt_Name");
  panel.petExpVal = Bind<engine::ui::Text>(p + "Icon/txt_Exp/txt_Value");
  panel.loyalVal = Bind<engine::ui::Text>(p + "Attribute/Loyal/txt_Title/txt_Value");
  panel.growRow = BindObject(p + "Attribute/GrowUp");
  panel.growVal = Bind<engine::ui::Text>(p + "Attribute/GrowUp/txt_Title/txt_Value");
  panel.addVal = Bind<engine::ui::Text>(p + "Attribute/Add/txt_Title/txt_Value");
  // Paths count from 1 while the vectors count from 0, so "Main1" becomes listMainAttri[0] and
  // "Main8" listMainAttri[7].
  for (int i = 1; i <= kMainLines; ++i) {
    panel.listMainAttri.emplace_back(Bind<SingleDataElement>(p + "Attribute/Main" + std::to_string(i)));
  }
  for (int i = 1; i <= kExploreLines; ++i) {
    panel.listExplore.emplace_back(Bind<SingleDataElement>(p + "Attribute/Explore" + std::to_string(i)));
  }
  for (int i = 1; i <= kSkillLines; ++i) {
    panel.listSkill.emplace_back(Bind<SingleDataElement>(p + "Attribute/Skill" + std::to_string(i)));
  }
  return panel;
}

void PetInfoWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  panel_ = BindPanel("Center/PetInfo/PetInfo");
  panel1_ = BindPanel("Center/PetInfo/PetInfo1");
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void PetInfoWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ControlSteps::SetActive(panel1_.root.Get(), false);
  if (args.empty()) {
    ShowPet();
    return;
  }
  // Both pets are overwritten, so opening with a single pet also drops the second one left from an
  // earlier open.
  PetSvr = PetArg(args, 0);
  PetSvr1 = PetArg(args, 1);
  if (!PetSvr) engine::Log::Warning("PetInfoWindow: opened without a pet; the panel shows empty");
  ShowPet();
  if (PetSvr1) ShowPet1();
}

void PetInfoWindow::OnClose() {
  Window::OnClose();
  ControlSteps::SetActive(panel1_.root.Get(), false);
}

void PetInfoWindow::ShowPet() { Fill(panel_, PetSvr.get()); }

void PetInfoWindow::ShowPet1() {
  ControlSteps::SetActive(panel1_.root.Get(), true);
  Fill(panel1_, PetSvr1.get());
}

// Accepts a null pet and then leaves the panel blank. Everything that could still show the
// previous pet is cleared or hidden before the early return, so new fields should be reset above
// it too.
void PetInfoWindow::Fill(const Panel& panel, const PetSvrData* pet) {
  if (PetElement* icon = panel.petIcon.Get()) icon->ShowPetInfoData(pet, false);
  if (engine::ui::Text* name = panel.petName.Get()) {
    name->SetText(pet && pet->PetCsv ? pet->PetCsv->Name : "");
    name->SetColor(GlobalData::QualityColorOf(pet ? pet->Quality : 1));
  }
  for (auto* text : {panel.loyalVal.Get(), panel.growVal.Get(), panel.addVal.Get(), panel.petExpVal.Get()}) {
    ControlSteps::SetText(text, "");
  }
  PetDetailLines::HideAll(panel.listMainAttri, panel.listExplore, panel.listSkill);
  // With the constant at 5 this tests for more than 4: quality 5 shows the growth row, quality 4
  // hides it.
  ControlSteps::SetActive(panel.growRow.Get(), pet && pet->Quality > kGrowthFromQuality - 1);
  if (!pet) return;
  std::string exp = std::to_string(pet->Exp);
  // Without a row for the level only the held experience shows, for example "120" instead of
  // "120/500".
  if (const auto* row = DataManager::Get<PetLevelCsvData>(RecordKey::Int(pet->Level))) {
    exp += "/" + std::to_string(row->Exp);
  }
  ControlSteps::SetText(panel.petExpVal.Get(), exp);
  ControlSteps::SetText(panel.loyalVal.Get(), PetDetailLines::LoyaltyText(*pet));
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  if (!system) engine::Log::Error("PetInfoWindow: no pet system row; the growth limit shows as 0");
  ControlSteps::SetText(panel.growVal.Get(),
                        std::to_string(pet->GrowthVal) + "/" + std::to_string(system ? system->maxgrowthvalue : 0));
  ControlSteps::SetText(panel.addVal.Get(), PetDetailLines::BonusText(*pet));
  PetDetailLines::Show(*pet, panel.listMainAttri, panel.listExplore, panel.listSkill,
                       PetDetailLines::Attribute23::Percent, "PetInfoWindow");
}
