#include "ui/dialogs/DialogControls.h"

#include <utility>

#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/tables/ItemCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace DialogControls {

void PlaySE(eSEType type) { SoundManager::GetSingleton()->PlaySE(type); }

void Wire(engine::ui::Button* button, engine::Object& owner, eSEType sound, std::function<void()> onTap) {
  if (!button) return;
  button->OnClick().RemoveAllListeners();
  button->OnClick().AddListener(
      [sound, onTap = std::move(onTap)] {
        PlaySE(sound);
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
  image->SetSprite(item ? ResourceManager::GetSingleton()->GetSprite("icon", item->resource + "s") : nullptr);
}

}  // namespace DialogControls
