/*
 * Draws one skill row and turns its taps into slot changes. ShowSkillInfo stores the skill and its
 * slot, fills the parts and wires the toggle and the row button; both handlers then work from the
 * stored values. Switching the toggle on asks SkillRules for a slot and sends the request, while
 * switching it off sends an empty slot. The stored slot is not changed by a tap, only by the next
 * ShowSkillInfo.
 */
#include "features/equipment/SkillElement.h"

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkillCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/equipment/SkillIconElement.h"
#include "features/equipment/SkillRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kExcludedText = 10037;
constexpr int32_t kSlotsFullText = 10038;
// The made icon is given this name so that the path lookup finds it again.
constexpr const char* kIconName = "c_SkillIconElement";

// A refused placement: the tip, then the window opened again, which draws
// every toggle from the stored slots.
void Refuse(IWindowManager& windows, int32_t text) {
  windows.ShowTips(text);
  windows.OpenWindow(WindowID::SkillWindow, {});
}

}  // namespace

std::unique_ptr<engine::Component> SkillElement::Clone() const {
  return std::unique_ptr<engine::Component>(new SkillElement(*this));
}

void SkillElement::OnCreate() {
  Element::OnCreate();
  FindParts();
}

// Runs its search once, whether OnCreate or ShowSkillInfo comes first. The icon must be made and
// named before it is bound, because the binding goes by that path; a row that already holds one
// gets no second.
void SkillElement::FindParts() {
  if (found_) return;
  found_ = true;
  // The icon is its own element, made into the holder the first time.
  const std::string iconPath = std::string(kIconHolder) + "/" + kIconName;
  if (!GetTransform().Find(iconPath)) {
    if (engine::GameObject* holder = BindObject(kIconHolder)) {
      if (SkillIconElement* icon = ElementFactory::Make<SkillIconElement>(SkillIconElement::kTemplatePath,
                                                                          holder->GetTransform(), "SkillElement")) {
        icon->GetGameObject().SetName(kIconName);
      }
    }
  }
  SkillIcon = Bind<SkillIconElement>(iconPath);
  skillName = Bind<engine::ui::Text>("offset/txt_Name");
  skillDesc = Bind<engine::ui::Text>("offset/txt_Desc");
  ChangePos = Bind<engine::ui::Toggle>("offset/tog_Equip");
  Lock = BindObject("offset/Lock");
}

void SkillElement::ShowSkillInfo(const SkillCsvData& skillCsv, int32_t pos, bool isLock) {
  FindParts();
  // Keeps the address of the table row, which must therefore outlive its use by this element.
  skillCsvData = &skillCsv;
  Pos = pos;
  if (SkillIconElement* icon = SkillIcon.Get()) icon->ShowSkillInfo(&skillCsv, pos);
  ControlSteps::SetText(skillDesc.Get(), skillCsv.Desc);
  ControlSteps::SetText(skillName.Get(), skillCsv.Name);
  ControlSteps::SetActive(Lock.Get(), isLock);

  if (engine::ui::Toggle* toggle = ChangePos.Get()) {
    // The lock mark covers the toggle of a locked skill, which takes no tap.
    toggle->SetInteractable(!isLock);
    // Rows are reused, so old listeners go first, or one tap would send several requests. The
    // state is then set without notifying, as drawing a row must not count as a tap.
    toggle->OnValueChanged().RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(Pos >= 0);
    toggle->OnValueChanged().AddListener([this](bool on) { OnToggle(on); }, this);
  }

  auto* row = GetGameObject().GetComponent<engine::ui::Button>();
  if (!row) row = &GetGameObject().AddComponent<engine::ui::Button>();
  row->OnClick().RemoveAllListeners();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Below the skill's level the row button has no listener, so a tap cannot mark the skill as seen
  // early.
  if (user && user->level >= skillCsv.level) row->OnClick().AddListener([this] { MarkSeen(); }, this);
}

// The state is stored before the icon is redrawn, because the redraw reads it back to decide on
// the new mark.
void SkillElement::MarkSeen() {
  if (!skillCsvData) return;
  GlobalData::SetSkillState(skillCsvData->Id);
  if (SkillIconElement* icon = SkillIcon.Get()) icon->ShowSkillInfo(skillCsvData, Pos);
}

void SkillElement::OnToggle(bool on) {
  if (!skillCsvData) return;
  // Comes before the placement check, so even a refused skill loses its new mark.
  MarkSeen();
  if (!on) {
    ControlSteps::PlaySE(eSEType::ui_EquipDown);
    // Skill id 0 stands for an empty slot, so this takes the skill out of the slot the row was
    // drawn with.
    NetAPI::ChangeSkill(Pos, 0);
    return;
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const SkillRules::Placement placement = SkillRules::PlaceIn(*skillCsvData, user->dicSkillPos);
  switch (placement.kind) {
    case SkillRules::Placement::Kind::Excluded:
      Refuse(Windows(), kExcludedText);
      return;
    case SkillRules::Placement::Kind::Full:
      Refuse(Windows(), kSlotsFullText);
      return;
    case SkillRules::Placement::Kind::Slot:
      ControlSteps::PlaySE(eSEType::ui_EquipUp);
      NetAPI::ChangeSkill(placement.slot, skillCsvData->Id);
      return;
  }
}
