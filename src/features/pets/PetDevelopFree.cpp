// The development window's freeing mode on the "FeedFree" panel: the
// reward of the pet's quality, and a confirmation before the request.
#include <string>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "features/pets/PetConsumeRules.h"
#include "features/pets/PetDevelopWindow.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

// Runs after ShowFeedFree has made sure of the pet, hence the unchecked reads. A pet without its
// table row is looked up as quality 0.
void PetDevelopWindow::ShowFree() {
  PropElement* item = feedFree_.item.Get();
  const int32_t quality = petSvrData->PetCsv ? petSvrData->PetCsv->quality : 0;
  const auto* row = DataManager::Get<PetCultivateCsvData>(RecordKey::Int(quality));
  // Two entries are required because both FreeGet[0] and FreeGet[1] are read below. With fewer,
  // the item cell is hidden, but the pet can still be freed.
  const bool reward = row && row->FreeGet.size() > 1;
  if (!reward) {
    engine::Log::Warning("PetDevelopWindow: no freeing reward for quality " + std::to_string(quality) + " of pet " +
                         std::to_string(petSvrData->Id));
  }
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, reward);
  if (item && reward) item->ShowGetDrop(row->FreeGet[0], row->FreeGet[1], 0, false, false, false, false);
  ShowResult("", "放生后不可找回\n确定要放生吗？", "");
  // The done button only opens the popup; the request is sent from the popup's own handler. That
  // runs later, so it checks petSvrData again before reading the Id.
  ControlSteps::Wire(feedFree_.btnDone.Get(), *this, eSEType::ui_Button01, [this] {
    Windows().OpenTwoBtnPopup(Localization::GetText(PetConsumeRules::kFreeConfirmText, ""),
                                                   [this] {
                                                     if (petSvrData) NetAPI::FreePet(petSvrData->Id);
                                                   });
  });
}
