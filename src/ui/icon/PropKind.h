#pragma once

#include <cstdint>

// What a table-row id names on the item icon. The ranges are the icon's own:
// it counts 200000 as equipment, while reward strings and rows count it as an
// item, so this is not the rule of the reward parsers.
enum class ePropKind : int32_t { Item, Equip, Pet, Skin, Title };

inline constexpr int32_t kEquipIdStart = 200000;
inline constexpr int32_t kPetIdStart = 300000;
inline constexpr int32_t kSkinIdStart = 400000;
inline constexpr int32_t kTitleIdStart = 500000;

// Below 200000 an item, then equipment, pets and skins by the hundred
// thousand, and from 500000 a title.
[[nodiscard]] constexpr ePropKind PropKindOf(int32_t id) {
  if (id < kEquipIdStart) return ePropKind::Item;
  if (id < kPetIdStart) return ePropKind::Equip;
  if (id < kSkinIdStart) return ePropKind::Pet;
  if (id < kTitleIdStart) return ePropKind::Skin;
  return ePropKind::Title;
}
