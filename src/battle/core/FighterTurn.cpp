// The steps of one turn: the simulated turn and the parts of it that the
// replay repeats with the recorded numbers.
#include <algorithm>

#include "battle/core/BattleMath.h"
#include "battle/core/FightContext.h"
#include "battle/core/Fighter.h"
#include "data/GlobalData.h"
#include "data/tables/SkillCsvData.h"
#include "engine/Random.h"

namespace {

// Limits of the chance that a debuff takes hold. The draw also starts at 0.01 and must be strictly
// below the chance, so a chance at the lower limit never succeeds.
constexpr float kMinResistChance = 0.01f;
constexpr float kMaxResistChance = 1.0f;
constexpr float kMinResistDraw = 0.01f;

// The codes that deal damage at each countdown. Other debuffs act once, when applied, and are
// undone when they end.
bool IsDotCode(int32_t code) {
  return code == SkillEffect::Burning || code == SkillEffect::Electric || code == SkillEffect::Bleed;
}

SkillBuffData MakeBuff(const SkillCsvData& skill) {
  SkillBuffData buff;
  buff.skillId = skill.Id;
  buff.SkillCsv = &skill;
  buff.extraBuff = skill.extrabuff;
  // Multiplied in 64 bits and then limited to the int range: a buffvalue of 20 becomes 2000, and a
  // huge one saturates instead of wrapping.
  buff.buffVal = BattleMath::SaturateToInt(static_cast<int64_t>(skill.buffvalue) * 100);
  buff.buffTime = skill.bufftime;
  return buff;
}

// Removes the first entry of the skill id, after undo has taken back its
// effect.
template <typename Undo>
void ReplaceOld(std::vector<SkillBuffData>& list, int32_t skillId, Undo undo) {
  // Looking for one entry is enough: both places that add to a list call this first, so an id
  // cannot occur twice.
  const auto found = std::find_if(list.begin(), list.end(), [skillId](const SkillBuffData& b) { return b.skillId == skillId; });
  if (found == list.end()) return;
  // Must come before the erase, which invalidates the entry. Without the undo, each recast would
  // stack another change that no entry remembers.
  undo(*found);
  list.erase(found);
}

}  // namespace

// Runs at the start of the holder's turn, in the simulation with a null view and in the replay
// with a real one. Ticks come before expiry, so a damage debuff with buffTime 2 ticks at 1, ticks
// again at 0 and is then removed.
void Fighter::CountDownBuffs(const Fighter& caster, IFighterView* view) {
  for (SkillBuffData& debuff : listDeBuff) {
    debuff.buffTime -= 1;
    const SkillCsvData* skill = debuff.SkillCsv;
    if (!skill || !IsDotCode(skill->extrabuff)) continue;
    // Worked out anew for each tick, so a change in the caster's stats after the debuff was
    // applied changes the damage.
    const int32_t base = caster.CalBuffHurtVal(*this).HurtVal;
    // The row's buffvalue is a percentage here, not the x 100 value of the entry: a base of 150
    // with buffvalue 20 gives 30. The product is formed in 64 bits so that it cannot overflow.
    float tick = static_cast<float>(static_cast<int64_t>(base) * skill->buffvalue) / 100.0f;
    if (skill->extrabuff == SkillEffect::Burning) tick = tick * (1.0f + BattleMath::Rate(caster.fighterData.Skillburning));
    if (skill->extrabuff == SkillEffect::Electric) tick = tick * (1.0f + BattleMath::Rate(caster.fighterData.Skillelectric));
    FightHurtData hurt;
    hurt.hurtType = eHurtType::Dot;
    // A tick deals at least 1, however small the base or the percentage.
    hurt.HurtVal = BattleMath::RoundToInt(BattleMath::Max(tick, 1.0f));
    Hurt(&caster, hurt);
    if (view) view->ShowDotText(hurt);
  }
  for (SkillBuffData& buff : listBuff) buff.buffTime -= 1;

  // Only an entry at exactly 0 expires: one that started at 0 or below
  // stays for the rest of the fight.
  for (size_t i = listDeBuff.size(); i-- > 0;) {
    const SkillBuffData& debuff = listDeBuff[i];
    if (debuff.buffTime != 0) continue;
    if (debuff.extraBuff == SkillEffect::AttackDown) fighterData.AddAtk += debuff.buffVal;
    if (debuff.extraBuff == SkillEffect::DefenceDown) fighterData.AddDef += debuff.buffVal;
    // Happens before SimCheckState looks at the state, so the fighter acts on the turn its stun
    // ends. A stun with buffTime 2 costs one turn: at 1 the holder is still dizzy, at 0 it is
    // free.
    if (debuff.extraBuff == SkillEffect::Stun) fighterState = eFighterState::Normal;
    // Walking backwards means the erase only shifts entries already visited. The reference to the
    // entry is invalid from here on.
    listDeBuff.erase(listDeBuff.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = listBuff.size(); i-- > 0;) {
    const SkillBuffData& buff = listBuff[i];
    if (buff.buffTime != 0) continue;
    if (buff.extraBuff == SkillEffect::AttackUp) fighterData.AddAtk -= buff.buffVal;
    if (buff.extraBuff == SkillEffect::DefenceUp) fighterData.AddDef -= buff.buffVal;
    listBuff.erase(listBuff.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Applies up to two heals, a flat one and a share of the Hp stat rather than of curHp. They stay
// separate events so that the replay can show one number for each; the simulation ignores the
// result.
Fighter::Heals Fighter::Regenerate() {
  Heals heals;
  if (fighterData.HPRecover >= 1) {
    FightHurtData heal;
    heal.hurtType = eHurtType::Heal;
    heal.HurtVal = fighterData.HPRecover;
    Hurt(this, heal);
    heals.events[heals.count++] = heal;
  }
  if (fighterData.HpRecoverRate >= 1) {
    FightHurtData heal;
    heal.hurtType = eHurtType::Heal;
    heal.HurtVal = BattleMath::RoundToInt(BattleMath::Rate(fighterData.HpRecoverRate) * static_cast<float>(fighterData.Hp));
    Hurt(this, heal);
    heals.events[heals.count++] = heal;
  }
  return heals;
}

// hitdamage is in thousandths, so 1500 gives 1.5. The fighter's Skillrate is added to that factor,
// not multiplied with it.
float Fighter::SkillDamageFactor(const SkillCsvData& skill) const {
  return static_cast<float>(skill.hitdamage) / 1000.0f + BattleMath::Rate(fighterData.Skillrate);
}

// Returns whether the blow landed. A negative value or a dodge is left untouched; otherwise the
// value is scaled, so 200 with a factor of 1.5 becomes 300. A value of 0 still counts as landed.
bool Fighter::ScaleLandedBlow(FightHurtData& blow, float factor) {
  if (blow.HurtVal < 0 || blow.hurtType == eHurtType::Doge) return false;
  blow.HurtVal = BattleMath::RoundToInt(factor * static_cast<float>(blow.HurtVal));
  return true;
}

// buffvalue is the percentage stolen: a first blow of 400 with buffvalue 25 gives 100, which the
// caster's Skillblood rate then raises.
FightHurtData Fighter::LifeStealHeal(const SkillCsvData& skill, int32_t firstBlowValue) const {
  const float stolen = static_cast<float>(static_cast<int64_t>(firstBlowValue) * skill.buffvalue) / 100.0f;
  FightHurtData heal;
  heal.hurtType = eHurtType::Heal;
  // A first blow that missed has a negative value; stealing from it must not
  // wound the caster, so the heal never goes below 0.
  heal.HurtVal = std::max(0, BattleMath::RoundToInt(stolen * (1.0f + BattleMath::Rate(fighterData.Skillblood))));
  return heal;
}

// Life steal is left out because it is settled right after the blows. Whether a blow landed is not
// asked, so the caster gets its buff even when every blow missed.
bool Fighter::HasCasterEffect(const SkillCsvData& skill) {
  return skill.extrabuff != SkillEffect::LifeSteal && skill.bufftarget == 1;
}

bool Fighter::HasOpponentEffect(const SkillCsvData& skill, bool landed) {
  const int32_t code = skill.extrabuff;
  // An effect normally needs a positive buffvalue; a stun carries no amount, so it passes without
  // one.
  return landed && skill.bufftarget == 2 && ((code >= 1 && skill.buffvalue > 0) || code == SkillEffect::Stun) &&
         code != SkillEffect::LifeSteal;
}

void Fighter::ApplyCasterEffect(const SkillCsvData& skill, IFighterView* view) {
  const int32_t code = skill.extrabuff;
  // A heal is applied at once and never enters listBuff, so it has no duration and nothing to
  // undo.
  if (code == SkillEffect::Heal) {
    FightHurtData heal;
    heal.hurtType = eHurtType::Heal;
    heal.HurtVal = BattleMath::RoundToInt(static_cast<float>(fighterData.Hp * skill.buffvalue) / 100.0f);
    Hurt(this, heal);
    if (view) view->ShowSkillHurt(heal, true);
    return;
  }
  // The old amount is taken back before the new entry goes in, so recasting renews the buff
  // instead of adding to it.
  ReplaceOld(listBuff, skill.Id, [this](const SkillBuffData& old) {
    if (old.extraBuff == SkillEffect::AttackUp) fighterData.AddAtk -= old.buffVal;
    if (old.extraBuff == SkillEffect::DefenceUp) fighterData.AddDef -= old.buffVal;
  });
  listBuff.push_back(MakeBuff(skill));
  if (view) view->RefreshBuffIcon();
  // Uses the stored, already limited amount, so that expiry or ClearBuff later takes back exactly
  // what was added here.
  const int32_t amount = listBuff.back().buffVal;
  if (code == SkillEffect::AttackUp) fighterData.AddAtk += amount;
  if (code == SkillEffect::DefenceUp) fighterData.AddDef += amount;
}

// The chance that this caster's debuff takes hold, so a higher value means less resistance. With
// Level 10, NegativeDef 2000 and Resist 10 it is 1 - 2000/10000 - 10/100 = 0.7.
float Fighter::ResistChance(const Fighter& targer) const {
  const FighterData& t = targer.fighterData;
  const int64_t levelSquare = static_cast<int64_t>(fighterData.Level) * fighterData.Level;
  // A Level of 0 divides by zero on purpose: NaN or an infinite chance, which
  // the limits and the comparison with the draw then decide.
  const float chance = 1.0f - static_cast<float>(t.NegativeDef) / static_cast<float>(levelSquare * 100) -
                       static_cast<float>(t.Resist) / 100.0f;
  // NaN passes through the limits and then loses the comparison with the draw, so the debuff is
  // not applied.
  return BattleMath::ClampKeepNaN(chance, kMinResistChance, kMaxResistChance);
}

// Changes the target, not this fighter. Every subtraction made here has its matching addition in
// CountDownBuffs, ClearBuff and the undo below.
void Fighter::ApplyDebuff(Fighter& targer, const SkillCsvData& skill) const {
  ReplaceOld(targer.listDeBuff, skill.Id, [&targer](const SkillBuffData& old) {
    if (old.extraBuff == SkillEffect::AttackDown) targer.fighterData.AddAtk += old.buffVal;
    if (old.extraBuff == SkillEffect::DefenceDown) targer.fighterData.AddDef += old.buffVal;
  });
  SkillBuffData debuff = MakeBuff(skill);
  if (skill.extrabuff == SkillEffect::AttackDown) targer.fighterData.AddAtk -= debuff.buffVal;
  if (skill.extrabuff == SkillEffect::DefenceDown) targer.fighterData.AddDef -= debuff.buffVal;
  // Felt on the target's next turn, which is skipped if the stun is still held after that turn's
  // countdown.
  if (skill.extrabuff == SkillEffect::Stun) targer.fighterState = eFighterState::Dizzy;
  targer.listDeBuff.push_back(debuff);
}

// Room for the blows' draws: in place for the few blows a turn has.
void Fighter::ReserveRolls(FighterBehavior& record, size_t blows) {
  record.listHit.reserve(blows);
  record.listCrit.reserve(blows);
  record.listHurtRate.reserve(blows);
}

// Adds one entry to each list, so the three draws of blow i share index i. The replay relies on
// that to rebuild the blow.
void Fighter::AppendRolls(FighterBehavior& record, const FightHurtData& blow) {
  record.listHit.push_back(blow.hitRate);
  record.listCrit.push_back(blow.critRate);
  record.listHurtRate.push_back(blow.hurtRate);
}

// Returns null for a plain attack. Outside PVP a monster rolls against its own fixed ratio; the
// player, and the monster side in PVP, use a chance that depends on the number of skills. An id
// that FindSkill does not know can also end as a plain attack.
const SkillCsvData* Fighter::ChooseSkill(const FightContext& context) const {
  const FighterData& data = fighterData;
  const std::vector<int32_t>* candidates = nullptr;
  if (data.fighterType == eFighterType::Player) {
    candidates = &context.playerSkills;
  } else if (data.fighterType == eFighterType::Monster && data.SkillId) {
    if (!context.IsPVP()) {
      const float draw = engine::Random::Range(0.0f, 1.0f);
      if (!(draw <= GlobalData::MonsterSkillRatio) || data.SkillId->empty()) return nullptr;
      const int index = engine::Random::Range(0, static_cast<int>(data.SkillId->size()));
      return context.FindSkill((*data.SkillId)[static_cast<size_t>(index)]);
    }
    candidates = data.SkillId.get();
  } else {
    return nullptr;
  }

  // The chance table covers as many candidates as there are skill
  // positions; a longer list is cut to the table.
  constexpr size_t kTableMax = GlobalData::SkillRatio.size() - 1;
  // The count is an index into the table, so its largest value is one less than the table's size.
  // Candidates beyond it are never picked.
  const size_t count = std::min(candidates->size(), kTableMax);
  // SkillPlayRate is in ten-thousandths: 500 adds 0.05. The cap applies to the sum, so the bonus
  // cannot lift the chance above MaxSkillRatio.
  float chance = GlobalData::SkillRatio[count] + static_cast<float>(data.SkillPlayRate) / 10000.0f;
  if (chance > GlobalData::MaxSkillRatio) chance = GlobalData::MaxSkillRatio;
  const float draw = engine::Random::Range(0.0f, 1.0f);
  // Written as a negated <= so that a NaN chance means no skill. An empty list is ruled out here,
  // before an index is drawn from it.
  if (!(draw <= chance) || count < 1) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(count));
  return context.FindSkill((*candidates)[static_cast<size_t>(index)]);
}

// Plays a skill with new draws and stores them in the record for ReplaySkill. HP, buffs and states
// of both fighters really change, so later turns build on the outcome.
void Fighter::SimulateSkill(Fighter& targer, const SkillCsvData& skill, FighterBehavior& record,
                            const FightContext& context) {
  bool landed = false;
  if (skill.target == 1) {
    landed = true;
  } else if (skill.target == 2) {
    const float factor = SkillDamageFactor(skill);
    const int blows = std::max(skill.hittimes, 1);
    ReserveRolls(record, static_cast<size_t>(blows));
    int32_t firstValue = 0;
    for (int i = 0; i < blows; ++i) {
      FightHurtData blow = CalHurtVal(targer, context);
      AppendRolls(record, blow);
      if (ScaleLandedBlow(blow, factor)) landed = true;
      if (i == 0) firstValue = blow.HurtVal;
      targer.Hurt(this, blow);
    }
    if (landed && skill.extrabuff == SkillEffect::LifeSteal) Hurt(this, LifeStealHeal(skill, firstValue));
  }

  if (HasCasterEffect(skill)) {
    ApplyCasterEffect(skill, nullptr);
  } else if (HasOpponentEffect(skill, landed)) {
    const float chance = ResistChance(targer);
    // Drawn only when an effect on the opponent is possible. The replay reads it under the same
    // condition, so it does not use a value that was never drawn.
    record.skillResist = engine::Random::Range(kMinResistDraw, 1.0f);
    if (chance > record.skillResist) ApplyDebuff(targer, skill);
  }
}

FighterBehavior Fighter::SimCheckState(Fighter& targer, int32_t round, const FightContext& context) {
  FighterBehavior record;
  SimCheckState(targer, round, context, record);
  return record;
}

// Simulates one whole turn and writes it into the caller's record. The draws are appended, so a
// record that is used again must come in with empty lists.
void Fighter::SimCheckState(Fighter& targer, int32_t round, const FightContext& context, FighterBehavior& record) {
  record.curFightRound = round;
  record.fighterType = fighterData.fighterType;
  record.curHp = curHp;
  if (curHp < 1) {
    // 1 means the monster is down, 2 the other side. The record ends here, without draws or the HP
    // after the turn.
    record.result = fighterData.fighterType == eFighterType::Monster ? 1 : 2;
    return;
  }

  // The opponent is the caster of every damage-over-time tick on this
  // fighter, with its stats of now.
  CountDownBuffs(targer, nullptr);
  Regenerate();
  // Read after the countdown, so that a stun ending this turn is recorded as ended and the replay
  // takes the same branch.
  record.fighterState = fighterState;
  record.SkillId = 0;

  if (fighterState != eFighterState::Dizzy) {
    const SkillCsvData* skill = ChooseSkill(context);
    if (skill) {
      record.SkillId = skill->Id;
      SimulateSkill(targer, *skill, record, context);
    } else {
      const FightHurtData blow = CalHurtVal(targer, context);
      ReserveRolls(record, 1);
      AppendRolls(record, blow);
      targer.Hurt(this, blow);
    }
  }

  // HP of both sides after the turn, including ticks, regeneration and life steal. A target
  // brought to 0 does not end the fight in this record: result stays 0, and the target's own next
  // turn reports the defeat.
  record.tarHp = targer.curHp;
  record.newHp = curHp;
  record.result = 0;
}
