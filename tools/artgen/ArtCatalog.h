#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Emblems.h"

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
  // frames, result banners, locks, arrows, rating stars, the open gem hole,
  // the age rating, the logo, the new hero.
  Frame, GradeMark, TeamMark, Button, BarFill, RankMedal, HeadFrame, Banner, Lock, Arrow, RatingStar, GemHole, AgeBadge,
  Logo, Hero,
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
  // The sign that tells it from the other pictures of its kind: a skill's or
  // buff's whole picture, a mark on an item's silhouette; None for kinds
  // told apart otherwise (by slot, by figure, by the frame's colour).
  Emblem emblem = Emblem::None;
  // Kinds with more things than emblems use them a second time, inside a
  // ring.
  bool ringed = false;
  // A pet's silhouette below "Art/Char/Shapes/"; empty for others.
  std::string shape;
  // The characters of its name an icon shows; empty: its first two.
  std::string caption;

  // "icon/item_100001" or "Art/Handbook/m10101".
  [[nodiscard]] std::string Key() const { return atlas.empty() ? name : atlas + "/" + name; }
};

// Loads every readable table of the folder (<name>.csv) into the store.
void LoadTables(const std::filesystem::path& folder);

// Every picture that the tables in the store and the client's code name, each
// once (the first reference wins), in a stable order: the atlases' sprites
// first, then the pictures by path.
[[nodiscard]] std::vector<ArtOrder> ListArt();

// Whether the pictures of a kind carry an emblem: the kinds whose things
// share one silhouette and may share a colour (items, skills, buffs, tasks,
// gifts, medals, pets).
[[nodiscard]] bool CarriesEmblem(ArtKind kind);

// What a picture shows, for telling things apart: the word of its name that
// suggests its emblem, or its name without a grade and without numbers.
// Pictures of one thing at several grades ("一阶加速符", "二阶加速符") show
// one thing.
[[nodiscard]] std::string ThingOf(const ArtOrder& order);

// Gives the pictures of each kind of an atlas that carries emblems one
// emblem per thing they show: the emblem the name suggests, or, when another
// thing of the kind already has that one, the first emblem none of them has.
// Names that suggest the same emblem by the same word ("铁勇气勋章",
// "铜勇气勋章") show one thing at several grades and share it.
void AssignEmblems(std::vector<ArtOrder>& orders);

// Gives each named icon of an atlas a caption of two characters that no icon
// of another name of that atlas shows: its first two, or where those are
// another's too, its first and last, its last two, its first and third; a
// graded name its grade's letter and its last ("初级宠物粮" "初粮"), or its
// first where another thing of the grade ends alike.
void AssignCaptions(std::vector<ArtOrder>& orders);

// The silhouette of a pet of this name, the creature it names where one
// is drawn ("rabbit", "turtle", "qilin", "boar", "bear", "serpent"), else
// the kind of creature: "beast", "winged", "bug" or "spirit".
[[nodiscard]] std::string PetShape(const std::string& name);

}  // namespace artgen
