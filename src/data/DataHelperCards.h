#pragma once

#include <cstdint>

class ChargeCardCsvData;

// The month card (row 1001) and the year card (row 1002): whether each runs on
// the server clock's date, whether today's reward is still to be taken, and
// the days left. A card runs through 23:59:59 of its last day. Stateless;
// main thread only.
namespace DataHelper {

[[nodiscard]] bool IsMonthCard();
[[nodiscard]] bool IsYearCard();
// The card runs and its reward was last taken on another calendar date.
[[nodiscard]] bool IsHaveMonthReward();
[[nodiscard]] bool IsHaveYearReward();
// Days left after today (0 on the last day, negative once ended); 0 for other
// rows and without a player record.
[[nodiscard]] int32_t CardLeftDay(const ChargeCardCsvData* chargeCardCsv);
[[nodiscard]] bool HasCardReward(int32_t cardId);
[[nodiscard]] bool HasCardEnable(int32_t cardId);

}  // namespace DataHelper
