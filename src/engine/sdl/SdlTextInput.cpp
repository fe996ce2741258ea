/*
 * Makes SDL's text input follow the focused input field. Sync looks the field up afresh on each
 * call and compares it with the state kept from the last one, so text input is started, stopped or
 * moved only on a change.
 */
#include "engine/sdl/SdlTextInput.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"

namespace engine::sdl {
namespace {

// Being selected is not enough: the object must carry an InputField that is itself focused. No
// event system or no selection gives nullptr.
ui::InputField* FocusedField() {
  ui::EventSystem* system = ui::EventSystem::Current();
  GameObject* selected = system ? system->SelectedGameObject() : nullptr;
  ui::InputField* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  return field && field->IsFocused() ? field : nullptr;
}

}  // namespace

SdlTextInput::SdlTextInput(SDL_Window* window) : window_(window) {
  // SDL starts text input with the video subsystem on a desktop.
  SDL_StopTextInput();
}

void SdlTextInput::Sync(Engine& engine) {
  ui::InputField* field = FocusedField();
  if (!field) {
    if (active_) SDL_StopTextInput();
    active_ = false;
    return;
  }
  if (!active_) SDL_StartTextInput();
  active_ = true;
  const RectTransform* rect = field->GetRectTransform();
  if (!rect) return;
  // Screen pixels with the origin bottom left to window points from the top left.
  float scaleX = 1;
  float scaleY = 1;
  if (window_) {
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    // An engine screen of zero size keeps the scale at 1 instead of dividing by zero.
    if (engine.ScreenWidth() > 0 && engine.ScreenHeight() > 0) {
      scaleX = static_cast<float>(points) / static_cast<float>(engine.ScreenWidth());
      scaleY = static_cast<float>(pointsHigh) / static_cast<float>(engine.ScreenHeight());
    }
  }
  const Rect box = ui::RectUtility::ScreenRect(*rect);
  // With a 750x1334 screen in a 375x667 window both scales are 0.5, so a box whose top edge is at
  // 260 starts at (1334 - 260) * 0.5 = 537 points from the top.
  const SDL_Rect area{static_cast<int>(box.x * scaleX),
                      static_cast<int>((static_cast<float>(engine.ScreenHeight()) - box.yMax()) * scaleY),
                      static_cast<int>(box.width * scaleX), static_cast<int>(box.height * scaleY)};
  if (area.x == area_.x && area.y == area_.y && area.w == area_.w && area.h == area_.h) return;
  area_ = area;
  SDL_SetTextInputRect(&area_);
}

}  // namespace engine::sdl
