#pragma once

#include <cstdint>
#include <optional>

#include "RoleQuests.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"

namespace sandbox {

class GameConnection;
class SampleWorld;
struct Role;

// What a role's turn to a new game day (GameDays.h) told the client: the
// daily refresh (the day's stage counts, the daily tasks, the catches, the
// shop's count and the sign-in), the weekly refresh with the weekly tasks
// when a week turned too, the day's counters the client keeps as
// properties, all back at 0, and what the tasks reached otherwise. Empty
// when the role's day had not turned.
struct DayNews {
  std::optional<com::halcyon::protomsg::SCHumanDailyRefresh> daily;
  std::optional<com::halcyon::protomsg::SCHumanWeeklyRefresh> weekly;
  com::halcyon::protomsg::SCHumanPropLongUpdate counters;
  TaskNews tasks;
};

// Turns the role to the game day and week of now when it is of an earlier
// one. A new day starts the daily tasks and their resets over, refills the
// catches to the pet configuration's daily number and puts every count of
// the day back at 0 (shop purchases, tower resets and revives, dungeon,
// demon, spread and practice runs, arena challenges, bought ones and the
// worship, basin rolls, wild boss tickets and challenges, pack purchases);
// a new week starts the weekly tasks over and the pack purchases too.
// Sign-in needs nothing: a day is signed when its time lies in the game
// day. Pure; the game server's thread (inside RoleBook::Update).
DayNews TurnDays(const SampleWorld& world, Role& role, int64_t now);

// Sends the news in that order; nothing when the day had not turned.
void SendDayNews(GameConnection& connection, const DayNews& news);

}  // namespace sandbox
