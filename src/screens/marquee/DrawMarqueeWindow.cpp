/*
 * Queues broadcasts and scrolls them through three text slots. AddNewBroadcast fills three
 * parallel queues, ShowNext puts the front text into the current slot, EnterNextFrame moves it in
 * one frame later, and Leave moves it out while handing over to ShowNext for the next slot. IsShow
 * is true from ShowNext until the text starts to leave, and holds back the next entry meanwhile.
 * Both the end of a leaving move and Update ask Finished whether to close the window.
 */
#include "screens/marquee/DrawMarqueeWindow.h"

#include <algorithm>
#include <any>

#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kLogOrigin = "DrawMarqueeWindow";
constexpr const char* kSlotPaths[DrawMarqueeWindow::kSlots] = {"Strip/Mask/Slots/Slot1", "Strip/Mask/Slots/Slot2",
                                                               "Strip/Mask/Slots/Slot3"};

struct Broadcast {
  int32_t id = 0;
  std::string text;
  int32_t count = 0;
};

// [id, text, count] as the marquee listener passes them; nothing for any
// other argument list.
std::optional<Broadcast> ReadArguments(const WindowArgs& args) {
  using ControlSteps::ArgumentAt;
  const auto id = ArgumentAt<int32_t>(args, 0);
  const auto text = ArgumentAt<std::string>(args, 1);
  const auto count = ArgumentAt<int32_t>(args, 2);
  if (!id || !text || !count) return std::nullopt;
  return Broadcast{*id, *text, *count};
}

}  // namespace

void DrawMarqueeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  // The text and its size fitter sit on the same object, so one path binds both.
  for (size_t i = 0; i < kSlots; ++i) {
    listAllMarquee[i] = Bind<engine::ui::Text>(kSlotPaths[i]);
    fitters_[i] = Bind<engine::ui::ContentSizeFitter>(kSlotPaths[i]);
  }
}

void DrawMarqueeWindow::OnOpen(const WindowArgs& args) {
  // Every broadcast opens the window again, so an opening while it is active must not park the
  // slots: that would hide texts still crossing the strip.
  if (!IsActive) ParkAll();
  Window::OnOpen(args);
  const std::optional<Broadcast> broadcast = ReadArguments(args);
  if (!broadcast) {
    // An opening without arguments closes quietly; only a wrong argument list is logged.
    if (!args.empty()) engine::Log::Warning("DrawMarqueeWindow: opened without [id, text, count]; closed");
    Close();
    return;
  }
  AddNewBroadcast(broadcast->id, broadcast->text, broadcast->count);
}

void DrawMarqueeWindow::OnClose() {
  // The waiting routine and the moves are stopped first, as they would otherwise go on to move
  // slots of a closed window. IsShow must be cleared too, or AddNewBroadcast would not start a
  // text at the next opening. The queues are left as they are.
  if (pendingEntry_) StopRoutine(*pendingEntry_);
  pendingEntry_.reset();
  for (const auto& slot : listAllMarquee) {
    if (slot) engine::ui::Tween::KillAll(slot->GetTransform());
  }
  IsShow = false;
  Window::OnClose();
  ParkAll();
}

void DrawMarqueeWindow::AddNewBroadcast(int32_t Id, const std::string& Broadcast, int32_t Count) {
  if (Id != 0 && GlobalData::GetMarqueeRead(Id)) return;
  const int32_t repeats = ServerBounds::Kept(Count, ServerBounds::kMarqueeRepeats, "跑马灯重复次数", kLogOrigin);
  // A count of 0 or less queues nothing, which keeps the rule that every waiting entry has at
  // least one showing left.
  if (repeats > 0) {
    // When the queue is full the new broadcast is dropped and logged; those already waiting keep
    // their places.
    if (MarqueeContents.size() >= static_cast<std::size_t>(ServerBounds::kMarqueeWaiting)) {
      ServerBounds::LogCut("待播跑马灯", kLogOrigin, static_cast<int64_t>(MarqueeContents.size()) + 1,
                           ServerBounds::kMarqueeWaiting);
    } else {
      // The three queues are matched by position, so they must be pushed and popped together.
      MarqueeContents.push_back(
          ServerBounds::FirstCharacters(Broadcast, ServerBounds::kMarqueeText, "跑马灯字符", kLogOrigin));
      MarqueeIds.push_back(Id);
      MarqueeRepeats.push_back(repeats);
    }
  }
  // Runs even when nothing was queued just now, so texts kept from an earlier opening can start.
  // While a text is entering, Leave picks up the queue instead.
  if (!IsShow) ShowNext();
}

void DrawMarqueeWindow::ShowNext() {
  if (MarqueeContents.empty()) return;
  IsShow = true;
  const int32_t slot = useObj;
  SetFitting(slot, false);
  if (engine::ui::Text* text = listAllMarquee[slot].Get()) {
    text->SetText(MarqueeContents.front());
    text->GetGameObject().SetActive(true);
  }
  // Marked at the first showing, not the last. The remaining showings come from the queue, which
  // does not ask for the mark again, while a later broadcast with this id is refused by
  // AddNewBroadcast.
  GlobalData::SaveMarqueeRead(MarqueeIds.front());
  // A count of 3 goes to 2, 1 and 0, and the entry leaves the queue on its third showing. Until
  // then it stays in front, so its repeats run before the next broadcast.
  if (--MarqueeRepeats.front() <= 0) {
    MarqueeContents.pop_front();
    MarqueeIds.pop_front();
    MarqueeRepeats.pop_front();
  }
  SetFitting(slot, true);
  // The slot takes its text's width in this frame's layout; the move starts
  // from that width in the next.
  if (CachedGameObject().ActiveInHierarchy()) pendingEntry_ = StartRoutine(EnterNextFrame(slot));
}

engine::Routine DrawMarqueeWindow::EnterNextFrame(int32_t slot) {
  co_await engine::NextFrame();
  // The wait is over, so the id is dropped and OnClose has no routine left to stop.
  pendingEntry_.reset();
  engine::ui::Text* text = listAllMarquee[slot].Get();
  if (!text) co_return;
  const float width = SlotWidth(slot);
  // A text 300 wide starts at x = 300 and reaches 0 after 300 / 150 = 2 seconds; Leave takes the
  // same time to reach -300. The speed is thus equal for short and long texts.
  PlaceAt(slot, width);
  engine::Transform& transform = text->GetTransform();
  engine::Vector3 to = transform.LocalPosition();
  to.x = 0;
  engine::ui::Tween::MoveLocal(transform, to, width / speed, engine::ui::Ease::Linear).OnComplete([this, slot] {
    Leave(slot);
  });
}

void DrawMarqueeWindow::Leave(int32_t slot) {
  engine::ui::Text* text = listAllMarquee[slot].Get();
  if (!text) return;
  const float width = SlotWidth(slot);
  engine::Transform& transform = text->GetTransform();
  engine::Vector3 to = transform.LocalPosition();
  to.x = -width;
  engine::ui::Tween::MoveLocal(transform, to, width / speed, engine::ui::Ease::Linear).OnComplete([this, slot, width] {
    // The slot is hidden before Finished is asked, because an active slot counts as still showing.
    if (engine::ui::Text* gone = listAllMarquee[slot].Get()) gone->GetGameObject().SetActive(false);
    SetFitting(slot, false);
    PlaceAt(slot, width);
    if (Finished()) Close();
  });
  // These steps run as the text begins to leave, not when it is gone. The slot index goes 0, 1, 2,
  // 0, so the next text enters in another slot while this one is still moving.
  IsShow = false;
  useObj = (useObj + 1) % static_cast<int32_t>(kSlots);
  ShowNext();
}

// At a time scale of 1, the check starts once the window has been open for more than a second in
// total. It also closes an opening that queued nothing, where no leaving move would do so.
void DrawMarqueeWindow::Update() {
  inteval += engine::Time::DeltaTime();
  if (inteval > engine::Time::TimeScale() && Finished()) Close();
}

bool DrawMarqueeWindow::Finished() const {
  if (IsShow || !MarqueeContents.empty()) return false;
  // Every slot, not only the one that left last: a short text behind a long
  // one starts leaving later and is gone first, while the long one is still
  // crossing. Before any text has left (an opening that queued nothing) all
  // are hidden.
  return std::none_of(listAllMarquee.begin(), listAllMarquee.end(), [](const auto& slot) {
    return slot && slot->GetGameObject().ActiveSelf();
  });
}

void DrawMarqueeWindow::ParkAll() {
  for (size_t i = 0; i < kSlots; ++i) {
    const auto slot = static_cast<int32_t>(i);
    if (engine::ui::Text* text = listAllMarquee[i].Get()) text->GetGameObject().SetActive(false);
    PlaceAt(slot, kParkedX);
    SetFitting(slot, false);
  }
  // Only valid with no text in motion; OnClose stops the moves before it comes here.
  useObj = 0;
}

void DrawMarqueeWindow::SetFitting(int32_t slot, bool on) {
  if (engine::ui::ContentSizeFitter* fitter = fitters_[slot].Get()) fitter->SetEnabled(on);
}

float DrawMarqueeWindow::SlotWidth(int32_t slot) const {
  const engine::ui::Text* text = listAllMarquee[slot].Get();
  const engine::RectTransform* rect = text ? text->GetGameObject().GetRectTransform() : nullptr;
  return rect ? rect->GetRect().width : 0;
}

void DrawMarqueeWindow::PlaceAt(int32_t slot, float x) {
  engine::ui::Text* text = listAllMarquee[slot].Get();
  if (!text) return;
  engine::Transform& transform = text->GetTransform();
  engine::Vector3 position = transform.LocalPosition();
  position.x = x;
  transform.SetLocalPosition(position);
}
