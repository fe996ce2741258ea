/*
 * Draws a skill's icon and unlock level in two forms that share ShowFace. The row form hides the
 * take-out button and works out the new mark; the slot form shows the button when there is a skill
 * and wires it to empty that slot. Both accept a null skill.
 */
#include "features/equipment/SkillIconElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkillCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/SkillRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

std::unique_ptr<engine::Component> SkillIconElement::Clone() const {
  return std::unique_ptr<engine::Component>(new SkillIconElement(*this));
}

void SkillIconElement::OnCreate() {
  Element::OnCreate();
  FindParts();
}

// Also before the element was first active: the window fills a slot's icon
// right after making it.
void SkillIconElement::FindParts() {
  if (found_) return;
  found_ = true;
  Quality = Bind<engine::ui::Image>("offset/img_Bg");
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  Level = Bind<engine::ui::Text>("offset/txt_Num");
  btnDown = Bind<engine::ui::Button>("offset/btn_Close");
  New = BindObject("offset/New");
}

// Without a skill the icon object is hidden and the level text cleared, so a reused element keeps
// nothing of the previous skill.
void SkillIconElement::ShowFace(const SkillCsvData* skillCsv, int32_t pos) {
  FindParts();
  skillCsvData = skillCsv;
  Pos = pos;
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->GetGameObject().SetActive(skillCsv != nullptr);
    if (skillCsv) icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("icon", skillCsv->Icon));
  }
  ControlSteps::SetText(Level.Get(), skillCsv ? "等级" + std::to_string(skillCsv->level) : std::string());
}

void SkillIconElement::ShowSkillInfo(const SkillCsvData* skillCsv, int32_t pos) {
  ShowFace(skillCsv, pos);
  engine::ui::Button* down = btnDown.Get();
  ControlSteps::SetActive(down ? &down->GetGameObject() : nullptr, false);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // The levels must be equal: an unseen level 12 skill is marked for a level 12 player, but no
  // longer at 13. Without a skill or a user record the mark is off.
  const bool fresh = skillCsv && user &&
                     SkillRules::ShowsNew(skillCsv->level, user->level, GlobalData::GetSkillState(skillCsv->Id));
  ControlSteps::SetActive(New.Get(), fresh);
}

void SkillIconElement::ShowEquipSkill(const SkillCsvData* skillCsv, int32_t pos) {
  ShowFace(skillCsv, pos);
  engine::ui::Button* down = btnDown.Get();
  ControlSteps::SetActive(down ? &down->GetGameObject() : nullptr, skillCsv != nullptr);
  if (!skillCsv) {
    ControlSteps::Wire(down, *this, eSEType::ui_Button01, {});
    return;
  }
  // The slot is captured by value, so the button keeps acting on the slot it was wired for.
  ControlSteps::Wire(down, *this, eSEType::ui_EquipUpgrade, [pos] { NetAPI::ChangeSkill(pos, 0); });
}
