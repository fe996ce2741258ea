#include "battle/core/FightSimulator.h"

#include "battle/core/FightContext.h"
#include "battle/core/Fighter.h"

namespace FightSimulator {
namespace {

// The arena's defences halve every ten turns from turn 40 on.
constexpr int32_t kFirstHalvingIndex = 39;
constexpr int32_t kHalvingPeriod = 10;

}  // namespace

int32_t TurnLimit(eFightScene scene) { return scene == eFightScene::PVE ? kPveTurnLimit : kPvpTurnLimit; }

std::vector<FighterBehavior> GetFighterBehavior(Fighter& playerF, Fighter& monsterF, const FightContext& context) {
  std::vector<FighterBehavior> list;
  GetFighterBehavior(playerF, monsterF, context, list);
  // A fight that ended early gives back the room it did not use.
  if (list.size() < list.capacity() / 2) list.shrink_to_fit();
  return list;
}

void GetFighterBehavior(Fighter& playerF, Fighter& monsterF, const FightContext& context,
                        std::vector<FighterBehavior>& list) {
  list.clear();
  const int32_t limit = TurnLimit(context.FightScene);
  // Room for a fight that runs to the limit, made once per fight; a turn
  // then allocates nothing (its draws are kept in place in its record).
  list.reserve(static_cast<size_t>(limit));
  const bool pvp = context.IsPVP();
  for (int32_t i = 0; i < limit; ++i) {
    const bool monsterActs = i % 2 == 0;
    Fighter& actor = monsterActs ? monsterF : playerF;
    Fighter& opponent = monsterActs ? playerF : monsterF;
    FighterBehavior& record = list.emplace_back();
    actor.SimCheckState(opponent, i + 1, context, record);
    if (record.result != 0) break;
    if (pvp && i >= kFirstHalvingIndex && i % kHalvingPeriod == kHalvingPeriod - 1) {
      playerF.fighterData.Def /= 2;
      monsterF.fighterData.Def /= 2;
    }
  }
}

std::map<int32_t, std::vector<FighterBehavior>> SimulateFightResult(Fighter& playerF, std::vector<Fighter>& listMonster,
                                                                    const FightContext& context) {
  std::map<int32_t, std::vector<FighterBehavior>> waves;
  for (size_t k = 0; k < listMonster.size(); ++k) {
    waves[static_cast<int32_t>(k)] = GetFighterBehavior(playerF, listMonster[k], context);
    playerF.curHp = playerF.fighterData.Hp;
  }
  return waves;
}

void SimulateFightResult(Fighter& playerF, std::vector<Fighter>& listMonster, const FightContext& context,
                         std::map<int32_t, std::vector<FighterBehavior>>& waves) {
  const auto count = static_cast<int32_t>(listMonster.size());
  std::erase_if(waves, [count](const auto& wave) { return wave.first < 0 || wave.first >= count; });
  for (int32_t k = 0; k < count; ++k) {
    GetFighterBehavior(playerF, listMonster[static_cast<size_t>(k)], context, waves[k]);
    playerF.curHp = playerF.fighterData.Hp;
  }
}

}  // namespace FightSimulator
