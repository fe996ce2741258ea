#include "features/bag/PopupSkinPanel.h"

#include <string>

#include "data/DataHelperQueries.h"
#include "engine/Log.h"
#include "features/bag/BagPopupWindow.h"
#include "features/equipment/SkinElement.h"

void PopupSkinPanel::Show() {
  SkinElement* card = owner_.skinCard.Get();
  if (!card) return;
  const SkinCsvData* row = DataHelper::GetSkinLevelCsv(owner_.itemCsvId, 1);
  // Its parts are found once it is active; an undrawn card shows nothing of
  // the skin drawn before.
  card->GetGameObject().SetActive(row != nullptr);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the skin " + std::to_string(owner_.itemCsvId) +
                       " has no level-1 row; no card is drawn");
    return;
  }
  card->ShowSkinInfo(*row);
}
