/*
 * Picks and orders the exchange offers of one tab and decides what a press on Exchange leads to,
 * working from the rows and numbers the caller passes in.
 */
#include "features/bag/ExchangeRules.h"

#include <algorithm>

#include "data/tables/ExchangeCsvData.h"
#include "features/bag/BagPopupRules.h"

namespace ExchangeRules {

bool CompareExchange(const ExchangeCsvData* a, const ExchangeCsvData* b) { return a->Id < b->Id; }

TabOffers OffersOf(const std::vector<const ExchangeCsvData*>& rows, int32_t tab) {
  TabOffers result;
  for (const ExchangeCsvData* row : rows) {
    // Looked for in every row, whichever tab is asked for, so the caller can show or hide the
    // fourth tab while another one is open.
    if (row->Type == kFourthKind) result.anyFourthKind = true;
    if (row->Type == tab) result.offers.push_back(row);
  }
  std::stable_sort(result.offers.begin(), result.offers.end(), CompareExchange);
  return result;
}

Step CheckOf(const ExchangeCsvData& offer, int64_t score, std::size_t petsHeld) {
  if (score < PriceOf(offer)) return Step::NotEnoughScore;
  if (offer.Type == kPet && petsHeld >= static_cast<std::size_t>(BagPopupRules::kPetLimit)) return Step::PetsFull;
  if (offer.Type == kEquipment) return Step::Confirm;
  return Step::ChooseCount;
}

int64_t PriceOf(const ExchangeCsvData& offer) { return offer.Price.size() >= 2 ? offer.Price[1] : 0; }

}  // namespace ExchangeRules
