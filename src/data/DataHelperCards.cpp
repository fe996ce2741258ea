/*
 * Tells whether the month and year cards run, how many days they have left and whether a reward
 * waits, from the player's card dates, the card row's Time in days and the server clock. CardRuns
 * is the base test and RewardWaiting builds on it. Comparisons work on whole days, so the hour a
 * card began does not shorten it.
 */
#include "data/DataHelperCards.h"

#include "app/DateTime.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargeCardCsvData.h"

namespace DataHelper {
namespace {

constexpr int32_t kLastSecondOfDay = 86'399;

DateTime Now() { return TimeManager::GetSingleton()->GetServerNowTime(); }

// Cuts the time of day off first, so any moment of a day gives 23:59:59 of that day.
DateTime DayEnd(DateTime date) { return date.Date().AddSeconds(kLastSecondOfDay); }

// The card's dates, or nothing for an id that is no card.
const UserInfoData::CardDates* CardDatesOf(const UserInfoData& user, int32_t cardId) {
  if (cardId == UserInfoData::kMonthCardId) return &user.MonthCard;
  if (cardId == UserInfoData::kYearCardId) return &user.YearCard;
  return nullptr;
}

bool CardRuns(int32_t cardId) {
  const auto* user = DataManager::Get<UserInfoData>();
  const auto* card = DataManager::Get<ChargeCardCsvData>(RecordKey::Int(cardId));
  if (user == nullptr || card == nullptr) return false;
  const UserInfoData::CardDates* dates = CardDatesOf(*user, cardId);
  if (dates == nullptr) return false;
  // The first day counts as day one, hence the minus 1: with Time 30 a card begun on day 1 runs to
  // the end of day 30.
  const DateTime lastMoment = DayEnd(dates->first.AddDays(static_cast<double>(card->Time) - 1.0));
  return Now() <= lastMoment;
}

bool RewardWaiting(int32_t cardId) {
  // Must stay first: it proves that the player record and the card's dates exist, which the lines
  // below use without a test.
  if (!CardRuns(cardId)) return false;
  const auto* user = DataManager::Get<UserInfoData>();
  // Compares calendar days, so a reward marked today waits again from midnight on the server
  // clock.
  return Now().Date() != CardDatesOf(*user, cardId)->second.Date();
}

}  // namespace

bool IsMonthCard() { return CardRuns(UserInfoData::kMonthCardId); }
bool IsYearCard() { return CardRuns(UserInfoData::kYearCardId); }
bool IsHaveMonthReward() { return RewardWaiting(UserInfoData::kMonthCardId); }
bool IsHaveYearReward() { return RewardWaiting(UserInfoData::kYearCardId); }

int32_t CardLeftDay(const ChargeCardCsvData* chargeCardCsv) {
  if (chargeCardCsv == nullptr) return 0;
  const auto* user = DataManager::Get<UserInfoData>();
  if (user == nullptr) return 0;
  const UserInfoData::CardDates* dates = CardDatesOf(*user, chargeCardCsv->Id);
  if (dates == nullptr) return 0;
  // Both ends are day ends, so the difference is a whole number of days.
  const int64_t days = (DayEnd(Now()).Ticks() - DayEnd(dates->first).Ticks()) / DateTime::kTicksPerDay;
  // With Time 30 this gives 29 on the first day and 0 on the last day the card still runs; after
  // that it turns negative, so 0 does not mean expired.
  return static_cast<int32_t>(int64_t{chargeCardCsv->Time} - 1 - days);
}

bool HasCardReward(int32_t cardId) {
  if (cardId == UserInfoData::kYearCardId) return IsYearCard() && IsHaveYearReward();
  if (cardId == UserInfoData::kMonthCardId) return IsMonthCard() && IsHaveMonthReward();
  return false;
}

bool HasCardEnable(int32_t cardId) {
  if (cardId == UserInfoData::kYearCardId) return IsYearCard();
  if (cardId == UserInfoData::kMonthCardId) return IsMonthCard();
  return false;
}

}  // namespace DataHelper
