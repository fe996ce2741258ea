/*
 * Links a graphic to its canvas and its layout: it searches the parents for the canvas, asks for a
 * layout rebuild when switched on or off, and loads the shared properties.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine::ui {

Canvas* Graphic::GetCanvas() const {
  for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
    if (auto* canvas = node->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

void Graphic::OnEnable() { MarkLayoutDirty(); }

void Graphic::OnDisable() { MarkLayoutDirty(); }

void Graphic::MarkLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void Graphic::LoadProperties(const PropertyReader& properties) {
  // Absent properties keep their present value. The field is set directly, so a subclass's
  // SetColor does not run.
  color_ = properties.ColorValue("color", color_);
  raycastTarget_ = properties.Bool("raycastTarget", raycastTarget_);
  if (properties.Has("material")) {
    const std::string path = properties.String("material");
    material_ = Resources::Load<Material>(path);
    // The material is now null, so the graphic draws with the normal state.
    if (!material_) properties.Warn("material", "no material at " + path);
  }
}

}  // namespace engine::ui
