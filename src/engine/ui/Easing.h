#pragma once

namespace engine::ui {

// Easing curves of tweens. Tweens default to OutQuad, the usual default of
// tweening libraries: fast at first, settling gently on the target.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// The eased fraction for a time fraction t; t is clamped to 0..1, so 0 gives 0
// and 1 gives 1 for every curve.
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace engine::ui
