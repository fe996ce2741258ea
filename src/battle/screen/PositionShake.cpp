/*
 * Plays a shake as a chain of timed movements rather than per frame. BeginShake resets the state
 * and calls ShakePos, which starts one movement and is called again when that movement completes,
 * until the index has passed the last position. Finish then restores the resting position, which
 * Awake or PlayInEditor must have taken beforehand.
 */
#include "battle/screen/PositionShake.h"

#include <utility>

#include "engine/Handle.h"
#include "engine/PropertyReader.h"
#include "engine/Transform.h"
#include "engine/ui/Tween.h"

void PositionShake::LoadProperties(const engine::PropertyReader& properties) {
  const std::vector<float> flat = properties.FloatList("listPos");
  if (flat.size() % 3 != 0) properties.Warn("listPos", "holds a partial position, which is left out");
  listPos.clear();
  // Seven numbers give two positions; the seventh is dropped.
  for (size_t i = 0; i + 2 < flat.size(); i += 3) listPos.push_back(engine::Vector3{flat[i], flat[i + 1], flat[i + 2]});
  listTime = properties.FloatList("listTime");
  Loop = properties.Bool("Loop", Loop);
  LoopCount = properties.Int("LoopCount", LoopCount);
}

void PositionShake::Awake() {
  startPos = GetTransform().LocalPosition();
  index = 0;
  IsShaking = false;
  if (rules_.resetLoopCount) loopcount = 0;
}

void PositionShake::PlayInEditor() {
  startPos = GetTransform().LocalPosition();
  index = 0;
  IsShaking = false;
  BeginShake();
}

void PositionShake::BeginShake() {
  // A start during a shake is ignored, so the running chain is not doubled.
  if (IsShaking) return;
  index = 0;
  if (rules_.resetLoopCount) loopcount = 0;
  while (listTime.size() < listPos.size()) listTime.push_back(kDefaultStepTime);
  IsShaking = true;
  ShakePos();
}

void PositionShake::Finish(bool callEnd) {
  index = 0;
  IsShaking = false;
  GetTransform().SetLocalPosition(startPos);
  if (callEnd && End) {
    // End is emptied before the call, so a callback that sets a new End or starts another shake
    // does not have it wiped afterwards.
    std::function<void()> end = std::exchange(End, nullptr);
    end();
  }
}

void PositionShake::ShakePos() {
  const auto count = static_cast<int32_t>(listPos.size());
  // A looping shake without key positions runs through its empty passes
  // here, at once.
  while (index >= count) {
    if (!Loop) {
      Finish(true);
      return;
    }
    // LoopCount counts repeats: with 2, the positions are run through three times in all.
    if (loopcount >= LoopCount) {
      loopcount = 0;
      Finish(rules_.endAfterLoop);
      return;
    }
    loopcount += 1;
    index = 0;
    GetTransform().SetLocalPosition(startPos);
  }
  // The movement may outlast this component, so its completion goes through a handle that is
  // checked first.
  const engine::Handle<PositionShake> self(this);
  engine::ui::Tween::MoveLocal(GetTransform(), listPos[static_cast<size_t>(index)], listTime[static_cast<size_t>(index)])
      .OnComplete([self] {
        if (PositionShake* shake = self.Get()) shake->ShakePos();
      });
  index += 1;
}
