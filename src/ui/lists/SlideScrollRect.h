#pragma once

#include <functional>

#include "engine/ui/ScrollRect.h"

// The toolkit's scroll rect, extended to record a fling past either end of
// its horizontal range and to report each drag end. A UI component placed
// by window templates; main thread only.
//
// Template property, beyond the scroll rect's: "moveMax".
class SlideScrollRect final : public engine::ui::ScrollRect {
 public:
  SlideScrollRect() = default;
  SlideScrollRect(const SlideScrollRect& other) : engine::ui::ScrollRect(other), moveMax(other.moveMax) {}

  // 0 nothing recorded, 1 flung past the right end, 2 past the left end.
  int32_t moveDirection = 0;
  // The speed (units per second) a fling must exceed to be recorded.
  float moveMax = 100;
  std::function<void()> OnDragEnd;

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<SlideScrollRect>(*this);
  }
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void LateUpdate() override;
};
