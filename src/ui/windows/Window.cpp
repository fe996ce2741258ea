#include "ui/windows/Window.h"

#include <utility>

#include "app/Localization.h"
#include "engine/PropertyReader.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowRules.h"

namespace {

// The canvas height the windows' templates are laid out for.
constexpr float kReferenceHeight = 1334;

}  // namespace

void Window::LoadProperties(const engine::PropertyReader& properties) {
  const int layerValue = properties.Int("WindowLayer", static_cast<int>(eWindowLayer::Normal));
  WindowLayer = static_cast<eWindowLayer>(layerValue);
  templateTexts_.Load(properties);
}

void Window::Awake() { BindTexts(); }

// The manager that made the window, also where a test records the requests
// of the layers below through a service of its own.
IWindowManager& Window::Windows() const { return WindowManager::Service(); }

void Window::BindButton(engine::Handle<engine::ui::Button>& field, std::string_view path,
                        std::function<void()> action) {
  field = Bind<engine::ui::Button>(path);
  ControlSteps::Wire(field.Get(), *this, eSEType::ui_Button01, std::move(action));
}

void Window::BindTexts() {
  if (textsBound_) return;
  textsBound_ = true;
  binder_.SetRoot(CachedTransform());
  listText = templateTexts_.Bind(binder_);
}

void Window::OnCreate(const WindowArgs& /*args*/) {
  BindTexts();
  CachedGameObject().SetActive(false);
  IsActive = false;
  engine::Transform& root = CachedTransform();
  Top = root.Find("Top");
  Center = root.Find("Center");
  Bottom = root.Find("Bottom");
  engine::Transform* background = root.Find("winBg");
  if (auto* rect = background ? background->GetGameObject().GetRectTransform() : nullptr) {
    winBg = rect;
    const WindowManager& manager = *WindowManager::GetSingleton();
    rect->SetSizeDelta(WindowRules::HasFullBackground(windowID) ? manager.winSize : manager.XBgSize);
  }
}

void Window::OnOpen(const WindowArgs& /*args*/) {
  // A window opened again while open subscribes again: the last opening's
  // observers are the only ones, so no event is handled twice.
  observers_.Clear();
  StopRepeats();
  CachedGameObject().SetActive(true);
  IsActive = true;
  ChangeLanguge();
}

void Window::OnClose() {
  CachedGameObject().SetActive(false);
  IsActive = false;
  observers_.Clear();
  // Hidden, the object's routines have ended with it.
  repeats_.clear();
}

void Window::RepeatWhileOpen(float seconds, TickClock clock, std::function<void()> tick) {
  if (const engine::RoutineId id = StartRoutine(Repeat(seconds, clock, std::move(tick)))) repeats_.push_back(id);
}

engine::Routine Window::Repeat(float seconds, TickClock clock, std::function<void()> tick) {
  for (;;) {
    if (clock == TickClock::Real) {
      co_await engine::WaitForSecondsRealtime(seconds);
    } else {
      co_await engine::WaitForSeconds(seconds);
    }
    tick();
  }
}

// A window opened again while open keeps its object active, and with it the
// routines of the earlier opening, which end here.
void Window::StopRepeats() {
  for (const engine::RoutineId id : repeats_) StopRoutine(id);
  repeats_.clear();
}

void Window::ChangeLanguge() {
  for (const auto& text : listText) {
    if (const engine::ui::Text* element = text.Get()) Localization::SetFont(*element);
  }
}

int Window::UIChangeLanguage(const std::string& /*code*/, const WindowArgs& /*args*/) {
  ChangeLanguge();
  return 0;
}

// The object is already on its way out: nothing may reach it any more.
void Window::OnDestroy() {
  IsActive = false;
  observers_.Clear();
}

void Window::SpreadWithScreen(engine::RectTransform* background) {
  if (!background) return;
  const float scale = WindowManager::GetSingleton()->XBgSize.y / kReferenceHeight;
  for (int index = 0; index < background->ChildCount(); ++index) {
    engine::Transform* child = background->GetChild(index);
    const engine::Vector3 position = child->LocalPosition();
    child->SetLocalPosition({position.x, position.y * scale, 0});
  }
}

void Window::GrowWithScreen(engine::RectTransform* list) {
  if (!list) return;
  const float extra = WindowManager::GetSingleton()->XBgSize.y - kReferenceHeight;
  list->SetSizeDelta({list->SizeDelta().x, list->SizeDelta().y + extra});
}
