#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "RoleArena.h"
#include "RoleBosses.h"
#include "RoleCharacter.h"
#include "RoleCharge.h"
#include "RoleCollection.h"
#include "RoleDice.h"
#include "RoleEquipment.h"
#include "RoleGrowth.h"
#include "RoleMail.h"
#include "RolePanels.h"
#include "RolePets.h"
#include "RoleQuests.h"
#include "RoleStagePlays.h"
#include "RoleTrials.h"

namespace sandbox {

// A fight the game server has begun and not yet seen reported.
struct PendingFight {
  int32_t stageId = 0;
  int32_t diff = 0;
  int32_t times = 0;
  // The token the end report must bring back.
  int64_t randomCode = 0;
  // The stage kind, whose end request alone may report it: 1 adventure,
  // 2 to 4 the dungeon kinds, 5 the tower, 9 demon, 10 spread (stageId is
  // then the boss id), 11 practice.
  int32_t kind = 1;
};

// One of the role's buffs: uses left, or the server time it runs until.
struct RoleBuff {
  int32_t times = 0;
  int64_t expire = 0;
};

// A random event drawn from a scroll and not yet reported.
struct PendingEvent {
  int32_t scrollId = 0;
  int32_t eventId = 0;
  int32_t type = 0;
};

// One account's role on the local game server; kept in memory for the
// server's run. A new role has no name until the player names it.
struct Role {
  int32_t userId = 0;
  int64_t roleId = 0;
  std::string name;
  int32_t level = 1;
  // Experience towards the next level.
  int64_t exp = 0;
  // The highest adventure stage cleared, 0 before the first.
  int32_t clearedStage = 0;
  int64_t createTime = 0;
  int64_t loginTime = 0;
  // Table id -> count of the role's stacks.
  std::map<int32_t, int64_t> items;
  // Treasure scrolls: instance id -> the scroll's item id.
  std::map<int32_t, int32_t> treasures;
  std::optional<PendingFight> fight;
  // The offer (random event type 3 or 4) the last adventure begun came
  // with, until it is taken or the next adventure begins.
  std::optional<int32_t> adventureOffer;
  int32_t vipLevel = 0;
  // Purchases of Type 2 shop rows (the shared daily limit).
  int32_t buyNumType2 = 0;
  // Buff table id -> the buff.
  std::map<int32_t, RoleBuff> buffs;
  // Gift codes this role has redeemed, each good once per role.
  std::set<std::string> redeemedGiftCodes;
  RoleEquipment equipment;
  RoleCharacter character;
  // The scroll whose treasure fight is under way.
  std::optional<int32_t> treasureFight;
  std::optional<PendingEvent> randomEvent;
  RoleStagePlays plays;
  RolePets pets;
  RoleCharge charge;
  // Daily and weekly tasks and achievements.
  RoleQuests quests;
  // The last sign-in day (0 before the first) and its time in seconds.
  int32_t signDay = 0;
  int64_t signTime = 0;
  // The game day and week (GameDays.h) the role's daily and weekly things
  // are of; 0 before its first entry.
  int64_t gameDay = 0;
  int64_t gameWeek = 0;
  RoleDeify deify;
  RoleMail mail;
  RoleArena arena;
  RoleBosses bosses;
  // The skill slots and the owned titles.
  RolePanels panels;
  // The VIP levels whose wing the role has taken.
  std::set<int32_t> vipWings;
  // Smelts made, which take the rolled outcomes in turn.
  int32_t smelts = 0;
  // Practice, demon and spread bosses, random-event draws.
  RoleTrials trials;
  // What the game rolls for the role.
  RoleDice dice;
  // What the role has ever held, for the handbook.
  RoleCollection collection;
};

// The roles of the local game server by user id. The game server's thread
// changes them; the account server's threads read them for the role list.
// Locked; callers get copies or change a role inside Update.
class RoleBook {
 public:
  static constexpr int64_t kRoleIdBase = 100000;

  [[nodiscard]] std::optional<Role> Find(int32_t userId) const;
  // The user's role, made from the factory on first entry.
  Role Ensure(int32_t userId, const std::function<Role()>& make);
  // Changes the role in place when it exists; false otherwise.
  bool Update(int32_t userId, const std::function<void(Role&)>& change);
  void Remove(int32_t userId);

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, Role> roles_;
};

}  // namespace sandbox
