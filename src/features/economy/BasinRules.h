#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The pure rules of the gold basin: the uses of a day, the result line and
// the roll that reveals the gold won as six digits, highest place first,
// each place starting 0.2 s after the one above it and rolling for its own
// 2 + 0.5 × p seconds (p its position counted from the units), so the units
// stop first and the highest place last; the roll ends at 5.05 s. Only the
// six lowest digits are shown. Stateless apart from the Roll a caller keeps.
namespace BasinRules {

inline constexpr int32_t kUsesPerDay = 7;
inline constexpr int kPlaces = 6;
inline constexpr float kRollSeconds = 5.05f;
inline constexpr float kStartStep = 0.2f;
inline constexpr float kDigitStep = 0.05f;
inline constexpr const char* kDigitColour = "#FFE088";
inline constexpr const char* kDigitOutline = "#733D29";
inline constexpr const char* kWonColour = "#4CFF51";
inline constexpr const char* kWonOutline = "#2A7329";

[[nodiscard]] constexpr int32_t UsesLeft(int32_t basinNum) { return kUsesPerDay - basinNum; }
// "<gold><color=#4CFF51>（↑<gain>）</color>", the gain against the stake
// (negative when the win is below it).
[[nodiscard]] std::string ResultLine(int32_t gold, int32_t cost);

// One place as a frame draws it.
struct Place {
  int32_t digit = 0;
  bool stopped = false;
  // Coloured as won: the number has a digit in this place.
  bool won = false;
};

// A running roll: what the window keeps between frames.
struct Roll {
  bool running = false;
  float intenval = 0;
  std::array<float, kPlaces> changeTime{};
  std::array<int32_t, kPlaces> getVal{};
  int32_t gold = 0;
};
[[nodiscard]] Roll Begin(int32_t gold);

// One frame of a roll. ended: the roll stopped in this frame, which draws
// no place; otherwise each place to draw (none for a place still waiting
// for its start).
struct Frame {
  bool ended = false;
  std::array<std::optional<Place>, kPlaces> places;
};
[[nodiscard]] Frame Step(Roll& roll, float deltaTime);

}  // namespace BasinRules
