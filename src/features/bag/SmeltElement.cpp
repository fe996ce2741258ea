/*
 * Lets four buttons change the staked amount of one material. ShowSmeltData sets the stake to 0
 * and wires the buttons to Step, which asks SmeltRules for the outcome: a refusal shows a tip and
 * changes nothing, a success updates the number, calls onChange and renews the greying. The held
 * count is looked up at each use and not stored, so a changed stack counts from the next step.
 */
#include "features/bag/SmeltElement.h"

#include <string>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/SmeltCsvData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/SmeltRules.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/UITools.h"
#include "ui/windows/ControlSteps.h"

void SmeltElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// Called from OnCreate and ShowSmeltData, whichever comes first; the flag limits the look-ups to
// one run. The copy constructor copies only the Element base, so a clone starts with the flag
// unset and finds its own controls.
void SmeltElement::FindControls() {
  if (found_) return;
  found_ = true;
  Icon = Bind<PropElement>("offset/Icon/c_PropElement");
  Count = Bind<engine::ui::Text>("offset/txt_Count");
  btnCut10 = Bind<engine::ui::Button>("offset/btns/btnCut10");
  btnCut100 = Bind<engine::ui::Button>("offset/btns/btnCut100");
  btnAdd10 = Bind<engine::ui::Button>("offset/btns/btnAdd10");
  btnAdd100 = Bind<engine::ui::Button>("offset/btns/btnAdd100");
}

int64_t SmeltElement::Held() const {
  if (!smeltCsvData) return 0;
  const ItemSvrData* stack = DataAPI::GetCsvItemId(smeltCsvData->Id);
  return stack ? stack->Count : 0;
}

void SmeltElement::ShowSmeltData(const SmeltCsvData& smeltCsv) {
  FindControls();
  // Only the address is kept, so the table row must outlive its use here.
  smeltCsvData = &smeltCsv;
  chooseNum = 0;
  if (PropElement* icon = Icon.Get()) {
    icon->ShowGetDrop(smeltCsv.Id, static_cast<int32_t>(Held()), 0, {.showinfo = true});
  }
  ControlSteps::SetText(Count.Get(), "0");
  using SmeltRules::kLargeStep;
  using SmeltRules::kSmallStep;
  ControlSteps::Wire(btnCut10.Get(), *this, eSEType::ui_Button01, [this] { Step(-kSmallStep); });
  ControlSteps::Wire(btnCut100.Get(), *this, eSEType::ui_Button01, [this] { Step(-kLargeStep); });
  ControlSteps::Wire(btnAdd10.Get(), *this, eSEType::ui_Button01, [this] { Step(kSmallStep); });
  ControlSteps::Wire(btnAdd100.Get(), *this, eSEType::ui_Button01, [this] { Step(kLargeStep); });
  RefreshBtnState();
}

void SmeltElement::Step(int32_t delta) {
  const SmeltRules::StepResult step = SmeltRules::StepOf(chooseNum, Held(), delta);
  if (step.refusedText != 0) {
    Windows().ShowTips(step.refusedText);
    return;
  }
  // Stored before onChange runs, because the window's handler reads chooseNum back from its rows
  // to add up rate and cost.
  chooseNum = step.staked;
  ControlSteps::SetText(Count.Get(), std::to_string(chooseNum));
  if (onChange) onChange();
  RefreshBtnState();
}

void SmeltElement::RefreshBtnState() {
  const int64_t held = Held();
  using SmeltRules::StepPossible;
  SetBtnState(btnCut10.Get(), StepPossible(chooseNum, held, -SmeltRules::kSmallStep));
  SetBtnState(btnCut100.Get(), StepPossible(chooseNum, held, -SmeltRules::kLargeStep));
  SetBtnState(btnAdd10.Get(), StepPossible(chooseNum, held, SmeltRules::kSmallStep));
  SetBtnState(btnAdd100.Get(), StepPossible(chooseNum, held, SmeltRules::kLargeStep));
}

void SmeltElement::SetBtnState(engine::ui::Button* button, bool enable) {
  if (!button) return;
  engine::Transform* image = button->GetGameObject().GetTransform().Find("Animator/Image");
  engine::ui::Image* picture = image ? image->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
  if (!picture) return;
  if (enable) {
    UITools::RemoveImageGrey(picture);
  } else {
    UITools::SetImageGrey(picture);
  }
}
