#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class EquipCsvData;
class EquipSvrData;
class SingleDataElement;

// The body of the equipment detail panel: the six attribute sections under
// "Attribute" (main, quality, artifact stars, gems, enchant, suit) and the
// decompose row, with their fixed lines. The panel binds the views when it is
// created and asks for one piece in one mode at a time; each section shows
// what fits its lines, sets its own height, and logs (once per table row)
// what it had to leave out. Owned by EquipInfoElement; main thread only.
class EquipInfoSections {
 public:
  static constexpr std::size_t kQualityLines = 12;
  static constexpr std::size_t kArtifactLines = 5;
  static constexpr std::size_t kEnchantLines = 3;
  static constexpr std::size_t kHoleLines = 3;
  static constexpr std::size_t kSuitLines = 3;
  // The width every section gets.
  static constexpr float sizex1 = 300;

  struct Section {
    engine::Handle<engine::RectTransform> view;
    std::vector<engine::Handle<SingleDataElement>> lines;
  };

  Section Main;
  Section Quality;
  Section Artifact;
  Section Gem;
  Section Enchant;
  Section Suit;
  engine::Handle<engine::ui::Text> mainTitle1, mainVal1, mainGap1;
  engine::Handle<engine::ui::Text> mainTitle2, mainVal2, mainGap2;
  engine::Handle<engine::ui::Text> mainLv;
  engine::Handle<engine::GameObject> recastRow;

  engine::Handle<engine::RectTransform> Decompose;
  engine::Handle<engine::ui::Image> deomposeIcon1, deomposeIcon2;
  engine::Handle<engine::ui::Text> decomposeVal1, decomposeVal2;
  engine::Handle<engine::GameObject> item2;

  // What a draw is decided on.
  struct Facts {
    const EquipSvrData& piece;
    const EquipCsvData* row;
    int32_t mode;
    bool worn;
  };

  // Hides the twelve quality lines.
  void HideQualityLines();
  // Draws every section and the decompose row; the sum of the shown sections'
  // heights.
  float Show(const Facts& facts);

 private:
  float ShowMain(const Facts& facts);
  float ShowQuality(const Facts& facts);
  float ShowArtifactAndGems(const Facts& facts);
  float ShowEnchant(const Facts& facts);
  float ShowSuit(const Facts& facts);
  void ShowDecompose(const EquipCsvData* row);

  // The first free line of a section, or nothing (logged once) when the
  // section's lines are used up.
  SingleDataElement* NextLine(Section& section, std::size_t& used, const char* what, int32_t rowId);
  // Shows the section at the height, or hides it for a height of 0.
  static float Place(Section& section, float height);
  static void HideLines(Section& section);
  // Logs once per table row and section what did not fit.
  void LogLeftOut(const char* what, int32_t rowId);

  std::set<std::pair<std::string, int32_t>> loggedLeftOut_;
};
