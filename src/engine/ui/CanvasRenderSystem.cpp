/*
 * Draws UI graphics from a draw list that is shared with other readers through CurrentDrawList.
 * Each Tick first lets the registered cullers hide or show objects, then refreshes or rebuilds the
 * list, and then sends its visible items to the renderer in list order. The cullers must run first
 * because what they change can make the list stale. The constructor puts the instance in
 * installed_, through which the static methods reach it.
 */
#include "engine/ui/CanvasRenderSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLinesCache.h"

namespace engine::ui {
namespace {

Color WithAlpha(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

void DrawImage(Renderer& renderer, const Image& image, float alpha) {
  const RectTransform* rect = image.GetRectTransform();
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();
  QuadDraw quad;
  // Only x and y are kept, so the quad is flat on the screen. The fill below relies on corners 0
  // and 1 being the left edge and 3 and 2 the right edge.
  for (size_t i = 0; i < 4; ++i) quad.corners[i] = {corners[i].x, corners[i].y};
  if (image.GetType() == Image::Type::Filled && image.GetFillMethod() == Image::FillMethod::Horizontal) {
    // A horizontal fill shows its left part (its right part from origin 1).
    const float amount = image.FillAmount();
    // For a rect from x 0 to 100 and an amount of 0.25, origin 1 moves the left edge to 75, and
    // otherwise the right edge moves to 25.
    auto lerp = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
    if (image.FillOrigin() == 1) {
      quad.corners[0] = lerp(quad.corners[3], quad.corners[0], amount);
      quad.corners[1] = lerp(quad.corners[2], quad.corners[1], amount);
    } else {
      quad.corners[3] = lerp(quad.corners[0], quad.corners[3], amount);
      quad.corners[2] = lerp(quad.corners[1], quad.corners[2], amount);
    }
  }
  quad.color = WithAlpha(image.GetColor(), alpha * image.CanvasAlpha());
  quad.sprite = image.ActiveSprite();
  quad.state = image.GetRenderState();
  renderer.DrawQuad(quad);
}

void DrawText(Renderer& renderer, const Text& text, float alpha, TextLinesCache& cache) {
  const RectTransform* rect = text.GetRectTransform();
  if (!rect) return;
  const auto* outline = text.GetComponent<Outline>();
  const bool outlined = outline && outline->Enabled();
  const Vector3 scale = rect->LossyScale();
  const TextLinesCache::Laid& laid = cache.Of(text);
  // The widths form one flat list over all lines, so the index must not restart with a line and
  // must advance once for each run.
  size_t runIndex = 0;
  for (const Text::Line& line : laid.lines) {
    float x = line.rect.x;
    for (const TextRun& run : line.runs) {
      const float width = laid.runWidths[runIndex++];
      // x and the widths are in the rect's local units: the start point is transformed, and the
      // size is multiplied by the scale, so a width of 100 at scale 2 covers 200.
      const Vector3 bottomLeft = rect->TransformPoint({x, line.rect.y, 0});
      TextDraw draw;
      draw.text = run.text;
      draw.rect = {bottomLeft.x, bottomLeft.y, width * scale.x, line.rect.height * scale.y};
      draw.fontSize = text.FontSize();
      draw.state = text.GetRenderState();
      if (outlined) {
        const Vector2 d = outline->EffectDistance();
        TextDraw shadow = draw;
        shadow.color = WithAlpha(outline->EffectColor(), outline->UseGraphicAlpha() ? alpha * run.color.a : 1);
        // One copy goes to each diagonal, all before the text itself so that it lies on top of
        // them.
        for (Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
          shadow.rect.x = draw.rect.x + offset.x;
          shadow.rect.y = draw.rect.y + offset.y;
          renderer.DrawText(shadow);
        }
      }
      draw.color = WithAlpha(run.color, alpha * text.CanvasAlpha());
      renderer.DrawText(draw);
      x += width;
    }
  }
}

}  // namespace

CanvasRenderSystem::CanvasRenderSystem() { installed_ = this; }

CanvasRenderSystem::~CanvasRenderSystem() {
  // A newer instance may have taken the place since; it must stay installed.
  if (installed_ == this) installed_ = nullptr;
}

const DrawList* CanvasRenderSystem::CurrentDrawList() {
  if (!Engine::Exists() || !installed_) return nullptr;
  return &installed_->UpToDate();
}

void CanvasRenderSystem::AddCuller(Component& owner, IDrawCuller& culler) {
  if (!installed_) return;
  // Adding the same culler again replaces its entry, so it is asked once per Tick and under the
  // latest owner.
  RemoveCuller(culler);
  installed_->cullers_.emplace_back(Handle<Component>(&owner), &culler);
}

void CanvasRenderSystem::RemoveCuller(IDrawCuller& culler) {
  if (!installed_) return;
  std::erase_if(installed_->cullers_, [&culler](const auto& entry) { return entry.second == &culler; });
}

DrawList& CanvasRenderSystem::UpToDate() {
  // Rebuilds for structure only; when the list is current, it is handed out without the Refresh
  // that Tick does.
  if (!list_.IsCurrent()) list_.Build();
  return list_;
}

void CanvasRenderSystem::Tick() {
  Renderer& renderer = Engine::Current().GetRenderer();
  // The culler is a raw pointer, so the owner's handle is what tells whether it may still be
  // called.
  std::erase_if(cullers_, [](const auto& entry) { return !entry.first; });
  // A culler may cull or show objects, which changes what the list holds.
  const auto cullers = cullers_;
  // The loop runs over a copy because a culler may add or remove cullers. The owner is tested
  // again for each, as an earlier culler may have destroyed it.
  for (const auto& [owner, culler] : cullers) {
    if (owner) culler->UpdateCulling();
  }
  // Where each graphic lies on screen, its colour, alpha and clip are read
  // by drawing alone; the raycaster builds the list itself when it is stale.
  if (!renderer.Draws()) return;
  DrawList& list = list_;
  // Alpha and clips move from frame to frame without a change of structure.
  if (list.IsCurrent()) {
    list.Refresh();
  } else {
    list.Build();
  }
  for (const DrawItem& item : list.Items()) {
    const Graphic* graphic = item.graphic.Get();
    // Items skipped here have pushed no clip yet, which keeps each PushClip matched by its
    // PopClip.
    if (!graphic || !item.visible) continue;
    if (item.clip) renderer.PushClip(*item.clip);
    // The kind test is what makes the static cast valid; a graphic of neither kind draws nothing.
    if (graphic->IsKind(kind::kImage)) {
      DrawImage(renderer, static_cast<const Image&>(*graphic), item.groupAlpha);
    } else if (graphic->IsKind(kind::kText)) {
      DrawText(renderer, static_cast<const Text&>(*graphic), item.groupAlpha, textLines_);
    }
    if (item.clip) renderer.PopClip();
  }
  // Comes after the loop, since DrawText reads laid out lines by reference from this cache.
  textLines_.EndFrame();
}

}  // namespace engine::ui
