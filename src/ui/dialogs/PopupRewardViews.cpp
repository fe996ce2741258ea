/*
 * Fills the popup's reward views: items received, a new stage, an achievement and a title. Item
 * rows become pooled icons, while a title row is stored in PopupState and gets its own card,
 * reached by tapping the mask or at once when there are no icons. ShowGetProp and ShowGetTitle
 * replace the mask handler, so the frame must have selected the view before they run. Bind comes
 * before all of them.
 */
#include "ui/dialogs/PopupRewardViews.h"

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
#include "ui/dialogs/PopupFrame.h"
#include "ui/dialogs/PopupState.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Reward rows above this id are titles: they get no icon but the title card.
constexpr int32_t kTitleIdsAbove = 500000;

// The title card's lines: one a buff, "attribute+value".
std::string TitleBuffText(const TitleCsvData& title) {
  std::string text;
  for (int32_t buffId : title.Buff) {
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
    // A buff id without a row is left out and adds no line.
    if (!buff) continue;
    // A buff whose attribute is unknown keeps its line, empty.
    std::string line;
    if (const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type))) {
      line = attribute->Name + "+" + PopupRules::BuffValueText(buff->Type, buff->lowerlimit);
    }
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

// The achievement and title views have the same layout below their own nodes, so one set of paths
// serves both; the caller passes a binder already placed at the right node.
PopupViews::Card BindCard(PanelBinder& view) {
  PopupViews::Card card;
  card.icon = view.Bind<engine::ui::Image>("Reward/Achievement/Icon");
  card.title = view.Bind<engine::ui::Text>("Reward/Achievement/Title");
  card.close = view.Bind<engine::ui::Button>("btnCloseWin");
  return card;
}

}  // namespace

void PopupRewardViews::Bind(PanelBinder center) {
  parts_.gotItems.box = center.Bind<engine::RectTransform>("GetProp/Reward");
  parts_.gotItems.content = center.Bind<engine::RectTransform>("GetProp/Reward/Scroll_PropElement/Viewport/Content");
  parts_.stageCell = center.BindObject("NewStage/Reward/root_StageElement/c_StageElement");
  PanelBinder achievement = center.Under("GetAchievement");
  parts_.achievement = BindCard(achievement);
  PanelBinder title = center.Under("GetTitle");
  parts_.title = BindCard(title);
}

void PopupRewardViews::ShowGetProp(const RewardRows& dicGet) {
  ControlSteps::PlaySE(eSEType::ui_GetItem);
  // Icons stay in the pool between openings, so all are hidden first; otherwise a shorter reward
  // list would still show leftovers from a longer one.
  for (const auto& icon : parts_.listPropIcons) {
    if (PropElement* element = icon.Get()) element->CachedGameObject().SetActive(false);
  }
  size_t used = 0;
  for (const auto& row : dicGet) {
    // A row needs at least two values and a positive id in the first; anything else is skipped.
    if (row.size() < 2 || row[0] <= 0) continue;
    if (row[0] > kTitleIdsAbove) {
      // One title is kept: if several rows carry titles, the last one wins. From here a mask tap
      // opens the title card instead of closing the popup.
      state_.TitleId = row[0];
      frame_.SetMaskTap([this] { ShowTitleCard(); });
      continue;
    }
    // used moves on only for icons really shown, so a title between two items leaves no gap: the
    // items take icons 0 and 1.
    PropElement* icon = TakeIcon(used);
    if (!icon) continue;
    icon->CachedGameObject().SetActive(true);
    // The third value is optional; a row of two values gets quality 1.
    const int32_t quality = row.size() >= 3 ? row[2] : 1;
    icon->ShowGetDrop(row[0], row[1], quality, {.showinfo = true});
    ++used;
  }
  // The sizes follow the number of icons shown, not the number of rows. The content keeps its
  // width and changes only in height.
  const PopupRules::GotItemsLayout layout = PopupRules::GotItemsGrid(static_cast<int32_t>(used));
  if (engine::RectTransform* content = parts_.gotItems.content.Get()) {
    content->SetSizeDelta({content->SizeDelta().x, layout.contentHeight});
  }
  if (engine::RectTransform* box = parts_.gotItems.box.Get()) box->SetSizeDelta({layout.boxWidth, layout.boxHeight});
  // With icons on show the popup waits for a tap. Without any, it goes straight to the title card
  // or, if no title is stored, closes.
  if (used > 0) return;
  if (state_.TitleId != 0) {
    ShowTitleCard();
  } else {
    owner_.Close();
  }
}

PropElement* PopupRewardViews::TakeIcon(size_t index) {
  engine::RectTransform* content = parts_.gotItems.content.Get();
  // With no content node there is no parent for an icon, so the caller gets null and skips the
  // row.
  if (!content) return nullptr;
  return ElementFactory::TakePooled(parts_.listPropIcons, index, PropElement::kTemplatePath, *content, "PopupWindow");
}

// Moves from the item view to the title view inside the open popup. The recorded popup type
// changes along with the nodes, so the shared state matches what is visible.
void PopupRewardViews::ShowTitleCard() {
  frame_.SetShown(ePopupType::GetProp, false);
  state_.popupType = ePopupType::GetTitle;
  frame_.SetShown(ePopupType::GetTitle, true);
  const auto* title = DataManager::Get<TitleCsvData>(RecordKey::Int(state_.TitleId));
  // A stored id without a table row has nothing to draw, so the popup closes instead of showing an
  // empty card.
  if (!title) {
    engine::Log::Error("PopupWindow: the title " + std::to_string(state_.TitleId) + " has no row; the popup closes");
    owner_.Close();
    return;
  }
  ShowGetTitle(*title);
}

void PopupRewardViews::ShowNewStage(const StageCsvData& stageCsvData) {
  ControlSteps::PlaySE(eSEType::ui_GetItem);
  engine::GameObject* cell = parts_.stageCell.Get();
  // Either the cell or its stage component may be absent; both cases are logged and leave the view
  // undrawn, but the popup stays open.
  auto* stage = cell ? cell->GetComponent<IStageElement>() : nullptr;
  if (!stage) {
    engine::Log::Error("PopupWindow: the new-stage view has no stage cell; stage " + std::to_string(stageCsvData.Id) +
                       " is not drawn");
    return;
  }
  stage->ShowStage(stageCsvData);
}

void PopupRewardViews::ShowGetAchievement(const TaskCsvData& taskCsvData) {
  if (engine::ui::Image* icon = parts_.achievement.icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", taskCsvData.Icon));
  }
  ControlSteps::SetText(parts_.achievement.title.Get(), taskCsvData.Name);
  ControlSteps::Wire(parts_.achievement.close.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
}

void PopupRewardViews::ShowGetTitle(const TitleCsvData& titleCsvData) {
  if (engine::ui::Image* icon = parts_.title.icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("title", titleCsvData.Icon));
  }
  // The card's text field receives the buff lines, not a name.
  ControlSteps::SetText(parts_.title.title.Get(), TitleBuffText(titleCsvData));
  ControlSteps::Wire(parts_.title.close.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
  // The tap may still be the one ShowGetProp set, which would open this card again; replacing it
  // makes the next tap close the popup.
  frame_.SetMaskTap([this] { frame_.MaskClose(); });
}
