// The shop (RoleShop.h): the price paid and the goods kept go out before
// the reply.

#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleRequests.h"
#include "RoleShop.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Shop.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

Status BuyShop(GameState& state, const GameRequest& request) {
  return AnswerOnRole<pb::CSShopBuy, pb::SCShopBuy>(
      state, request, pb::SC_SHOP_BUY, "shop", [&state](Role& role, const pb::CSShopBuy& buy, StackChanges& changes) {
        return BuyGoods(role, state.world, buy.id(), buy.num(), changes);
      });
}

}  // namespace

void AddShopHandlers(GameHandlerRegistry& registry) { registry.Add(pb::CS_SHOP_BUY, BuyShop); }

}  // namespace sandbox
