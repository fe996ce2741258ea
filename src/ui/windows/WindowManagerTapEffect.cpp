#include "assets/ResourceManager.h"
#include "engine/Application.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputState.h"
#include "ui/windows/ClickEffect.h"
#include "ui/windows/IPointerOverUI.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kClickEffectTemplate = "Art/Effect/Click/Click";

}  // namespace

// The effect shows on the first frame after a press in which the pointer is
// over the UI and the button is still held, so a press let go at once shows
// nothing (and feeds nothing to the repeated-tap detector).
void WindowManager::Update() {
  if (engine::ui::Input::PrimaryReleasedThisFrame()) {
    isDown = false;
  } else if (isDown && IPointerOverUI::Instance().IsPointerOverUIObject()) {
    ShowTapEffect();
    isDown = false;
  }
  if (engine::ui::Input::PrimaryPressedThisFrame()) isDown = true;
}

void WindowManager::ShowTapEffect() {
  if (!clickEffect) {
    // Through the resource cache, which keeps a missing template as a miss,
    // so it is asked for only once.
    if (const auto* source = ResourceManager::Instance()->Load<engine::Template>(kClickEffectTemplate)) {
      engine::GameObject& object = engine::Instantiate(*source, Effect.Get());
      object.GetTransform().SetLocalScale({1, 1, 1});
      object.SetName("Click");
      auto* effect = object.GetComponent<ClickEffect>();
      clickEffect = effect ? effect : &object.AddComponent<ClickEffect>();
    }
  }
  engine::ui::CanvasScaler* scaler = RootScaler();
  ClickEffect* effect = clickEffect.Get();
  if (!scaler || !effect) return;
  const engine::Vector2 reference = scaler->ReferenceResolution();
  const engine::Vector2 pointer = engine::ui::Input::PointerPosition();
  const float x = pointer.x / static_cast<float>(engine::Screen::Width()) * reference.x - reference.x * 0.5f;
  const float y = pointer.y / static_cast<float>(engine::Screen::Height()) * reference.y - reference.y * 0.5f;
  effect->CachedTransform().SetLocalPosition({x, y, 0});
  effect->RestartEffect();
}
