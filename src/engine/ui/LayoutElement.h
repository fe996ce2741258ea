#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// Sizes set by hand for a layout group to use, over what the object's texts
// and images would ask (priority 1). A negative size leaves that size to the
// others; ignoreLayout takes the object out of its group's layout.
class LayoutElement : public PassiveBehaviour, public ILayoutElement {
 public:
  [[nodiscard]] bool IgnoreLayout() const { return ignoreLayout_; }
  // Each setter rebuilds the layout the element is in when the value changes.
  void SetIgnoreLayout(bool value) { SetInput(ignoreLayout_, value); }
  void SetMinWidth(float value) { SetInput(minWidth_, value); }
  void SetMinHeight(float value) { SetInput(minHeight_, value); }
  void SetPreferredWidth(float value) { SetInput(preferredWidth_, value); }
  void SetPreferredHeight(float value) { SetInput(preferredHeight_, value); }
  void SetFlexibleWidth(float value) { SetInput(flexibleWidth_, value); }
  void SetFlexibleHeight(float value) { SetInput(flexibleHeight_, value); }
  void SetLayoutPriority(int value) { SetInput(layoutPriority_, value); }

  [[nodiscard]] float MinWidth() const override { return minWidth_; }
  [[nodiscard]] float PreferredWidth() const override { return preferredWidth_; }
  [[nodiscard]] float FlexibleWidth() const override { return flexibleWidth_; }
  [[nodiscard]] float MinHeight() const override { return minHeight_; }
  [[nodiscard]] float PreferredHeight() const override { return preferredHeight_; }
  [[nodiscard]] float FlexibleHeight() const override { return flexibleHeight_; }
  [[nodiscard]] int LayoutPriority() const override { return layoutPriority_; }

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }

 private:
  template <typename T>
  void SetInput(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }
  void MarkLayoutDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1;
  float minHeight_ = -1;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float flexibleWidth_ = -1;
  float flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

// Sizes its own rect to what the rect's layout elements ask (its text's
// preferred size, its layout group's total), per axis.
class ContentSizeFitter : public PassiveBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  [[nodiscard]] FitMode HorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode) { SetFit(horizontalFit_, mode); }
  [[nodiscard]] FitMode VerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { SetFit(verticalFit_, mode); }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<ContentSizeFitter>(*this);
  }
  void LoadProperties(const PropertyReader& properties) override;

 protected:
  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }

 private:
  void Fit(int axis);
  void SetFit(FitMode& field, FitMode mode);
  void MarkLayoutDirty();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
