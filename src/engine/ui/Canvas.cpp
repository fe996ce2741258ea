/*
 * Tracks the enabled canvases, fits the root ones to the screen and finds the canvas that decides
 * another's sorting. OnEnable and OnDisable maintain one static registry, which AllEnabled turns
 * into scene order only when it is dirty or the scene version has moved. UpdateRootCanvases walks
 * that order and calls FitToScreen, which takes the factor from an enabled CanvasScaler before it
 * sizes the rect.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/PropertyReader.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"

namespace engine::ui {
namespace {

// The enabled canvases, as they enabled, and the same in scene order, made
// again when a canvas comes or goes or the scene's structure changed.
struct Registry {
  std::vector<Handle<Canvas>> enabled;
  // Raw pointers taken from the handles at the last ordering, so callers should ask AllEnabled
  // again rather than keep them across scene changes.
  std::vector<Canvas*> ordered;
  uint64_t orderedAt = 0;
  bool dirty = true;
};

Registry& Canvases() {
  static Registry registry;
  return registry;
}

// Where an object comes in a depth-first walk of the scenes: the scene (the
// active one first), then the sibling index of each step from the root.
std::vector<int> SceneOrderKey(const GameObject& object) {
  std::vector<int> key;
  // Indices are gathered from the object up to its root and reversed below. The second child of
  // the first root in the active scene gives 1, 0, then 0 for the scene, and ends as 0, 0, 1. A
  // parent's key is a prefix of its child's, so the parent sorts first.
  for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
    key.push_back(node->GetSiblingIndex());
  }
  const bool active = &object.GetScene() == &Engine::Current().Scenes().ActiveScene();
  key.push_back(active ? 0 : 1);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
  // Written as negated comparisons so that NaN also ends up here, as do zero and negative sizes
  // that have no usable logarithm.
  if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // For a 1500 by 1334 screen and a 750 by 1334 reference the logs are 1 and 0: match 0 gives a
  // factor of 2, match 1 gives 1, and 0.5 gives about 1.41.
  const float blended = logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f);
  return std::pow(2.0f, blended);
}

bool Canvas::IsRootCanvas() const {
  for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent()) {
    // A disabled canvas above does not count, so the search goes on past it.
    if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->Enabled()) return false;
  }
  return true;
}

const Canvas& Canvas::SortingCanvas() const {
  const Canvas* canvas = this;
  // Each turn moves to the nearest enabled canvas above, until one overrides sorting or none is
  // left.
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
    // Must come before the size is set, which divides by this factor. SetScaleFactor turns zero or
    // less into 1; without an enabled scaler the present factor stays.
    SetScaleFactor(scaler->ComputeScaleFactor(screenWidth, screenHeight));
  }
  const Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  // With both anchors on one point the size delta is the size itself, whatever the parent's rect.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0.5f, 0.5f});
  // A 1500 pixel wide screen at factor 2 gives a rect 750 units wide, which the local scale of 2
  // brings back to 1500.
  rect->SetSizeDelta(screen / scaleFactor_);
  rect->SetLocalRotation(Quaternion::Identity());
  rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  // The pivot is the centre, so half the screen size puts the bottom left corner at the world
  // origin.
  rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::UpdateRootCanvases() {
  for (Canvas* canvas : AllEnabled()) {
    if (canvas->IsRootCanvas()) canvas->FitToScreen(Screen::Width(), Screen::Height());
  }
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
  Registry& registry = Canvases();
  const uint64_t version = Engine::Exists() ? Engine::Current().SceneVersion() : 0;
  // The dirty flag covers canvases that come and go, the version covers changes to the scene that
  // alter the order or activity.
  if (!registry.dirty && registry.orderedAt == version) return registry.ordered;
  std::erase_if(registry.enabled, [](const Handle<Canvas>& canvas) { return !canvas; });
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (const Handle<Canvas>& handle : registry.enabled) {
    Canvas* canvas = handle.Get();
    const GameObject& object = canvas->GetGameObject();
    // The registry may still hold canvases that should not be listed now; they are passed over but
    // stay registered.
    if (!canvas->Enabled() || !object.ActiveInHierarchy() || object.IsDestroying()) continue;
    keyed.emplace_back(SceneOrderKey(object), canvas);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  registry.ordered.clear();
  for (const auto& [key, canvas] : keyed) registry.ordered.push_back(canvas);
  registry.orderedAt = version;
  registry.dirty = false;
  return registry.ordered;
}

void Canvas::OnEnable() {
  Registry& registry = Canvases();
  registry.enabled.emplace_back(this);
  registry.dirty = true;
}

void Canvas::OnDisable() {
  Registry& registry = Canvases();
  std::erase_if(registry.enabled, [this](const Handle<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
  registry.dirty = true;
}

void Canvas::SetSortingOrder(int order) {
  if (sortingOrder_ == order) return;
  sortingOrder_ = order;
  // Reported only for a real change, as it makes the draw list rebuild.
  detail::NoteStructure();
}

void Canvas::SetOverrideSorting(bool value) {
  if (overrideSorting_ == value) return;
  overrideSorting_ = value;
  detail::NoteStructure();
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
  // Goes through the setter so that a loaded value is clamped to 0 to 1 as well.
  SetMatchWidthOrHeight(properties.Float("matchWidthOrHeight", match_));
  constantScale_ = properties.Float("scaleFactor", constantScale_);
}

}  // namespace engine::ui
