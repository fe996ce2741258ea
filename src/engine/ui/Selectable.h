#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// The base of the controls the player works (buttons, toggles, sliders,
// scrollbars, input fields, drop-downs): whether it reacts (interactable, and
// no canvas group above says otherwise), and whether it is pressed,
// highlighted or selected. Main thread.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable and allowed by the canvas groups above it.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Handle<Graphic>(graphic); }

  [[nodiscard]] bool IsPressed() const { return pressed_ && IsInteractable(); }
  [[nodiscard]] bool IsHighlighted() const { return inside_ && IsInteractable(); }
  [[nodiscard]] bool IsSelected() const { return selected_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(PointerEventData& eventData) override;
  void OnDeselect(PointerEventData& eventData) override;

  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other)
      : Behaviour(other), interactable_(other.interactable_), targetGraphic_(other.targetGraphic_) {}
  void OnDisable() override;
  // Active, enabled and interactable, and the primary button.
  [[nodiscard]] bool Accepts(const PointerEventData& eventData) const;

 private:
  bool interactable_ = true;
  Handle<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool inside_ = false;
  bool selected_ = false;
};

// A control that runs its click listeners when tapped (pressed and released
// over it). A button that is disabled or not interactable ignores taps.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& OnClick() { return onClick_; }
  void OnPointerClick(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

 private:
  UiEvent<> onClick_;
};

}  // namespace engine::ui
