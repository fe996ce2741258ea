#pragma once

namespace com::halcyon::protomsg {
class SCHumanDetailInfo;
}

class UserInfoData;

// Turns the player's whole state after entering the game into the store: the
// player record and the records of items, equipment, skins, loadouts, tasks,
// stages, pets and the collection. It allows the heartbeat first and raises
// "GetUserInfoSuccess" last. Nothing is removed before: each record replaces
// the stored one of its key. Called by the login listener; main thread.
class LoginSnapshot {
 public:
  // False for a snapshot without the role, which is malformed: then only the
  // heartbeat is allowed, nothing is written and no event is raised. Otherwise
  // every part is applied even when one fails (that part is logged), so the
  // login never waits for an event that does not come.
  static bool Apply(const com::halcyon::protomsg::SCHumanDetailInfo& detail);

  // The player-record part alone (role, properties and collections).
  static void FillPlayer(UserInfoData& user, const com::halcyon::protomsg::SCHumanDetailInfo& detail);
};
