/*
 * Answers whether a UI raycast hits anything. The overload without arguments also has a side
 * effect: while the result window is open, a front hit in its centre is passed on to the window
 * manager as click data. The overload for one canvas only answers. Without a current event system
 * both return false.
 */
#include "ui/windows/IPointerOverUI.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputState.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace {

// Zero steps give the node itself; running out of parents gives nullptr.
const engine::Transform* AncestorOf(const engine::Transform& node, int steps) {
  const engine::Transform* current = &node;
  for (int i = 0; i < steps && current; ++i) current = current->Parent();
  return current;
}

}  // namespace

IPointerOverUI& IPointerOverUI::Instance() {
  static IPointerOverUI instance;
  return instance;
}

bool IPointerOverUI::IsResultCentreHit(const engine::ui::RaycastResult& hit) {
  const engine::GameObject* object = hit.gameObject.Get();
  if (!object) return false;
  const engine::Transform* grandparent = AncestorOf(object->GetTransform(), 2);
  const engine::Transform* greatGrandparent = grandparent ? grandparent->Parent() : nullptr;
  return grandparent && greatGrandparent && grandparent->Name() == "Center" &&
         greatGrandparent->Name() == "p_FightResultWindow";
}

bool IPointerOverUI::IsPointerOverUIObject() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (!events) return false;
  const std::vector<engine::ui::RaycastResult> hits = events->RaycastAll(engine::ui::Input::PointerPosition());
  if (hits.empty()) return false;
  WindowManager* manager = WindowManager::GetSingleton();
  const Window* result = manager->GetWindow(WindowID::FightResultWindow);
  // Only the front hit counts, so a control lying over the centre keeps the click from being
  // recorded. The return value is the same either way.
  if (result && result->IsActive && IsResultCentreHit(hits.front())) manager->AddClickData();
  return true;
}

bool IPointerOverUI::IsPointerOverUIObject(const engine::ui::Canvas& canvas, engine::Vector2 screenPosition) {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  return events && !events->RaycastCanvas(canvas, screenPosition).empty();
}
