#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}
class SkinElement;

// The wardrobe (27): every skin in a horizontal list, owned ones at their
// level and the others at level 1, with the worn one brought into view; an
// owned skin not worn can be put on. It redraws when the role listener has
// stored new skin records. Opened by the character panel without arguments.
// Made once by the window manager and kept; main thread only.
class SkinWindow : public Window {
 public:
  std::vector<engine::Handle<SkinElement>> listSkinObj;
  engine::Handle<engine::RectTransform> skinGrid;
  engine::Handle<engine::ui::Button> btnClose;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowSkinList();
  bool SkinUpdate(const std::string& code, const std::vector<std::any>& args);
};
