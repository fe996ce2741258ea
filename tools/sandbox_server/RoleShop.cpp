/*
 * Carries out one shop purchase on a role, in two stages. The first looks the row up and tests the
 * count, daily limit, price and holding limit, and returns on the first refusal without touching
 * the role. The second books both stack movements through StackChanges, raises the daily counter
 * where it applies and builds the reply.
 */
#include "RoleShop.h"

#include <string>
#include <utility>

#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kLimitedType = 2;
// Table ids up to this are stacks.
constexpr int32_t kStackIdMax = 200000;

}  // namespace

platform::Result<pb::SCShopBuy> BuyGoods(Role& role, const SampleWorld& world, int32_t shopId, int32_t count,
                                         StackChanges& changes) {
  using Reply = platform::Result<pb::SCShopBuy>;
  const ShopGoods* goods = world.Goods(shopId);
  if (!goods) return Reply::Fail("no shop row " + std::to_string(shopId));
  if (count < 1 || count > kMostBought) return Reply::Fail("count out of range");
  const int64_t cost = goods->price * count;
  const int64_t given = goods->goodsCount * count;
  if (goods->type == kLimitedType) {
    const auto limit = world.DailyShopLimit(role.vipLevel);
    // The limit counts units of the row, not the pieces they contain: with 8 bought and a limit of
    // 10, a count of 2 passes and 3 is refused. Without a limit for the VIP level there is no cap.
    if (limit && role.buyNumType2 + count > *limit) {
      return Reply::Fail("the daily limit of " + std::to_string(*limit) + " is used up");
    }
  }
  if (Held(role, goods->priceItem) < cost) return Reply::Fail("not enough of item " + std::to_string(goods->priceItem));
  // The shop gives stacks only; anything else would be paid for and never
  // given.
  const ItemFacts* goodsItem = goods->goodsId > 0 && goods->goodsId <= kStackIdMax ? world.Item(goods->goodsId) : nullptr;
  if (!goodsItem) return Reply::Fail("the goods " + std::to_string(goods->goodsId) + " are no item the shop can give");
  if (Held(role, goods->goodsId) + given > goodsItem->upperLimit) {
    return Reply::Fail("item " + std::to_string(goods->goodsId) + " would pass its holding limit");
  }
  // No refusal follows from here on, so the price cannot be taken without the goods being given. A
  // row with price 20 and 5 pieces, bought 3 times, takes 60 and gives 15.
  changes.Add(role, goods->priceItem, -cost);
  changes.Add(role, goods->goodsId, given);
  pb::SCShopBuy reply;
  if (goods->type == kLimitedType) {
    role.buyNumType2 += count;
    reply.mutable_shop()->set_buynum(role.buyNumType2);
  }
  pb::ItemView* view = reply.add_items();
  view->set_csvid(goods->goodsId);
  view->set_count(given);
  return Reply::Ok(std::move(reply));
}

}  // namespace sandbox
