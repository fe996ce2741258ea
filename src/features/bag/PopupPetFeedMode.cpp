/*
 * Draws the choice of how many experience items to feed a pet, using the quantity panel's
 * controls. Show clears the panel, works out the upper bound from the stack and the pet's missing
 * experience, and starts the chooser. The chooser keeps the shared state's sellCount up to date,
 * and the confirm button reads it at the tap. The choice is then handed to the pet development
 * window, which is looked up at that moment, and the popup closes.
 */
#include "features/bag/PopupPetFeedMode.h"

#include <charconv>
#include <memory>
#include <string>

#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/IPetExpItemChooser.h"
#include "features/bag/PetFeedRules.h"
#include "features/bag/PopupSellPanel.h"
#include "features/bag/PopupSteps.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/Window.h"

namespace {

// Reads the leading digits of arg3: "50" gives 50. Text that does not start with a number, or a
// number too large for 32 bits, leaves the 0 set here.
int32_t ExpPerItem(const ItemCsvData& row) {
  int32_t value = 0;
  std::from_chars(row.arg3.data(), row.arg3.data() + row.arg3.size(), value);
  return value;
}

}  // namespace

void PopupPetFeedMode::Show() {
  // Comes before the early return below, so a missing stack or row leaves no earlier confirm
  // action on the button.
  panel_.Reset();
  const ItemSvrData* stack = DataAPI::GetCsvItemId(state_.itemCsvId);
  const ItemCsvData* row = DataManager::Get<ItemCsvData>(RecordKey::Int(state_.itemCsvId));
  if (!stack || !row) return;
  const PopupSellPanel::Parts& controls = panel_.Controls();
  panel_.Card().ShowItem(*row);
  ControlSteps::SetText(controls.sellDesc.Get(), PopupSteps::Description(row->Desc));
  // Stays 0 when the pet, the system row or the player is missing; FeedBound still gets it, so the
  // panel is drawn all the same.
  int64_t needed = 0;
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  const UserInfoData* user = DialogData::Player();
  const PetSvrData* pet = state_.petSvrData.get();
  if (!pet || !system || !user) {
    engine::Log::Error("BagPopupWindow: pet feeding lacks the pet, the pet system row or the player; one item at most");
  } else {
    needed = PetFeedRules::ItemsNeeded(PetFeedRules::StoredLevelExp(), system->maxlevel, user->level, pet->Level,
                                       pet->Exp, ExpPerItem(*row));
  }
  panel_.Chooser().Start(owner_, PetFeedRules::FeedBound(stack->Count, needed), 1, true,
                         [this](int32_t count) { state_.sellCount = count; });
  ControlSteps::Wire(controls.btnSell.Get(), owner_, eSEType::ui_Button01, [this, id = stack->Id, row] {
    // A new record that carries the chosen amount as its Count; the player's own stack record is
    // left untouched.
    auto chosen = std::make_shared<ItemSvrData>();
    chosen->Id = id;
    chosen->CsvId = row->Id;
    chosen->Count = state_.sellCount;
    chosen->ItemCsv = row;
    if (auto* develop = owner_.Windows().Find<IPetExpItemChooser>(WindowID::PetDevelopWindow)) {
      develop->ChoosePetExpItem(chosen);
    } else {
      engine::Log::Error("BagPopupWindow: no pet development window takes the chosen experience items");
    }
    owner_.Close();
  });
}
