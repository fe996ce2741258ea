#include "features/economy/BasinRules.h"

#include <cstdlib>

namespace BasinRules {
namespace {

// Frame times summed in floats land a hair off the boundaries; a boundary
// reached within this counts as reached, so frames of 1/30 s meet 1.0 s,
// 3.5 s and 5.0 s where they should.
constexpr float kSlack = 1e-4f;

}  // namespace

std::string ResultLine(int32_t gold, int32_t cost) {
  const int64_t gain = static_cast<int64_t>(gold) - cost;
  return std::to_string(gold) + "<color=" + kWonColour + ">（↑" + std::to_string(gain) + "）</color>";
}

Roll Begin(int32_t gold) {
  Roll roll;
  roll.running = true;
  roll.gold = gold;
  int64_t rest = std::llabs(static_cast<int64_t>(gold));
  for (int i = kPlaces - 1; i >= 0; --i) {
    roll.getVal[i] = static_cast<int32_t>(rest % 10);
    rest /= 10;
  }
  return roll;
}

Frame Step(Roll& roll, float deltaTime) {
  Frame frame;
  if (!roll.running) return frame;
  roll.intenval += deltaTime;
  if (roll.intenval >= kRollSeconds - kSlack) {
    roll.running = false;
    frame.ended = true;
    return frame;
  }
  const auto length = static_cast<int32_t>(std::to_string(roll.gold).size());
  for (int i = 0; i < kPlaces; ++i) {
    const int32_t p = kPlaces - i;
    const float duration = 2.0f + 0.5f * static_cast<float>(p);
    float& clock = roll.changeTime[i];
    if (clock < duration - kSlack) {
      if (roll.intenval <= kStartStep * static_cast<float>(i) + kSlack) continue;
      clock += deltaTime;
      frame.places[i] = Place{static_cast<int32_t>(clock / kDigitStep) % 10, false, false};
    } else {
      frame.places[i] = Place{roll.getVal[i], true, length >= p};
    }
  }
  return frame;
}

}  // namespace BasinRules
