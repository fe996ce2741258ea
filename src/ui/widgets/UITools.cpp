/*
 * Greys and restores images and buttons by putting the grey material on and taking it off, and
 * brings a node's children to a wanted number. The lookups at the top give null when a control is
 * absent, and the callers then skip just that part. Undoing sets the material to null and does not
 * bring an earlier one back, so a control's own material does not outlast a round trip.
 */
#include "ui/widgets/UITools.h"

#include "assets/ResourceManager.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

const engine::Material* GreyMaterial() {
  return ResourceManager::GetSingleton()->Load<engine::Material>(UITools::kGreyMaterial);
}

// The first T on the button or below it, else below its first child.
template <typename T>
T* FirstOnButton(const engine::ui::Button& btn) {
  if (T* found = btn.GetComponentInChildren<T>()) return found;
  engine::Transform* first = btn.GetTransform().GetChild(0);
  return first ? first->GetGameObject().GetComponentInChildren<T>() : nullptr;
}

template <typename T>
T* ChildComponent(const engine::ui::Button& btn, std::string_view name) {
  engine::Transform* child = btn.GetTransform().Find(name);
  return child ? child->GetComponent<T>() : nullptr;
}

void SetTextColors(engine::ui::Text& text, engine::Color textC, engine::Color outlineC) {
  text.SetColor(textC);
  if (auto* outline = text.GetComponent<engine::ui::Outline>()) outline->SetEffectColor(outlineC);
}

}  // namespace

void UITools::SetImageGrey(engine::ui::Image* image) {
  const engine::Material* grey = GreyMaterial();
  if (!image || !grey) return;
  image->SetMaterial(grey);
  // An image on an object named "Text" is tinted too; on other objects the material alone makes
  // the grey.
  if (image->GetGameObject().Name() == "Text") image->SetColor(kGreyTextImage);
}

void UITools::RemoveImageGrey(engine::ui::Image* image) {
  // An image without a material counts as not greyed and keeps its colour. Otherwise the colour
  // becomes white, whatever it was before.
  if (!image || !image->GetMaterial()) return;
  image->SetMaterial(nullptr);
  image->SetColor({1, 1, 1, 1});
}

// The button is disabled before the lookups, so that happens even when it has no image or the grey
// material does not load.
void UITools::SetBtnGrey(engine::ui::Button* btn, bool changeC) {
  if (!btn) return;
  btn->SetEnabled(false);
  auto* image = FirstOnButton<engine::ui::Image>(*btn);
  if (auto* text = FirstOnButton<engine::ui::Text>(*btn); text && changeC) {
    SetTextColors(*text, kGreyButtonText, kGreyButtonOutline);
  }
  const engine::Material* grey = GreyMaterial();
  if (grey && image) image->SetMaterial(grey);
}

void UITools::RemoveBtnGrey(engine::ui::Button* btn, engine::Color textC, engine::Color outlineC) {
  if (!btn) return;
  btn->SetEnabled(true);
  if (auto* text = FirstOnButton<engine::ui::Text>(*btn)) SetTextColors(*text, textC, outlineC);
  if (auto* image = FirstOnButton<engine::ui::Image>(*btn)) image->SetMaterial(nullptr);
}

// Matches SetBtnGrey with changeC false, as the text is not touched. After changeC true the
// overload with colours is needed, because the earlier colours are not remembered.
void UITools::RemoveBtnGrey(engine::ui::Button* btn) {
  if (!btn) return;
  btn->SetEnabled(true);
  if (auto* image = FirstOnButton<engine::ui::Image>(*btn)) image->SetMaterial(nullptr);
}

void UITools::SetBtnChildGrey(engine::ui::Button* btn) {
  if (!btn) return;
  SetImageGrey(ChildComponent<engine::ui::Image>(*btn, "Image"));
  const engine::Material* grey = GreyMaterial();
  if (auto* text = ChildComponent<engine::ui::Text>(*btn, "Text"); grey && text) text->SetMaterial(grey);
}

void UITools::RemoveBtnChildGrey(engine::ui::Button* btn) {
  if (!btn) return;
  RemoveImageGrey(ChildComponent<engine::ui::Image>(*btn, "Image"));
  if (auto* text = ChildComponent<engine::ui::Text>(*btn, "Text")) text->SetMaterial(nullptr);
}

void UITools::CopyFixNumChild(engine::Transform* parent, int targetCount) {
  if (targetCount <= 0 || !parent) return;
  engine::Transform* model = parent->GetChild(0);
  if (!model) return;
  // Measured once, before the parent starts to fill: 2 children and a target of 5 give 3 copies.
  const int missing = targetCount - parent->ChildCount();
  if (missing > 0) {
    for (int i = 0; i < missing; ++i) {
      engine::GameObject& copy = engine::Instantiate(model->GetGameObject(), model->Position(), model->Rotation());
      copy.GetTransform().SetParent(parent, true);
      copy.GetTransform().SetLocalScale(model->LocalScale());
    }
    return;
  }
  // Walks down from the last child, so the first targetCount stay: with 5 children and a target of
  // 3, indexes 4 and 3 go.
  for (int index = parent->ChildCount() - 1; index >= targetCount; --index) {
    engine::Destroy(parent->GetChild(index)->GetGameObject());
  }
}
