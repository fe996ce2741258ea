/*
 * Keeps the root button's click down to the latest use of the cell: Wire goes through TakeButton,
 * which strips the earlier listeners before the new one is added.
 */
#include "ui/icon/PropCellTap.h"

#include <utility>

#include "assets/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/icon/PropElement.h"

engine::ui::Button& PropCellTap::TakeButton() {
  engine::GameObject& root = owner_.CachedGameObject();
  auto* button = root.GetComponent<engine::ui::Button>();
  if (!button) button = &root.AddComponent<engine::ui::Button>();
  button->OnClick().RemoveAllListeners();
  return *button;
}

void PropCellTap::Clear() {
  if (auto* button = owner_.CachedGameObject().GetComponent<engine::ui::Button>()) {
    button->OnClick().RemoveAllListeners();
  }
}

void PropCellTap::Wire(Action action) {
  TakeButton().OnClick().AddListener(
      [action = std::move(action)] {
        SoundManager::Instance()->PlaySE(eSEType::ui_Button01);
        // An empty action still leaves a button that plays the sound.
        if (action) action();
      },
      engine::Handle<engine::Object>(&owner_));
}
