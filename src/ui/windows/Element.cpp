/*
 * Binds an element to its template's texts when it wakes, then runs OnCreate, the step subclasses
 * extend.
 */
#include "ui/windows/Element.h"

#include "app/Localization.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowManager.h"

void Element::LoadProperties(const engine::PropertyReader& properties) { templateTexts_.Load(properties); }

IWindowManager& Element::Windows() const { return WindowManager::Service(); }

void Element::Awake() {
  // The root is set first because paths are looked up through the binder, and listText is filled
  // before OnCreate walks it.
  binder_.SetRoot(CachedTransform());
  listText = templateTexts_.Bind(binder_);
  OnCreate();
}

void Element::OnCreate() {
  for (const auto& text : listText) {
    if (const engine::ui::Text* element = text.Get()) Localization::SetFont(*element);
  }
}

int Element::UIChangeLanguage(const std::string& /*code*/, const WindowArgs& /*args*/) {
  if (CachedGameObject().ActiveInHierarchy()) ChangeLanguge();
  return 0;
}
