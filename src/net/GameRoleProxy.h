#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

namespace com::halcyon::protomsg {
class ItemView;
}

// The role listener: the server messages about the player's own role outside
// the feature listeners (server clock, marquee, skins, rename, guide,
// leaderboards, skills, alchemy, buffs, other players' details, offline
// rewards, item stacks and item results, the shop purchase and deify). It
// writes the store, plays the sound of a result, opens the got-items popup,
// the marquee or the player-detail window and raises the case's event; it
// keeps nothing between messages. Made once by NetManager, which owns it;
// main thread.
class GameRoleProxy final : public MessageTableListener<GameRoleProxy> {
 public:
  static constexpr const char* kListenerName = "GameRoleProxy";
  // Table ids above this are pets, skins and titles, which an exchange gives
  // at level 1.
  static constexpr int32_t kExchangeLevelOneAbove = 300000;

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameRoleProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

  // The reward row of an exchanged item.
  [[nodiscard]] static std::vector<int32_t> ExchangeRewardRow(const com::halcyon::protomsg::ItemView& view);

 private:
  void OnOfflineDetailFail(const NetPackage& package);
  void OnDeifyOpen(const NetPackage& package);
  void OnGameTime(const NetPackage& package);
  void OnMarquee(const NetPackage& package);
  void OnSkinUpdate(const NetPackage& package);
  void OnChangeSkin(const NetPackage& package);
  void OnSkinUpgrade(const NetPackage& package);
  void OnRename(const NetPackage& package);
  void OnStoreAgain(const NetPackage& package);
  void OnChangeSkill(const NetPackage& package);
  void OnAlchemy(const NetPackage& package);
  void OnAlchemyLevel(const NetPackage& package);
  void OnBuffUpdate(const NetPackage& package);
  void OnBuffDelete(const NetPackage& package);
  void OnDeifyChange(const NetPackage& package);
  void OnDeifyReset(const NetPackage& package);
  // Leaderboards and other players' details.
  void OnRankHuman(const NetPackage& package);
  void OnOfflineDetail(const NetPackage& package);
  // Items, the shop and offline rewards.
  void OnItemUpdate(const NetPackage& package);
  void OnItemView(const NetPackage& package);
  void OnItemUse(const NetPackage& package);
  void OnItemSell(const NetPackage& package);
  void OnItemSynthesis(const NetPackage& package);
  void OnItemExchange(const NetPackage& package);
  void OnItemSmelt(const NetPackage& package);
  void OnShopBuy(const NetPackage& package);
  void OnOfflineUpgrade(const NetPackage& package);
  void OnOfflineReceive(const NetPackage& package);
};
