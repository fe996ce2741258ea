/*
 * Draws the list of player skills and the slots above it from the player's record and the skill
 * table. OnCreate binds the controls, OnOpen registers for the ChangeSkill event and draws, and
 * OnClose brings back the main title window if this opening asked for it. ShowWinData fills the
 * pooled rows and then has ShowSlots fill the icons; both read dicSkillPos afresh, so no copy of
 * the placement is kept here.
 */
#include "features/equipment/SkillWindow.h"

#include "app/EventNames.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkillCsvData.h"
#include "engine/ui/Selectable.h"
#include "features/equipment/SkillElement.h"
#include "features/equipment/SkillIconElement.h"
#include "features/equipment/SkillRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kHelpEntry = 5;
// Completed with a number from 1, while the keys of dicSkillPos count from 0: img_Skill1 stands
// for slot 0 and img_Skill3 for slot 2.
constexpr const char* kSlotPath = "EquipSkill/equipSkill/grid/img_Skill";


}  // namespace

void SkillWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::Wire(Bind<engine::ui::Button>("Top/btnHelp"), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpEntry}); });
  ControlSteps::Wire(Bind<engine::ui::Button>("Top/btnBack"), *this, eSEType::ui_Button03, [this] { Close(); });
  listSkillPos.clear();
  for (std::size_t slot = 1; slot <= kSlots; ++slot) {
    engine::GameObject* node = BindObject(kSlotPath + std::to_string(slot));
    // A node that is not found still takes its place as an empty handle, so that index and slot
    // number stay equal; leaving it out would shift the later slots.
    listSkillPos.emplace_back(node ? &node->GetTransform() : nullptr);
  }
  listGrid = Bind<engine::RectTransform>("Center/List/Viewport/Content");
  listRect = Bind<engine::RectTransform>("Center/List");
  // Taller screens than the reference get a longer list.
  GrowWithScreen(listRect.Get());
}

void SkillWindow::OnOpen(const WindowArgs& args) {
  // Read before the base call, so it tells how the window stood before this opening. Only a window
  // that was hidden scrolls back to the top; one opened again while visible keeps its place.
  const bool wasHidden = !IsActive;
  Window::OnOpen(args);
  if (wasHidden) {
    if (engine::RectTransform* grid = listGrid.Get()) grid->SetAnchoredPosition({grid->AnchoredPosition().x, 0});
  }
  Observers().Add(UserInfoEvents::ChangeSkill, this, &SkillWindow::ChangeSkill);
  // Set anew on each opening because the window is kept: the arena's 2 must not carry over to a
  // later opening by the top bar.
  winOpen = ControlSteps::FirstInt(args, kReturnToTopBar);
  ShowWinData();
}

void SkillWindow::OnClose() {
  Window::OnClose();
  if (winOpen == kReturnToTopBar) Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}});
}

bool SkillWindow::ChangeSkill(const std::string& /*code*/, const std::vector<std::any>& /*args*/) {
  ShowWinData();
  return false;
}

void SkillWindow::ShowWinData() {
  // Hidden before the early return below, so no old rows stay in view without a player record, and
  // a shorter list leaves none behind.
  ElementFactory::HideAll(listSkills);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  engine::RectTransform* grid = listGrid.Get();
  if (!user || !grid) return;
  const auto rows = DataManager::GetList<SkillCsvData>();
  const std::vector<const SkillCsvData*> skills = SkillRules::PlayerSkills(rows.value_or(std::vector<SkillCsvData*>{}));
  for (std::size_t i = 0; i < skills.size(); ++i) {
    SkillElement* row = ElementFactory::TakePooled(listSkills, i, SkillElement::kTemplatePath, *grid, "SkillWindow");
    if (!row) return;
    row->GetGameObject().SetActive(true);
    const SkillCsvData& skill = *skills[i];
    // The last argument is true while the player is below the skill's level: for a level 10 skill
    // it is true at 9 and false at 10.
    row->ShowSkillInfo(skill, SkillRules::SlotOf(user->dicSkillPos, skill.Id), user->level < skill.level);
  }
  ShowSlots();
}

void SkillWindow::ShowSlots() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  for (std::size_t slot = 0; slot < listSkillPos.size(); ++slot) {
    engine::Transform* node = listSkillPos[slot].Get();
    if (!node) continue;
    // The icon is made on the first draw only; later draws find the child and reuse it.
    if (node->ChildCount() == 0) {
      static_cast<void>(ElementFactory::Make<SkillIconElement>(SkillIconElement::kTemplatePath, *node, "SkillWindow"));
    }
    auto* icon = node->GetGameObject().GetComponentInChildren<SkillIconElement>(true);
    if (!icon) continue;
    const auto placed = user->dicSkillPos.find(static_cast<int32_t>(slot));
    // A slot absent from the map and a slot holding 0 both count as empty and give a null row,
    // which is still passed on so the icon learns that its skill was taken out.
    const int32_t skillId = placed == user->dicSkillPos.end() ? 0 : placed->second;
    const auto* row = skillId == 0 ? nullptr : DataManager::Get<SkillCsvData>(RecordKey::Int(skillId));
    icon->ShowEquipSkill(row, static_cast<int32_t>(slot));
  }
}
