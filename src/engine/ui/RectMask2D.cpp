#include "engine/ui/RectMask2D.h"

#include "engine/PropertyReader.h"

namespace engine::ui {

void Mask::LoadProperties(const PropertyReader& properties) {
  showMaskGraphic_ = properties.Bool("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine::ui
