#pragma once

#include "ui/windows/Window.h"

// Window 35: a frame with no behaviour of its own (the treasure hunt is
// window 71); creating, opening and closing it do what every window does,
// and its close button closes it. Nothing in the game opens it. Made once
// by the window manager and kept; main thread only.
class TreasureWindow : public Window {
 public:
  void OnCreate(const WindowArgs& args) override;
};
