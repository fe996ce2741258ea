#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"

namespace engine::ui {

float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
  if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float blended = logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f);
  return std::pow(2.0f, blended);
}

bool Canvas::IsRootCanvas() const {
  for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent()) {
    if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->Enabled()) return false;
  }
  return true;
}

const Canvas& Canvas::SortingCanvas() const {
  const Canvas* canvas = this;
  while (!canvas->overrideSorting_) {
    const Canvas* above = nullptr;
    for (Transform* parent = canvas->GetTransform().Parent(); parent && !above; parent = parent->Parent()) {
      if (auto* found = parent->GetComponent<Canvas>(); found && found->Enabled()) above = found;
    }
    if (!above) break;
    canvas = above;
  }
  return *canvas;
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
    SetScaleFactor(scaler->ComputeScaleFactor(screenWidth, screenHeight));
  }
  const Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(screen / scaleFactor_);
  rect->SetLocalRotation(Quaternion::Identity());
  rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::UpdateRootCanvases() {
  for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
    if (canvas->Enabled() && canvas->IsRootCanvas()) canvas->FitToScreen(Screen::Width(), Screen::Height());
  }
}

void Canvas::LoadProperties(const PropertyReader& properties) {
  sortingOrder_ = properties.Int("sortingOrder", sortingOrder_);
  overrideSorting_ = properties.Bool("overrideSorting", overrideSorting_);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  return ScaleWithScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, reference_, match_);
}

void CanvasScaler::LoadProperties(const PropertyReader& properties) {
  const std::string mode = properties.String("uiScaleMode", "ScaleWithScreenSize");
  if (mode == "ConstantPixelSize") {
    mode_ = ScaleMode::ConstantPixelSize;
  } else if (mode == "ScaleWithScreenSize") {
    mode_ = ScaleMode::ScaleWithScreenSize;
  } else {
    properties.Warn("uiScaleMode", "unknown scale mode, ScaleWithScreenSize used");
  }
  reference_ = properties.Vec2("referenceResolution", reference_);
  SetMatchWidthOrHeight(properties.Float("matchWidthOrHeight", match_));
  constantScale_ = properties.Float("scaleFactor", constantScale_);
}

}  // namespace engine::ui
