#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetManager;
class NetPackage;

// The login listener: the server messages about the connection and the player
// as a whole (heartbeat and reconnect replies, server notices, entering the
// game, the login snapshot, text codes, property updates, the daily and weekly
// refreshes, the new treasure and the activity buff). It writes the store,
// opens popups and windows and raises the login events; it keeps nothing
// between messages. Made once by NetManager, which owns it; main thread.
class GameServerProxy final : public MessageTableListener<GameServerProxy> {
 public:
  static constexpr const char* kListenerName = "GameServerProxy";
  // Enter-game failures with a meaning of their own.
  static constexpr int32_t kEnterFailLogout = 61;
  static constexpr int32_t kShowGameNotices = 57;
  // Text 10003, shown for the enter-game failure 61.
  static constexpr int32_t kEnterFailLogoutText = 10003;
  static constexpr const char* kTextCodePrefix = "错误码 ";
  static constexpr const char* kEnterFailPrefix = "错误码 = ";

  explicit GameServerProxy(NetManager& manager);

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameServerProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

  // Text codes after which the server has ended the session: confirming their
  // popup returns to login.
  [[nodiscard]] static bool IsForcedLogoutCode(int32_t code);
  // Codes that leave a reported purchase settled, so its record goes.
  [[nodiscard]] static bool ClosesPendingPurchase(int32_t code);
  [[nodiscard]] static bool RefreshesWildBoss(int32_t code);

 private:
  void OnHeartBeat(const NetPackage& package);
  void OnReconnect(const NetPackage& package);
  void OnCheatLog(const NetPackage& package);
  void OnNotices(const NetPackage& package);
  void OnEnterGameSuccess(const NetPackage& package);
  void OnEnterGameFail(const NetPackage& package);
  void OnDetailInfo(const NetPackage& package);
  void OnTextCode(const NetPackage& package);
  void OnPropUpdate(const NetPackage& package);
  void OnDailyRefresh(const NetPackage& package);
  void OnWeeklyRefresh(const NetPackage& package);
  void OnNewTreasure(const NetPackage& package);
  void OnActivitiesBuff(const NetPackage& package);
  // A code that settles a purchase: the record of the report it answers goes.
  static void SettleRejectedPurchase();

  NetManager& manager_;
};
