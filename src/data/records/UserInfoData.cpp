/*
 * Keeps the two card date pairs of the player, converting server stamps to date-times.
 */
#include "data/records/UserInfoData.h"

#include "data/DataHelperTime.h"

void UserInfoData::SetCard(int32_t cardId, int64_t buyTime, int64_t receiveTime) {
  // Null stands for an id that is neither card.
  CardDates* card = cardId == kMonthCardId ? &MonthCard : (cardId == kYearCardId ? &YearCard : nullptr);
  if (!card) return;
  *card = {DataHelper::TransTimeSpanToDateTime(buyTime), DataHelper::TransTimeSpanToDateTime(receiveTime)};
}

void UserInfoData::ClearCards() {
  MonthCard = {};
  YearCard = {};
}
