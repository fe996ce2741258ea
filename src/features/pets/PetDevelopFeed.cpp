// The development window's FeedFree panel in its taming and feeding modes,
// and the experience items of the overlay.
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
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/eBagPopup.h"
#include "features/pets/PetDevelopParts.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

// Tips for a tap on the done button that cannot be sent: the first when taming finds no soul item,
// the second when feeding has no item chosen.
constexpr int32_t kNoSoulText = 10089;
constexpr int32_t kNoItemText = 10090;
constexpr const char* kFeedFree = "Center/FeedFree/";

// from_chars leaves value untouched when the text has no leading number or one too large for
// int32_t, so those give 0. It stops at the first other character: "120" gives 120, "12x" gives 12
// and an empty text gives 0.
int32_t ArgAsInt(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

using PetDevelopParts::MakeCell;
using PetDevelopParts::SystemRow;

}  // namespace

// The overlay's item cells: one experience item stack each, which opens
// the item popup's pet-feeding mode for the developed pet.
class PetDevelopWindow::BagItemAdpater final : public BaseAdpater {
 public:
  static constexpr float kCellSize = 118;

  BagItemAdpater(std::vector<std::shared_ptr<ItemSvrData>> stacks, std::shared_ptr<PetSvrData> pet)
      : stacks_(std::move(stacks)), pet_(std::move(pet)) {
    // Counted from the member, because the parameter has already been moved from.
    Count = static_cast<int>(stacks_.size());
    size = {kCellSize, kCellSize};
  }

  ItemView& GetView(int index, ItemView& view) override {
    auto* cell = CellOf<PropElement>(view, PropElement::kTemplatePath, "BagItemAdpater");
    if (!cell) return view;
    // The pet is passed on by reference below, so a null pet leaves the cell undrawn, just like an
    // index outside the list.
    if (index < 0 || index >= Count || !pet_) return view;
    cell->ShowPetExpItem(*stacks_[static_cast<size_t>(index)], *pet_);
    return view;
  }

 private:
  std::vector<std::shared_ptr<ItemSvrData>> stacks_;
  std::shared_ptr<PetSvrData> pet_;
};

// Finds the parts that taming, feeding and freeing share. ShowFeedFree resets them on each draw
// and the method of the mode then fills in what it needs.
void PetDevelopWindow::BindFeedFree() {
  const std::string p = kFeedFree;
  feedFree_.btnClose = Bind<engine::ui::Button>(p + "Panel/btn_Close");
  feedFree_.title = Bind<engine::ui::Text>(p + "Panel/Title/txt_Title");
  feedFree_.arrow = BindObject(p + "grid_Icons/Middle/img_Arrow");
  feedFree_.arrowR = BindObject(p + "grid_Icons/Middle/img_ArrowR");
  feedFree_.pet = MakeCell<PetElement>(BindObject(p + "grid_Icons/Left"), PetElement::kTemplatePath, "c_PetElement");
  feedFree_.item =
      MakeCell<PropElement>(BindObject(p + "grid_Icons/Right"), PropElement::kTemplatePath, "c_PropElement");
  feedFree_.itemTip = Bind<engine::ui::Text>(p + "grid_Icons/Right/txt_Tip");
  feedFree_.btnNone = Bind<engine::ui::Button>(p + "grid_Icons/Right/btn_None");
  feedFree_.resultTitle = Bind<engine::ui::Text>(p + "Result/Content/Title");
  feedFree_.resultValue = Bind<engine::ui::Text>(p + "Result/Content/Value");
  feedFree_.resultRange = Bind<engine::ui::Text>(p + "Result/Content/Range");
  feedFree_.btnDone = Bind<engine::ui::Button>(p + "btn_Done");
  feedFree_.btnDoneLabel = Bind<engine::ui::Text>(p + "btn_Done/Animator/Text");
}

// Writes all three texts together, so nothing from an earlier draw stays beside the new values.
// Callers pass "" for a part they leave blank.
void PetDevelopWindow::ShowResult(const std::string& caption, const std::string& value, const std::string& increase) {
  ControlSteps::SetText(feedFree_.resultTitle.Get(), caption);
  ControlSteps::SetText(feedFree_.resultValue.Get(), value);
  ControlSteps::SetText(feedFree_.resultRange.Get(), increase);
}

// Draws what the three modes have in common, puts the slot, tip, result and buttons into a neutral
// state, then lets one mode method fill them. The reset has to come first, since each mode sets
// only some of these parts.
void PetDevelopWindow::ShowFeedFree() {
  ControlSteps::Wire(feedFree_.btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  const char* word = winType == kTame ? "驯服" : winType == kFeed ? "喂养" : "放生";
  ControlSteps::SetActive(feedFree_.arrow.Get(), winType != kFree);
  ControlSteps::SetActive(feedFree_.arrowR.Get(), winType == kFree);
  ControlSteps::SetText(feedFree_.title.Get(), word);
  ControlSteps::SetText(feedFree_.btnDoneLabel.Get(), word);
  if (PetElement* pet = feedFree_.pet.Get()) pet->ShowPetInfoData(petSvrData.get(), false);
  PropElement* item = feedFree_.item.Get();
  if (item) item->ShowEmpty();
  // Shown again by the mode that draws an item; the empty slot lies beneath.
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, false);
  ControlSteps::SetText(feedFree_.itemTip.Get(), "");
  ShowResult(winType == kTame ? "忠诚：" : winType == kFeed ? "经验：" : "", "", "");
  // Empty handlers are wired first because the modes differ in what they wire later: only feeding
  // gives this button an action, and the item cell gets one only when feeding has an item chosen.
  ControlSteps::Wire(feedFree_.btnNone.Get(), *this, std::nullopt, {});
  if (item) ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), *this, std::nullopt, {});
  ControlSteps::Wire(feedFree_.btnDone.Get(), *this, std::nullopt, {});
  // ShowTame, ShowFeed and ShowFree read petSvrData without a check, so a missing pet must stop
  // here. The panel then stays in its reset state and the done button does nothing.
  if (!petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(winType) + " was opened without its pet");
    return;
  }
  if (winType == kTame) ShowTame();
  if (winType == kFeed) ShowFeed();
  if (winType == kFree) ShowFree();
}

// Taming uses one fixed item, so there is no choice to open: feedItem is looked up again on every
// draw, replacing whatever it held before.
void PetDevelopWindow::ShowTame() {
  PropElement* item = feedFree_.item.Get();
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, true);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(PetRules::kSoulItem);
  // A copy rather than the store's pointer, because the done handler reads the count later, when
  // the button is tapped.
  feedItem = stack ? std::make_shared<ItemSvrData>(*stack) : nullptr;
  if (item) item->ShowGetDrop(PetRules::kSoulItem, 0, 0, false, false, false, false);
  // With 12 soul items held the tip reads "1/12"; without a stack it shows a red 1 over 0.
  ControlSteps::SetText(feedFree_.itemTip.Get(), stack ? "1/" + std::to_string(DataAPI::GetCsvItemCount(PetRules::kSoulItem))
                                                       : "<color=#E93F48>1</color>/0");
  const auto* system = SystemRow();
  ShowResult("忠诚：",
             std::to_string(petSvrData->iFidelityValue) + "/" + std::to_string(system ? system->maxloyalty : 0),
             stack ? " +1" : "");
  // The handler captures only the window, so it reads feedItem and petSvrData as they are at the
  // tap and checks both again.
  ControlSteps::Wire(feedFree_.btnDone.Get(), *this, eSEType::ui_Button01, [this] {
    if (feedItem && feedItem->Count > 0 && petSvrData) {
      NetAPI::FeedPet(petSvrData->Id, 1);
      return;
    }
    Windows().ShowTips(kNoSoulText);
  });
}

// Draws feeding with or without a chosen item. The plain experience line is written first and
// gives way to the level preview once feedItem is set.
void PetDevelopWindow::ShowFeed() {
  PropElement* item = feedFree_.item.Get();
  // With nothing chosen the cell is hidden and the empty-slot button below opens the item list.
  // Once an item is chosen the cell covers that button, so its own button is wired to the same
  // list.
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, feedItem != nullptr);
  ControlSteps::Wire(feedFree_.btnNone.Get(), *this, eSEType::ui_Button01, [this] { ShowExpItem(); });
  const PetRules::LevelExp rows = PetFeedRules::StoredLevelExp();
  if (!rows.contains(petSvrData->Level)) {
    engine::Log::Error("PetDevelopWindow: no pet level row " + std::to_string(petSvrData->Level) +
                       "; the experience shows as needing 0");
  }
  const auto* system = SystemRow();
  // The level was checked with contains because at would throw on a missing key. A pet with 40
  // experience and no row for its level shows "40/0".
  const int32_t need = rows.contains(petSvrData->Level) ? rows.at(petSvrData->Level) : 0;
  ShowResult("经验：", std::to_string(petSvrData->Exp) + "/" + std::to_string(need), "");
  if (feedItem) {
    if (item) {
      ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), *this, eSEType::ui_Button01,
                         [this] { ShowExpItem(); });
      item->ShowGetDrop(feedItem->CsvId, 0, 0, false, false, false, false);
    }
    // One operand is widened before multiplying, so the product is computed in 64 bits: 500000 per
    // item times 5000 items is 2500000000, beyond the int32_t maximum of 2147483647. An item
    // without its table row adds 0.
    const int64_t gain =
        static_cast<int64_t>(feedItem->ItemCsv ? ArgAsInt(feedItem->ItemCsv->arg3) : 0) * feedItem->Count;
    const PetRules::ResultLine line =
        PetRules::LevelPreview(rows, system ? system->maxlevel : 0, petSvrData->Level, petSvrData->Exp, gain);
    ShowResult(line.caption, line.value, line.increase);
    // The chosen amount over all held of that item: 3 chosen out of 20 reads "3/20".
    ControlSteps::SetText(feedFree_.itemTip.Get(), std::to_string(feedItem->Count) + "/" +
                                                       std::to_string(DataAPI::GetCsvItemCount(feedItem->CsvId)));
  }
  ControlSteps::Wire(feedFree_.btnDone.Get(), *this, eSEType::ui_Button01, [this] {
    if (feedItem && feedItem->Count > 0 && petSvrData) {
      // The request names the chosen stack by its Id, not by the CsvId that the tip above counts
      // with.
      NetAPI::UpgradePet(petSvrData->Id, feedItem->Id, feedItem->Count);
      return;
    }
    Windows().ShowTips(kNoItemText);
  });
}

// Opens the overlay with the experience items held, lowest quality first. It is reached from both
// the empty slot and the filled one, so a choice can be changed.
void PetDevelopWindow::ShowExpItem() {
  ShowOverlay("选择素材");
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  if (const auto list = DataManager::GetList<ItemSvrData>()) {
    for (const ItemSvrData* stack : *list) {
      // Each stack is copied, so the cells do not depend on the store's pointers while the overlay
      // is open.
      if (PetRules::IsExpItem(stack->CsvId)) stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    }
  }
  if (stacks.size() > 1) {
    // Sorts by quality, then by CsvId, and equal stacks keep their stored order. Quality 2 with id
    // 5, quality 1 with id 9 and quality 1 with id 7 come out as ids 7, 9, 5. A stack without its
    // table row ranks as quality 0.
    std::stable_sort(stacks.begin(), stacks.end(), [](const auto& a, const auto& b) {
      const int32_t qa = a->ItemCsv ? a->ItemCsv->quality : 0;
      const int32_t qb = b->ItemCsv ? b->ItemCsv->quality : 0;
      return qa != qb ? qa < qb : a->CsvId < b->CsvId;
    });
  }
  if (ScrollListView* list = bagScroll.Get()) {
    list->SetAdapter(nullptr);
    list->SetAdapter(std::make_shared<BagItemAdpater>(std::move(stacks), petSvrData));
  }
  // Resets only the vertical offset, so a new list does not open at the position an earlier one
  // was scrolled to.
  if (auto* content = Bind<engine::RectTransform>("Center/PetBag/scroll_PetElement/Viewport/Content")) {
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  }
}
