#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordTable;

namespace sandbox {

// An offer of the recharge tables as the game server sells it.
struct ChargeOfferFacts {
  // 1 recharge offer, 2 and 3 gift packs, 4 cards.
  int32_t callId = 0;
  int32_t id = 0;
  // The client orders with it as the charge id.
  int32_t productId = 0;
  int32_t price = 0;
  // Ingots a recharge offer or a card gives when bought; a recharge offer
  // marked so gives twice as many on its first purchase.
  int32_t ingots = 0;
  bool doubleFirst = false;
  // A pack's contents; a card's daily reward.
  std::vector<std::vector<int32_t>> gift;
  // Days a card runs.
  int32_t days = 0;
};

// One use of the gold basin: its stake and the range of the win.
struct BasinRoll {
  int32_t cost = 0;
  int32_t lower = 0;
  int32_t upper = 0;
};

// The sample world's recharge side: the offers of the four offer tables,
// the VIP levels' experience and gifts and the basin's rolls. Immutable once
// loaded: any thread.
class ChargeCatalog {
 public:
  static constexpr int32_t kBasinUses = 7;

  [[nodiscard]] static ChargeCatalog FromTables(const std::map<std::string, RecordTable>& tables);

  // The offer of the call id's table; nothing when the table lacks it.
  [[nodiscard]] const ChargeOfferFacts* Offer(int32_t callId, int32_t shopId) const;
  // The VIP level's gift; empty for a level without one.
  [[nodiscard]] std::vector<std::vector<int32_t>> VipGift(int32_t level) const;
  // The highest level whose experience, summed from level 0, the total
  // reaches.
  [[nodiscard]] int32_t VipLevelFor(int64_t vipExp) const;
  // The roll of the use (1 to kBasinUses); the table's last row serves the
  // uses past it. Nothing for an empty table.
  [[nodiscard]] const BasinRoll* Basin(int32_t use) const;

 private:
  std::map<std::pair<int32_t, int32_t>, ChargeOfferFacts> offers_;
  // Level to (experience of the level, gift).
  std::map<int32_t, std::pair<int32_t, std::vector<std::vector<int32_t>>>> vip_;
  std::map<int32_t, BasinRoll> basin_;
};

}  // namespace sandbox
