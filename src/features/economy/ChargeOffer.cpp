/*
 * Maps a call id to its table and copies the row found there into a common offer, and builds the
 * item id text of an order.
 */
#include "features/economy/ChargeOffer.h"

#include "data/DataManager.h"
#include "data/RecordKey.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"

namespace {

// Fits any row type with these five fields; a missing row yields no offer.
template <typename Row>
std::optional<ChargeOffer> OfferOf(int32_t shopId) {
  const Row* row = DataManager::Get<Row>(RecordKey::Int(shopId));
  if (!row) return std::nullopt;
  return ChargeOffer{row->Id, row->productId, row->Name, row->Desc, row->Price};
}

}  // namespace

std::optional<ChargeOffer> ChargeOffer::Find(int32_t callId, int32_t shopId) {
  switch (callId) {
    case 1:
      return OfferOf<ChargeShopCsvData>(shopId);
    case 2:
    case 3:
      return OfferOf<ChargePackCsvData>(shopId);
    case 4:
      return OfferOf<ChargeCardCsvData>(shopId);
    default:
      return std::nullopt;
  }
}

namespace ChargeRules {

std::string ItemIdText(int32_t callId, int32_t offerId) {
  if (callId == kRechargeCall) return std::to_string(offerId);
  // Widened before multiplying so large ids cannot overflow: card 1002 of call 4 gives 1002 +
  // 40000 = 41002.
  return std::to_string(static_cast<int64_t>(offerId) + static_cast<int64_t>(callId) * 10000);
}

}  // namespace ChargeRules
