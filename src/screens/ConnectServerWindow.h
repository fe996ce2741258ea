#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

// The busy overlay (50), opened while the client waits for the game server,
// the SDK's initialisation or login, or a payment. Mode 1 (the default) shows
// the connecting line and, 0.3 s later, the spinner, so short waits do not
// flash; reopening it while the spinner shows keeps it up. Mode 2, for the
// SDK's login, shows the SDK hint and the spinner at once. Closing cancels
// the pending delay and hides the spinner. Made once; main thread.
class ConnectServerWindow : public Window {
 public:
  static constexpr int32_t kConnectMode = 1;
  static constexpr int32_t kSdkLoginMode = 2;

  engine::Handle<engine::GameObject> Loading;
  engine::Handle<engine::GameObject> connect;
  engine::Handle<engine::GameObject> sdklogin;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 private:
  engine::Routine ShowSpinnerLater();

  engine::Handle<engine::GameObject> sdkTip_;
  engine::RoutineId pending_{};
  bool hasPending_ = false;
};
