/*
 * Carries out an accepted event offer on the role: the event type picks its row, then either a pet
 * is sold or the worn skin is raised. Payment goes through the caller's StackChanges, and the
 * result holds either a refusal or what was given.
 */
#include "RandomEventOffers.h"

#include <vector>

#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace sandbox::RandomEventOffers {
namespace {

}  // namespace

Purchase Accept(const SampleWorld& world, Role& role, int32_t type, StackChanges& changes) {
  Purchase purchase;
  const auto offer = world.offerEvents.find(type);
  if (offer == world.offerEvents.end()) return purchase;
  if (type == kPetOffer) {
    const std::vector<int32_t>& price = offer->second.cost;
    // Every check comes before the payment, so a refusal costs nothing. They also guard the later
    // steps: front() needs a row, and the price needs both an item id and a count.
    if (role.pets.pets.size() >= RolePets::kMostPets) purchase.refusal = "the pet bag is full";
    else if (world.pets.rows.empty()) purchase.refusal = "the world has no pet";
    else if (price.size() < 2 || Held(role, price[0]) < price[1]) purchase.refusal = kNotEnoughGold;
    if (!purchase.refusal.empty()) return purchase;
    changes.Add(role, price[0], -price[1]);
    *purchase.pets.add_petinfo() = GivePet(role.pets, world.pets.rows.front().first, world.pets.rows.front().second);
    return purchase;
  }
  if (type != kSkinOffer) return purchase;
  // The event row's cost is read only for pets; here RaiseSkin gets the changes and settles the
  // price itself.
  auto raised = RaiseSkin(role, world, role.character.wornSkin, changes);
  if (!raised) {
    purchase.refusal = "the worn skin cannot rise: " + raised.Error();
    return purchase;
  }
  // The level is read first because the next line moves the value away.
  purchase.skinLevel = raised.Value().level();
  *purchase.skin.emplace().mutable_skin() = std::move(raised).Value();
  return purchase;
}

}  // namespace sandbox::RandomEventOffers
