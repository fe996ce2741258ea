/*
 * Moves a scroll list page by page and keeps its two arrows in step. ShowIndex on the scroll rect
 * is the shared state: arrow taps and ShowPage write it, and ShowArrows reads it.
 */
#include "features/economy/PagedList.h"

#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/economy/PageRules.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr float kFirstPageWait = 0.1f;

}  // namespace

void PagedList::Wire(engine::Object& owner) {
  // The callbacks capture this, so the PagedList must stay alive and in place while they can fire.
  ControlSteps::Wire(btnLeft.Get(), owner, eSEType::ui_Button01, [this] { Step(-1); });
  ControlSteps::Wire(btnRight.Get(), owner, eSEType::ui_Button01, [this] { Step(1); });
  if (QLScrollRect* pages = list.Get()) {
    pages->OnValueChanged().AddListener([this](engine::Vector2) { ShowArrows(); });
  }
}

void PagedList::Show(const VirtualListView::AdapterPtr& adapter) {
  QLScrollRect* pages = list.Get();
  if (!pages) return;
  pages->BindAdapter(adapter);
}

int32_t PagedList::Pages() const {
  const QLScrollRect* pages = list.Get();
  return pages ? pages->SlotCount() : 0;
}

void PagedList::ShowPage(int32_t page) {
  QLScrollRect* pages = list.Get();
  if (!pages) return;
  // Page 1 puts the content at 0, page 3 at -1020.
  if (engine::RectTransform* content = pages->Content()) content->SetLocalPosition({PageRules::ContentX(page), 0, 0});
  // Set before ShowArrows, which reads it.
  pages->ShowIndex = page;
  ShowArrows();
}

engine::Routine PagedList::ShowPageLater(int32_t page) {
  // The routine uses this again after the wait, so the list must outlive it.
  co_await engine::WaitForSeconds(kFirstPageWait);
  ShowPage(page);
}

void PagedList::ShowArrows() {
  const QLScrollRect* pages = list.Get();
  if (!pages) return;
  if (btnLeft) ControlSteps::SetActive(&btnLeft->GetGameObject(), PageRules::ShowsLeft(pages->ShowIndex));
  if (btnRight) ControlSteps::SetActive(&btnRight->GetGameObject(), PageRules::ShowsRight(pages->ShowIndex, Pages()));
}

void PagedList::Step(int32_t step) {
  QLScrollRect* pages = list.Get();
  if (!pages) return;
  // With no pages bound the index stays unchanged.
  pages->ShowIndex = PageRules::Stepped(pages->ShowIndex, step, Pages());
  ShowArrows();
}
