/*
 * Ties the string names of the arena, ranking and boss windows and row elements to their C++
 * classes in the registry it is given.
 */
#include "features/bosses/BossClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/bosses/CompetitionElement.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/CompetitionWindow.h"
#include "features/bosses/FieldBossHistoryElement.h"
#include "features/bosses/FieldBossWindow.h"
#include "features/bosses/RankElement.h"
#include "features/bosses/RankInfoWindow.h"
#include "features/bosses/RankWindow.h"
#include "features/bosses/WorldBossRewardWindow.h"
#include "features/bosses/WorldBossWindow.h"

// Each string is the key its class is registered under, so it has to stay equal to the name the
// templates use; renaming a class alone does not call for changing its string. A new window or row
// element of this feature needs its own line here.
void RegisterBossClasses(engine::ComponentRegistry& registry) {
  registry.Register<CompetitionWindow>("CompetitionWindow");
  registry.Register<CompetitionElement>("CompetitionElement");
  registry.Register<CompetitionRankElement>("CompetitionRankElement");
  registry.Register<RankWindow>("RankWindow");
  registry.Register<RankElement>("RankElement");
  registry.Register<RankInfoWindow>("RankInfoWindow");
  registry.Register<WorldBossWindow>("WorldBossWindow");
  registry.Register<WorldBossRewardWindow>("WorldBossRewardWindow");
  registry.Register<FieldBossWindow>("FieldBossWindow");
  registry.Register<FieldBossHistoryElement>("FieldBossHistoryElement");
}
