#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Shakes the object it sits on: moves its local position through the key
// positions one timed movement after the other (in battle time, so faster
// with the battle speed), optionally in several passes, and puts it back
// where it was. The battle templates and effects place it and their
// animations start it; nothing runs per frame. The three shakes differ only
// in two rules, which their classes set. Owned by its object; main thread.
//
// Template properties: "listPos" (x, y, z of each key position, flat),
// "listTime" (seconds per movement), "Loop" and "LoopCount".
class PositionShake : public engine::Behaviour {
 public:
  // The duration given to key positions that listTime does not cover.
  static constexpr float kDefaultStepTime = 0.05f;

  std::vector<engine::Vector3> listPos;
  std::vector<float> listTime;
  // Called once when a shake finishes (see the classes), then cleared.
  std::function<void()> End;
  bool Loop = false;
  // Extra passes of a looping shake.
  int32_t LoopCount = 0;
  engine::Vector3 startPos;
  int32_t index = 0;
  bool IsShaking = false;
  // Extra passes done.
  int32_t loopcount = 0;

  // Starts a shake unless one is running.
  void BeginShake();
  // One step: the movement to the next key position, or the end of a pass.
  void ShakePos();
  // Takes the current position as the resting one, then shakes.
  void PlayInEditor();

  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  struct Rules {
    // The pass counter starts at 0 when the component wakes and on every
    // BeginShake.
    bool resetLoopCount = false;
    // End is called after the last pass of a looping shake too.
    bool endAfterLoop = false;
  };
  explicit PositionShake(Rules rules) : rules_(rules) {}
  PositionShake(const PositionShake& other) = default;

  void Awake() override;

 private:
  void Finish(bool callEnd);

  Rules rules_;
};
