/*
 * Builds the deify, item and shop requests. Operations that carry a list come in two forms: the
 * map overload copies its entries into a vector and calls the span overload, which alone fills the
 * message. A map therefore goes out in ascending key order with each id once, while a span keeps
 * the caller's order and may repeat an id.
 */
#include <vector>

#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Shop.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

constexpr int32_t kServerType = NetAPI::kGameServerType;

// A span needs contiguous pairs of plain int32_t, but map nodes are scattered and their keys
// const, so the entries have to be copied.
std::vector<std::pair<int32_t, int32_t>> Entries(const std::map<int32_t, int32_t>& map) {
  return {map.begin(), map.end()};
}

// One ItemCostPB per (item id, count), in the given order.
void AddCosts(NetAPI::IntPairs costs, google::protobuf::RepeatedPtrField<protomsg::ItemCostPB>& field) {
  // Entries are not merged: (7, 2) and (7, 3) give two costs for item 7, not one of 5. Add returns
  // an element that the field owns.
  for (const auto& [id, count] : costs) {
    protomsg::ItemCostPB& cost = *field.Add();
    cost.set_id(id);
    cost.set_count(count);
  }
}

}  // namespace

void NetAPI::DeifyOpen() { NetAPISend::Send(protomsg::CSDeifyOpen(), kServerType); }

// An empty change is not filtered out; it sends a request without attributes.
void NetAPI::DeifyAttrChange(IntPairs change) {
  protomsg::CSDeifyAttrChange request;
  for (const auto& [attrId, value] : change) {
    protomsg::DeifyAttr& attr = *request.add_attr();
    attr.set_attrid(attrId);
    attr.set_value(value);
  }
  NetAPISend::Send(request, kServerType);
}

// The temporary vector lives until the end of the full expression, so the span over it stays valid
// during the inner call. It must not be kept beyond that.
void NetAPI::DeifyAttrChange(const std::map<int32_t, int32_t>& change) { DeifyAttrChange(Entries(change)); }

void NetAPI::DeifyAttrReset() { NetAPISend::Send(protomsg::CSDeifyAttrReset(), kServerType); }

void NetAPI::UseItem(int32_t id, int32_t count) {
  protomsg::CSItemUse request;
  request.set_id(id);
  request.set_count(count);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SellItem(IntPairs ids) {
  protomsg::CSItemSell request;
  AddCosts(ids, *request.mutable_sells());
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SellItem(const std::map<int32_t, int32_t>& ids) { SellItem(Entries(ids)); }

void NetAPI::SynthesisItem(int32_t synthesisId, int32_t count) {
  protomsg::CSItemSynthesis request;
  request.set_id(synthesisId);
  request.set_count(count);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ExchangeItem(int32_t id, int32_t count) {
  protomsg::CSItemExchange request;
  request.set_id(id);
  request.set_count(count);
  NetAPISend::Send(request, kServerType);
}

// One type applies to the whole cost list, so costs of different types need separate calls.
void NetAPI::SmeltItem(int32_t type, IntPairs dicCost) {
  protomsg::CSItemSmelt request;
  request.set_type(type);
  AddCosts(dicCost, *request.mutable_costs());
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SmeltItem(int32_t type, const std::map<int32_t, int32_t>& dicCost) { SmeltItem(type, Entries(dicCost)); }

void NetAPI::BuyShop(int32_t id, int32_t num) {
  protomsg::CSShopBuy request;
  request.set_id(id);
  request.set_num(num);
  NetAPISend::Send(request, kServerType);
}
