/*
 * Strengthens, recasts, enchants and refines a piece the role owns and moves gems in and out of
 * its holes. Apart from medals and wings, whose strengthening is handed on, each operation finds
 * the piece by id, refuses what does not fit, settles the items through StackChanges, changes the
 * piece in place and answers with a copy of it. Common and deify pieces carry the same upgrade
 * fields in two message types, which WithUpgrades hides. Strengthening and recasting roll on
 * role.dice; enchanting and refining step the counter role.equipment.developments. A hole must be
 * open before SetGem fills it, and filled before TakeGem empties it.
 */
#include "RoleDevelop.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "RoleBook.h"
#include "RoleStacks.h"
#include "RoleGrowth.h"
#include "SampleWorld.h"
#include "StackChanges.h"
#include "data/GlobalData.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// Item ids for the prices worked out here. A recast row gives only the coin amount, so Recast
// pairs that amount with this id.
constexpr int32_t kCoin = 100001;
constexpr int32_t kGold = 100002;
constexpr int32_t kEnchantStone = 100171;
constexpr int32_t kRefineStone = 100175;
// Also the modulus of the enchant draw. Seven rolls in a row visit all seven grades because the
// step of 3 in Enchant shares no factor with 7; a multiple of 3 here would leave grades out.
constexpr int32_t kWorstEnchantGrade = 7;
constexpr int32_t kHoles = 3;
// How likely a recast lands on each grade, from the common to the best.
constexpr int32_t kRecastGradeWeights[] = {50, 30, 15, 5};

std::string Named(int32_t pieceId) { return "piece " + std::to_string(pieceId); }

// The pointer leads into the role's own map, so what the callers change through it is the kept
// piece, and the reply has to be copied from it after the last change.
pb::EquipPB* FindPiece(Role& role, int32_t id) {
  auto found = role.equipment.pieces.find(id);
  return found == role.equipment.pieces.end() ? nullptr : &found->second;
}

// What a request spends, checked whole before any of it is taken.
class Bill {
 public:
  // A cost without an item or with nothing to pay is dropped, so optional table costs can be added
  // unchecked.
  void Add(int32_t item, int64_t amount) {
    if (item != 0 && amount > 0) costs_.push_back({item, amount});
  }
  [[nodiscard]] bool Affordable(const Role& role) const {
    for (const auto& [item, amount] : costs_) {
      if (Held(role, item) < amount) return false;
    }
    return true;
  }
  // Checks nothing itself: call it only after Affordable has said yes for the same role, with no
  // stack change in between.
  void Pay(Role& role, StackChanges& changes) const {
    for (const auto& [item, amount] : costs_) changes.Add(role, item, -amount);
  }

 private:
  std::vector<std::pair<int32_t, int64_t>> costs_;
};

// The upgrades of a common or a deify piece; nullptr for other kinds.
template <typename Visit>
bool WithUpgrades(pb::EquipPB& piece, Visit&& visit) {
  // Ask has_ before mutable_: the mutable_ call would create the block and so give the piece a
  // kind it does not have. The visitor must be a generic lambda, as the two blocks are different
  // types.
  if (piece.has_common()) {
    visit(*piece.mutable_common());
    return true;
  }
  if (piece.has_deify()) {
    visit(*piece.mutable_deify());
    return true;
  }
  return false;
}

int32_t Ceil(float value) { return static_cast<int32_t>(std::ceil(static_cast<double>(value))); }

// The main attribute's range at a recast grade, as the recast window shows
// it: the grade's factors of the base, widened by a deify level.
struct RecastRange {
  // Both ends can be drawn.
  int32_t low = 0;
  int32_t high = 0;
};
// Grades outside 1 to 4 are clamped to the nearest one, which keeps the index inside the factor
// tables. Rounding up happens twice, after the grade's factor and again after the deify widening,
// so merging the two products could shift a bound by one.
RecastRange RecastRangeOf(int32_t grade, int32_t base, int32_t deifyLevel) {
  const auto index = static_cast<std::size_t>(std::clamp(grade, 1, 4) - 1);
  int32_t low = Ceil(GlobalData::EquipMainAttLow[index] * static_cast<float>(base));
  int32_t high = Ceil(GlobalData::EquipMainAttUp[index] * static_cast<float>(base));
  if (deifyLevel > 0) {
    // Each deify level adds 1/250: level 125 gives a factor of 1.5, which turns a low bound of 101
    // into 151.5 and then 152.
    const float widened = static_cast<float>(deifyLevel) / 250.0f + 1.0f;
    low = Ceil(widened * static_cast<float>(low));
    high = Ceil(widened * static_cast<float>(high));
  }
  return {low, high};
}

// floor(amount x level / 5) + 1, as the client shows it.
int64_t StrengthNeed(int32_t amount, int32_t level) { return int64_t{amount} * level / 5 + 1; }

// A price growing with the square of the piece's level: quality 4 at level 30 with factor 6 costs
// 4 x 30 x 30 x 6 = 21600. The first operand is widened so that the whole product is 64-bit.
int64_t Square(const pb::EquipPB& piece, int64_t factor) {
  return int64_t{piece.quality()} * piece.level() * piece.level() * factor;
}

// The next roll of the role, 0 upwards.
int32_t NextRoll(Role& role) { return role.equipment.developments++; }

// One hole of a piece: -1 is undrilled, 0 is open and empty, and a larger value is the item id of
// the gem in it. The pointer leads into the piece, so it must not outlive the piece or its gem
// block.
struct HoleAccess {
  pb::ArtifactGem* gem = nullptr;
  int32_t index = 0;
  [[nodiscard]] int32_t Get() const { return index == 0 ? gem->hole0() : index == 1 ? gem->hole1() : gem->hole2(); }
  void Set(int32_t value) const {
    if (index == 0) gem->set_hole0(value);
    if (index == 1) gem->set_hole1(value);
    if (index == 2) gem->set_hole2(value);
  }
};

// The hole of a common or deify piece, its gem block made (every hole
// undrilled) when the piece has none; nothing for other kinds or indexes.
std::optional<HoleAccess> Hole(pb::EquipPB& piece, int32_t index) {
  if (index < 0 || index >= kHoles) return std::nullopt;
  pb::ArtifactGem* gem = nullptr;
  WithUpgrades(piece, [&gem](auto& upgrades) {
    if (!upgrades.has_gem()) {
      // Undrilled has to be written out, since OpenHoles and the callers take a 0 for an open
      // hole.
      upgrades.mutable_gem()->set_hole0(-1);
      upgrades.mutable_gem()->set_hole1(-1);
      upgrades.mutable_gem()->set_hole2(-1);
    }
    gem = upgrades.mutable_gem();
  });
  if (!gem) return std::nullopt;
  return HoleAccess{gem, index};
}

int32_t OpenHoles(const pb::ArtifactGem& gem) {
  return (gem.hole0() >= 0 ? 1 : 0) + (gem.hole1() >= 0 ? 1 : 0) + (gem.hole2() >= 0 ? 1 : 0);
}

}  // namespace

// Price and chance come from the row of the level to be reached. The price is taken before the
// roll, so a failed try still costs its materials; it is answered as Ok with result false and the
// level unchanged.
Result<pb::SCEquipEnhance> Strengthen(Role& role, const SampleWorld& world, const pb::CSEquipEnhance& request,
                                      StackChanges& changes) {
  using Reply = Result<pb::SCEquipEnhance>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  // Stays -1 when the piece has neither a common nor a deify block, which sends it to the other
  // enhance rows below.
  int32_t level = -1;
  WithUpgrades(*piece, [&level](auto& upgrades) { level = upgrades.enhancelevel(); });
  // Medals and wings take their levels from their own enhance rows.
  if (level < 0) return EnhanceMedalOrWing(role, world.growth, request, changes);
  const auto row = world.develop.strengthen.find(level + 1);
  if (row == world.develop.strengthen.end()) return Reply::Fail(Named(request.id()) + " is at the last level");
  // Asking for the second material counts only when the row has one; otherwise the try goes on at
  // the plain rate.
  const bool useSecond = request.cost2() && row->second.hasCost2;
  Bill bill;
  bill.Add(row->second.cost1.item, StrengthNeed(row->second.cost1.amount, piece->level()));
  if (useSecond) bill.Add(row->second.cost2.item, StrengthNeed(row->second.cost2.amount, piece->level()));
  if (!bill.Affordable(role)) return Reply::Fail("the strengthening costs more than the role holds");
  bill.Pay(role, changes);
  // The row's rate is the chance in ten-thousandths; the second material
  // makes it sure.
  const bool success = useSecond || role.dice.Chance(row->second.rate);
  if (success) WithUpgrades(*piece, [level](auto& upgrades) { upgrades.set_enhancelevel(level + 1); });
  pb::SCEquipEnhance reply;
  reply.set_result(success);
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

// Replaces the old grade and value even when the new ones are worse. Exactly two draws are made,
// the grade and then the value; swapping them would change what a fixed dice sequence yields.
Result<pb::SCEquipRecast> Recast(Role& role, const SampleWorld& world, const pb::CSEquipRecast& request,
                                 StackChanges& changes) {
  using Reply = Result<pb::SCEquipRecast>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const auto row = world.develop.recast.find(piece->csvid());
  if (row == world.develop.recast.end() || (!piece->has_common() && !piece->has_deify())) {
    return Reply::Fail(Named(request.id()) + " cannot be recast");
  }
  Bill bill;
  bill.Add(kCoin, row->second.coin.amount);
  bill.Add(row->second.material.item, row->second.material.amount);
  if (!bill.Affordable(role)) return Reply::Fail("the recast costs more than the role holds");
  bill.Pay(role, changes);
  const int32_t base = row->second.base;
  const int32_t deifyLevel = piece->has_deify() ? piece->deify().deifylevel() : 0;
  WithUpgrades(*piece, [&](auto& upgrades) {
    // The weights add up to 100. A draw of 82 passes 50 and then 30, leaving 2, which is below 15:
    // index 2, so grade 3.
    const std::size_t drawn = role.dice.Pick(kRecastGradeWeights);
    // Pick answers with the size when nothing can be drawn; the cap turns that into the last
    // index.
    const int32_t grade = static_cast<int32_t>(std::min(drawn, std::size(kRecastGradeWeights) - 1)) + 1;
    const RecastRange range = RecastRangeOf(grade, base, deifyLevel);
    upgrades.set_recastlevel(static_cast<pb::ERecastLevel>(grade));
    // The 1 added to the width makes the upper end reachable: a range of 90 to 110 draws 0 to 20
    // on top of 90.
    upgrades.set_recastattrvalue(range.low + role.dice.Below(std::max(1, range.high - range.low + 1)));
  });
  pb::SCEquipRecast reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

// A magic piece gets a buff on the line the request names, and a common or deify piece gets a
// grade with a buff drawn from it. The kind is settled before the bill, so nothing is paid for a
// piece that takes no enchantment.
Result<pb::SCEquipEnchant> Enchant(Role& role, const SampleWorld& world, const pb::CSEquipEnchant& request,
                                   StackChanges& changes) {
  using Reply = Result<pb::SCEquipEnchant>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const std::vector<int32_t>& pool = world.develop.enchantBuffs;
  if (pool.empty()) return Reply::Fail("the buff table has no enchant buffs");
  Bill bill;
  if (piece->has_magic()) {
    if (request.index() < 0 || request.index() > 2) return Reply::Fail("no enchant line " + std::to_string(request.index()));
    bill.Add(kCoin, Square(*piece, 40));
    bill.Add(kEnchantStone, 1);
  } else if (piece->has_common() || piece->has_deify()) {
    if (request.enchanttype() == 2) {
      // The level counts in started tens: quality 6 at level 45 costs 6 x 5 + 2 = 32.
      bill.Add(kGold, int64_t{piece->quality()} * ((piece->level() + 9) / 10) + 2);
    } else {
      bill.Add(kCoin, Square(*piece, 6));
    }
  } else {
    return Reply::Fail(Named(request.id()) + " takes no enchantment");
  }
  if (!bill.Affordable(role)) return Reply::Fail("the enchantment costs more than the role holds");
  bill.Pay(role, changes);
  const int32_t roll = NextRoll(role);
  if (piece->has_magic()) {
    pb::MagicEquip& magic = *piece->mutable_magic();
    const auto buff = pool[static_cast<std::size_t>(roll) % pool.size()];
    while (magic.enchantbuffid_size() <= request.index()) magic.add_enchantbuffid(0);
    magic.set_enchantbuffid(request.index(), buff);
  } else {
    // Grades run 1 (best) to 7; a better grade draws a stronger buff.
    const int32_t grade = 1 + (roll * 3 + 4) % kWorstEnchantGrade;
    // Grade 1 asks for pool index 5 and grade 5 for index 1; grades 6 and 7 both end at index 0. A
    // shorter pool gives its last buff instead.
    const auto strength = static_cast<std::size_t>(std::max(0, kWorstEnchantGrade - 1 - grade));
    const int32_t buff = pool[std::min(strength, pool.size() - 1)];
    WithUpgrades(*piece, [grade, buff](auto& upgrades) {
      upgrades.set_enchantlevel(grade);
      upgrades.set_enchantattrid(buff);
    });
  }
  pb::SCEquipEnchant reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

// The first refine ties the piece to one buff: the new buff's id is stored as the refined one, and
// later requests must name that id. A stored 0 means nothing has been refined yet.
Result<pb::SCEquipRefine> Refine(Role& role, const SampleWorld& world, const pb::CSEquipRefine& request,
                                 StackChanges& changes) {
  using Reply = Result<pb::SCEquipRefine>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const auto& held = piece->qualitybuffid();
  // The position is used again after the payment to write the new buff in the same place, so the
  // buff list must not change in between.
  const auto at = std::find(held.begin(), held.end(), request.qualitybuffid());
  if (request.qualitybuffid() <= 0 || at == held.end()) return Reply::Fail(Named(request.id()) + " has no such buff");
  int32_t refined = 0;
  if (piece->has_magic()) refined = piece->magic().refinequalitybuffid();
  WithUpgrades(*piece, [&refined](auto& upgrades) { refined = upgrades.refinequalitybuffid(); });
  if (refined > 0 && refined != request.qualitybuffid()) return Reply::Fail("only the refined buff is refined again");
  const std::vector<int32_t>& pool = world.develop.qualityBuffs;
  if (pool.size() < 2) return Reply::Fail("the buff table has too few quality buffs");
  Bill bill;
  bill.Add(kCoin, Square(*piece, 2));
  bill.Add(kRefineStone, 1);
  if (!bill.Affordable(role)) return Reply::Fail("the refine costs more than the role holds");
  bill.Pay(role, changes);
  std::size_t drawn = static_cast<std::size_t>(NextRoll(role)) % pool.size();
  // Steps past the buff being replaced, wrapping at the end. In a pool of 5, roll 7 draws index 2,
  // or 3 when index 2 is the present buff.
  if (pool[drawn] == request.qualitybuffid()) drawn = (drawn + 1) % pool.size();
  const int32_t next = pool[drawn];
  piece->set_qualitybuffid(static_cast<int>(at - held.begin()), next);
  if (piece->has_magic()) piece->mutable_magic()->set_refinequalitybuffid(next);
  WithUpgrades(*piece, [next](auto& upgrades) { upgrades.set_refinequalitybuffid(next); });
  pb::SCEquipRefine reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCEquipGemHole> OpenHole(Role& role, const SampleWorld& world, const pb::CSEquipGemHole& request,
                                    StackChanges& changes) {
  using Reply = Result<pb::SCEquipGemHole>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const auto hole = Hole(*piece, request.holeindex());
  if (!hole) return Reply::Fail(Named(request.id()) + " has no hole " + std::to_string(request.holeindex()));
  if (hole->Get() >= 0) return Reply::Fail("the hole is open");
  // The price depends on how many holes are open, not on which one is asked for: with one open,
  // drilling either of the others costs row 2.
  const auto costs = world.develop.holeCosts.find(1 + OpenHoles(*hole->gem));
  if (costs == world.develop.holeCosts.end()) return Reply::Fail("no costs for the next hole");
  Bill bill;
  for (const Cost& cost : costs->second) bill.Add(cost.item, cost.amount);
  if (!bill.Affordable(role)) return Reply::Fail("the hole costs more than the role holds");
  bill.Pay(role, changes);
  hole->Set(0);
  pb::SCEquipGemHole reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

// Any open hole will do, filled or empty. Setting the gem it already holds takes one and gives one
// back.
Result<pb::SCEquipGemUp> SetGem(Role& role, const SampleWorld& world, const pb::CSEquipGemUp& request,
                                StackChanges& changes) {
  using Reply = Result<pb::SCEquipGemUp>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const auto hole = Hole(*piece, request.holeindex());
  if (!hole || hole->Get() < 0) return Reply::Fail("the hole is not open");
  const ItemFacts* gem = world.Item(request.gemid());
  if (!gem || gem->subType != 2) return Reply::Fail("item " + std::to_string(request.gemid()) + " is no gem");
  if (Held(role, request.gemid()) < 1) return Reply::Fail("the role holds no such gem");
  // Read before the hole is overwritten, or the old gem could not be given back.
  const int32_t old = hole->Get();
  changes.Add(role, request.gemid(), -1);
  if (old > 0) changes.Add(role, old, 1);
  hole->Set(request.gemid());
  pb::SCEquipGemUp reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

// Undrilled and empty holes are both refused. Taking the gem out is free and leaves the hole open.
Result<pb::SCEquipGemDown> TakeGem(Role& role, const pb::CSEquipGemDown& request, StackChanges& changes) {
  using Reply = Result<pb::SCEquipGemDown>;
  pb::EquipPB* piece = FindPiece(role, request.id());
  if (!piece) return Reply::Fail("no " + Named(request.id()));
  const auto hole = Hole(*piece, request.holeindex());
  if (!hole || hole->Get() <= 0) return Reply::Fail("the hole holds no gem");
  // Must come before the hole is cleared, as the gem's id is kept nowhere else.
  changes.Add(role, hole->Get(), 1);
  hole->Set(0);
  pb::SCEquipGemDown reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
