/*
 * Copies battle stats into a FighterData from an attribute map or a table row. The sources differ
 * in coverage: attributes leave identity, level and skills to the caller, while rows set those but
 * not the rate bonuses. Fields a source does not write keep their old values, so a reused block
 * can carry stats over from its previous fighter. Nothing here touches AddAtk or AddDef.
 */
#include "battle/core/FighterDataFill.h"

#include <memory>
#include <vector>

#include "battle/core/BattleMath.h"
#include "data/AttributeMap.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/WorldBossCsvData.h"

namespace FighterDataFill {
namespace {

constexpr int32_t kWildBossIdBase = 8100;

// Works for both boss tables because their rows use the same field names. The id is passed
// separately since wild bosses shift theirs.
template <typename Row>
void FromBossRow(FighterData& data, const Row& row, int32_t id) {
  data.Id = id;
  data.fighterType = eFighterType::Monster;
  data.Level = row.level;
  data.Hp = row.Hp;
  data.Atk = row.Atk;
  data.Def = row.Def;
  data.Hit = row.Hit;
  data.Doge = row.Doge;
  data.Crit = row.Crit;
  data.SetCritHurt(row.Critdamage);
  data.NegativeDef = row.Debuffresist;
  // The block owns its own copy of the row's skills, which simulation copies then share without
  // copying it again.
  data.SkillId = std::make_shared<const std::vector<int32_t>>(row.skill);
  data.MasterSkill = row.finalskill;
}

}  // namespace

// A missing attribute overwrites the old value with 0. Level must be set separately, since the
// critical chance divides Crit by it.
void FromAttributes(FighterData& data, const AttributeMap& attributes) {
  data.Hp = attributes.Get(AttributeId::Hp);
  data.Atk = attributes.Get(AttributeId::Atk);
  data.Def = attributes.Get(AttributeId::Def);
  data.Hit = attributes.Get(AttributeId::Hit);
  data.Doge = attributes.Get(AttributeId::Doge);
  data.Crit = attributes.Get(AttributeId::Crit);
  // Stored uncapped: 400000 reads back as 300000 from CritHurt but in full from StoredCritHurt.
  data.SetCritHurt(attributes.Get(AttributeId::CritHurt));
  data.NegativeDef = attributes.Get(AttributeId::NegativeDef);
  data.SkillPlayRate = attributes.Get(AttributeId::SkillPlayRate);
  data.HPRecover = attributes.Get(AttributeId::HPRecover);
  data.Damageup = attributes.Get(AttributeId::Damageup);
  data.Damagedown = attributes.Get(AttributeId::Damagedown);
  data.HpRecoverRate = attributes.Get(AttributeId::HpRecoverRate);
  data.Resist = attributes.Get(AttributeId::Resist);
  data.CritRate = attributes.Get(AttributeId::CritRate);
  data.CritHurtRate = attributes.Get(AttributeId::CritHurtRate);
  data.HitRate = attributes.Get(AttributeId::HitRate);
  data.DogeRate = attributes.Get(AttributeId::DogeRate);
  data.Skillrate = attributes.Get(AttributeId::Skillrate);
  data.Skillelectric = attributes.Get(AttributeId::Skillelectric);
  data.Skillblood = attributes.Get(AttributeId::Skillblood);
  data.Skillburning = attributes.Get(AttributeId::Skillburning);
  data.CritResist = attributes.Get(AttributeId::CritResist);
  data.Treasurefound = attributes.Get(AttributeId::Treasurefound);
  data.Reviveonce = attributes.Get(AttributeId::Reviveonce);
}

// Only Hp and Atk scale; Def, Hit and the rest come straight from the row. MasterSkill is not
// written.
void FromMonster(FighterData& data, const MonsterCsvData& row, float difficultyRatio) {
  data.Id = row.Id;
  data.MonsterDiff = 0;
  data.fighterType = eFighterType::Monster;
  data.Level = row.level;
  // A ratio of 1.25 turns 1000 into 1250. The product is a float, so HP above 16777216 may lose
  // its last digits.
  data.Hp = BattleMath::RoundToLong(static_cast<float>(row.Hp) * difficultyRatio);
  data.Atk = BattleMath::RoundToInt(static_cast<float>(row.Atk) * difficultyRatio);
  data.Def = row.Def;
  data.Hit = row.Hit;
  data.Doge = row.Doge;
  data.Crit = row.Crit;
  data.SetCritHurt(row.Critdamage);
  data.NegativeDef = row.Debuffresist;
  data.SkillId = std::make_shared<const std::vector<int32_t>>(row.skill);
}

void FromWorldBoss(FighterData& data, const WorldBossCsvData& row) { FromBossRow(data, row, row.Id); }

// Row 5 becomes fighter id 8105; code that looks the row up again has to subtract the base first.
void FromGodSlain(FighterData& data, const GodSlainCsvData& row) { FromBossRow(data, row, row.Id + kWildBossIdBase); }

}  // namespace FighterDataFill
