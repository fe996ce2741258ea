#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace com::halcyon::protomsg {
class ChargeCard;
class SCHumanDetailInfo;
}  // namespace com::halcyon::protomsg

namespace sandbox {

// An order the game server made and what became of it.
struct RoleOrder {
  // Its place among the role's orders, 1 for the first.
  int32_t number = 0;
  int32_t callId = 0;
  int32_t shopId = 0;
  int32_t chargeId = 0;
  bool confirmed = false;

  friend bool operator==(const RoleOrder&, const RoleOrder&) = default;
};

// A card's purchase and its last daily reward, in server seconds.
struct RoleCard {
  int64_t buyTime = 0;
  int64_t receiveTime = 0;

  friend bool operator==(const RoleCard&, const RoleCard&) = default;
};

// A role's purchases on the local game server: its orders by order id, the
// recharge offers bought, the VIP gifts claimed, the pack counts, the cards,
// the VIP experience and the basin uses of the day. A purchase is confirmed
// once, and only when it is reported with a receipt. Kept in the role; the
// game server's thread only.
struct RoleCharge {
  // Orders made and not yet paid that a role keeps; the oldest goes when
  // another is made. Paid ones are kept for good, so a replay finds them.
  static constexpr std::size_t kMostOpenOrders = 32;

  std::map<std::string, RoleOrder> orders;
  int32_t ordersMade = 0;
  std::vector<int32_t> chargeIds;
  std::vector<int32_t> vipGiftIds;
  // Pack id to purchase count, per pack table (call id 2 and 3).
  std::map<int32_t, int32_t> gifts;
  std::map<int32_t, int32_t> giftsIndefinite;
  std::map<int32_t, RoleCard> cards;
  int64_t vipExp = 0;
  int32_t basinNum = 0;

  // Keeps a new order under its id, making room among the open orders.
  void Open(const std::string& orderId, const RoleOrder& order);

  [[nodiscard]] static com::halcyon::protomsg::ChargeCard CardMessage(int32_t id, const RoleCard& card);
  // Whether the card of the id, bought and running for `days` calendar days
  // from the day of its purchase (GameDays.h), still runs at `now` (server
  // seconds): through the last second of its last day, as the client's card
  // window counts it.
  [[nodiscard]] bool CardRuns(int32_t id, int32_t days, int64_t now) const;
  // Puts the purchases, gifts, packs, cards, VIP experience and basin uses
  // into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleCharge&, const RoleCharge&) = default;
};

}  // namespace sandbox
