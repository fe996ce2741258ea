#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/lists/ListGeometry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class VirtualListView;

// The small rectangle on each container of a virtualised list that answers
// whether the container lies inside its list: a size in whole units around a
// pivot, and the owning list (`panel`), which the list sets when it makes the
// container. URect serves the plain list, QLRect the page-snapping one.
// Owned by the container object; main thread only.
class ListRect : public engine::Component {
 public:
  using Pivot = ListRectPivot;

  [[nodiscard]] Pivot pivot() const { return mPivot; }
  // Keeps the bottom-left corner where it was and ends on whole local units.
  void SetPivot(Pivot pivot);
  [[nodiscard]] engine::Vector2 pivotOffset() const { return PivotOffsetOf(mPivot); }
  [[nodiscard]] int32_t width() const { return mWidth; }
  void SetWidth(int32_t width);
  [[nodiscard]] int32_t height() const { return mHeight; }
  void SetHeight(int32_t height);
  [[nodiscard]] static constexpr int32_t minWidth() { return 2; }
  [[nodiscard]] static constexpr int32_t minHeight() { return 2; }

  [[nodiscard]] VirtualListView* panel() const { return panel_.Get(); }
  void SetPanel(VirtualListView* panel);

  // The world corners (bottom left, top left, top right, bottom right).
  const std::array<engine::Vector3, 4>& worldCorners();
  // False without a panel; otherwise whether the panel shows this rect.
  [[nodiscard]] bool isVisible();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  ListRect() = default;
  ListRect(const ListRect&) = default;

 private:
  [[nodiscard]] engine::Transform& Trans();

  Pivot mPivot = Pivot::Center;
  int32_t mWidth = 100;
  int32_t mHeight = 100;
  std::array<engine::Vector3, 4> mCorners{};
  engine::Handle<VirtualListView> panel_;
};

class URect final : public ListRect {
 public:
  URect() = default;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<URect>(*this); }
};

class QLRect final : public ListRect {
 public:
  QLRect() = default;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<QLRect>(*this); }
};
