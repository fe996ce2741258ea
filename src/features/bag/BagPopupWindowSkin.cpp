// The item popup's skin card: a skin at level 1, whatever the player owns.
#include <string>

#include "data/DataHelperQueries.h"
#include "engine/Log.h"
#include "features/bag/BagPopupWindow.h"
#include "features/equipment/SkinElement.h"

void BagPopupWindow::ShowSkinInfo() {
  SkinElement* card = skinCard.Get();
  if (!card) return;
  const SkinCsvData* row = DataHelper::GetSkinLevelCsv(itemCsvId, 1);
  // Its parts are found once it is active; an undrawn card shows nothing of
  // the skin drawn before.
  card->GetGameObject().SetActive(row != nullptr);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the skin " + std::to_string(itemCsvId) + " has no level-1 row; no card is drawn");
    return;
  }
  card->ShowSkinInfo(*row);
}
