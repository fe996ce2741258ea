/*
 * Stores whether a mask draws its own graphic, noting a structure change only when the setter
 * really alters the value.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/PropertyReader.h"
#include "engine/SceneChanges.h"

namespace engine::ui {

void Mask::SetShowMaskGraphic(bool value) {
  if (showMaskGraphic_ == value) return;
  showMaskGraphic_ = value;
  detail::NoteStructure();
}

void Mask::LoadProperties(const PropertyReader& properties) {
  showMaskGraphic_ = properties.Bool("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine::ui
