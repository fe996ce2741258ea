#pragma once

#include <string>
#include <string_view>

#include "ui/windows/NodeBinder.h"

// The look-ups a panel of a window makes of its own controls, once, when the
// window is made: paths below the panel's root, made through the window's
// binder under their full paths, so a missing control is reported with the
// window's template and the every-window test checks a panel's look-ups as
// the window's own. A window lends one to each panel for the binding call
// only; main thread.
class PanelBinder {
 public:
  // root: the panel's path below the window's root ("" is the window's root).
  PanelBinder(NodeBinder& binder, std::string_view root) : binder_(binder), root_(root) {}

  // The component T at a path below the panel's root ("" is the root).
  template <typename T>
  T* Bind(std::string_view path) {
    return binder_.Component<T>(PathOf(path));
  }
  engine::GameObject* BindObject(std::string_view path) { return binder_.Object(PathOf(path)); }
  // The look-ups of a part below this root.
  [[nodiscard]] PanelBinder Under(std::string_view path) const { return PanelBinder(binder_, PathOf(path)); }

  [[nodiscard]] const std::string& Root() const { return root_; }

 private:
  [[nodiscard]] std::string PathOf(std::string_view path) const {
    if (root_.empty()) return std::string(path);
    if (path.empty()) return root_;
    return root_ + "/" + std::string(path);
  }

  NodeBinder& binder_;
  std::string root_;
};
