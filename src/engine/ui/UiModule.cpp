/*
 * Connects the UI toolkit to an engine in two steps: component classes go into the registry under
 * their template names, then the systems that drive them go into the frame loop. The registration
 * step can also be called alone for a registry without a frame loop.
 */
#include "engine/ui/UiModule.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderSystem.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"

namespace engine::ui {

// Each string is the key by which templates ask for the class, so renaming a class must leave its
// string as it is.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<Mask>("Mask");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Outline>("Outline");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<Slider>("Slider");
  registry.Register<Scrollbar>("Scrollbar");
  registry.Register<InputField>("InputField");
  registry.Register<Dropdown>("Dropdown");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<LayoutElement>("LayoutElement");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<Animator>("Animator");
  registry.Register<ParticleSystem>("ParticleSystem");
}

void InstallUi(Engine& engine) {
  FrameLoop& loop = engine.Loop();
  // The event system stands for the whole toolkit, being the first system added below. Returning
  // here, before registration, leaves both the registry and the loop as the first call set them
  // up.
  if (loop.Find<EventSystem>()) {
    Log::Warning("the UI toolkit is already installed");
    return;
  }
  RegisterUiComponents(engine.Components());
  loop.Emplace<EventSystem>(FramePhase::Input);
  // Shares its phase with the animation system below, so the order of these two lines matters:
  // tweens are to run before animators.
  loop.Emplace<TweenRunner>(FramePhase::Animation);
  loop.Emplace<AnimationSystem>(FramePhase::Animation);
  loop.Emplace<CanvasUpdateRegistry>(FramePhase::Layout);
  loop.Emplace<CanvasRenderSystem>(FramePhase::Render);
}

}  // namespace engine::ui
