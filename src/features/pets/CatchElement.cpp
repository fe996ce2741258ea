/*
 * Binds a caption and a value text in OnCreate and writes both in ShowData; the two pointers are
 * null until OnCreate has run, so it comes first.
 */
#include "features/pets/CatchElement.h"

#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

std::unique_ptr<engine::Component> CatchElement::Clone() const {
  return std::unique_ptr<engine::Component>(new CatchElement(*this));
}

void CatchElement::OnCreate() {
  Element::OnCreate();
  title = Bind<engine::ui::Text>("offest/txt_Title");
  Val = Bind<engine::ui::Text>("offest/txt_Value");
}

void CatchElement::ShowData(const std::string& Title, const std::string& val) {
  ControlSteps::SetText(title, Title);
  ControlSteps::SetText(Val, val);
}
