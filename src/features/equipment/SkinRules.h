#pragma once

#include <cstdint>
#include <span>
#include <string>

class SkinCsvData;

// The wardrobe's decisions apart from its controls: which picture and buffs a
// skin row shows before and after the player is deified, and where the list
// stands so that the worn skin is in view. Stateless; any thread.
namespace SkinRules {

inline constexpr const char* kPictureFolder = "Art/Handbook/";
// A row shows at most this many buff lines.
inline constexpr std::size_t kBuffLines = 3;

// The picture path and buff ids of a skin row: the deify ones once the
// player's deify level is above 0. The buffs are cut to kBuffLines.
struct Face {
  std::string picture;
  std::span<const int32_t> buffs;
};
[[nodiscard]] Face FaceOf(const SkinCsvData& row, bool deified);

// The list content's x with the worn skin at index j: 0 for the first, else
// 185 - 355 j, which brings the row to the middle of the view.
[[nodiscard]] float ListX(std::size_t index);

}  // namespace SkinRules
