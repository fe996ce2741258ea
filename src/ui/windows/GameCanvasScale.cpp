/*
 * Fits the 750 by 1334 canvas to the screen. AdaptCanvas is plain arithmetic on the pixel size,
 * and Start hands its result to the canvas scaler, the window manager and the two mask bars. The
 * manager's sizes are read when a window is created, so Start has to run before that for the
 * window to get the adapted size.
 */
#include "ui/windows/GameCanvasScale.h"

#include "app/Debuger.h"
#include "app/TextFormat.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr float kReferenceWidth = 750;
constexpr float kReferenceHeight = 1334;
// 9:16; the reference canvas (750 by 1334) is a hair narrower.
constexpr float kNarrowestRatio = 0.5625f;
// Half the height of a mask bar: its centre lies this far beyond the edge.
constexpr float kBarOffset = 44;

}  // namespace

// w and h are the screen in pixels, a the canvas height and g the usable
// height in canvas units.
std::optional<CanvasAdaptation> AdaptCanvas(float w, float h) {
  // Negated so that a NaN ratio, as 0 / 0 gives, also yields no layout.
  if (!(w / h <= kNarrowestRatio)) return std::nullopt;
  CanvasAdaptation result;
  const float a = h * kReferenceWidth / w;
  float g = a;
  // A 1080 by 2340 screen has a = 1625; w / 375 * 78 is 224.64 pixels, which is 156 units at any
  // width, so g = 1469. At exactly 2:1 nothing is taken off.
  if (h / w > 2) g = (h + (w / -375.0f) * 78) * kReferenceWidth / w;
  result.referenceResolution = {kReferenceWidth, a};
  result.fullHeight = a;
  result.usableHeight = g;
  // For g = 1469 these are 67.5 and -67.5, half the height gained over the reference.
  result.TopPosY = (g - kReferenceHeight) * 0.5f;
  result.BottomPosY = (g - kReferenceHeight) * -0.5f;
  result.winSize = {a * kReferenceWidth / kReferenceHeight, a};
  result.XBgSize = {g * kReferenceWidth / kReferenceHeight, g};
  result.bottomBarY = -kBarOffset - g * 0.5f;
  result.topBarY = g * 0.5f + kBarOffset;
  return result;
}

void GameCanvasScale::Start() {
  engine::Transform& root = CachedTransform();
  const auto imageAt = [&root](const char* path) -> engine::ui::Image* {
    engine::Transform* node = root.Find(path);
    return node ? node->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
  };
  ImageB = imageAt("Mask/ImageB");
  ImageT = imageAt("Mask/ImageT");
  auto* scaler = GetComponent<engine::ui::CanvasScaler>();

  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  Debuger::Log(TextFormat::FormatArgs("width={0} height={1}", width, height));

  const std::optional<CanvasAdaptation> tall = AdaptCanvas(width, height);
  if (!tall) {
    if (scaler) scaler->SetMatchWidthOrHeight(1);
    // The manager keeps the sizes it already has, and the bars are not moved.
    return;
  }
  if (scaler) scaler->SetReferenceResolution(tall->referenceResolution);
  TopPosY = tall->TopPosY;
  BottomPosY = tall->BottomPosY;
  WindowManager& manager = *WindowManager::GetSingleton();
  manager.TopPosY = TopPosY;
  manager.BottomPosY = BottomPosY;
  manager.winSize = tall->winSize;
  manager.XBgSize = tall->XBgSize;
  if (engine::ui::Image* bar = ImageB.Get()) bar->GetTransform().SetLocalPosition({0, tall->bottomBarY, 0});
  if (engine::ui::Image* bar = ImageT.Get()) bar->GetTransform().SetLocalPosition({0, tall->topBarY, 0});
  if (scaler) scaler->SetMatchWidthOrHeight(0);
}
