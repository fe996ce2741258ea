/*
 * Fills the popup's reward views: got items, new stage, achievement and title. A got-items list
 * draws its item rows as pooled icons and remembers a title row; the title card then follows on a
 * mask tap, or at once when no icon was drawn. ShowTitleCard makes that switch and ends in
 * ShowGetTitle, which also serves a title shown directly. A new list counts on TitleId being 0,
 * which the popup's opening sees to.
 */
#include <string>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/Log.h"
#include "ui/dialogs/IStageElement.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

// Reward rows above this id are titles: they get no icon but the title card.
constexpr int32_t kTitleIdsAbove = 500000;

// The title card's lines: one a buff, "attribute+value".
std::string TitleBuffText(const TitleCsvData& title) {
  std::string text;
  for (int32_t buffId : title.Buff) {
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
    // A buff id without a row adds no line at all.
    if (!buff) continue;
    // A buff whose attribute is unknown keeps its line, empty.
    std::string line;
    if (const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type))) {
      line = attribute->Name + "+" + PopupRules::BuffValueText(buff->Type, buff->lowerlimit);
    }
    // The break goes in front of a line, and only once there is text, so the card never starts
    // with one.
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

}  // namespace

void PopupWindow::ShowGetProp(const RewardRows& dicGet) {
  ControlSteps::PlaySE(eSEType::ui_GetItem);
  // The pool never shrinks, so icons from a longer earlier list would stay visible beside the new
  // ones.
  for (const auto& icon : listPropIcons) {
    if (PropElement* element = icon.Get()) element->CachedGameObject().SetActive(false);
  }
  size_t used = 0;
  for (const auto& row : dicGet) {
    // A row needs an id above 0 and a second value; the third, the quality, is optional and counts
    // as 1 when absent.
    if (row.size() < 2 || row[0] <= 0) continue;
    if (row[0] > kTitleIdsAbove) {
      // An id of exactly 500000 still gets an icon. With several titles in one list the last one
      // is kept, as each overwrites TitleId.
      TitleId = row[0];
      SetMaskTap([this] { ShowTitleCard(); });
      continue;
    }
    // The index counts icons, not rows, so skipped rows leave no gap in the grid.
    PropElement* icon = TakeIcon(used);
    if (!icon) continue;
    icon->CachedGameObject().SetActive(true);
    const int32_t quality = row.size() >= 3 ? row[2] : 1;
    icon->ShowGetDrop(row[0], row[1], quality, {.showinfo = true});
    ++used;
  }
  // Sized from the icons drawn, not the rows given: six rows with one title among them make 5
  // icons and a content height of 268.
  const PopupRules::GotItemsLayout layout = PopupRules::GotItemsGrid(static_cast<int32_t>(used));
  if (engine::RectTransform* content = gotItems_.content.Get()) {
    content->SetSizeDelta({content->SizeDelta().x, layout.contentHeight});
  }
  if (engine::RectTransform* box = gotItems_.box.Get()) box->SetSizeDelta({layout.boxWidth, layout.boxHeight});
  // With icons on show the list stays up, and a title waits for the mask tap set above.
  if (used > 0) return;
  if (TitleId != 0) {
    ShowTitleCard();
  } else {
    Close();
  }
}

PropElement* PopupWindow::TakeIcon(size_t index) {
  engine::RectTransform* content = gotItems_.content.Get();
  // Without the content node no row gets an icon, so ShowGetProp goes on to the title card or
  // closes the popup.
  if (!content) return nullptr;
  return ElementFactory::TakePooled(listPropIcons, index, PropElement::kTemplatePath, *content, "PopupWindow");
}

void PopupWindow::ShowTitleCard() {
  ControlSteps::SetActive(GetProp.Get(), false);
  // The state moves along with the nodes, so that it names the view on screen.
  popupType = ePopupType::GetTitle;
  ControlSteps::SetActive(GetTitle.Get(), true);
  const auto* title = DataManager::Get<TitleCsvData>(RecordKey::Int(TitleId));
  // The card is already visible by now, so a title without a row closes the popup; otherwise an
  // unfilled card would stay up.
  if (!title) {
    engine::Log::Error("PopupWindow: the title " + std::to_string(TitleId) + " has no row; the popup closes");
    Close();
    return;
  }
  ShowGetTitle(*title);
}

void PopupWindow::ShowNewStage(const StageCsvData& stageCsvData) {
  ControlSteps::PlaySE(eSEType::ui_GetItem);
  engine::GameObject* cell = stageCell_.Get();
  auto* stage = cell ? cell->GetComponent<IStageElement>() : nullptr;
  // A missing cell and a cell without an IStageElement both end here; the popup stays open, with
  // only the drawing left out.
  if (!stage) {
    engine::Log::Error("PopupWindow: the new-stage view has no stage cell; stage " + std::to_string(stageCsvData.Id) +
                       " is not drawn");
    return;
  }
  stage->ShowStage(stageCsvData);
}

void PopupWindow::ShowGetAchievement(const TaskCsvData& taskCsvData) {
  if (engine::ui::Image* icon = achievement_.icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", taskCsvData.Icon));
  }
  ControlSteps::SetText(achievement_.title.Get(), taskCsvData.Name);
  // The mask tap is left as it was, unlike in ShowGetTitle.
  ControlSteps::Wire(achievement_.close.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
}

void PopupWindow::ShowGetTitle(const TitleCsvData& titleCsvData) {
  if (engine::ui::Image* icon = title_.icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("title", titleCsvData.Icon));
  }
  ControlSteps::SetText(title_.title.Get(), TitleBuffText(titleCsvData));
  ControlSteps::Wire(title_.close.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  // Replaces the tap that ShowGetProp may have set, which would run ShowTitleCard again.
  SetMaskTap([this] { MaskClose(); });
}
