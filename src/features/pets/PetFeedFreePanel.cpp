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
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kNoSoulText = 10089;
constexpr int32_t kNoItemText = 10090;
constexpr int32_t kTame = PetDevelopWindow::kTame;
constexpr int32_t kFree = PetDevelopWindow::kFree;
constexpr int32_t kFeed = PetDevelopWindow::kFeed;

int32_t ArgAsInt(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

using PetDevelopParts::SystemRow;

}  // namespace

PetFeedFreePanel::PetFeedFreePanel(PetDevelopWindow& owner, PetDevelopBag& bag) : owner_(owner), bag_(bag) {}

void PetFeedFreePanel::ShowResult(const std::string& caption, const std::string& value, const std::string& increase) {
  ControlSteps::SetText(parts_.result.title.Get(), caption);
  ControlSteps::SetText(parts_.result.value.Get(), value);
  ControlSteps::SetText(parts_.result.range.Get(), increase);
}

void PetFeedFreePanel::Show() {
  ControlSteps::Wire(parts_.btnClose.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
  const char* word = owner_.winType == kTame ? "驯服" : owner_.winType == kFeed ? "喂养" : "放生";
  ControlSteps::SetActive(parts_.arrow.Get(), owner_.winType != kFree);
  ControlSteps::SetActive(parts_.arrowR.Get(), owner_.winType == kFree);
  ControlSteps::SetText(parts_.title.Get(), word);
  ControlSteps::SetText(parts_.result.doneLabel.Get(), word);
  if (PetElement* pet = parts_.pet.Get()) pet->ShowPetInfoData(owner_.petSvrData.get(), false);
  PropElement* item = parts_.item.Get();
  if (item) item->ShowEmpty();
  // Shown again by the mode that draws an item; the empty slot lies beneath.
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, false);
  ControlSteps::SetText(parts_.itemTip.Get(), "");
  ShowResult(owner_.winType == kTame ? "忠诚：" : owner_.winType == kFeed ? "经验：" : "", "", "");
  ControlSteps::Wire(parts_.btnNone.Get(), owner_, std::nullopt, {});
  if (item) ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), owner_, std::nullopt, {});
  ControlSteps::Wire(parts_.result.done.Get(), owner_, std::nullopt, {});
  if (!owner_.petSvrData) {
    engine::Log::Error("PetDevelopWindow: mode " + std::to_string(owner_.winType) + " was opened without its pet");
    return;
  }
  if (owner_.winType == kTame) ShowTame();
  if (owner_.winType == kFeed) ShowFeed();
  if (owner_.winType == kFree) ShowFree();
}

void PetFeedFreePanel::ShowTame() {
  PropElement* item = parts_.item.Get();
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, true);
  const ItemSvrData* stack = DataAPI::GetCsvItemId(PetRules::kSoulItem);
  owner_.feedItem = stack ? std::make_shared<ItemSvrData>(*stack) : nullptr;
  if (item) item->ShowGetDrop(PetRules::kSoulItem, 0, 0);
  ControlSteps::SetText(parts_.itemTip.Get(),
                        stack ? "1/" + std::to_string(DataAPI::GetCsvItemCount(PetRules::kSoulItem))
                              : "<color=#E93F48>1</color>/0");
  const auto* system = SystemRow();
  ShowResult("忠诚：",
             std::to_string(owner_.petSvrData->iFidelityValue) + "/" + std::to_string(system ? system->maxloyalty : 0),
             stack ? " +1" : "");
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    if (owner_.feedItem && owner_.feedItem->Count > 0 && owner_.petSvrData) {
      NetAPI::FeedPet(owner_.petSvrData->Id, 1);
      return;
    }
    owner_.Windows().ShowTips(kNoSoulText);
  });
}

void PetFeedFreePanel::ShowFeed() {
  PropElement* item = parts_.item.Get();
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, owner_.feedItem != nullptr);
  ControlSteps::Wire(parts_.btnNone.Get(), owner_, eSEType::ui_Button01, [this] { ShowExpItems(); });
  const PetRules::LevelExp rows = PetFeedRules::StoredLevelExp();
  if (!rows.contains(owner_.petSvrData->Level)) {
    engine::Log::Error("PetDevelopWindow: no pet level row " + std::to_string(owner_.petSvrData->Level) +
                       "; the experience shows as needing 0");
  }
  const auto* system = SystemRow();
  const int32_t need = rows.contains(owner_.petSvrData->Level) ? rows.at(owner_.petSvrData->Level) : 0;
  ShowResult("经验：", std::to_string(owner_.petSvrData->Exp) + "/" + std::to_string(need), "");
  if (owner_.feedItem) {
    if (item) {
      ControlSteps::Wire(item->GetGameObject().GetComponent<engine::ui::Button>(), owner_, eSEType::ui_Button01,
                         [this] { ShowExpItems(); });
      item->ShowGetDrop(owner_.feedItem->CsvId, 0, 0);
    }
    const ItemSvrData& food = *owner_.feedItem;
    const PetSvrData& pet = *owner_.petSvrData;
    const int64_t gain = static_cast<int64_t>(food.ItemCsv ? ArgAsInt(food.ItemCsv->arg3) : 0) * food.Count;
    const PetRules::ResultLine line =
        PetRules::LevelPreview(rows, system ? system->maxlevel : 0, pet.Level, pet.Exp, gain);
    ShowResult(line.caption, line.value, line.increase);
    ControlSteps::SetText(parts_.itemTip.Get(),
                          std::to_string(food.Count) + "/" + std::to_string(DataAPI::GetCsvItemCount(food.CsvId)));
  }
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    if (owner_.feedItem && owner_.feedItem->Count > 0 && owner_.petSvrData) {
      NetAPI::UpgradePet(owner_.petSvrData->Id, owner_.feedItem->Id, owner_.feedItem->Count);
      return;
    }
    owner_.Windows().ShowTips(kNoItemText);
  });
}

void PetFeedFreePanel::ShowExpItems() {
  std::vector<std::shared_ptr<ItemSvrData>> stacks;
  if (const auto list = DataManager::GetList<ItemSvrData>()) {
    for (const ItemSvrData* stack : *list) {
      if (PetRules::IsExpItem(stack->CsvId)) stacks.push_back(std::make_shared<ItemSvrData>(*stack));
    }
  }
  if (stacks.size() > 1) {
    std::stable_sort(stacks.begin(), stacks.end(), [](const auto& a, const auto& b) {
      const int32_t qa = a->ItemCsv ? a->ItemCsv->quality : 0;
      const int32_t qb = b->ItemCsv ? b->ItemCsv->quality : 0;
      return qa != qb ? qa < qb : a->CsvId < b->CsvId;
    });
  }
  bag_.ShowItems(std::move(stacks), owner_.petSvrData);
}

void PetFeedFreePanel::ShowFree() {
  PropElement* item = parts_.item.Get();
  const int32_t quality = owner_.petSvrData->PetCsv ? owner_.petSvrData->PetCsv->quality : 0;
  const auto* row = DataManager::Get<PetCultivateCsvData>(RecordKey::Int(quality));
  const bool reward = row && row->FreeGet.size() > 1;
  if (!reward) {
    engine::Log::Warning("PetDevelopWindow: no freeing reward for quality " + std::to_string(quality) + " of pet " +
                         std::to_string(owner_.petSvrData->Id));
  }
  ControlSteps::SetActive(item ? &item->GetGameObject() : nullptr, reward);
  if (item && reward) item->ShowGetDrop(row->FreeGet[0], row->FreeGet[1], 0);
  ShowResult("", "放生后不可找回\n确定要放生吗？", "");
  ControlSteps::Wire(parts_.result.done.Get(), owner_, eSEType::ui_Button01, [this] {
    owner_.Windows().OpenTwoBtnPopup(Localization::GetText(PetConsumeRules::kFreeConfirmText, ""), [this] {
      if (owner_.petSvrData) NetAPI::FreePet(owner_.petSvrData->Id);
    });
  });
}
