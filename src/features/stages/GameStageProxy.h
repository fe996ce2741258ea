#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

namespace com::halcyon::protomsg {
class SpreadPB;
}

// The listener of every stage play: adventure stages, the abyss tower,
// dungeons, the demon and spread bosses, practice stages, treasure scrolls
// and their random events. Each reply becomes the stage record of its kind
// (StageSvrData, carrying the fight token randomCode that the matching end
// request echoes) or a change of the player's scroll bag, and then a named
// event; the record is stored before the event is raised, so observers find
// it under the event's key. A reply that does not parse, or that lacks what
// its record needs, changes nothing and raises nothing. Keeps nothing between
// messages. Made once by NetManager, which owns it; main thread.
class GameStageProxy final : public MessageTableListener<GameStageProxy> {
 public:
  static constexpr const char* kListenerName = "GameStageProxy";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameStageProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnAdventureBegin(const NetPackage& package);
  void OnAdventureEnd(const NetPackage& package);
  void OnAbyssBegin(const NetPackage& package);
  void OnAbyssEnd(const NetPackage& package);
  void OnAbyssSweep(const NetPackage& package);
  void OnAbyssReset(const NetPackage& package);
  void OnAbyssRevive(const NetPackage& package);
  void OnDungeonBegin(const NetPackage& package);
  void OnDungeonEnd(const NetPackage& package);
  void OnRandomEventReceive(const NetPackage& package);
  void OnDemonBegin(const NetPackage& package);
  void OnDemonEnd(const NetPackage& package);
  void OnSpreadBegin(const NetPackage& package);
  void OnSpreadEnd(const NetPackage& package);
  void OnPracticeBegin(const NetPackage& package);
  void OnPracticeEnd(const NetPackage& package);
  void OnPracticeFinish(const NetPackage& package);
  void OnTreasureBegin(const NetPackage& package);
  void OnTreasureEnd(const NetPackage& package);
  void OnTreasureDiscard(const NetPackage& package);
  void OnTreasureRandomBegin(const NetPackage& package);
  void OnTreasureRandomEnd(const NetPackage& package);
  void OnTreasureUpdate(const NetPackage& package);

  // Files the spread boss an adventure met; an id out of range is logged.
  static void StoreMetSpreadBoss(int32_t msgId, const com::halcyon::protomsg::SpreadPB& met);
  // Logs the reply as left unapplied.
  static void Skip(int32_t msgId, std::string_view reason);
};
