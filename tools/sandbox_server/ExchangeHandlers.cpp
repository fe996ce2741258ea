// The score exchange: a request pays the offer's price per unit from the
// player's score and gives its goods: stacks, new equipment pieces (one unit
// at a time) or new pets under the pet cap.

#include <string>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kEquipment = 1;
constexpr int32_t kPet = 3;
// Goods ids by range: stacks below the first, equipment rows below the
// second, pet rows below the third.
constexpr int32_t kFirstEquipId = 200000;
constexpr int32_t kFirstPetId = 300000;
constexpr int32_t kLastPetId = 400000;
// More than the client's chooser allows (the score divided by the price).
constexpr int32_t kMaxUnits = 9999999;

int32_t ValueAt(const std::vector<int32_t>& entry, size_t index) {
  return index < entry.size() ? entry[index] : 0;
}

// The refusal, or empty when the role can take count units of the offer.
std::string RefusalOf(const Role& role, const SampleWorld& world, const ExchangeOffer& offer, int32_t count) {
  if (count < 1 || count > kMaxUnits) return "count out of range";
  if (offer.type == kEquipment && count != 1) return "equipment is exchanged one at a time";
  if (offer.price > 0 && Held(role, offer.priceItem) / offer.price < count) {
    return "not enough of item " + std::to_string(offer.priceItem);
  }
  size_t newPets = 0;
  for (const std::vector<int32_t>& entry : offer.goods) {
    const int32_t id = ValueAt(entry, 0);
    if (id >= kFirstPetId && id < kLastPetId) newPets += static_cast<size_t>(count);
    if (id >= kFirstEquipId && id < kFirstPetId && !world.Equip(id)) return "no equipment row " + std::to_string(id);
    if (id <= 0 || id >= kLastPetId) return "goods " + std::to_string(id) + " cannot be given";
  }
  if (offer.type == kPet && role.pets.pets.size() + newPets > RolePets::kMostPets) return "the pet bag is full";
  return {};
}

Status Exchange(GameState& state, const GameRequest& request) {
  pb::CSItemExchange body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  const auto found = state.world.exchange.find(body.id());
  if (found == state.world.exchange.end()) return Status::Fail("no exchange offer " + std::to_string(body.id()));
  const ExchangeOffer& offer = found->second;
  const int32_t count = body.count();
  pb::SCItemExchange reply;
  pb::SCEquipUpdate pieces;
  pb::SCPetAdd pets;
  StackChanges changes;
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    refusal = RefusalOf(role, state.world, offer, count);
    if (!refusal.empty()) return;
    changes.Add(role, offer.priceItem, -offer.price * count);
    for (const std::vector<int32_t>& entry : offer.goods) {
      const int32_t id = ValueAt(entry, 0);
      pb::ItemView* view = reply.add_items();
      view->set_csvid(id);
      if (id < kFirstEquipId) {
        const int64_t given = static_cast<int64_t>(ValueAt(entry, 1)) * count;
        changes.Add(role, id, given);
        view->set_count(given);
      } else if (id < kFirstPetId) {
        if (auto piece = GivePiece(role.equipment, state.world, id)) *pieces.add_equip() = *piece;
        view->set_count(1);
        view->set_level(ValueAt(entry, 1));
        view->set_quality(ValueAt(entry, 2));
      } else {
        for (int32_t unit = 0; unit < count; ++unit) *pets.add_petinfo() = GivePet(role.pets, id, ValueAt(entry, 2));
        view->set_count(count);
        view->set_quality(ValueAt(entry, 2));
      }
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  if (pieces.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, pieces);
  if (pets.petinfo_size() > 0) request.connection.Send(pb::SC_PET_ADD, pets);
  request.connection.Send(pb::SC_ITEM_EXCHANGE, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " exchanged " +
                                std::to_string(count) + " of offer " + std::to_string(offer.id));
  return Status::Ok();
}

}  // namespace

void AddExchangeHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_ITEM_EXCHANGE, Exchange); }

}  // namespace sandbox
