/*
 * Keeps a role's pieces and the loadouts that wear them: builds the starting set, wears, takes
 * off, locks and decomposes pieces, and adds new ones. Loadout slots hold only piece ids, so a
 * piece can be worn in several loadouts at once, and a piece may leave the map only when no slot
 * names it. Requests look up an existing loadout and never create one, so StartingEquipment has to
 * make them all first. Each request is checked before it changes anything and is answered with the
 * new state.
 */
#include "RoleEquipment.h"

#include <algorithm>
#include <set>
#include <string>

#include "SampleWorld.h"
#include "proto/client/Item.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// Slots are numbered 0 to 13 here and in the requests, while the table's positions run from 1 to
// 14.
constexpr int32_t kSlots = 14;
// A table row with this limit can be worn below the piece's level.
constexpr int32_t kAnyLevel = 1;

std::string Named(int32_t pieceId) { return "piece " + std::to_string(pieceId); }

// Equipment types of the table.
constexpr int32_t kCommon = 1;
constexpr int32_t kMagic = 2;
constexpr int32_t kMedal = 3;
constexpr int32_t kWing = 4;
constexpr int32_t kDeify = 5;
constexpr int32_t kTopQuality = 6;

// A piece of the starting set. The strength level is ignored for magic pieces, and a worn piece
// goes into loadout 0.
struct StartPiece {
  int32_t csvId;
  int32_t strengthLv;
  bool lock;
  bool worn;
};
// The order matters: ids are given out in it, and a later worn piece would replace an earlier one
// of the same position.
constexpr StartPiece kStartPieces[] = {
    {200101, 0, false, true}, {200101, 5, false, false}, {200106, 0, true, false}, {200201, 0, false, false},
    {201001, 0, false, false}, {201101, 0, false, false}, {200901, 0, false, false},
    {200206, 0, false, false}, {200806, 0, false, false},
};

// The numbers common and deify pieces share.
template <typename Variant>
void FillUpgrades(Variant& variant, const EquipFacts& facts, int32_t strengthLv) {
  // A new piece counts as recast at the common grade but carries the table's plain main value,
  // with nothing drawn.
  variant.set_enhancelevel(strengthLv);
  variant.set_recastlevel(pb::ERL_Common);
  variant.set_recastattrid(facts.mainAttribute);
  variant.set_recastattrvalue(facts.mainValue);
  // A top piece comes with its first gem hole drilled.
  if (facts.quality == kTopQuality) {
    // 0 is open and empty, -1 undrilled. Pieces of other qualities get no gem block here;
    // RoleDevelop.cpp makes it when a hole is first asked for.
    variant.mutable_gem()->set_hole0(0);
    variant.mutable_gem()->set_hole1(-1);
    variant.mutable_gem()->set_hole2(-1);
  }
}

// The caller must pass an unused id. The kind block chosen here is what later code tests with
// has_common, has_magic and the like, so a type missing from the switch gives a piece without
// upgrades.
pb::EquipPB NewPiece(int32_t id, int32_t csvId, const EquipFacts& facts, int32_t strengthLv, bool lock) {
  pb::EquipPB piece;
  piece.set_id(id);
  piece.set_csvid(csvId);
  piece.set_lock(lock);
  piece.set_level(facts.level);
  piece.set_quality(facts.quality);
  for (const int32_t buff : facts.qualityBuffs) piece.add_qualitybuffid(buff);
  switch (facts.equiptype) {
    case kCommon:
      FillUpgrades(*piece.mutable_common(), facts, strengthLv);
      break;
    case kDeify:
      FillUpgrades(*piece.mutable_deify(), facts, strengthLv);
      break;
    case kMagic:
      // The call alone matters: it creates the empty block that makes has_magic() true.
      piece.mutable_magic();
      break;
    case kMedal:
      piece.mutable_medal()->set_enhancelevel(strengthLv);
      break;
    case kWing:
      piece.mutable_wing()->set_enhancelevel(strengthLv);
      break;
    default:
      break;
  }
  return piece;
}

}  // namespace

RoleEquipment StartingEquipment(const SampleWorld& world) {
  RoleEquipment equipment;
  // Indexing creates each loadout, and only the first is marked as used.
  for (int32_t index = 0; index < RoleEquipment::kLoadouts; ++index) equipment.loadouts[index].used = index == 0;
  int32_t nextId = 1;
  for (const StartPiece& start : kStartPieces) {
    const EquipFacts* facts = world.Equip(start.csvId);
    // Skipped before an id is taken, so the ids stay without gaps when the world lacks a row.
    if (!facts || facts->position < 1 || facts->position > kSlots) continue;
    const int32_t id = nextId++;
    equipment.pieces[id] = NewPiece(id, start.csvId, *facts, start.strengthLv, start.lock);
    if (start.worn) equipment.loadouts[0].slots[facts->position - 1] = id;
  }
  return equipment;
}

// Looks at every loadout, not just the used one, as Decompose must not leave a stale id in a set
// that is put away.
bool RoleEquipment::InAnyLoadout(int32_t pieceId) const {
  return std::any_of(loadouts.begin(), loadouts.end(), [pieceId](const auto& loadout) {
    const auto& slots = loadout.second.slots;
    return std::any_of(slots.begin(), slots.end(), [pieceId](const auto& slot) { return slot.second == pieceId; });
  });
}

// Appends to the message, so it should be called once for each. An empty slot has no entry and is
// simply not sent.
void RoleEquipment::AddTo(pb::SCHumanDetailInfo& info) const {
  for (const auto& [id, piece] : pieces) *info.add_equips() = piece;
  for (const auto& [index, loadout] : loadouts) {
    pb::EquipTeam* team = info.add_teams();
    team->set_index(index);
    team->set_used(loadout.used);
    for (const auto& [slot, pieceId] : loadout.slots) {
      pb::EquipLocate* locate = info.add_locates();
      locate->set_teamindex(index);
      locate->set_locate(slot);
      locate->set_equipid(pieceId);
    }
  }
}

Result<pb::SCHumanChangeEquipTeam> SwitchLoadout(RoleEquipment& equipment, int32_t index) {
  using Reply = Result<pb::SCHumanChangeEquipTeam>;
  // Checked first, because the loop below would clear every used flag for an unknown index.
  if (!equipment.loadouts.contains(index)) return Reply::Fail("no loadout " + std::to_string(index));
  pb::SCHumanChangeEquipTeam reply;
  for (auto& [at, loadout] : equipment.loadouts) {
    loadout.used = at == index;
    pb::EquipTeam* team = reply.add_teams();
    team->set_index(at);
    team->set_used(loadout.used);
  }
  return Reply::Ok(std::move(reply));
}

// Whatever was in the slot is replaced without a refusal and stays among the role's pieces. The
// same piece in other loadouts is left alone.
Result<pb::SCHumanWearEquip> Wear(RoleEquipment& equipment, const SampleWorld& world, int32_t playerLevel,
                                  const pb::CSHumanWearEquip& request) {
  using Reply = Result<pb::SCHumanWearEquip>;
  const auto loadout = equipment.loadouts.find(request.teamindex());
  if (loadout == equipment.loadouts.end()) return Reply::Fail("no loadout " + std::to_string(request.teamindex()));
  const auto piece = equipment.pieces.find(request.equipid());
  if (piece == equipment.pieces.end()) return Reply::Fail("no " + Named(request.equipid()));
  const EquipFacts* facts = world.Equip(piece->second.csvid());
  if (!facts) return Reply::Fail(Named(request.equipid()) + " has no equipment row");
  // Position 3 of the table fits only slot 2 of the request.
  if (facts->position - 1 != request.locate()) return Reply::Fail(Named(request.equipid()) + " does not fit that slot");
  // The level comes from the piece itself, the exemption from its table row.
  if (playerLevel < piece->second.level() && facts->lvlimit != kAnyLevel) {
    return Reply::Fail(Named(request.equipid()) + " needs a higher level");
  }
  loadout->second.slots[request.locate()] = request.equipid();
  pb::SCHumanWearEquip reply;
  pb::EquipLocate* locate = reply.mutable_locate();
  locate->set_teamindex(request.teamindex());
  locate->set_locate(request.locate());
  locate->set_equipid(request.equipid());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCHumanDownEquip> TakeOff(RoleEquipment& equipment, const pb::CSHumanDownEquip& request) {
  using Reply = Result<pb::SCHumanDownEquip>;
  const auto loadout = equipment.loadouts.find(request.teamindex());
  if (loadout == equipment.loadouts.end()) return Reply::Fail("no loadout " + std::to_string(request.teamindex()));
  if (request.locate() < 0 || request.locate() >= kSlots || !loadout->second.slots.contains(request.locate())) {
    return Reply::Fail("nothing worn in slot " + std::to_string(request.locate()));
  }
  loadout->second.slots.erase(request.locate());
  pb::SCHumanDownEquip reply;
  reply.mutable_locate()->set_teamindex(request.teamindex());
  reply.mutable_locate()->set_locate(request.locate());
  // Ids start at 1, so 0 tells the client the slot is empty.
  reply.mutable_locate()->set_equipid(0);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCEquipLock> Lock(RoleEquipment& equipment, const pb::CSEquipLock& request) {
  using Reply = Result<pb::SCEquipLock>;
  const auto piece = equipment.pieces.find(request.id());
  if (piece == equipment.pieces.end()) return Reply::Fail("no " + Named(request.id()));
  // Sets the state asked for instead of toggling it, so a repeated request changes nothing.
  piece->second.set_lock(request.lock());
  pb::SCEquipLock reply;
  *reply.mutable_equip() = piece->second;
  return Reply::Ok(std::move(reply));
}

// Works in two passes: the first checks every piece and adds up the yield, the second removes and
// pays. One bad id therefore refuses the whole list with nothing lost.
Result<pb::SCEquipDecompose> Decompose(RoleEquipment& equipment, const SampleWorld& world,
                                       std::map<int32_t, int64_t>& items, const pb::CSEquipDecompose& request) {
  using Reply = Result<pb::SCEquipDecompose>;
  if (request.id_size() == 0) return Reply::Fail("nothing to decompose");
  std::set<int32_t> seen;
  std::map<int32_t, int64_t> gained;
  for (const int32_t id : request.id()) {
    // A repeated id would otherwise have its yield counted twice for one piece.
    if (!seen.insert(id).second) return Reply::Fail(Named(id) + " listed twice");
    const auto piece = equipment.pieces.find(id);
    if (piece == equipment.pieces.end()) return Reply::Fail("no " + Named(id));
    if (piece->second.lock()) return Reply::Fail(Named(id) + " is locked");
    if (equipment.InAnyLoadout(id)) return Reply::Fail(Named(id) + " is worn");
    // A piece without a table row is still decomposed but yields nothing.
    if (const EquipFacts* facts = world.Equip(piece->second.csvid())) {
      for (const auto& group : facts->decompose) {
        // Groups are item and count; short ones and those without a positive item and count are
        // passed over. Pieces giving 5 and 3 of one item end as a single view of 8.
        if (group.size() >= 2 && group[0] > 0 && group[1] > 0) gained[group[0]] += group[1];
      }
    }
  }
  pb::SCEquipDecompose reply;
  for (const int32_t id : request.id()) {
    equipment.pieces.erase(id);
    reply.add_id(id);
  }
  for (const auto& [itemId, count] : gained) {
    items[itemId] += count;
    pb::ItemView* view = reply.add_views();
    view->set_csvid(itemId);
    view->set_count(count);
  }
  return Reply::Ok(std::move(reply));
}

std::optional<pb::EquipPB> GivePiece(RoleEquipment& equipment, const SampleWorld& world, int32_t csvId) {
  const EquipFacts* facts = world.Equip(csvId);
  if (!facts) return std::nullopt;
  // One above the highest id, which relies on the map being ordered: 1, 2 and 5 give 6. The id of
  // a decomposed highest piece is given out again, which confuses no loadout because Decompose
  // refuses worn pieces.
  const int32_t id = equipment.pieces.empty() ? 1 : equipment.pieces.rbegin()->first + 1;
  equipment.pieces[id] = NewPiece(id, csvId, *facts, 0, false);
  // The caller gets a copy; changing it does not change the kept piece.
  return equipment.pieces[id];
}

}  // namespace sandbox
