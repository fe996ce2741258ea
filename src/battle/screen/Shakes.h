#pragma once

#include <memory>

#include "battle/screen/PositionShake.h"

// The shake of the battle scene.
class SceneShake final : public PositionShake {
 public:
  SceneShake() : PositionShake(Rules{}) {}
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SceneShake>(*this); }
};

// The shake of an attacking fighter.
class AttackShake final : public PositionShake {
 public:
  AttackShake() : PositionShake(Rules{}) {}
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AttackShake>(*this); }
};

// The shake of a fighter itself: it counts its passes afresh on every start
// and reports the end of a looping shake as well.
class SelfShake final : public PositionShake {
 public:
  SelfShake() : PositionShake(Rules{.resetLoopCount = true, .endAfterLoop = true}) {}
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SelfShake>(*this); }
};
