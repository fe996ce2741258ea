#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::ui {

// A surface UI is drawn on. A root canvas covers the screen: its rect is the
// screen size divided by the scale factor (which a CanvasScaler sets) and it
// is scaled back up, so a world unit is one screen pixel. A nested canvas
// with overrideSorting draws (and is hit) apart from its parent, ordered by
// sortingOrder; without it, it is part of its parent. Lives on a scene object
// of the UI tree; main thread.
class Canvas : public PassiveBehaviour {
 public:
  [[nodiscard]] float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale) { scaleFactor_ = scale > 0 ? scale : 1; }
  // Sorting decides the draw order: a change rebuilds the draw list.
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  [[nodiscard]] bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);

  // No enabled canvas above it.
  [[nodiscard]] bool IsRootCanvas() const;
  // The canvas whose sorting this one's graphics follow: itself when root or
  // overriding, else its parent canvas's.
  [[nodiscard]] const Canvas& SortingCanvas() const;
  // Fits a root canvas to the screen (called at the start of input and layout).
  void FitToScreen(int screenWidth, int screenHeight);

  // Brings every root canvas and its scaler up to date with the screen.
  static void UpdateRootCanvases();
  // Every enabled canvas on an active object not being destroyed, in scene
  // order (the active scene, then the persistent one, each depth first).
  // Canvases register themselves when enabled, so no frame searches the
  // scene for them.
  [[nodiscard]] static const std::vector<Canvas*>& AllEnabled();

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

// Sets the scale factor of the canvas on its object. ScaleWithScreenSize fits
// the reference resolution to the screen, matching width (0), height (1) or a
// blend (on a log scale, so 0.5 treats halving and doubling alike);
// ConstantPixelSize keeps a fixed factor.
class CanvasScaler : public PassiveBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  [[nodiscard]] ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  [[nodiscard]] Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 resolution);
  [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  [[nodiscard]] float ScaleFactor() const { return constantScale_; }
  void SetScaleFactor(float scale) { constantScale_ = scale; }

  [[nodiscard]] float ComputeScaleFactor(int screenWidth, int screenHeight) const;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{750, 1334};
  float match_ = 0;
  float constantScale_ = 1;
};

// The scale factor of ScaleWithScreenSize, as a pure function.
[[nodiscard]] float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);

}  // namespace engine::ui
