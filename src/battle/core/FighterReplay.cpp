// The replay of recorded turns on the real fighters: the same rules as the
// simulation, fed with the recorded numbers, shown by the views. Nothing is
// drawn here.
#include <algorithm>
#include <memory>
#include <string>

#include "battle/core/BattleMath.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "data/tables/SkillCsvData.h"

namespace {

// Effect name used when a skill row names none. ReplaySkill and BossUseMasterSkill also compare
// against it to decide whether the first blow asks for the ordinary beat effect.
constexpr const char* kDefaultEffect = "ef_beat";

// Null when no view was given or its scene object is gone, so callers test the result. HP and
// buffs must change whether or not there is a view.
IFighterView* ViewOf(const Fighter& fighter) { return fighter.fighterElelment.Get(); }

// The opponent of a fighter in the replay: the player when it is
// Monster-typed, else the monster.
std::shared_ptr<Fighter> OpponentOf(const FightManager& manager, const Fighter& fighter) {
  return fighter.fighterData.fighterType == eFighterType::Monster ? manager.player : manager.monster;
}

std::string EffectName(const SkillCsvData& skill) { return skill.effect.empty() ? kDefaultEffect : skill.effect; }

// The fighter a skill is aimed at: the caster for a self skill.
Fighter& AimOf(Fighter& caster, Fighter& opponent, const SkillCsvData& skill) {
  return skill.target == 1 ? caster : opponent;
}

// A draw missing from the record reads as 0 instead of reading past the end of the list.
float RollAt(const RollList& rolls, size_t index) { return index < rolls.size() ? rolls[index] : 0.0f; }

}  // namespace

// Replays one recorded turn on this fighter. The recorded HP was taken before the ticks and
// regeneration of SimCheckState, so both are run again here after it is restored. The recorded
// state was taken after the countdown, so a stun that ran out this turn is no longer Dizzy in the
// record.
void Fighter::CheckState(const FighterBehavior& fighterBehavior) {
  FightManager& manager = *FightManager::Instance();
  if (!manager.InFight) return;
  manager.curBossRound += 1;
  curHp = fighterBehavior.curHp;
  fighterState = fighterBehavior.fighterState;
  // The same test as the simulation's curHp < 1: a fighter that starts its turn without HP ends
  // the fight before any tick or heal could change that.
  if (curHp <= 0) {
    Dead();
    return;
  }
  CheckBuff();
  RecoverHp();
  if (fighterState == eFighterState::Dizzy) {
    manager.StartRoutine(DizzyDelay());
    return;
  }
  // The simulation records 0 when it chose no skill, or when the fighter was dizzy; the dizzy case
  // has already returned above.
  if (fighterBehavior.SkillId > 0) {
    UseSkill(fighterBehavior);
    return;
  }
  if (const std::shared_ptr<Fighter> opponent = OpponentOf(manager, *this)) Attack(*opponent, fighterBehavior);
}

// The opponent counts as the caster of every tick, as in the simulation. The icons are refreshed
// last, when expired entries have left the lists.
void Fighter::CheckBuff() {
  const std::shared_ptr<Fighter> caster = OpponentOf(*FightManager::Instance(), *this);
  if (caster) CountDownBuffs(*caster, ViewOf(*this));
  if (IFighterView* view = ViewOf(*this)) view->RefreshBuffIcon();
}

// Regenerate changes the HP before the view is looked at, so a fighter without a view still heals.
// Only the first count events are filled in, so only those are passed on.
void Fighter::RecoverHp() {
  const Heals heals = Regenerate();
  IFighterView* view = ViewOf(*this);
  if (!view) return;
  view->DealyShowHeal(std::vector<FightHurtData>(heals.events.begin(), heals.events.begin() + heals.count));
}

engine::Routine Fighter::DizzyDelay() {
  // Only the side is kept: the wait outlives this call.
  const eFighterType side = fighterData.fighterType;
  FightManager* manager = FightManager::Instance();
  // Both intervals are read before the wait. Afterwards the fighter is looked up again by side, so
  // the turn is ended by whoever stands there then, or by nobody if the side is empty.
  co_await engine::WaitForSeconds(manager->AtkInterval1 + manager->AtkInterval2);
  if (const std::shared_ptr<Fighter> fighter = FightManager::Instance()->SideFighter(side)) fighter->AttackEnd();
}

void Fighter::Dead() {
  fighterState = eFighterState::Dead;
  if (fighterData.fighterType == eFighterType::Monster) {
    FightManager::Instance()->FightWin();
  } else {
    FightManager::Instance()->FightFail();
  }
}

// Repeats the plain attack from the first entry of each recorded list. The damage is worked out
// and applied at once; only the number on screen waits for the view's strike.
void Fighter::Attack(Fighter& fighter, const FighterBehavior& fighterBehavior) {
  const FightContext context = FightManager::Instance()->CurrentContext();
  const FightHurtData hurt = CalHurtVal(fighter, RollAt(fighterBehavior.listHit, 0), RollAt(fighterBehavior.listCrit, 0),
                                        RollAt(fighterBehavior.listHurtRate, 0), context);
  fighter.Hurt(this, hurt);
  IFighterView* view = ViewOf(*this);
  if (!view) return;
  // The target's view is held weakly: the blow may land after it is gone.
  const FighterViewRef targetView = fighter.fighterElelment;
  view->BeginAtk(
      [targetView, hurt]() {
        if (IFighterView* shown = targetView.Get()) shown->ShowHurtText(hurt, true);
      },
      fighter, true);
}

// Does no damage itself: the view plays the cast and ReplaySkill runs from its callback, so HP
// changes at the strike, unlike in Attack.
void Fighter::UseSkill(const FighterBehavior& fighterBehavior) {
  FightManager& manager = *FightManager::Instance();
  const std::shared_ptr<Fighter> opponent = OpponentOf(manager, *this);
  const SkillCsvData* skill = manager.CurrentContext().FindSkill(fighterBehavior.SkillId);
  if (!skill || !opponent) return;
  IFighterView* view = ViewOf(*this);
  if (!view) return;
  // The skill is re-enacted when the view's animation strikes, by which time
  // the pair may have been replaced; the callback holds them weakly.
  const std::weak_ptr<Fighter> self = manager.Track(this);
  const std::weak_ptr<Fighter> other = opponent;
  // The record is captured by value because the caller's reference need not last until the strike.
  // The skill is kept as a plain pointer, which relies on the row staying in its store.
  view->ShowUseSkill(AimOf(*this, *opponent, *skill), skill->Name, [self, other, skill, fighterBehavior]() {
    const std::shared_ptr<Fighter> caster = self.lock();
    const std::shared_ptr<Fighter> targer = other.lock();
    if (caster && targer) caster->ReplaySkill(*targer, *skill, fighterBehavior);
  });
}

// Mirrors SimulateSkill step by step, with recorded draws in place of new ones. A change to the
// order or conditions in one must be made in the other, or the replayed HP drifts from the
// recorded fight.
void Fighter::ReplaySkill(Fighter& opponent, const SkillCsvData& skill, const FighterBehavior& record) {
  const FightContext context = FightManager::Instance()->CurrentContext();
  IFighterView* ownView = ViewOf(*this);
  IFighterView* opponentView = ViewOf(opponent);
  bool landed = false;
  std::string effect = kDefaultEffect;
  if (skill.target == 1) {
    if (!skill.effect.empty() && ownView) ownView->ShowSkillEffect(skill.effect);
    effect = EffectName(skill);
    // A self skill deals no blows but counts as landed, so a row that also has an opponent effect
    // can still apply it.
    landed = true;
  } else if (skill.target == 2) {
    target = &opponent;
    if (!skill.effect.empty() && opponentView) opponentView->ShowSkillEffect(skill.effect);
    effect = EffectName(skill);
    const float factor = SkillDamageFactor(skill);
    const size_t blows = static_cast<size_t>(std::max(skill.hittimes, 1));
    std::vector<FightHurtData> later;
    int32_t firstValue = 0;
    // Bounded by the recorded draws as well as by hittimes, so a short record yields fewer blows
    // rather than blows built from missing draws.
    for (size_t i = 0; i < blows && i < record.listHit.size(); ++i) {
      FightHurtData blow = CalHurtVal(opponent, RollAt(record.listHit, i), RollAt(record.listCrit, i),
                                      RollAt(record.listHurtRate, i), context);
      // One landed blow is enough for the whole skill to count as landed. A missed blow keeps its
      // value and still goes through Hurt.
      if (ScaleLandedBlow(blow, factor)) landed = true;
      opponent.Hurt(this, blow);
      if (i == 0) {
        // Taken after scaling, as in the simulation, because life steal is computed from the
        // scaled first blow.
        firstValue = blow.HurtVal;
        if (opponentView) opponentView->ShowSkillHurt(blow, effect == kDefaultEffect);
      } else {
        later.push_back(blow);
      }
    }
    if (!later.empty() && opponentView) opponentView->ShowContinueAtk(std::move(later));
    if (landed && skill.extrabuff == SkillEffect::LifeSteal) {
      const FightHurtData heal = LifeStealHeal(skill, firstValue);
      Hurt(this, heal);
      if (ownView) ownView->ShowDotText(heal);
    }
  }

  if (HasCasterEffect(skill)) {
    ApplyCasterEffect(skill, ownView);
  } else if (HasOpponentEffect(skill, landed)) {
    // Compares with the recorded draw; drawing again could give a debuff the simulated fight never
    // had. The comparison is strict, as in SimulateSkill.
    if (ResistChance(opponent) > record.skillResist) ApplyDebuff(opponent, skill);
    if (opponentView) opponentView->RefreshBuffIcon();
  }
}

// Casts a skill with no turn record behind it, so it counts the round itself, as CheckState does.
// Only the blows are carried out: no buff, debuff or life steal follows.
void Fighter::BossUseMasterSkill(int32_t skillId) {
  FightManager& manager = *FightManager::Instance();
  manager.curBossRound += 1;
  const std::shared_ptr<Fighter> opponent = OpponentOf(manager, *this);
  const SkillCsvData* skill = manager.CurrentContext().FindSkill(skillId);
  if (!skill || !opponent) return;
  IFighterView* view = ViewOf(*this);
  if (!view) return;
  const std::weak_ptr<Fighter> self = manager.Track(this);
  const std::weak_ptr<Fighter> other = opponent;
  view->ShowUseSkill(AimOf(*this, *opponent, *skill), skill->Name, [self, other, skill]() {
    const std::shared_ptr<Fighter> caster = self.lock();
    const std::shared_ptr<Fighter> targer = other.lock();
    // The cast is shown for any skill, but only one aimed at the opponent deals blows at the
    // strike.
    if (!caster || !targer || skill->target != 2) return;
    caster->target = targer.get();
    IFighterView* targetView = ViewOf(*targer);
    if (!skill->effect.empty() && targetView) targetView->ShowSkillEffect(skill->effect);
    const std::string effect = EffectName(*skill);
    const FightContext context = FightManager::Instance()->CurrentContext();
    const float factor = caster->SkillDamageFactor(*skill);
    const int blows = std::max(skill->hittimes, 1);
    std::vector<FightHurtData> later;
    for (int i = 0; i < blows; ++i) {
      // Always hits, never critical, no spread.
      FightHurtData blow = caster->CalHurtVal(*targer, 0.0f, 1.0f, 1.0f, context);
      if (blow.HurtVal >= 0) blow.HurtVal = BattleMath::RoundToInt(factor * static_cast<float>(blow.HurtVal));
      targer->Hurt(caster.get(), blow);
      if (i == 0) {
        if (targetView) targetView->ShowSkillHurt(blow, effect == kDefaultEffect);
      } else {
        later.push_back(blow);
      }
    }
    if (!later.empty() && targetView) targetView->ShowContinueAtk(std::move(later));
  });
}

void Fighter::AttackEnd() { FightManager::Instance()->NextRound(fighterData.fighterType); }

// Takes back what the held entries did to the fighter: debuffs were subtracted, so they are added
// back, and buffs the reverse. A debuff of 2000 on AddAtk returns exactly 2000. Walking from the
// end keeps entry i the last one, so pop_back removes the entry just undone.
void Fighter::ClearBuff() {
  for (size_t i = listDeBuff.size(); i-- > 0;) {
    const SkillBuffData& debuff = listDeBuff[i];
    if (debuff.extraBuff == SkillEffect::AttackDown) fighterData.AddAtk += debuff.buffVal;
    if (debuff.extraBuff == SkillEffect::DefenceDown) fighterData.AddDef += debuff.buffVal;
    if (debuff.extraBuff == SkillEffect::Stun) fighterState = eFighterState::Normal;
    listDeBuff.pop_back();
  }
  for (size_t i = listBuff.size(); i-- > 0;) {
    const SkillBuffData& buff = listBuff[i];
    if (buff.extraBuff == SkillEffect::AttackUp) fighterData.AddAtk -= buff.buffVal;
    if (buff.extraBuff == SkillEffect::DefenceUp) fighterData.AddDef -= buff.buffVal;
    listBuff.pop_back();
  }
  if (IFighterView* view = ViewOf(*this)) view->RefreshBuffIcon();
}
