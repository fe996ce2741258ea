#pragma once

#include <span>
#include <string_view>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the world boss and the wild bosses. Its replies and pushes
// become the world boss record (WorldBossData, always under key
// WorldBossData::kUpdatedKey), one WildBossData per wild boss (the panel
// rebuilds that table in its order; a boss's ranking and kill history live in
// its record with places stored 1-based, the world boss's final blow as place
// 0 at the head) and the fight records 8000 and 8100 of StageSvrData, each
// followed by its GameBossEvents event: "WildBossOne" carries the stored
// WildBossData, "WorldBossRevive" the reply's code (also when refused),
// "WildBossEnd" (killed, boss id) only when no battle window is active. The
// world boss and wild boss windows read these records and observe these
// events. The end pushes always reset the battle speed and end a running
// boss fight only through the battle window, which checks that it shows that
// fight. Every reply is applied to copies that are stored once the reply is
// complete: one that does not parse or lacks what it updates changes nothing
// and raises nothing. Keeps nothing between messages. Made once by
// NetManager, which owns it; main thread.
class GameChallengeProxy final : public MessageTableListener<GameChallengeProxy> {
 public:
  static constexpr const char* kListenerName = "GameChallengeProxy";

  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameChallengeProxy>;
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnWorldBossPanel(const NetPackage& package);
  void OnWorldBossFight(const NetPackage& package);
  void OnWorldBossRevive(const NetPackage& package);
  void OnWorldBossCleanCd(const NetPackage& package);
  void OnWorldBossFightPanel(const NetPackage& package);
  void OnWorldBossStart(const NetPackage& package);
  void OnWorldBossEnd(const NetPackage& package);
  void OnWildBossPanel(const NetPackage& package);
  void OnWildBossOne(const NetPackage& package);
  void OnWildBossAttackPanel(const NetPackage& package);
  void OnWildBossAttack(const NetPackage& package);
  void OnWildBossBuy(const NetPackage& package);
  void OnWildBossRank(const NetPackage& package);
  void OnWildBossKilled(const NetPackage& package);
  void OnWildBossEnd(const NetPackage& package);

  static void Skip(int32_t msgId, std::string_view reason);
};
