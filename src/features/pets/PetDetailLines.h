#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"

class PetSvrData;
class SingleDataElement;

// The parts of a pet's detail that the pet window's panel and the pet
// detail popup draw alike: the loyalty and bonus texts and the base
// attribute, exploration and skill lines. The two differ in how a skill of
// attribute 23 is written, which the caller chooses. Main thread only.
namespace PetDetailLines {

using Lines = std::vector<engine::Handle<SingleDataElement>>;

// "<loyalty>(<factor x 100>%)".
[[nodiscard]] std::string LoyaltyText(const PetSvrData& pet);
// "<bonus>%(忠诚<loyalty factor>%*<position factor>%)", the position factor
// that of the pet's place in the player's own fight team (0 outside it).
[[nodiscard]] std::string BonusText(const PetSvrData& pet);

// How a skill's value is written: the pet window writes attribute 23 as an
// integer, the popup as a percentage.
enum class Attribute23 { Integer, Percent };
[[nodiscard]] std::string SkillValueText(int32_t attributeId, int32_t lowerlimit, Attribute23 form);

// Hides every line of the three lists.
void HideAll(const Lines& main, const Lines& explore, const Lines& skills);
// Shows the eight base attributes, the four exploration values and the
// skills that have a buff row, from the pet's table row (nothing without it,
// logged under owner).
void Show(const PetSvrData& pet, const Lines& main, const Lines& explore, const Lines& skills, Attribute23 form,
          const std::string& owner);

}  // namespace PetDetailLines
