/*
 * Ties each component type to the string that templates look it up by; the C++ class may be
 * renamed freely as long as its string here stays the same.
 */
#include "battle/screen/BattleScreenClasses.h"

#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "battle/screen/Shakes.h"
#include "battle/screen/UIEffect.h"
#include "engine/ComponentRegistry.h"

void RegisterBattleScreenClasses(engine::ComponentRegistry& registry) {
  registry.Register<FightWindow>("FightWindow");
  registry.Register<FighterElement>("FighterElement");
  registry.Register<UIEffect>("UIEffect");
  registry.Register<SceneShake>("SceneShake");
  registry.Register<AttackShake>("AttackShake");
  registry.Register<SelfShake>("SelfShake");
}
