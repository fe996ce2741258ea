#pragma once

#include "screens/ConsentWindow.h"

namespace engine::ui {
class Text;
}

// The user agreement (window 5). Accepting on an SDK channel moves on to the
// privacy policy. Made once; main thread.
class AgreementWindow : public ConsentWindow {
 public:
  engine::Handle<engine::ui::Text> agreement;

  void OnCreate(const WindowArgs& args) override;

 protected:
  void Accept() override;
};
