// The shop: a purchase pays the price from the player's stacks, gives the
// goods, and counts Type 2 rows against their shared daily limit.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Shop.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kLimitedType = 2;
// Table ids up to this are stacks; pets above are shown but not kept.
constexpr int32_t kStackIdMax = 200000;
// More than the client's own largest purchase.
constexpr int32_t kMaxPurchase = 9999999;

Status BuyShop(GameState& state, const GameRequest& request) {
  pb::CSShopBuy buy;
  if (!request.Parse(buy)) return Status::Fail("body does not parse");
  const ShopGoods* goods = state.world.Goods(buy.id());
  if (!goods) return Status::Fail("no shop row " + std::to_string(buy.id()));
  if (buy.num() < 1 || buy.num() > kMaxPurchase) return Status::Fail("count out of range");
  const int64_t cost = goods->price * buy.num();
  const int64_t given = goods->goodsCount * buy.num();
  const ItemFacts* goodsItem = state.world.Item(goods->goodsId);
  pb::SCShopBuy reply;
  StackChanges changes;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    if (goods->type == kLimitedType) {
      const auto limit = state.world.DailyShopLimit(role.vipLevel);
      if (limit && role.buyNumType2 + buy.num() > *limit) {
        refusal = "the daily limit of " + std::to_string(*limit) + " is used up";
        return;
      }
    }
    if (Held(role, goods->priceItem) < cost) {
      refusal = "not enough of item " + std::to_string(goods->priceItem);
      return;
    }
    const bool kept = goods->goodsId > 0 && goods->goodsId <= kStackIdMax;
    if (kept && goodsItem && Held(role, goods->goodsId) + given > goodsItem->upperLimit) {
      refusal = "item " + std::to_string(goods->goodsId) + " would pass its holding limit";
      return;
    }
    changes.Add(role, goods->priceItem, -cost);
    if (kept) changes.Add(role, goods->goodsId, given);
    if (goods->type == kLimitedType) {
      role.buyNumType2 += buy.num();
      reply.mutable_shop()->set_buynum(role.buyNumType2);
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  pb::ItemView* view = reply.add_items();
  view->set_csvid(goods->goodsId);
  if (goods->goodsId <= kStackIdMax) {
    view->set_count(given);
  } else {
    view->set_level(1);
  }
  changes.Send(request.connection);
  request.connection.Send(pb::SC_SHOP_BUY, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " bought " +
                                std::to_string(buy.num()) + " of shop row " + std::to_string(goods->id));
  return Status::Ok();
}

}  // namespace

void AddShopHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_SHOP_BUY, BuyShop); }

}  // namespace sandbox
