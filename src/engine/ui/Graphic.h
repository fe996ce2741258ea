#pragma once

#include <utility>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;

// The base of everything drawn on a canvas (images, texts). It carries the
// colour, the material (nullptr draws as is; "Material/Grey" and
// "Material/White" grey out or flash), whether the pointer can hit it, and an
// extra alpha for fades; the draw pass gives it its depth (draw order within
// its canvas). A Graphic needs a RectTransform. Main thread.
class Graphic : public PassiveBehaviour {
 public:
  [[nodiscard]] Color GetColor() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  [[nodiscard]] const Material* GetMaterial() const { return material_; }
  void SetMaterial(const Material* material) { material_ = material; }
  [[nodiscard]] RenderState GetRenderState() const { return material_ ? material_->State() : RenderState::Normal; }
  [[nodiscard]] bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // An alpha of the graphic's own on top of its colour (toggles fade their
  // check mark with it).
  [[nodiscard]] float CanvasAlpha() const { return canvasAlpha_; }
  void SetCanvasAlpha(float alpha) { canvasAlpha_ = alpha; }

  // Draw order within its canvas from the last draw pass; -1 when not drawn.
  [[nodiscard]] int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  // The nearest enabled canvas at or above the object; nullptr when none.
  [[nodiscard]] Canvas* GetCanvas() const;

  // Whether a point known to lie in the rect hits this graphic; all of the
  // rect counts unless a subclass says otherwise.
  [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const { return true; }

  void LoadProperties(const PropertyReader& properties) override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  // A graphic's preferred size is a layout input: showing or hiding it
  // rebuilds the layout it is in.
  void OnEnable() override;
  void OnDisable() override;
  // Helper for setters of what the layout reads.
  template <typename T>
  void SetLayoutInput(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    MarkLayoutDirty();
  }
  void MarkLayoutDirty();

 private:
  Color color_;
  const Material* material_ = nullptr;
  bool raycastTarget_ = true;
  float canvasAlpha_ = 1;
  int depth_ = -1;
};

}  // namespace engine::ui
