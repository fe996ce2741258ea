#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Text;
}

// The health advisory (window 3), the first screen of every run. On opening
// it chooses the start-up road: on an SDK channel the agreement page 1 s
// later; otherwise the loading window 0.3 s later (so the version request
// goes out under the advisory) and its halo when the advisory closes, 3 s
// after it opened. Made once by the window manager; main thread.
class DefenceIndulgeWindow : public Window {
 public:
  engine::Handle<engine::ui::Text> Tile;

  // Also connects the login layer to the managers, as the first screen made.
  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void ChangeLanguge() override;

 private:
  engine::Routine SdkChannelRoute();
  engine::Routine DirectRoute();
};
