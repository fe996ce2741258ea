/*
 * Binds and fills the parts that both kinds of achievement row have in common. FindParts has to
 * run before the Show methods, so the derived rows call it first; it ends in FindOwnParts, where a
 * row type binds its extra controls. The Show methods can be repeated for each new content a
 * pooled row takes on.
 */
#include "features/economy/AchievementRowElement.h"

#include "assets/ResourceManager.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

void AchievementRowElement::OnCreate() {
  Element::OnCreate();
  FindParts();
}

void AchievementRowElement::FindParts() {
  // Both OnCreate and the derived rows' show methods come here, and a second pass would wire a
  // row's button again. The copy constructor hands on only the Element base, so a clone starts
  // with found_ false and binds its own parts.
  if (found_) return;
  found_ = true;
  txtName = Bind<engine::ui::Text>("offset/txt_Name");
  imgIcon = Bind<engine::ui::Image>("offset/img_Icon");
  slider = Bind<engine::ui::Slider>("offset/Slider");
  sliderText = Bind<engine::ui::Text>("offset/Slider/txt_Value");
  receive = BindObject("offset/State/Receive");
  finish = BindObject("offset/State/Finish");
  finishTime = Bind<engine::ui::Text>("offset/State/Finish/txt_Time");
  unfinish = BindObject("offset/State/Unfinish");
  FindOwnParts();
}

void AchievementRowElement::ShowHead(const std::string& name, const std::string& icon) {
  ControlSteps::SetText(txtName.Get(), name);
  if (engine::ui::Image* image = imgIcon.Get()) image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", icon));
}

void AchievementRowElement::ShowBar(float value, const std::string& text, const char* fill) {
  ControlSteps::SetText(sliderText.Get(), text);
  engine::ui::Slider* bar = slider.Get();
  if (!bar) return;
  bar->SetValueWithoutNotify(value);
  // A null fill keeps the sprite the bar already has; the summary row relies on this.
  if (!fill) return;
  engine::RectTransform* rect = bar->FillRect();
  engine::ui::Image* image = rect ? rect->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
  if (image) image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", fill));
}

void AchievementRowElement::ShowState(bool claim, bool finished, bool unfinished, const std::string& time) {
  ControlSteps::SetActive(receive.Get(), claim);
  ControlSteps::SetActive(finish.Get(), finished);
  ControlSteps::SetText(finishTime.Get(), time);
  ControlSteps::SetActive(unfinish.Get(), unfinished);
}
