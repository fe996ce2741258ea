#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Raster.h"

namespace artgen {

// A small sign a picture carries so that things of one kind and colour still
// look apart at a glance: a skill's or buff's whole picture, a mark on an
// item's silhouette. None draws nothing.
enum class Emblem : int32_t {
  None,
  Flame, Bolt, Drop, Leaf, Snowflake, Star, Shield, Heart, Plus, Blade, Claw, Wave, Sun, Crescent,
  ArrowUp, ArrowDown, Diamond, Ring, Feather, Cross, Eye, Gear, Skull, Hourglass, Key, Coin,
  Count,  // the number of emblems, None included
};

// The emblem a name suggests ("烈焰斩" a flame, "守护" a shield) and the
// word of the name that suggests it; None and no word when nothing does.
struct NameSign {
  Emblem emblem = Emblem::None;
  std::string_view word;
};
[[nodiscard]] NameSign SignOfName(const std::string& name);

// The colour an emblem is drawn in where nothing else gives one: a flame
// orange, a snowflake pale blue.
[[nodiscard]] Rgba EmblemColor(Emblem emblem);

// Draws the emblem filled in color into the square area, its inner lines in
// detail. Pure drawing; single-threaded.
void DrawEmblem(Canvas& canvas, Emblem emblem, const Box& area, Rgba color, Rgba detail);

}  // namespace artgen
