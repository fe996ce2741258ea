#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutMath.h"

namespace engine::ui {

// The base of components that place their children: it gathers the child
// rects that take part (active, not ignoring layout), reports the sizes the
// subclass works out, and places a child along an axis by its top-left
// corner. Subclasses override the four layout steps. Changing a setting
// marks the layout for rebuild.
class LayoutGroup : public PassiveBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  [[nodiscard]] const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding padding);
  [[nodiscard]] TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);
  // The children laid out by the last horizontal input step.
  [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  [[nodiscard]] float MinWidth() const override { return totalMin_.x; }
  [[nodiscard]] float PreferredWidth() const override { return totalPreferred_.x; }
  [[nodiscard]] float FlexibleWidth() const override { return totalFlexible_.x; }
  [[nodiscard]] float MinHeight() const override { return totalMin_.y; }
  [[nodiscard]] float PreferredHeight() const override { return totalPreferred_.y; }
  [[nodiscard]] float FlexibleHeight() const override { return totalFlexible_.y; }

  // Queues this group's layout for the next layout phase.
  void SetDirty();

  void LoadProperties(const PropertyReader& properties) override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other)
      : PassiveBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

  void SetLayoutInputForAxis(LayoutSizes sizes, int axis);
  // Anchors the child to the group's top left and puts its top-left corner
  // `position` in from the group's left (x) or top (y) edge; with a size,
  // also sizes it.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  [[nodiscard]] Vector2 GroupSize() const;

 private:
  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMin_;
  Vector2 totalPreferred_;
  Vector2 totalFlexible_;
};

// Lines its children up left to right (HorizontalLayoutGroup) or top to
// bottom (VerticalLayoutGroup), with spacing, optionally sizing them from
// their layout sizes and stretching them into the room left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  [[nodiscard]] float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  void SetChildControlWidth(bool value);
  void SetChildControlHeight(bool value);
  void SetChildForceExpandWidth(bool value);
  void SetChildForceExpandHeight(bool value);
  // Padding, spacing, alignment and the child control and expand flags.
  [[nodiscard]] LinearSettings Settings() const;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  void LoadProperties(const PropertyReader& properties) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

 private:
  [[nodiscard]] std::vector<LinearChild> Children() const;
  void SetChildrenAlongAxis(int axis);

  bool isVertical_;
  float spacing_ = 0;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<HorizontalLayoutGroup>(*this);
  }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<VerticalLayoutGroup>(*this);
  }
};

// Places its children in cells of one size, row by row or column by column
// from a chosen corner, with a fixed number of columns or rows or as many as
// fit.
class GridLayoutGroup : public LayoutGroup {
 public:
  [[nodiscard]] const GridSettings& Settings() const { return settings_; }
  void SetCellSize(Vector2 size);
  void SetSpacing(Vector2 spacing);
  void SetStartCorner(GridCorner corner);
  void SetStartAxis(GridAxis axis);
  void SetConstraint(GridConstraint constraint);
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  [[nodiscard]] GridSettings WithPadding() const;
  GridSettings settings_;
};

}  // namespace engine::ui
