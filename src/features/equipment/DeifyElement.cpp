/*
 * Shows one attribute and lets the player move levels in and out of a pending allocation. The row
 * holds the stored level in Choosed and the pending levels in changeNum, while the free points are
 * shared and belong to the window. A tap changes changeNum and then calls the window's
 * ChangePoint, which calls Refresh on the rows in use, this one included. ShowDeify must run
 * before a row can show anything.
 */
#include "features/equipment/DeifyElement.h"

#include "data/tables/DeifyAttributeCsvData.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/DeifyRules.h"
#include "features/equipment/DeifyWindow.h"
#include "ui/widgets/UITools.h"
#include "ui/windows/ControlSteps.h"

std::unique_ptr<engine::Component> DeifyElement::Clone() const {
  // The copy constructor is protected, so std::make_unique cannot reach it. It copies the Element
  // base only: handles, row data and pending levels start from their defaults in the clone.
  return std::unique_ptr<engine::Component>(new DeifyElement(*this));
}

void DeifyElement::OnCreate() {
  Element::OnCreate();
  attribute = Bind<engine::ui::Text>("attribute");
  level = Bind<engine::ui::Text>("level");
  point = Bind<engine::ui::Text>("point");
  btnAdd = Bind<engine::ui::Button>("btnAdd");
  btnReduce = Bind<engine::ui::Button>("btnReduce");
  // The colours are read here, before ShowButtons can grey a picture; read later, the grey state
  // might be kept as the button's own colour.
  if (const engine::ui::Image* face = Picture(btnAdd.Get())) addFace_ = face->GetColor();
  if (const engine::ui::Image* face = Picture(btnReduce.Get())) reduceFace_ = face->GetColor();
  ControlSteps::Wire(btnAdd.Get(), *this, eSEType::ui_Button01, [this] { TapAdd(); });
  ControlSteps::Wire(btnReduce.Get(), *this, eSEType::ui_Button01, [this] { TapReduce(); });
}

DeifyWindow* DeifyElement::Owner() { return UITools::FindInParents<DeifyWindow>(&GetGameObject()); }

// A row outside a deify window has 0 points, which makes CanAdd false.
int32_t DeifyElement::MaxPoint() {
  const DeifyWindow* window = Owner();
  return window ? window->MaxPoint : 0;
}

void DeifyElement::ShowDeify(const DeifyAttributeCsvData& deifyAttributeCsv, int32_t Num) {
  // Only the address is kept, so the table row must outlive its use here.
  deifyAttributeCsvData = &deifyAttributeCsv;
  Choosed = Num;
  // Drops the pending levels of the row's last use. It has to precede ShowButtons, which enables
  // the reduce button by this number.
  changeNum = 0;
  ControlSteps::SetText(level.Get(), DeifyRules::LevelText(Num, 0));
  ControlSteps::SetText(attribute.Get(), DeifyRules::AttributeText(deifyAttributeCsv, Num));
  ControlSteps::SetText(point.Get(), DeifyRules::PointText(deifyAttributeCsv));
  ShowButtons();
}

void DeifyElement::Refresh() {
  // A row that was never given an attribute has nothing to draw.
  if (!deifyAttributeCsvData) return;
  // The attribute text takes the sum and the level text takes the two parts: stored 3 with 2
  // pending shows the total for level 5, and the level as 3 and +2.
  ControlSteps::SetText(attribute.Get(), DeifyRules::AttributeText(*deifyAttributeCsvData, Choosed + changeNum));
  ControlSteps::SetText(level.Get(), DeifyRules::LevelText(Choosed, changeNum));
  ShowButtons();
}

void DeifyElement::ShowButtons() {
  ShowButton(btnAdd.Get(), DeifyRules::CanAdd(MaxPoint()), addFace_);
  ShowButton(btnReduce.Get(), changeNum > 0, reduceFace_);
}

void DeifyElement::ShowButton(engine::ui::Button* button, bool enable, engine::Color face) {
  // The grey is removed first and the face colour set after it, as removing the grey would
  // overwrite the colour.
  SetBtnState(button, enable);
  engine::ui::Image* picture = enable ? Picture(button) : nullptr;
  if (picture) picture->SetColor(face);
}

engine::ui::Image* DeifyElement::Picture(engine::ui::Button* button) {
  engine::Transform* picture = button ? button->GetTransform().Find("Animator/Image") : nullptr;
  return picture ? picture->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void DeifyElement::SetBtnState(engine::ui::Button* button, bool enable) {
  engine::ui::Image* image = Picture(button);
  if (enable) {
    UITools::RemoveImageGrey(image);
  } else {
    UITools::SetImageGrey(image);
  }
}

void DeifyElement::TapAdd() {
  DeifyWindow* window = Owner();
  // The check is repeated here because a greyed button still delivers taps.
  if (!window || !DeifyRules::CanAdd(window->MaxPoint)) {
    Windows().ShowTips(DeifyRules::kNoPoints);
    return;
  }
  // Counted before ChangePoint, whose redraw reads changeNum. With 25 free points two taps leave
  // 15 and then 5, and the third is refused.
  ++changeNum;
  window->ChangePoint(-DeifyRules::kPointsPerLevel);
}

void DeifyElement::TapReduce() {
  DeifyWindow* window = Owner();
  // Only levels added in this allocation can be taken back, so the stored level is never lowered.
  if (!window || changeNum <= 0) return;
  --changeNum;
  window->ChangePoint(DeifyRules::kPointsPerLevel);
}
