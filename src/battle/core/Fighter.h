#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/core/BattleEnums.h"
#include "battle/core/FightHurtData.h"
#include "battle/core/FighterBehavior.h"
#include "battle/core/FighterData.h"
#include "battle/core/IFighterView.h"
#include "battle/core/SkillBuffData.h"
#include "engine/Routine.h"

struct FightContext;
class SkillCsvData;

// One combatant: its stat block, state, HP and active buffs and debuffs.
// A fight is first simulated on copies (DataHelper::CloneFighter) with the
// damage rules and SimCheckState, which draw every random number and touch
// nothing but the two copies; the battle screen then replays the records on
// the real fighters with CheckState and the operations after it, which draw
// nothing, drive the views and move FightManager's turn pump on. The real
// fighters belong to the battle screen, the copies to the simulation that
// made them. A plain class, main thread.
class Fighter {
 public:
  FighterData fighterData;
  eFighterState fighterState = eFighterState::Iden;
  int64_t curHp = 0;
  // Damage received while Monster-typed, at each event's full value (not
  // limited to the HP left); the boss exchanges report and reset it.
  int32_t BossHurt = 0;
  // The on-screen view; simulation copies have none.
  FighterViewRef fighterElelment;
  // The opponent, set by the replay when it shows a damaging skill; for the
  // views only, valid while the battle screen keeps the pair.
  Fighter* target = nullptr;
  std::vector<SkillBuffData> listBuff;
  std::vector<SkillBuffData> listDeBuff;

  Fighter() = default;

  // Back to Iden with both lists emptied. Their AddAtk and AddDef changes are
  // not undone: ClearBuff has done that at the end of every fight.
  void SetFighterData();
  // Binds the view and makes the fighter Normal.
  void BlindElement(FighterViewRef elelment);

  // One blow against targer with fresh draws: the hit draw, then the
  // critical and spread draws only when it hits.
  [[nodiscard]] FightHurtData CalHurtVal(const Fighter& targer, const FightContext& context) const;
  // The same blow with the numbers given instead of drawn.
  [[nodiscard]] FightHurtData CalHurtVal(const Fighter& targer, float hitrand, float critrand, float rate,
                                         const FightContext& context) const;
  // The base of one damage-over-time tick that this fighter, the caster,
  // inflicts on targer; typed General for the caller to retype.
  [[nodiscard]] FightHurtData CalBuffHurtVal(const Fighter& targer) const;
  // Applies an event; nothing at 0 HP or below, nor while Iden or Invincible.
  void Hurt(const Fighter* attacker, const FightHurtData& fightHurt);

  // One simulated turn against targer, turn number round.
  [[nodiscard]] FighterBehavior SimCheckState(Fighter& targer, int32_t round, const FightContext& context);
  // The same written into a new record already in place (a fight's list).
  void SimCheckState(Fighter& targer, int32_t round, const FightContext& context, FighterBehavior& record);

  // The replay. The opponent is FightManager's fighter of the other side.
  void CheckState(const FighterBehavior& fighterBehavior);
  void CheckBuff();
  void RecoverHp();
  // Waits one turn's tempo for a stunned fighter, then ends its turn.
  engine::Routine DizzyDelay();
  void Dead();
  void UseSkill(const FighterBehavior& fighterBehavior);
  void Attack(Fighter& fighter, const FighterBehavior& fighterBehavior);
  void BossUseMasterSkill(int32_t skillId);
  void AttackEnd();
  // Removes every buff and debuff and undoes their stat changes.
  void ClearBuff();

  // The turn steps the simulation and the replay share, so the two cannot
  // drift apart. A view, when given, is shown what happens.
  //
  // Debuff countdown with damage over time from caster, buff countdown,
  // then expiry of both lists from the last entry to the first.
  void CountDownBuffs(const Fighter& caster, IFighterView* view);
  // The 0, 1 or 2 regeneration heals, applied.
  struct Heals {
    std::array<FightHurtData, 2> events{};
    int count = 0;
  };
  Heals Regenerate();
  // The skill's blow factor: hitdamage / 1000 + Skillrate / 10000.
  [[nodiscard]] float SkillDamageFactor(const SkillCsvData& skill) const;
  // Scales a landed blow (value 0 or more, not a miss) by the factor; false
  // for a blow that did not land.
  static bool ScaleLandedBlow(FightHurtData& blow, float factor);
  // The life-steal heal on the first blow's value.
  [[nodiscard]] FightHurtData LifeStealHeal(const SkillCsvData& skill, int32_t firstBlowValue) const;
  // Whether a skill's effect goes on the caster (heal or buff).
  [[nodiscard]] static bool HasCasterEffect(const SkillCsvData& skill);
  // Whether a landed (or not) skill goes on to a debuff and its resistance draw.
  [[nodiscard]] static bool HasOpponentEffect(const SkillCsvData& skill, bool landed);
  // The caster's heal or buff; the view, when given, shows the heal and
  // refreshes its icons.
  void ApplyCasterEffect(const SkillCsvData& skill, IFighterView* view);
  // The chance that this caster's debuff lands on targer.
  [[nodiscard]] float ResistChance(const Fighter& targer) const;
  // Places the skill's debuff on targer.
  void ApplyDebuff(Fighter& targer, const SkillCsvData& skill) const;

 private:
  // The skill this turn uses, or nullptr for a plain attack; draws as the
  // choice rules say.
  [[nodiscard]] const SkillCsvData* ChooseSkill(const FightContext& context) const;
  void SimulateSkill(Fighter& targer, const SkillCsvData& skill, FighterBehavior& record,
                     const FightContext& context);
  static void ReserveRolls(FighterBehavior& record, size_t blows);
  static void AppendRolls(FighterBehavior& record, const FightHurtData& blow);
  // Shows a skill's blows with the recorded numbers (the replay's callback).
  void ReplaySkill(Fighter& opponent, const SkillCsvData& skill, const FighterBehavior& record);
};
