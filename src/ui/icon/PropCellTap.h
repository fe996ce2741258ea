#pragma once

#include <functional>

namespace engine::ui {
class Button;
}  // namespace engine::ui
class PropElement;

// What a tap on an item cell does: the button on the cell's root, added when
// missing, each wiring replacing the last. The cell owns it; the listeners
// end with the cell. Main thread.
class PropCellTap {
 public:
  using Action = std::function<void()>;

  explicit PropCellTap(PropElement& owner) : owner_(owner) {}
  PropCellTap(const PropCellTap&) = delete;
  PropCellTap& operator=(const PropCellTap&) = delete;

  // The root's button, added when missing, with its listeners removed.
  engine::ui::Button& TakeButton();
  // Removes the root button's listeners when the root has a button.
  void Clear();
  // Wires the root's button: the confirming sound, then the action.
  void Wire(Action action);

 private:
  PropElement& owner_;
};
