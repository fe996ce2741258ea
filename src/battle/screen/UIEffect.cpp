/*
 * Polls the animator's first layer and, once normalized time passes 1, runs the callback before
 * destroying the object; without an animator neither happens and the object stays.
 */
#include "battle/screen/UIEffect.h"

#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"

void UIEffect::Awake() {
  engine::GameObject& self = GetGameObject();
  engine::ui::Animator* found = self.GetComponent<engine::ui::Animator>();
  if (!found) found = self.GetComponentInChildren<engine::ui::Animator>(true);
  animator = found;
}

void UIEffect::Update() {
  const engine::ui::Animator* watched = animator.Get();
  if (!watched || watched->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) return;
  if (callback) callback();
  engine::Destroy(GetGameObject());
}
