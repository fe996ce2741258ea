#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "ui/widgets/LineLayoutGroup.h"

// Spaces its children evenly about the group's centre on a row or a column:
// the spacing is the distance between neighbouring centres, whatever the
// children's sizes. The start corner picks the direction the children run
// in. Templates carry it ("CentroSymmetry"); the layout system drives it.
// Main thread.
class CentroSymmetry : public LineLayoutGroup {
 public:
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

  [[nodiscard]] Corner startCorner() const { return m_StartCorner; }
  void startCorner(Corner value) { SetProperty(m_StartCorner, value); }
  [[nodiscard]] Axis startAxis() const { return m_StartAxis; }
  void startAxis(Axis value) { SetProperty(m_StartAxis, value); }
  [[nodiscard]] engine::Vector2 spacing() const { return m_Spacing; }
  void spacing(engine::Vector2 value) { SetProperty(m_Spacing, value); }

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<CentroSymmetry>(*this);
  }
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void PlaceChildren() override;

 private:
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_Spacing{0, 0};
};
