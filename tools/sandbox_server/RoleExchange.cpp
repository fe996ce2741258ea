/*
 * Carries out one exchange offer in two stages: RefusalOf tests the count, the price and the goods
 * without touching the role, then Exchange pays through StackChanges and hands the goods out. The
 * id in position 0 of a goods entry decides by its range which branch gives it and how the later
 * positions are read. The second stage returns no refusal, so a new condition belongs in
 * RefusalOf.
 */
#include "RoleExchange.h"

#include <string>
#include <utility>
#include <vector>

#include "GameHandler.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kScoreItem = 100005;
constexpr int32_t kNotEnoughScoreText = 10035;
constexpr int32_t kEquipment = 1;
constexpr int32_t kPet = 3;
// Goods ids by range: stacks below the first, equipment rows below the
// second, pet rows below the third.
constexpr int32_t kFirstEquipId = 200000;
constexpr int32_t kFirstPetId = 300000;
constexpr int32_t kLastPetId = 400000;

// Goods entries may be short: a position past the end reads as 0, so {200001, 1} has quality 0.
int32_t ValueAt(const std::vector<int32_t>& entry, size_t index) { return index < entry.size() ? entry[index] : 0; }

// The refusal, or empty when the role can take count units of the offer.
std::string RefusalOf(const Role& role, const SampleWorld& world, const ExchangeOffer& offer, int32_t count) {
  if (count < 1 || count > kMostExchanged) return "count out of range";
  if (offer.type == kEquipment && count != 1) return "equipment is exchanged one at a time";
  // Division tells how many whole units the stack pays for, with no product that could overflow:
  // 250 held at price 100 allows 2 units and refuses 3. The test for a price above 0 also keeps
  // the divisor from being zero.
  if (offer.price > 0 && Held(role, offer.priceItem) / offer.price < count) {
    // The exchange popup stays open over its old count after an exchange,
    // so a second tap short of score is an ordinary refusal the player reads.
    const std::string why = "not enough of item " + std::to_string(offer.priceItem);
    return offer.priceItem == kScoreItem ? RefusedWith(kNotEnoughScoreText, why) : why;
  }
  size_t newPets = 0;
  for (const std::vector<int32_t>& entry : offer.goods) {
    const int32_t id = ValueAt(entry, 0);
    // Every unit gives one pet per pet entry, so two such entries at count 3 need 6 free places.
    if (id >= kFirstPetId && id < kLastPetId) newPets += static_cast<size_t>(count);
    if (id >= kFirstEquipId && id < kFirstPetId && !world.Equip(id)) return "no equipment row " + std::to_string(id);
    if (id <= 0 || id >= kLastPetId) return "goods " + std::to_string(id) + " cannot be given";
  }
  if (offer.type == kPet && role.pets.pets.size() + newPets > RolePets::kMostPets) return "the pet bag is full";
  return {};
}

}  // namespace

Result<Exchanged> Exchange(Role& role, const SampleWorld& world, int32_t offerId, int32_t count,
                           StackChanges& changes) {
  using Reply = Result<Exchanged>;
  const auto found = world.exchange.find(offerId);
  if (found == world.exchange.end()) return Reply::Fail("no exchange offer " + std::to_string(offerId));
  const ExchangeOffer& offer = found->second;
  const std::string refusal = RefusalOf(role, world, offer, count);
  if (!refusal.empty()) return Reply::Fail(refusal);
  changes.Add(role, offer.priceItem, -offer.price * count);
  Exchanged exchanged;
  for (const std::vector<int32_t>& entry : offer.goods) {
    const int32_t id = ValueAt(entry, 0);
    pb::ItemView* view = exchanged.reply.add_items();
    view->set_csvid(id);
    if (id < kFirstEquipId) {
      // Position 1 is the amount per unit, widened before the multiplication: 50 at count 3 gives
      // 150.
      const int64_t given = static_cast<int64_t>(ValueAt(entry, 1)) * count;
      changes.Add(role, id, given);
      view->set_count(given);
    } else if (id < kFirstPetId) {
      // RefusalOf has already found this row in the table, so the empty result is not expected
      // here.
      if (auto piece = GivePiece(role.equipment, world, id)) *exchanged.pieces.add_equip() = *piece;
      view->set_count(1);
      view->set_level(ValueAt(entry, 1));
      view->set_quality(ValueAt(entry, 2));
    } else {
      // Each unit becomes a pet of its own, while the reply shows them as one view with the count.
      for (int32_t unit = 0; unit < count; ++unit) {
        *exchanged.pets.add_petinfo() = GivePet(role.pets, id, ValueAt(entry, 2));
      }
      view->set_count(count);
      view->set_quality(ValueAt(entry, 2));
    }
  }
  return Reply::Ok(std::move(exchanged));
}

}  // namespace sandbox
