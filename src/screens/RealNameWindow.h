#pragma once

#include <string>

#include "app/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The real-name check (8): the player's name and national ID go to the
// account server, which answers with the age; an adult continues to the
// server choice, a minor goes back to the account window. Submissions are
// throttled to one per 10 s on the server clock, across closing and
// reopening. Made once; main thread.
class RealNameWindow : public Window {
 public:
  static constexpr double kThrottleSeconds = 10;
  static constexpr int32_t kTooFrequentText = 10106;
  static constexpr int32_t kIdText = 10107;
  static constexpr int32_t kNameText = 10108;
  static constexpr int32_t kMinorText = 10004;
  static constexpr int32_t kVerifiedText = 10008;
  static constexpr int32_t kLeaveText = 10129;
  static constexpr std::size_t kMinIdLength = 15;
  static constexpr std::size_t kMaxIdLength = 18;

  engine::Handle<engine::ui::InputField> NameUnput;
  engine::Handle<engine::ui::InputField> NameCodeInput;
  engine::Handle<engine::ui::Button> btnCheck;
  engine::Handle<engine::ui::Button> btnClose;
  DateTime lastTime = DateTime::MinValue();
  std::string lastName;
  std::string lastCode;
  int32_t realTimes = 0;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

 private:
  void Submit();
  void OnVerified();
  engine::Routine RaiseInputs();
};
