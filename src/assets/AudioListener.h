#pragma once

#include <memory>

#include "engine/Behaviour.h"

// Marks the object that hears the game's sounds. The engine stand-in mixes
// every source alike, so the listener carries no state of its own; it is kept
// so the sound manager's object looks as the game expects. Main thread.
class AudioListener final : public engine::Behaviour {
 public:
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AudioListener>(); }
};
