/*
 * Turns requests about bag items and buffs into changes of the role, with replies listing what was
 * gained. UseItem and SellItems look items up in the sample world, finish their refusals first,
 * and then pass payment and gains through StackChanges; experience goes through RewardBatch
 * instead. Running buffs live in role.buffs: UseItem fills it through StartBuff, while DropBuff
 * and SpendBuffUses take entries out again.
 */
#include "RoleItems.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kConsumable = 2;
// Table ids up to this are stacks; above are equipment, pets and skins.
constexpr int32_t kStackIdMax = 200000;
// Both ends belong to the range. Buffs inside it count uses; the others run until an end time.
constexpr int32_t kFirstTimedBuff = 9;
constexpr int32_t kLastTimedBuff = 14;
// Fights one timed buff item lasts, and seconds one buff item of the other
// kinds lasts.
constexpr int32_t kTimedBuffUses = 10;
constexpr int64_t kBuffSeconds = 1800;

// from_chars leaves the value alone when it fails, so text that does not start with a number, or
// holds one too large for 32 bits, reads as 0 and the caller sees no error.
int32_t Number(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

template <typename Reply>
pb::ItemView* AddView(Reply& reply, int32_t csvId, int64_t count) {
  pb::ItemView* view = reply.add_items();
  view->set_csvid(csvId);
  view->set_count(count);
  return view;
}

// The buff an item grants, as the client will then hold it.
pb::BuffPB StartBuff(Role& role, int32_t buffId, int32_t uses, int64_t now) {
  // operator[] creates the entry when the buff is not running yet, so a first use and a later one
  // take the same path.
  RoleBuff& buff = role.buffs[buffId];
  if (buffId >= kFirstTimedBuff && buffId <= kLastTimedBuff) {
    buff.times += kTimedBuffUses * uses;
  } else {
    // Time still left is kept, time already past is not counted. With now at 1000, two items take
    // a buff ending at 1600 to 1600 + 3600 = 5200, and one that ended at 400 to 1000 + 3600 =
    // 4600.
    buff.expire = std::max(buff.expire, now) + kBuffSeconds * uses;
  }
  pb::BuffPB granted;
  granted.set_id(buffId);
  granted.set_times(buff.times);
  granted.set_expire(buff.expire);
  return granted;
}

}  // namespace

Result<ItemUse> UseItem(Role& role, const SampleWorld& world, const pb::CSItemUse& request, int64_t now,
                        StackChanges& changes, RewardBatch& rewards) {
  using Reply = Result<ItemUse>;
  const ItemFacts* item = world.Item(request.id());
  if (!item) return Reply::Fail("no item " + std::to_string(request.id()));
  const std::string named = "item " + std::to_string(item->id);
  if (item->type != kConsumable) return Reply::Fail(named + " cannot be used");
  const int32_t count = request.count();
  if (count < 1) return Reply::Fail("count out of range");
  if (Held(role, item->id) < count) return Reply::Fail("holds fewer than " + std::to_string(count) + " of " + named);
  if (item->arg1 == "3" && role.level < Number(item->arg2)) return Reply::Fail(named + " needs level " + item->arg2);
  // The last refusal lies above this line. A new check belongs there too, or a refused request
  // would already have cost the items.
  changes.Add(role, item->id, -count);
  ItemUse used;
  for (size_t at = 0; at + 1 < item->gives.size(); at += 2) {
    const int32_t csvId = item->gives[at];
    // Widened before multiplying, because the row's amount times the count can pass the 32-bit
    // range.
    const int64_t given = static_cast<int64_t>(item->gives[at + 1]) * count;
    if (csvId <= 0 || csvId > kStackIdMax) continue;
    if (csvId == RewardBatch::kExpItem) {
      // A reward group holds 32-bit numbers, so a larger sum is cut to INT32_MAX here rather than
      // wrapping.
      rewards.Grant(role, {{csvId, static_cast<int32_t>(std::min<int64_t>(given, INT32_MAX))}},
                    used.reply.mutable_items());
      continue;
    }
    changes.Add(role, csvId, given);
    AddView(used.reply, csvId, given);
  }
  const bool chest = item->subType == 1 || item->subType == 3;
  // Only a chest whose row lists no gains comes here, with one view per chest used; without a
  // sample piece in the world the reply shows none.
  if (chest && item->gives.empty() && world.equipCsvId != 0) {
    for (int32_t i = 0; i < count; ++i) {
      pb::ItemView* view = used.reply.add_items();
      view->set_csvid(world.equipCsvId);
      view->set_level(1);
      view->set_quality(world.equipQuality);
    }
  }
  if (item->arg1 == "2" || item->arg1 == "4") used.buffs.push_back(StartBuff(role, Number(item->arg2), count, now));
  return Reply::Ok(std::move(used));
}

Result<pb::SCItemSell> SellItems(Role& role, const SampleWorld& world, const pb::CSItemSell& request,
                                 StackChanges& changes) {
  using Reply = Result<pb::SCItemSell>;
  if (request.sells_size() == 0) return Reply::Fail("nothing to sell");
  std::set<int32_t> named;
  // Earnings add up per item id, so two stacks sold for the same currency make one change and one
  // view, in id order.
  std::map<int32_t, int64_t> earned;
  for (const pb::ItemCostPB& sold : request.sells()) {
    // One stack per table id, so the stack id is the table id.
    const ItemFacts* item = world.Item(sold.id());
    const std::string what = "item " + std::to_string(sold.id());
    // The counts are checked against stacks not yet reduced. With 5 held, two entries of 3 would
    // each pass alone and together take 6, hence the refusal of a repeated id.
    if (!named.insert(sold.id()).second) return Reply::Fail(what + " named twice");
    if (!item || item->type == kConsumable || item->gives.size() < 2) return Reply::Fail(what + " cannot be sold");
    if (sold.count() < 1 || Held(role, sold.id()) < sold.count()) {
      return Reply::Fail("holds fewer than " + std::to_string(sold.count()) + " of " + what);
    }
    for (size_t at = 0; at + 1 < item->gives.size(); at += 2) {
      if (item->gives[at] > 0 && item->gives[at] <= kStackIdMax && item->gives[at + 1] > 0) {
        earned[item->gives[at]] += int64_t {item->gives[at + 1]} * sold.count();
      }
    }
  }
  // Paying starts after the whole request has passed, so a bad last entry cannot leave the earlier
  // ones sold.
  for (const pb::ItemCostPB& sold : request.sells()) changes.Add(role, sold.id(), -sold.count());
  pb::SCItemSell reply;
  for (const auto& [csvId, count] : earned) {
    changes.Add(role, csvId, count);
    AddView(reply, csvId, count);
  }
  return Reply::Ok(std::move(reply));
}

Result<pb::SCBuffDelete> DropBuff(Role& role, int32_t buffId) {
  if (role.buffs.erase(buffId) == 0) return Result<pb::SCBuffDelete>::Fail("no running buff " + std::to_string(buffId));
  pb::SCBuffDelete reply;
  reply.add_id(buffId);
  return Result<pb::SCBuffDelete>::Ok(std::move(reply));
}

std::vector<pb::BuffPB> SpendBuffUses(Role& role, int64_t monsters) {
  std::vector<pb::BuffPB> changed;
  if (monsters <= 0) return changed;
  for (auto it = role.buffs.begin(); it != role.buffs.end();) {
    RoleBuff& buff = it->second;
    // Buffs without uses run by time alone; a fight neither changes nor reports them.
    if (buff.times <= 0) {
      ++it;
      continue;
    }
    // Three monsters take 10 uses to 7, and 25 monsters take them to 0 rather than below.
    buff.times = static_cast<int32_t>(std::max<int64_t>(0, buff.times - monsters));
    pb::BuffPB& shown = changed.emplace_back();
    shown.set_id(it->first);
    shown.set_times(buff.times);
    shown.set_expire(buff.expire);
    // The view is filled before this step because erasing destroys the entry buff refers to. erase
    // hands back the next entry, which keeps the loop's iterator valid.
    it = buff.times == 0 && buff.expire == 0 ? role.buffs.erase(it) : std::next(it);
  }
  return changed;
}

}  // namespace sandbox
