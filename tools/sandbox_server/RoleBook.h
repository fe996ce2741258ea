#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
#include "RoleStore.h"
#include "RoleStagePlays.h"
#include "RoleTrials.h"
#include "platform/Result.h"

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

  friend bool operator==(const PendingFight&, const PendingFight&) = default;
};

// One of the role's buffs: uses left, or the server time it runs until.
struct RoleBuff {
  int32_t times = 0;
  int64_t expire = 0;

  friend bool operator==(const RoleBuff&, const RoleBuff&) = default;
};

// A random event drawn from a scroll and not yet reported.
struct PendingEvent {
  int32_t scrollId = 0;
  int32_t eventId = 0;
  int32_t type = 0;

  friend bool operator==(const PendingEvent&, const PendingEvent&) = default;
};

// One account's role on the local game server, kept on disk between runs
// (RoleBook, RoleForm). A new role has no name until the player names it.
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

  friend bool operator==(const Role&, const Role&) = default;
};

// The roles of the local game server by user id. The game server's thread
// changes them; the account server's threads read them for the role list.
// Locked; callers get copies or change a role inside Update. With a store
// (Keep), the roles outlast the process: Commit writes every role changed
// since the last one in one transaction, and the game server commits at the
// end of each request, before its replies go out, so a role on disk is
// always the role between two requests. Without a store they last the run.
class RoleBook {
 public:
  static constexpr int64_t kRoleIdBase = 100000;

  RoleBook();
  ~RoleBook();
  RoleBook(const RoleBook&) = delete;
  RoleBook& operator=(const RoleBook&) = delete;

  // Reads every role the store holds and keeps the roles there from now
  // on. Refused, with the roles left as they were and the store not kept,
  // when a role cannot be read: the reason names the file and the user.
  [[nodiscard]] platform::Status Keep(std::unique_ptr<RoleStore> store);

  [[nodiscard]] std::optional<Role> Find(int32_t userId) const;
  // The user's role, made from the factory on first entry.
  Role Ensure(int32_t userId, const std::function<Role()>& make);
  // Changes the role in place when it exists; false otherwise.
  bool Update(int32_t userId, const std::function<void(Role&)>& change);
  // Gone from the book and from the store.
  platform::Status Remove(int32_t userId);
  // Writes the roles changed since the last commit; a role whose saved form
  // came out as it was is not written again. A failed write keeps them to
  // be written with the next commit. Nothing to do without a store.
  platform::Status Commit();

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, Role> roles_;
  // Changed since the last commit.
  std::set<int32_t> changed_;
  // Commits and removals one at a time, in the order they took the roles'
  // state; taken before mutex_.
  std::mutex storeMutex_;
  std::unique_ptr<RoleStore> store_;
  // The saved form of each role as last written (under storeMutex_).
  std::map<int32_t, std::string> written_;
};

}  // namespace sandbox
