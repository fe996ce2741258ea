#pragma once

#include <cstdint>
#include <vector>

class ExchangeCsvData;

// The score exchange's decisions: which offers a tab lists and in what
// order, and what a row's Exchange button leads to. Pure over the rows and
// numbers passed; any thread.
namespace ExchangeRules {

inline constexpr int32_t kEquipment = 1;
inline constexpr int32_t kPet = 3;
// Offers of this kind have a tab of their own, shown only when such offers exist.
inline constexpr int32_t kFourthKind = 4;
inline constexpr int32_t kNotEnoughScoreText = 10035;

struct TabOffers {
  // The tab's offers by id, ascending.
  std::vector<const ExchangeCsvData*> offers;
  bool anyFourthKind = false;
};

// Offers by Id, ascending.
[[nodiscard]] bool CompareExchange(const ExchangeCsvData* a, const ExchangeCsvData* b);

// The offers whose Type is the tab, from the table's rows in their order.
[[nodiscard]] TabOffers OffersOf(const std::vector<const ExchangeCsvData*>& rows, int32_t tab);

enum class Step {
  NotEnoughScore,  // tip 10035
  PetsFull,        // tip "宠物数量已达上限"
  Confirm,         // the equipment confirmation, whose OK exchanges one
  ChooseCount,     // the item popup in its Exchange mode
};

// The score comes first: a player short of it hears so even at the pet cap.
[[nodiscard]] Step CheckOf(const ExchangeCsvData& offer, int64_t score, std::size_t petsHeld);

// The price per unit (the Price's second value); 0 when the row has none.
[[nodiscard]] int64_t PriceOf(const ExchangeCsvData& offer);

}  // namespace ExchangeRules
