#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "ui/widgets/LineLayoutGroup.h"

// Lines up children of different sizes one after another on a row or a
// column and aligns the whole line in the group's rectangle; the right-hand
// corners mirror the line through the group's centre. Text children are
// sized to their text by a content-size fitter while textautofit is on.
// Templates carry it ("IrregularCenter"); the layout system drives it. Main
// thread.
class IrregularCenter : public LineLayoutGroup {
 public:
  enum class Align : int32_t { Left = 0, Center = 1, Right = 2, Top = 3, Bottom = 4 };
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

  [[nodiscard]] Align alignment() const { return m_Alignment; }
  void alignment(Align value) { SetProperty(m_Alignment, value); }
  [[nodiscard]] Corner startCorner() const { return m_StartCorner; }
  void startCorner(Corner value) { SetProperty(m_StartCorner, value); }
  [[nodiscard]] Axis startAxis() const { return m_StartAxis; }
  void startAxis(Axis value) { SetProperty(m_StartAxis, value); }
  [[nodiscard]] engine::Vector2 spacing() const { return m_Spacing; }
  void spacing(engine::Vector2 value) { SetProperty(m_Spacing, value); }
  [[nodiscard]] bool textautofit() const { return m_TextAutoFit; }
  void textautofit(bool value) { SetProperty(m_TextAutoFit, value); }

  // The offset p(i) of each child along the line, from the children's widths
  // and heights (scale included) and the group's size.
  [[nodiscard]] static std::vector<float> LineOffsets(const std::vector<engine::Vector2>& sizes, Align alignment,
                                                      Axis axis, engine::Vector2 spacing, engine::Vector2 groupSize);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<IrregularCenter>(*this);
  }
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void PlaceChildren() override;

 private:
  void FitTexts();

  Align m_Alignment = Align::Center;
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_Spacing{0, 0};
  bool m_TextAutoFit = true;
};
