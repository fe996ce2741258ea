/*
 * Ties the name used in templates to the window's C++ class.
 */
#include "battle/result/ResultClasses.h"

#include "battle/result/FightResultWindow.h"
#include "engine/ComponentRegistry.h"

void RegisterResultClasses(engine::ComponentRegistry& registry) {
  registry.Register<FightResultWindow>("FightResultWindow");
}
