/*
 * Makes one skin card when the panel is bound and redraws that same card on every Show. Bind
 * therefore has to run first, and Show reads the skin id from the shared state at the moment of
 * the call, so the state must be filled in before it.
 */
#include "features/bag/PopupSkinPanel.h"

#include <string>

#include "data/DataHelperQueries.h"
#include "engine/Log.h"
#include "features/bag/BagPopupState.h"
#include "features/equipment/SkinElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/PanelBinder.h"

void PopupSkinPanel::Bind(PanelBinder panel) {
  parts_.SkinInfo = panel.BindObject("");
  if (engine::GameObject* holder = panel.BindObject("Skin")) {
    parts_.skinCard =
        ElementFactory::Make<SkinElement>(SkinElement::kTemplatePath, holder->GetTransform(), "BagPopupWindow");
    if (SkinElement* card = parts_.skinCard.Get()) card->GetGameObject().SetName("c_SkinElement");
  }
}

void PopupSkinPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.SkinInfo.Get(), shown); }

void PopupSkinPanel::Show() {
  SkinElement* card = parts_.skinCard.Get();
  // There is no card when the template has no "Skin" object to hold it.
  if (!card) return;
  const SkinCsvData* row = DataHelper::GetSkinLevelCsv(state_.itemCsvId, 1);
  // Its parts are found once it is active; an undrawn card shows nothing of
  // the skin drawn before.
  card->GetGameObject().SetActive(row != nullptr);
  if (!row) {
    engine::Log::Error("BagPopupWindow: the skin " + std::to_string(state_.itemCsvId) +
                       " has no level-1 row; no card is drawn");
    return;
  }
  card->ShowSkinInfo(*row);
}
