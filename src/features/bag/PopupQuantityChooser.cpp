/*
 * Keeps one count in step with a slider, two buttons and a text. Bind stores the controls, and
 * Start sets the range and the listeners for one drawing. From then on a drag or a button tap
 * computes a new count through BagPopupRules, redraws the controls and reports the count to the
 * callback. Clear ends that link and leaves a fixed count on show.
 */
#include "features/bag/PopupQuantityChooser.h"

#include <string>
#include <utility>

#include "assets/SoundTypes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupRules.h"
#include "ui/widgets/UITools.h"
#include "ui/windows/ControlSteps.h"

void PopupQuantityChooser::Bind(const Controls& controls) {
  slider_ = controls.slider;
  minus_ = controls.minus;
  plus_ = controls.plus;
  countText_ = controls.count;
}

void PopupQuantityChooser::Start(engine::Object& owner, int64_t maximum, int32_t count, bool snap,
                                 CountChanged changed, int32_t least) {
  // The range and the count are stored first, because the handle position, the button states and
  // the listeners below all read them.
  maximum_ = maximum;
  least_ = least;
  count_ = count;
  snap_ = snap;
  changed_ = std::move(changed);
  if (engine::ui::Scrollbar* slider = slider_.Get()) {
    // Without this a second Start would add another listener, and one drag would then be handled
    // twice.
    slider->OnValueChanged().RemoveAllListeners();
    // With a count of 5 and a maximum of 20 the handle goes to 0.25. The silent setter keeps this
    // from counting as a drag.
    slider->SetValueWithoutNotify(BagPopupRules::PositionOf(count_, maximum_));
    slider->OnValueChanged().AddListener([this](float position) { OnSlider(position); },
                                         engine::Handle<engine::Object>(owner));
  }
  ControlSteps::Wire(minus_.Get(), owner, eSEType::ui_Button01, [this] { OnStep(-1); });
  ControlSteps::Wire(plus_.Get(), owner, eSEType::ui_Button01, [this] { OnStep(+1); });
  SetBtnState(minus_.Get(), BagPopupRules::MinusEnabled(count_, least_));
  SetBtnState(plus_.Get(), BagPopupRules::PlusEnabled(count_, maximum_));
  ControlSteps::SetText(countText_.Get(), std::to_string(count_));
  // The first report lets the caller set its own count and cost text without a separate drawing
  // step.
  if (changed_) changed_(count_);
}

void PopupQuantityChooser::Clear(int32_t count) {
  maximum_ = count;
  count_ = count;
  least_ = 1;
  // Dropped without a last report, so the caller has to set its own copy of the count, as
  // PopupSellPanel::Reset does.
  changed_ = nullptr;
  if (engine::ui::Scrollbar* slider = slider_.Get()) slider->OnValueChanged().RemoveAllListeners();
  for (engine::ui::Button* button : {minus_.Get(), plus_.Get()}) {
    if (!button) continue;
    button->OnClick().RemoveAllListeners();
    SetBtnState(button, false);
  }
  ControlSteps::SetText(countText_.Get(), std::to_string(count_));
}

void PopupQuantityChooser::SetBtnState(engine::ui::Button* button, bool enable) {
  if (!button) return;
  button->SetEnabled(enable);
  button->SetInteractable(enable);
  // The engine's buttons have no tint of their own for the disabled state,
  // so the button's image takes the grey material while it is off.
  auto* face = button->GetComponent<engine::ui::Image>();
  if (!enable) {
    UITools::SetImageGrey(face);
    return;
  }
  if (face) face->SetMaterial(nullptr);
  engine::Transform* art = button->GetGameObject().GetTransform().Find("Animator/Image");
  // The art is a child image with its own material, and a button without that child is simply
  // passed over.
  if (auto* image = art ? art->GetGameObject().GetComponent<engine::ui::Image>() : nullptr) image->SetMaterial(nullptr);
}

void PopupQuantityChooser::OnSlider(float position) {
  // With a maximum of 10, position 0.34 is 3.4 and becomes 3; a snapping chooser then moves the
  // handle to 0.3.
  count_ = BagPopupRules::CountAt(position, maximum_, least_);
  Show();
  if (!snap_) return;
  if (engine::ui::Scrollbar* slider = slider_.Get()) {
    // The silent setter matters here: a notifying one would call OnSlider again from inside
    // itself.
    slider->SetValueWithoutNotify(BagPopupRules::PositionOf(count_, maximum_));
  }
}

void PopupQuantityChooser::OnStep(int32_t delta) {
  count_ = BagPopupRules::Step(count_, delta, maximum_, least_);
  if (engine::ui::Scrollbar* slider = slider_.Get()) {
    // The handle follows a step whether or not snap_ is set; that flag concerns drags alone.
    slider->SetValueWithoutNotify(BagPopupRules::PositionOf(count_, maximum_));
  }
  Show();
}

void PopupQuantityChooser::Show() {
  ControlSteps::SetText(countText_.Get(), std::to_string(count_));
  SetBtnState(minus_.Get(), BagPopupRules::MinusEnabled(count_, least_));
  SetBtnState(plus_.Get(), BagPopupRules::PlusEnabled(count_, maximum_));
  // Comes last, so the callback runs when the text and buttons already show the new count.
  if (changed_) changed_(count_);
}
