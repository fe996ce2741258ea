/*
 * Draws the taming, feeding and freeing modes on one shared set of controls. Show resets the
 * controls to a neutral look, gives the buttons empty actions, and then runs the one step that
 * belongs to the mode in state_. That step fills in the item and the result text and wires the
 * done button, which sends the request or shows a tip. The panel changes no pet itself; the window
 * calls Show again when a reply arrives. The item to be used lives in state_.feedItem, which
 * taming sets itself and feeding receives from the overlay.
 */
#include "features/pets/PetFeedFreePanel.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetConsumeRules.h"
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopState.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kNoSoulText = 10089;
constexpr int32_t kNoItemText = 10090;
constexpr int32_t kTame = PetDevelopState::kTame;
constexpr int32_t kFree = PetDevelopState::kFree;
constexpr int32_t kFeed = PetDevelopState::kFeed;

// Reads the leading digits: "120" and "120x" both give 120. Text that does not start with a
// number, even just a leading space, or a number too large for 32 bits leaves the result at 0.
int32_t ArgAsInt(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

using PetDevelopParts::MakeCell;
using PetDevelopParts::SystemRow;

}  // namespace

// Keeps references only, so the window, state and bag must outlive the panel. The window ensures
// this by declaring the state and the bag before the panel.
PetFeedFreePanel::PetFeedFreePanel(Window& owner, PetDevelopState& state, PetDevelopBag& bag)
    : owner_(owner), state_(state), bag_(bag) {}

void PetFeedFreePanel::Bind(PanelBinder panel) {
  parts_.holder = panel.BindObject("");
  parts_.btnClose = panel.Bind<engine::ui::Button>("Panel/btn_Close");
  parts_.title = panel.Bind<engine::ui::Text>("Panel/Title/txt_Title");
  parts_.arrow = panel.BindObject("grid_Icons/Middle/img_Arrow");
  parts_.arrowR = panel.BindObject("grid_Icons/Middle/img_ArrowR");
  parts_.pet = MakeCell<PetElement>(panel.BindObject("grid_Icons/Left"), PetElement::kTemplatePath, "c_PetElement");
  parts_.item =
      MakeCell<PropElement>(panel.BindObject("grid_Icons/Right"), PropElement::kTemplatePath, "c_PropElement");
  parts_.itemTip = panel.Bind<engine::ui::Text>("grid_Icons/Right/txt_Tip");
  parts_.btnNone = panel.Bind<engine::ui::Button>("grid_Icons/Right/btn_None");
  PetDevelopParts::BindResult(parts_.result, panel);
}

void PetFeedFreePanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.holder.Get(), shown); }

void PetFeedFreePanel::ShowResult(const std::string& caption, const std::string& value, const std::string& increase) {
  ControlSteps::SetText(parts_.result.title.Get(), caption);
  ControlSteps::SetText(parts_.result.value.Get(), value);
  ControlSteps::SetText(parts_.result.range.Get(), increase);
}

// Draws what the modes share first, and the mode's own step last so that it can overwrite the
// neutral values. It is a full redraw and may be called again at any time while the window is
// open.
void PetFeedFreePanel::Show() {
  ControlSteps::Wire(parts_.btnClose.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
  // The same word serves as title and as label of the done button. A mode that is neither taming
  // nor feeding reads as freeing.
  const char* word = state_.winType == kTame ? "驯服" : state_.winType == kFeed ? "喂养" : "放生";
  ControlSteps::SetActive(parts_.arrow.Get(), state_.winType != kFree);
  ControlSteps::SetActive(parts_.arrowR.Get(), state_.winType == kFree);
  ControlSteps::SetText(parts_.title.Get(), word);
  ControlSteps::SetText(parts_.result.doneLabel.Get(), word);
  if (PetElement* pet = parts_.pet.Get()) pet->ShowPetInfoData(state_.petSvrData.get(), false);
  PropElement* item = parts_.item.Get();
  if (item) item->ShowEmpty();
  // Shown again by the mode that draws an item; the empty slot lies beneath.
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, false);
  ControlSteps::SetText(parts_.itemTip.Get(), "");
  ShowResult(state_.winType == kTame ? "忠诚：" : state_.winType == kFeed ? "经验：" : "", "", "");
  // The three buttons get an empty action and no sound before the mode wires its own. A button the
  // mode does not use, or any of them when the pet is absent, keeps this empty wiring.
  ControlSteps::Wire(parts_.btnNone.Get(), owner_, std::nullopt, {});
  if (item) ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), owner_, std::nullopt, {});
  ControlSteps::Wire(parts_.result.done.Get(), owner_, std::nullopt, {});
  // The mode steps read the pet without checking it, so they must not run when there is none.
  if (!state_.petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(state_.winType) + " was opened without its pet");
    return;
  }
  if (state_.winType == kTame) ShowTame();
  if (state_.winType == kFeed) ShowFeed();
  if (state_.winType == kFree) ShowFree();
}

// Taming uses one soul item per press. The stack is looked up and copied into feedItem on each
// draw, so a redraw after a reply picks up the new count.
void PetFeedFreePanel::ShowTame() {
  PropElement* item = parts_.item.Get();
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, true);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(PetRules::kSoulItem);
  state_.feedItem = stack ? std::make_shared<ItemSvrData>(*stack) : nullptr;
  if (item) item->ShowGetDrop(PetRules::kSoulItem, 0, 0);
  // With five soul items in store the tip reads "1/5"; with no stack it reads 1/0 with the 1 in
  // red.
  ControlSteps::SetText(parts_.itemTip.Get(),
                        stack ? "1/" + std::to_string(DataAPI::GetCsvItemCount(PetRules::kSoulItem))
                              : "<color=#E93F48>1</color>/0");
  const auto* system = SystemRow();
  // A loyalty of 30 with a maximum of 100 reads "30/100", followed by " +1" only when there is an
  // item to give. Without the system row the maximum shows as 0.
  ShowResult("忠诚：",
             std::to_string(state_.petSvrData->iFidelityValue) + "/" + std::to_string(system ? system->maxloyalty : 0),
             stack ? " +1" : "");
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    // Checked when pressed and not when drawn, because the state can change between the two.
    if (state_.feedItem && state_.feedItem->Count > 0 && state_.petSvrData) {
      NetAPI::FeedPet(state_.petSvrData->Id, 1);
      return;
    }
    owner_.Windows().ShowTips(kNoSoulText);
  });
}

// Without a chosen item the slot is hidden, the button beneath opens the item list, and the result
// shows the pet's present experience. With one, the slot shows the item and opens the same list,
// and the result is replaced by a preview of the level the pet would reach.
void PetFeedFreePanel::ShowFeed() {
  PropElement* item = parts_.item.Get();
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, state_.feedItem != nullptr);
  ControlSteps::Wire(parts_.btnNone.Get(), owner_, eSEType::ui_Button01, [this] { ShowExpItems(); });
  const PetRules::LevelExp rows = PetFeedRules::StoredLevelExp();
  if (!rows.contains(state_.petSvrData->Level)) {
    engine::Log::Error("PetDevelopWindow: no pet level row " + std::to_string(state_.petSvrData->Level) +
                       "; the experience shows as needing 0");
  }
  const auto* system = SystemRow();
  // A level without a row would make at() throw, so it falls back to 0 and the text reads, for
  // example, "50/0".
  const int32_t need = rows.contains(state_.petSvrData->Level) ? rows.at(state_.petSvrData->Level) : 0;
  ShowResult("经验：", std::to_string(state_.petSvrData->Exp) + "/" + std::to_string(need), "");
  if (state_.feedItem) {
    if (item) {
      ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), owner_, eSEType::ui_Button01,
                         [this] { ShowExpItems(); });
      item->ShowGetDrop(state_.feedItem->CsvId, 0, 0);
    }
    const ItemSvrData& food = *state_.feedItem;
    const PetSvrData& pet = *state_.petSvrData;
    // Widened to 64 bits before multiplying: 50000 experience per item times 50000 items is
    // 2500000000, more than an int32_t can hold. An item without its table row gives 0.
    const int64_t gain = static_cast<int64_t>(food.ItemCsv ? ArgAsInt(food.ItemCsv->arg3) : 0) * food.Count;
    const PetRules::ResultLine line =
        PetRules::LevelPreview(rows, system ? system->maxlevel : 0, pet.Level, pet.Exp, gain);
    ShowResult(line.caption, line.value, line.increase);
    // Chosen count over owned count: feeding 3 of 10 reads "3/10".
    ControlSteps::SetText(parts_.itemTip.Get(),
                          std::to_string(food.Count) + "/" + std::to_string(DataAPI::GetCsvItemCount(food.CsvId)));
  }
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    if (state_.feedItem && state_.feedItem->Count > 0 && state_.petSvrData) {
      // The request names the stack by its own Id, while the preview and the owned count go by the
      // table id CsvId.
      NetAPI::UpgradePet(state_.petSvrData->Id, state_.feedItem->Id, state_.feedItem->Count);
      return;
    }
    owner_.Windows().ShowTips(kNoItemText);
  });
}

// Lists copies of the experience item stacks, so the overlay and the later choice do not depend on
// the store's own records.
void PetFeedFreePanel::ShowExpItems() {
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  if (const auto list = DataManager::GetList<ItemSvrData>()) {
    for (const ItemSvrData* stack : *list) {
      if (PetRules::IsExpItem(stack->CsvId)) stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    }
  }
  if (stacks.size() > 1) {
    // Lowest quality first, then lowest table id: (quality 2, id 301), (1, 305), (1, 302) become
    // 302, 305, 301. Stacks of the same item keep their store order, and an item without a table
    // row sorts as quality 0.
    std::stable_sort(stacks.begin(), stacks.end(), [](const auto& a, const auto& b) {
      const int32_t qa = a->ItemCsv ? a->ItemCsv->quality : 0;
      const int32_t qb = b->ItemCsv ? b->ItemCsv->quality : 0;
      return qa != qb ? qa < qb : a->CsvId < b->CsvId;
    });
  }
  bag_.ShowItems(std::move(stacks), state_.petSvrData);
}

// The reward is found by the quality in the pet's table row, not by the pet record's own Quality.
// Without a reward the item slot is hidden and a warning logged, but the pet can still be freed.
void PetFeedFreePanel::ShowFree() {
  PropElement* item = parts_.item.Get();
  const int32_t quality = state_.petSvrData->PetCsv ? state_.petSvrData->PetCsv->quality : 0;
  const auto* row = DataManager::Get<PetCultivateCsvData>(RecordKey::Int(quality));
  // Both the item id at index 0 and the amount at index 1 are read below, so fewer than two
  // entries count as no reward.
  const bool reward = row && row->FreeGet.size() > 1;
  if (!reward) {
    engine::Log::Warning("PetDevelopWindow: no freeing reward for quality " + std::to_string(quality) + " of pet " +
                         std::to_string(state_.petSvrData->Id));
  }
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, reward);
  if (item && reward) item->ShowGetDrop(row->FreeGet[0], row->FreeGet[1], 0);
  ShowResult("", "放生后不可找回\n确定要放生吗？", "");
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    // Freeing cannot be undone, so the press only opens a question and the request goes out from
    // its confirming action. The pet is checked again there because the answer comes later. The
    // window is not closed here but by the PetFree event.
    owner_.Windows().OpenTwoBtnPopup(Localization::GetText(PetConsumeRules::kFreeConfirmText, ""), [this] {
      if (state_.petSvrData) NetAPI::FreePet(state_.petSvrData->Id);
    });
  });
}
