/*
 * Puts the null checks around the calls windows make on their controls, and joins taps to sounds.
 * Wire does this for buttons and WireMask for plain nodes: both replace the earlier tap callback,
 * and both play the sound before running onTap.
 */
#include "ui/windows/ControlSteps.h"

#include <utility>

#include "app/Utf16.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/tables/ItemCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/EventTriggerListener.h"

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

void ShowItemIcon(engine::ui::Image* image, int32_t itemId) {
  if (!image) return;
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  // A missing row clears the sprite, so a reused image does not go on showing the previous item.
  image->SetSprite(item ? ResourceManager::GetSingleton()->GetSprite("icon", item->resource + "s") : nullptr);
}

void WireMask(engine::GameObject* mask, std::function<void()> onTap, std::optional<eSEType> sound) {
  if (!mask) return;
  EventTriggerListener::Get(*mask).onClick = [onTap = std::move(onTap), sound](engine::GameObject&) {
    if (sound) PlaySE(*sound);
    if (onTap) onTap();
  };
}

void RaiseInputLayouts(std::initializer_list<engine::ui::InputField*> inputs) {
  for (engine::ui::InputField* input : inputs) {
    if (!input) continue;
    engine::Transform& root = input->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
      engine::Transform& child = *root.GetChild(i);
      if (child.GetGameObject().GetComponent<engine::ui::LayoutElement>()) {
        // Moving the child shifts the ones being walked, so the loop stops at the first match.
        child.SetAsLastSibling();
        break;
      }
    }
  }
}

// The argument must hold exactly an int32_t: one stored as int64_t gives the fallback and is not
// converted.
int32_t FirstInt(const WindowArgs& args, int32_t fallback) { return ArgumentAt<int32_t>(args, 0).value_or(fallback); }

// Units are neither bytes nor characters: U+00E9 takes 2 bytes in UTF-8 but 1 unit, and U+1F600
// takes 4 bytes and 2 units.
std::size_t Utf16Length(std::string_view text) { return Utf16::FromUtf8(text).size(); }

}  // namespace ControlSteps
