#include "engine/ui/Easing.h"

namespace engine::ui {

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too: a tween never jumps to an undefined value
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2 * t * t;
      return 1 - (2 - 2 * t) * (2 - 2 * t) * 0.5f;
  }
  return t;
}

}  // namespace engine::ui
