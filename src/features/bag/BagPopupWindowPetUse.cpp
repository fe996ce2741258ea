// The item popup's pet-feeding mode: how many of one experience item to
// feed the development window's pet, at most what brings it to its cap.
#include <algorithm>
#include <charconv>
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
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/IPetExpItemChooser.h"
#include "features/bag/PetFeedRules.h"
#include "features/bag/PopupSteps.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/ControlSteps.h"

namespace {

// Only the leading digits of the text count: "120" gives 120 and "12x" gives 12. Text without a
// leading number, or a number too large for 32 bits, leaves the 0 set at the start.
int32_t ExpPerItem(const ItemCsvData& row) {
  int32_t value = 0;
  std::from_chars(row.arg3.data(), row.arg3.data() + row.arg3.size(), value);
  return value;
}

}  // namespace

// The count, the chooser and the button are reset before the lookups, so a missing stack or item
// row returns with a count of 1 and an empty handler on the button.
void BagPopupWindow::ShowPetUse() {
  sellCount = 1;
  sellChooser_.Clear(1);
  ControlSteps::Wire(btnSell.Get(), *this, std::nullopt, {});
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemCsvId);
  const ItemCsvData* row = DataManager::Get<ItemCsvData>(RecordKey::Int(itemCsvId));
  if (!stack || !row) return;
  sellCard_.ShowItem(*row);
  ControlSteps::SetText(sellDesc.Get(), PopupSteps::Description(row->Desc));
  // Stays 0 when the pet, the system row or the player is missing; FeedBound then works from the
  // stack's size and a need of 0.
  int64_t needed = 0;
  const auto* system = DataManager::Get<PetSysconfigCsvData>();
  const UserInfoData* user = DialogData::Player();
  if (!petSvrData || !system || !user) {
    engine::Log::Error("BagPopupWindow: pet feeding lacks the pet, the pet system row or the player; one item at most");
  } else {
    needed = PetFeedRules::ItemsNeeded(PetFeedRules::StoredLevelExp(), system->maxlevel, user->level,
                                       petSvrData->Level, petSvrData->Exp, ExpPerItem(*row));
  }
  sellChooser_.Start(*this, PetFeedRules::FeedBound(stack->Count, needed), 1, true,
                     [this](int32_t count) { sellCount = count; });
  // The stack's id is copied, so the handler does not depend on the store's record still being
  // there. The count is read through the window at the press, which picks up the chooser's last
  // value.
  ControlSteps::Wire(btnSell.Get(), *this, eSEType::ui_Button01, [this, id = stack->Id, row] {
    auto chosen = std::make_shared<ItemSvrData>();
    chosen->Id = id;
    chosen->CsvId = row->Id;
    chosen->Count = sellCount;
    chosen->ItemCsv = row;
    // The popup sends no request itself: it hands a new record with just these four fields to the
    // development window. It closes even when no such window is found.
    if (auto* develop = Windows().Find<IPetExpItemChooser>(WindowID::PetDevelopWindow)) {
      develop->ChoosePetExpItem(chosen);
    } else {
      engine::Log::Error("BagPopupWindow: no pet development window takes the chosen experience items");
    }
    Close();
  });
}
