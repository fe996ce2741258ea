/*
 * Puts an item's small icon on an image, looking up the sprite name in the item table.
 */
#include "ui/dialogs/DialogControls.h"

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Image.h"

namespace DialogControls {

void ShowItemIcon(engine::ui::Image* image, int32_t itemId) {
  if (!image) return;
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  // A missing row clears the sprite, so a reused image does not keep the previous item's icon.
  image->SetSprite(item ? ResourceManager::GetSingleton()->GetSprite("icon", item->resource + "s") : nullptr);
}

}  // namespace DialogControls
