#pragma once

namespace engine {
class Transform;
}

namespace engine::ui {

// What the layout system asks of a component that has a size of its own to
// offer (texts, images, layout elements, layout groups). The inputs are
// calculated first (children before parents, horizontal before vertical);
// a negative size means "no opinion". Among the elements of one object the
// highest priority with an opinion wins.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  [[nodiscard]] virtual float MinWidth() const { return 0; }
  [[nodiscard]] virtual float PreferredWidth() const { return 0; }
  [[nodiscard]] virtual float FlexibleWidth() const { return -1; }
  [[nodiscard]] virtual float MinHeight() const { return 0; }
  [[nodiscard]] virtual float PreferredHeight() const { return 0; }
  [[nodiscard]] virtual float FlexibleHeight() const { return -1; }
  [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

// A component that sets rect sizes and positions: of its children (a layout
// group) or of its own rect (a content size fitter). Parents are set before
// children, and on one object the self controllers go first.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2 };

// Something rebuilt in the layout phase of the frame (a layout root, a
// scroll rect's bookkeeping), registered with the CanvasUpdateRegistry.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate stage) = 0;
  virtual void LayoutComplete() {}
  // The transform it belongs to; its depth orders the layout stage.
  [[nodiscard]] virtual Transform* ElementTransform() const = 0;
  // True once it can no longer be rebuilt (its object was destroyed).
  [[nodiscard]] virtual bool IsDestroyed() const = 0;
};

}  // namespace engine::ui
