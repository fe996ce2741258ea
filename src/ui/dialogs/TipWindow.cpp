/*
 * Recycles a fixed set of scene objects as toasts instead of creating any. OnOpen turns its first
 * argument into text, and ShowToast moves the front child of the pool under the visible parent and
 * starts it by activating it. Update polls the active entries, hands the ended ones to
 * ReturnToPool and closes the window once none is active. listGo holds handles to entries in
 * either place, so whether one is showing is read from its active flag, not from its being in the
 * list.
 */
#include "ui/dialogs/TipWindow.h"

#include <algorithm>
#include <any>
#include <string_view>

#include "assets/SoundManager.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

namespace {

engine::ui::Text* EntryText(const engine::GameObject& entry) {
  engine::Transform* text = entry.GetTransform().Find("Text");
  return text ? text->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

std::string ArgumentText(const WindowArgs& args) {
  using ControlSteps::ArgumentAt;
  if (const auto text = ArgumentAt<std::string>(args, 0)) return *text;
  // A null C string becomes an empty text, because a std::string must not be built from a null
  // pointer.
  if (const auto text = ArgumentAt<const char*>(args, 0)) return *text ? *text : "";
  if (const auto text = ArgumentAt<std::string_view>(args, 0)) return std::string(*text);
  if (const auto number = ArgumentAt<int32_t>(args, 0)) return std::to_string(*number);
  engine::Log::Error("TipWindow: the toast's argument is not a text; an empty toast is shown");
  return "";
}

// The toast animation has run once. An entry without an animator has
// nothing to play and ends at once rather than staying forever.
bool AnimationEnded(const engine::GameObject& entry) {
  const auto* animator = entry.GetComponent<engine::ui::Animator>();
  // normalizedTime counts passes of the animation, so 0.5 is halfway through the first and a value
  // above 1 means that pass is over.
  return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1;
}

}  // namespace

void TipWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  if (engine::GameObject* shown = BindObject("Center/TipShow")) TipShow = &shown->GetTransform();
  if (engine::GameObject* pool = BindObject("Center/TipHiden")) TipHiden = &pool->GetTransform();
  engine::Transform* pool = TipHiden.Get();
  if (!pool) return;
  for (int k = 1; k <= pool->ChildCount(); ++k) {
    if (engine::Transform* entry = pool->Find("single" + std::to_string(k))) {
      if (engine::ui::Text* text = EntryText(entry->GetGameObject())) text->SetText("");
    }
    // Names count from 1 and child indexes from 0, hence k - 1. Hiding goes by index, so a child
    // with an unexpected name is hidden too.
    pool->GetChild(k - 1)->GetGameObject().SetActive(false);
  }
}

void TipWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  if (!args.empty()) ShowToast(ArgumentText(args));
}

void TipWindow::ShowToast(const std::string& text) {
  engine::Transform* pool = TipHiden.Get();
  engine::Transform* shown = TipShow.Get();
  if (!pool || !shown) return;
  // Entries back in the pool stay in listGo, but ReturnToPool cleared their label, so they do not
  // match a non-empty text. With three "A" toasts showing, same is 3 and a fourth is dropped.
  const auto same = std::count_if(listGo.begin(), listGo.end(), [&text](const auto& entry) {
    const engine::ui::Text* label = entry ? EntryText(*entry) : nullptr;
    return label && label->GetText() == text;
  });
  if (same >= kMaxSameText || pool->ChildCount() == 0) return;
  // Taken from the front and returned to the end, so the entry that has rested longest is used
  // next.
  engine::GameObject& entry = pool->GetChild(0)->GetGameObject();
  entry.GetTransform().SetParent(shown, true);
  entry.GetTransform().SetAsLastSibling();
  entry.SetActive(true);
  if (engine::ui::Text* label = EntryText(entry)) label->SetText(text);
  const engine::Handle<engine::GameObject> handle(entry);
  // A reused entry is already listed; a second handle would make every later pass handle it twice.
  if (std::find(listGo.begin(), listGo.end(), handle) == listGo.end()) listGo.push_back(handle);
  SoundManager::GetSingleton()->PlaySE(std::string("ui_Warning"));
}

void TipWindow::Update() {
  engine::Transform* pool = TipHiden.Get();
  if (!pool) return;
  bool anyShown = false;
  for (const auto& handle : listGo) {
    engine::GameObject* entry = handle.Get();
    if (!entry || !entry->ActiveSelf()) continue;
    // Set before the end check, so a toast that ends in this pass still counts and the window
    // closes on the next one.
    anyShown = true;
    if (AnimationEnded(*entry)) ReturnToPool(*entry, *pool, true);
  }
  if (!anyShown) OnClose();
}

void TipWindow::OnClose() {
  Window::OnClose();
  engine::Transform* pool = TipHiden.Get();
  if (!pool) return;
  for (const auto& handle : listGo) {
    if (engine::GameObject* entry = handle.Get()) ReturnToPool(*entry, *pool, false);
  }
}

void TipWindow::ReturnToPool(engine::GameObject& entry, engine::Transform& pool, bool keepWorldPosition) {
  entry.GetTransform().SetParent(&pool, keepWorldPosition);
  entry.GetTransform().SetAsLastSibling();
  entry.SetActive(false);
  if (engine::ui::Text* label = EntryText(entry)) label->SetText("");
}
