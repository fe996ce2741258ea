#pragma once

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Animator;
}

// The opening animation (51), played once right after a new role was named:
// its background and mask layers restart their animations on each opening,
// the window closes itself when the background's animation has played
// through, and closing leads to the main screen with the top bar in its main
// mode. It cannot be skipped. Made once; main thread.
class OpenWindow : public Window {
 public:
  static constexpr int32_t kVivoChannel = 8;

  engine::Handle<engine::GameObject> win_Bg;
  engine::Handle<engine::GameObject> mask;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 protected:
  void Update() override;

 private:
  engine::Handle<engine::ui::Animator> backgroundAnimator_;
};
