#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// What a placeholder picture shows at a glance: an item's, a piece's or a
// card's kind by its silhouette, or the part of the interface it is.
enum class ArtKind {
  // Equipment, by slot.
  Weapon, Helmet, Armour, Legs, Gloves, Boots, Necklace, Ring, Magic, Medal, Wing,
  // Items.
  Currency, Ingot, Material, Gem, Consumable, Chest, Scroll,
  // The rest of the icon atlases.
  Pet, Skill, Buff, Title, Task, Gift, Card, StageCard,
  // Pictures by path: a monster's or boss's card, a battle background.
  Portrait, Map,
  // The interface: cell frames (quality 0 is the empty cell, 7 the suit
  // frame), grade and team marks, buttons, bar fills, rank medals, head
  // frames, result banners, locks, the age rating, the logo, the new hero.
  Frame, GradeMark, TeamMark, Button, BarFill, RankMedal, HeadFrame, Banner, Lock, AgeBadge, Logo, Hero,
};

// One picture the client looks up: in an atlas by sprite name, or by path.
struct ArtOrder {
  std::string atlas;  // "icon", "main", ...; empty for a picture by path
  std::string name;   // the sprite's name in its atlas, or its path below the resources
  ArtKind kind = ArtKind::Frame;
  int32_t quality = 0;  // the quality whose frame colour it wears; 0 for none
  std::string label;    // the name it shows the first characters of
  int width = 96;
  int height = 96;
  // A card's fighter template (its silhouette and colours), below the
  // resources without extension; empty for others.
  std::string figure;
  // Where the reference comes from, for messages: "item 100001 resource".
  std::string source;
  // A variant of its kind (the grade of a mark, the place of a medal, the
  // state of a button).
  int32_t variant = 0;

  // "icon/item_100001" or "Art/Handbook/m10101".
  [[nodiscard]] std::string Key() const { return atlas.empty() ? name : atlas + "/" + name; }
};

// Loads every readable table of the folder (<name>.csv) into the store.
void LoadTables(const std::filesystem::path& folder);

// Every picture that the tables in the store and the client's code name, each
// once (the first reference wins), in a stable order: the atlases' sprites
// first, then the pictures by path.
[[nodiscard]] std::vector<ArtOrder> ListArt();

}  // namespace artgen
