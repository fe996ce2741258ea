/*
 * Raises a role's medals, wings, stars and deify attributes. The changes that cost items share one
 * order: find the target, look up its row or price, Pay, then alter the role. Pay is the last step
 * there that can refuse, so a refusal leaves the piece or the deify state as it was, and a new
 * check belongs above it. ChangeDeify spends deify points instead and checks the whole request
 * before its first change. Piece and ValueOf return pointers into the role, so writing through
 * them changes the role itself.
 */
#include "RoleGrowth.h"

#include <algorithm>
#include <string>

#include "GrowthFacts.h"
#include "RoleBook.h"
#include "StackChanges.h"
#include "proto/client/HumanProp.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kMedalTopLevel = 5;
constexpr int32_t kTopQuality = 6;
constexpr int32_t kGoldItem = 100002;
// The artifact attributes a star can bring, one after another.
constexpr int32_t kArtifactBuffs[] = {111, 112, 113, 114, 115, 116};

// Null when the role has no such piece. The pointer stays good as long as the piece is in the map.
pb::EquipPB* Piece(Role& role, int32_t id) {
  const auto found = role.equipment.pieces.find(id);
  return found == role.equipment.pieces.end() ? nullptr : &found->second;
}

// The star-carrying variant of a top-quality common or deify piece.
template <typename Visit>
bool WithStarVariant(pb::EquipPB& piece, Visit&& visit) {
  // The has_ test comes first because mutable_ would create a missing variant. False means either
  // that the visitor refused or that it never ran, which is why the callers set their refusal text
  // beforehand.
  if (piece.quality() != kTopQuality) return false;
  if (piece.has_common()) return visit(*piece.mutable_common());
  if (piece.has_deify()) return visit(*piece.mutable_deify());
  return false;
}

// Steps through the list and wraps round: 113 gives 114, and 116 at index 5 gives index 6 % 6 = 0,
// so 111. A value outside the list, such as 0 for no attribute yet, starts at 111.
int32_t NextBuff(int32_t after) {
  const auto* at = std::find(std::begin(kArtifactBuffs), std::end(kArtifactBuffs), after);
  const auto index = at == std::end(kArtifactBuffs) ? 0 : (at - std::begin(kArtifactBuffs) + 1);
  return kArtifactBuffs[static_cast<std::size_t>(index) % std::size(kArtifactBuffs)];
}

int32_t* ValueOf(RoleDeify& deify, int32_t attrId) {
  for (auto& [id, value] : deify.values) {
    if (id == attrId) return &value;
  }
  return nullptr;
}

const int32_t* BaseOf(const GrowthFacts& growth, int32_t attrId) {
  for (const auto& [id, base] : growth.deifyAttributes) {
    if (id == attrId) return &base;
  }
  return nullptr;
}

}  // namespace

void RoleDeify::AddTo(pb::SCHumanDetailInfo& info) const {
  for (const auto& [type, value] : {std::pair{pb::DEIFY, points}, std::pair{pb::DEIFY_LEVEL, level}}) {
    pb::HumanPropLongPB* prop = info.add_longprops();
    prop->set_type(type);
    prop->set_value(value);
  }
  for (const auto& [id, value] : values) {
    // The deify part is created inside the loop, so a role without allocated values adds none to
    // the snapshot.
    pb::DeifyAttr* attr = info.mutable_deify()->add_attr();
    attr->set_attrid(id);
    attr->set_value(value);
  }
}

Result<pb::SCEquipEnhance> EnhanceMedalOrWing(Role& role, const GrowthFacts& growth, const pb::CSEquipEnhance& request,
                                              StackChanges& changes) {
  using Reply = Result<pb::SCEquipEnhance>;
  pb::EquipPB* piece = Piece(role, request.id());
  if (!piece) return Reply::Fail("no piece " + std::to_string(request.id()));
  const bool medal = piece->has_medal();
  if (!medal && !piece->has_wing()) return Reply::Fail("only medals and wings are raised here");
  const int32_t level = medal ? piece->medal().enhancelevel() : piece->wing().enhancelevel();
  const auto& levels = medal ? growth.medalLevels : growth.wingLevels;
  const auto current = levels.find({piece->csvid(), level});
  // The row of the current level holds the price of leaving it, and the row after it must exist as
  // the target: going from level 3 to 4 needs both rows and pays the price in row 3. A medal stops
  // at kMedalTopLevel even if the table goes on.
  if (current == levels.end() || !levels.contains({piece->csvid(), level + 1}) ||
      (medal && level >= kMedalTopLevel)) {
    return Reply::Fail("piece " + std::to_string(request.id()) + " is at its last level");
  }
  if (const platform::Status paid = Pay(role, current->second, changes); !paid) return Reply::Fail(paid.Error());
  if (medal) {
    piece->mutable_medal()->set_enhancelevel(level + 1);
  } else {
    piece->mutable_wing()->set_enhancelevel(level + 1);
  }
  pb::SCEquipEnhance reply;
  reply.set_result(true);
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCEquipUpgradeStar> UpStar(Role& role, const GrowthFacts& growth, const pb::CSEquipUpgradeStar& request,
                                      StackChanges& changes) {
  using Reply = Result<pb::SCEquipUpgradeStar>;
  pb::EquipPB* piece = Piece(role, request.id());
  if (!piece) return Reply::Fail("no piece " + std::to_string(request.id()));
  // This text stands when WithStarVariant finds no variant to visit; the lambda overwrites it for
  // its own refusals.
  std::string refused = "piece " + std::to_string(request.id()) + " has no stars";
  const bool done = WithStarVariant(*piece, [&](auto& variant) {
    const auto row = growth.stars.find(variant.star());
    // The row of the current star holds the price of the next one, and an empty price marks the
    // last star.
    if (row == growth.stars.end() || row->second.up.empty()) {
      refused = "piece " + std::to_string(request.id()) + " is at its last star";
      return false;
    }
    if (const platform::Status paid = Pay(role, row->second.up, changes); !paid) {
      refused = paid.Error();
      return false;
    }
    // Each gained star appends the attribute after the last one: a piece at star 2 ending in 112
    // goes to star 3 with 113 added.
    const int32_t last = variant.artifactbuffid_size() > 0 ? variant.artifactbuffid(variant.artifactbuffid_size() - 1) : 0;
    variant.set_star(variant.star() + 1);
    variant.add_artifactbuffid(NextBuff(last));
    return true;
  });
  if (!done) return Reply::Fail(refused);
  pb::SCEquipUpgradeStar reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCEquipRefineStar> ResetStar(Role& role, const GrowthFacts& growth, const pb::CSEquipRefineStar& request,
                                        StackChanges& changes) {
  using Reply = Result<pb::SCEquipRefineStar>;
  pb::EquipPB* piece = Piece(role, request.id());
  if (!piece) return Reply::Fail("no piece " + std::to_string(request.id()));
  std::string refused = "piece " + std::to_string(request.id()) + " has no stars";
  const bool done = WithStarVariant(*piece, [&](auto& variant) {
    const int size = variant.artifactbuffid_size();
    // Only the newest attribute can be changed, and only on a star gained beyond initstar. The
    // request must name that attribute; since a reset always replaces it with a different one, the
    // same request sent twice is refused the second time and does not pay again.
    if (variant.star() <= variant.initstar() || size == 0 || variant.artifactbuffid(size - 1) != request.artifactbuffid()) {
      refused = "piece " + std::to_string(request.id()) + " has no gained star with that attribute";
      return false;
    }
    const auto row = growth.stars.find(variant.star());
    if (row == growth.stars.end() || row->second.reset.empty()) {
      refused = "no reset price for star " + std::to_string(variant.star());
      return false;
    }
    if (const platform::Status paid = Pay(role, row->second.reset, changes); !paid) {
      refused = paid.Error();
      return false;
    }
    // The attribute is replaced in place and the star count stays: 113 becomes 114, and 116
    // becomes 111.
    variant.set_artifactbuffid(size - 1, NextBuff(request.artifactbuffid()));
    return true;
  });
  if (!done) return Reply::Fail(refused);
  pb::SCEquipRefineStar reply;
  *reply.mutable_equip() = *piece;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCDeifyOpen> OpenDeify(Role& role, const GrowthFacts& growth, StackChanges& changes) {
  using Reply = Result<pb::SCDeifyOpen>;
  if (role.deify.open) return Reply::Fail("deify is unlocked already");
  if (const platform::Status paid = Pay(role, growth.deifyUnlockCost, changes); !paid) return Reply::Fail(paid.Error());
  role.deify.open = true;
  // Unlocking brings the level up to at least 1 and keeps a higher one.
  role.deify.level = std::max(role.deify.level, 1);
  role.deify.points += RoleDeify::kUnlockPoints;
  return Reply::Ok(pb::SCDeifyOpen());
}

Result<pb::SCDeifyAttrChange> ChangeDeify(Role& role, const GrowthFacts& growth, const pb::CSDeifyAttrChange& request) {
  using Reply = Result<pb::SCDeifyAttrChange>;
  if (!role.deify.open) return Reply::Fail("deify is locked");
  // Summed in 64 bits, so many large entries cannot wrap round and slip under the points check.
  int64_t levels = 0;
  for (const pb::DeifyAttr& attr : request.attr()) {
    // This pass changes nothing, so one bad entry refuses the whole request. It also lets the
    // second pass use BaseOf without a null test.
    if (!BaseOf(growth, attr.attrid())) return Reply::Fail("no deify attribute " + std::to_string(attr.attrid()));
    if (attr.value() <= 0) return Reply::Fail("levels to add must be above 0");
    levels += attr.value();
  }
  if (levels == 0) return Reply::Fail("nothing to add");
  if (levels * RoleDeify::kPointsPerLevel > role.deify.points) return Reply::Fail("not enough deify points");
  pb::SCDeifyAttrChange reply;
  for (const pb::DeifyAttr& attr : request.attr()) {
    // The request counts levels while the role stores the attribute's total: 3 levels of base 20
    // add 60.
    const int32_t added = attr.value() * *BaseOf(growth, attr.attrid());
    int32_t* value = ValueOf(role.deify, attr.attrid());
    if (value) {
      *value += added;
    } else {
      role.deify.values.emplace_back(attr.attrid(), added);
      // Points at the stored entry, so the reply carries the new total. If the request names the
      // attribute again, ValueOf finds this entry and adds to it.
      value = &role.deify.values.back().second;
    }
    pb::DeifyAttr* total = reply.add_attr();
    total->set_attrid(attr.attrid());
    total->set_value(*value);
  }
  // The check above keeps this total within the points held, so the balance does not fall below
  // zero.
  role.deify.points -= static_cast<int32_t>(levels * RoleDeify::kPointsPerLevel);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCDeifyAttrReset> ResetDeify(Role& role, const GrowthFacts& growth, StackChanges& changes) {
  using Reply = Result<pb::SCDeifyAttrReset>;
  if (role.deify.values.empty()) return Reply::Fail("no deify points allocated");
  // The price is put into the form Pay takes, a list of item id and amount.
  const std::vector<std::vector<int32_t>> price{{kGoldItem, static_cast<int32_t>(growth.deifyResetPrice)}};
  if (const platform::Status paid = Pay(role, price, changes); !paid) return Reply::Fail(paid.Error());
  for (const auto& [id, value] : role.deify.values) {
    const int32_t* base = BaseOf(growth, id);
    // Turns the stored total back into levels: 60 at base 20 is 3 levels, refunded at
    // kPointsPerLevel each. An attribute without a base above 0 refunds nothing, which also rules
    // out a division by zero.
    if (base && *base > 0) role.deify.points += value / *base * RoleDeify::kPointsPerLevel;
  }
  // With the values gone, a second reset is refused at the top and cannot refund the same points
  // again.
  role.deify.values.clear();
  return Reply::Ok(pb::SCDeifyAttrReset());
}

}  // namespace sandbox
