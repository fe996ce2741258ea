/*
 * Feeds hand-set sizes into layout and fits a rect to the sizes its layout elements ask for.
 * Changed values and enabling or disabling mark the layout for rebuild; the fitter then resizes
 * its rect one axis at a time.
 */
#include "engine/ui/LayoutElement.h"

#include <array>

#include "engine/PropertyReader.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TemplateProperties.h"

namespace engine::ui {

// Absent keys keep their current values, so an unset size stays at its negative default. The
// fields are written without marking the layout; OnEnable does that.
void LayoutElement::LoadProperties(const PropertyReader& properties) {
  ignoreLayout_ = properties.Bool("ignoreLayout", ignoreLayout_);
  minWidth_ = properties.Float("minWidth", minWidth_);
  minHeight_ = properties.Float("minHeight", minHeight_);
  preferredWidth_ = properties.Float("preferredWidth", preferredWidth_);
  preferredHeight_ = properties.Float("preferredHeight", preferredHeight_);
  flexibleWidth_ = properties.Float("flexibleWidth", flexibleWidth_);
  flexibleHeight_ = properties.Float("flexibleHeight", flexibleHeight_);
  layoutPriority_ = properties.Int("layoutPriority", layoutPriority_);
}

void LayoutElement::MarkLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void ContentSizeFitter::MarkLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

// An unchanged mode returns early, which avoids a needless rebuild.
void ContentSizeFitter::SetFit(FitMode& field, FitMode mode) {
  if (field == mode) return;
  field = mode;
  MarkLayoutDirty();
}

// Axis 0 is the width and 1 the height. An Unconstrained axis keeps its size, so a rect can have a
// fixed width and a fitted height.
void ContentSizeFitter::Fit(int axis) {
  RectTransform* rect = GetRectTransform();
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (!rect || mode == FitMode::Unconstrained) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::LoadProperties(const PropertyReader& properties) {
  static constexpr std::array<std::string_view, 3> kModes = {"Unconstrained", "MinSize", "PreferredSize"};
  horizontalFit_ = ReadEnum(properties, "horizontalFit", horizontalFit_, kModes);
  verticalFit_ = ReadEnum(properties, "verticalFit", verticalFit_, kModes);
}

}  // namespace engine::ui
