/*
 * Places children of mixed sizes in one line, in three steps that PlaceChildren runs in order.
 * FitTexts first adds or removes the fitters on text children, then the scaled sizes are measured,
 * and LineOffsets turns them into centre offsets along the line. The start corner and axis decide
 * last which coordinate takes the offset and with which sign.
 */
#include "ui/widgets/IrregularCenter.h"

#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/Text.h"

std::vector<float> IrregularCenter::LineOffsets(const std::vector<engine::Vector2>& sizes, Align alignment, Axis axis,
                                                engine::Vector2 spacing, engine::Vector2 groupSize) {
  const bool horizontal = axis == Axis::Horizontal;
  const float sp = horizontal ? spacing.x : spacing.y;
  auto along = [horizontal](engine::Vector2 size) { return horizontal ? size.x : size.y; };
  float length = 0;
  for (const engine::Vector2& size : sizes) length += along(size);
  // The gaps number one fewer than the children; the check keeps the unsigned subtraction from
  // wrapping on an empty list.
  if (!sizes.empty()) length += sp * static_cast<float>(sizes.size() - 1);

  const float width = groupSize.x;
  const float height = groupSize.y;
  std::vector<float> offsets;
  offsets.reserve(sizes.size());
  float before = 0;
  for (const engine::Vector2& size : sizes) {
    float a = 0;
    switch (alignment) {
      case Align::Left: a = size.x / 2 - width / 2; break;
      // Widths 100 and 50 with spacing 10 make a length of 160: the first centre is 50 - 80 = -30,
      // the second 25 - 80 + 110 = 55, so the line spans -80 to 80.
      case Align::Center: a = along(size) / 2 - length / 2; break;
      case Align::Right: a = width / 2 - length + size.x / 2; break;
      case Align::Top: a = size.y / 2 - height / 2; break;
      case Align::Bottom: a = height / 2 - length + size.y / 2; break;
    }
    // a places the child as if it were first in the line; before adds the sizes and gaps already
    // passed.
    offsets.push_back(a + before);
    before += along(size) + sp;
  }
  return offsets;
}

void IrregularCenter::FitTexts() {
  for (engine::RectTransform* child : RectChildren()) {
    engine::GameObject& object = child->GetGameObject();
    if (!object.GetComponent<engine::ui::Text>()) continue;
    auto* fitter = object.GetComponent<engine::ui::ContentSizeFitter>();
    if (m_TextAutoFit) {
      if (!fitter) fitter = &object.AddComponent<engine::ui::ContentSizeFitter>();
      fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    } else if (fitter) {
      // Removed at once, so the fitter is gone before PlaceChildren measures the child.
      engine::DestroyImmediate(*fitter);
    }
  }
}

void IrregularCenter::PlaceChildren() {
  const auto& children = RectChildren();
  if (children.empty()) return;
  FitTexts();
  std::vector<engine::Vector2> sizes;
  sizes.reserve(children.size());
  for (const engine::RectTransform* child : children) {
    const engine::Rect rect = child->GetRect();
    const engine::Vector3 scale = child->LocalScale();
    // A child 100 wide at scale 0.5 takes up 50 of the line.
    sizes.push_back({rect.width * scale.x, rect.height * scale.y});
  }
  const auto offsets = LineOffsets(sizes, m_Alignment, m_StartAxis, m_Spacing, GroupSize());
  // Only left against right matters here; an upper and a lower corner on the same side give the
  // same result.
  const bool mirrored = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
  for (size_t i = 0; i < children.size(); ++i) {
    const float p = offsets[i];
    if (m_StartAxis == Axis::Horizontal) {
      children[i]->SetLocalPosition({mirrored ? -p : p, 0, 0});
    } else {
      // Offsets grow down the column while y grows upwards, hence the minus in the unmirrored
      // case.
      children[i]->SetLocalPosition({0, mirrored ? p : -p, 0});
    }
  }
}

void IrregularCenter::LoadProperties(const engine::PropertyReader& properties) {
  LayoutGroup::LoadProperties(properties);
  m_Alignment = engine::ui::ReadEnum(properties, "alignment", m_Alignment, {"Left", "Center", "Right", "Top", "Bottom"});
  m_StartCorner = engine::ui::ReadEnum(properties, "startCorner", m_StartCorner,
                                       {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  m_StartAxis = engine::ui::ReadEnum(properties, "startAxis", m_StartAxis, {"Horizontal", "Vertical"});
  m_Spacing = properties.Vec2("spacing", m_Spacing);
  m_TextAutoFit = properties.Bool("textAutoFit", m_TextAutoFit);
}
