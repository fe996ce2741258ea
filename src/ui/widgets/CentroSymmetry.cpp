/*
 * Turns each child's index into a local position on one axis, symmetric about the local origin,
 * using the corner, axis and spacing that LoadProperties reads.
 */
#include "ui/widgets/CentroSymmetry.h"

#include "engine/PropertyReader.h"
#include "engine/ui/TemplateProperties.h"

void CentroSymmetry::PlaceChildren() {
  const auto& children = RectChildren();
  // Without this return the unsigned size() - 1 below would wrap round for an empty group.
  if (children.empty()) return;
  const bool horizontal = m_StartAxis == Axis::Horizontal;
  const float sp = horizontal ? m_Spacing.x : m_Spacing.y;
  const float length = sp * static_cast<float>(children.size() - 1);
  // Left corners run rightwards, upper corners downwards.
  const bool forward = horizontal ? (m_StartCorner == Corner::UpperLeft || m_StartCorner == Corner::LowerLeft)
                                  : (m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight);
  for (size_t i = 0; i < children.size(); ++i) {
    const float step = sp * static_cast<float>(i);
    // Three children 100 apart give a length of 200: forward places them at -100, 0, 100, backward
    // at 100, 0, -100. A single child lands on 0.
    const float at = forward ? step - length / 2 : length / 2 - step;
    children[i]->SetLocalPosition(horizontal ? engine::Vector3{at, 0, 0} : engine::Vector3{0, at, 0});
  }
}

void CentroSymmetry::LoadProperties(const engine::PropertyReader& properties) {
  LayoutGroup::LoadProperties(properties);
  m_StartCorner = engine::ui::ReadEnum(properties, "startCorner", m_StartCorner,
                                       {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  m_StartAxis = engine::ui::ReadEnum(properties, "startAxis", m_StartAxis, {"Horizontal", "Vertical"});
  m_Spacing = properties.Vec2("spacing", m_Spacing);
}
