#include "ui/windows/ControlSteps.h"

#include <utility>

#include "assets/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace ControlSteps {

void PlaySE(eSEType sound) { SoundManager::GetSingleton()->PlaySE(sound); }

void Wire(engine::ui::Button* button, engine::Object& owner, std::optional<eSEType> sound,
          std::function<void()> onTap) {
  if (!button) return;
  button->OnClick().RemoveAllListeners();
  button->OnClick().AddListener(
      [sound, onTap = std::move(onTap)] {
        if (sound) PlaySE(*sound);
        if (onTap) onTap();
      },
      engine::Handle<engine::Object>(owner));
}

void SetText(engine::ui::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace ControlSteps
