#pragma once

class Fighter;

namespace DataHelper {

// The copy a fight is simulated on: state Normal at full HP (not the
// source's current HP, which callers set afterwards when they need it), the
// battle stats and the buff modifiers AddAtk and AddDef copied, the skill list
// shared; no name, skin, treasure or revive stats, no final skill, no view,
// no target and empty buff and debuff lists.
[[nodiscard]] Fighter CloneFighter(const Fighter& target);

}  // namespace DataHelper
