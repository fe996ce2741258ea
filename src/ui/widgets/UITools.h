#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// Small operations windows share: greying out images and buttons with the
// grey material ("Material/Grey") and undoing it, making a node hold a fixed
// number of copies of its first child, and finding a component on an object
// or its nearest ancestor. Null arguments are allowed and change nothing.
// All static; main thread.
class UITools {
 public:
  static constexpr const char* kGreyMaterial = "Material/Grey";
  // A greyed text node's tint and a greyed button's text and outline colours.
  static constexpr engine::Color kGreyTextImage{0.73f, 0.73f, 0.73f, 1};
  static constexpr engine::Color kGreyButtonText{230 / 255.0f, 230 / 255.0f, 230 / 255.0f, 1};
  static constexpr engine::Color kGreyButtonOutline{115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 1};

  static void SetImageGrey(engine::ui::Image* image);
  static void RemoveImageGrey(engine::ui::Image* image);

  // Disables the button and greys its first image; with changeC also greys
  // its first text (and that text's outline).
  static void SetBtnGrey(engine::ui::Button* btn, bool changeC);
  static void RemoveBtnGrey(engine::ui::Button* btn, engine::Color textC, engine::Color outlineC);
  static void RemoveBtnGrey(engine::ui::Button* btn);
  // The same for the button's children "Image" and "Text".
  static void SetBtnChildGrey(engine::ui::Button* btn);
  static void RemoveBtnChildGrey(engine::ui::Button* btn);

  // Copies the first child (keeping its world place and local scale) or
  // destroys the last children (at the end of the frame) until the parent
  // holds targetCount children. A count of 0 or less changes nothing.
  static void CopyFixNumChild(engine::Transform* parent, int targetCount);

  template <typename T>
  [[nodiscard]] static T* FindInParents(engine::GameObject* object) {
    return object ? object->GetComponentInParent<T>() : nullptr;
  }
};
