#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Scrollbar;
class Text;
}  // namespace engine::ui

// The quantity controls of one panel of the item popup: the count text, the
// slider (the panel's scroll bar) and the minus and plus buttons, which
// choose a count from 1 (or a floor of 0 the mode gives) to a maximum, or 0
// when the maximum is 0. Each
// drawing of a mode starts the chooser afresh with that mode's maximum,
// dropping the earlier drawing's listeners, so the last drawing alone decides
// what the controls do. The slider's count is position x maximum rounded
// halves to even, at least 1; whether the handle then snaps to count /
// maximum follows the mode. Minus and plus move the handle without firing the
// slider's listener. Owned by the popup (one per panel); main thread.
class PopupQuantityChooser {
 public:
  struct Controls {
    engine::ui::Scrollbar* slider = nullptr;
    engine::ui::Button* minus = nullptr;
    engine::ui::Button* plus = nullptr;
    engine::ui::Text* count = nullptr;
  };
  // The count after every change, and once at the start.
  using CountChanged = std::function<void(int32_t count)>;

  void Bind(const Controls& controls);

  // Shows the count, sets the handle to count / maximum without telling the
  // listener, sets minus and plus for the count and binds them; owner ends
  // the listeners with it.
  void Start(engine::Object& owner, int64_t maximum, int32_t count, bool snap, CountChanged changed,
             int32_t least = 1);
  // The drawing of a mode that binds no controls: the count text, minus and
  // plus off and nothing listening.
  void Clear(int32_t count);

  [[nodiscard]] int32_t Count() const { return count_; }
  [[nodiscard]] int64_t Maximum() const { return maximum_; }

  // A plus or minus button's enabled and interactable flags. A disabled
  // button's image is greyed; enabling drops the grey material of the
  // button and of its "Animator/Image".
  static void SetBtnState(engine::ui::Button* button, bool enable);

 private:
  void OnSlider(float position);
  void OnStep(int32_t delta);
  void Show();

  engine::Handle<engine::ui::Scrollbar> slider_;
  engine::Handle<engine::ui::Button> minus_;
  engine::Handle<engine::ui::Button> plus_;
  engine::Handle<engine::ui::Text> countText_;
  int64_t maximum_ = 1;
  int32_t count_ = 1;
  int32_t least_ = 1;
  bool snap_ = false;
  CountChanged changed_;
};
