/*
 * Works out what the boss windows show and allow, with the current moment passed in and no state
 * kept between calls. SecondsUntil feeds the countdown texts, while WildChallenge compares the
 * stamps directly. Results such as cooldownOver only report; the caller changes the record.
 */
#include "features/bosses/BossRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataHelperTime.h"

namespace BossRules {
namespace {

constexpr const char* kClosedText = "--";

// The stamp lies at or after now.
bool NotYetReached(DateTime now, int64_t stamp) {
  // A stamp of 0 or less means no wait is set, so it never blocks a challenge.
  return stamp > 0 && DataHelper::TransTimeSpanToDateTime(stamp) >= now;
}

}  // namespace

// 2.9 seconds ahead gives 2, and 3.5 seconds past gives -3. The clamp comes before the cast
// because converting an out-of-range double to int32_t is undefined.
int32_t SecondsUntil(DateTime now, int64_t stamp) {
  const double seconds = std::trunc(DataHelper::TransTimeSpanToDateTime(stamp).SecondsSince(now));
  constexpr auto kMost = static_cast<double>(std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(std::clamp(seconds, -kMost, kMost));
}

float HpFraction(int64_t hp, int64_t fullHp) {
  if (fullHp <= 0) return 0.0f;
  // Divided as doubles, since 50 / 200 in integers would give 0 instead of 0.25.
  return static_cast<float>(static_cast<double>(hp) / static_cast<double>(fullHp));
}

std::string RankText(int32_t rank) { return rank <= 0 ? std::string("未上榜") : std::to_string(rank); }

std::string OpeningHours(const std::string& content) {
  std::string shown;
  for (const char c : content) {
    if (c == '|') {
      shown += "   ";
    } else {
      shown += c;
    }
  }
  return shown;
}

WorldBossTimes WorldBossTimed(DateTime now, int64_t startTime, int64_t endTime, int64_t cdTime) {
  WorldBossTimes times;
  const DateTime start = DataHelper::TransTimeSpanToDateTime(startTime);
  const DateTime end = DataHelper::TransTimeSpanToDateTime(endTime);
  times.open = start <= now && now < end;
  const int32_t left = SecondsUntil(now, endTime);
  // In the last fraction of a second the boss is still open but left is 0, so the closed text
  // shows.
  times.periodText = left > 0 && times.open ? DataHelper::TranSecondToDayOrHMS(left, true) : kClosedText;
  // With no cooldown stamp both flags stay false, so the caller is not told to clear anything.
  if (cdTime > 0) {
    const int32_t wait = SecondsUntil(now, cdTime);
    times.cooldownOver = wait <= 0;
    times.cooldownShown = !times.cooldownOver;
    if (times.cooldownShown) times.cooldownText = std::to_string(wait) + "秒";
  }
  const int32_t until = SecondsUntil(now, startTime);
  if (until > 0) times.untilText = DataHelper::TranSecondToDayOrHMS(until, true);
  return times;
}

// (3, 3) gives "3", (11, 50) gives "11-50" and (501, 2000) gives "501及以下".
std::string RewardTitle(int32_t upper, int32_t lower) {
  if (upper == lower) return std::to_string(upper);
  if (lower > 1000) return std::to_string(upper) + "及以下";
  return std::to_string(upper) + "-" + std::to_string(lower);
}

int32_t TicketsLeft(int32_t freeTickets, int32_t bought, int32_t finished) {
  // Summed in 64 bits so the additions cannot overflow: 3 free, 2 bought and 6 used give -1.
  const int64_t left = int64_t{freeTickets} + bought - finished;
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

ChallengeVerdict WildChallenge(DateTime now, int64_t reviveTime, int64_t killedCdTime, int32_t ticketsLeft,
                               bool attacked) {
  // The wait is checked first, so tickets do not shorten it. After it, an earlier attack lets the
  // player in without a ticket.
  if (NotYetReached(now, reviveTime) || NotYetReached(now, killedCdTime)) return ChallengeVerdict::NotYet;
  if (ticketsLeft > 0 || attacked) return ChallengeVerdict::Attack;
  return ChallengeVerdict::NoTickets;
}

// The limit is reported before missing gold; gold equal to the price is enough.
BuyVerdict WildBuy(int32_t bought, int32_t limit, int32_t gold, int32_t price) {
  if (bought >= limit) return BuyVerdict::LimitReached;
  if (gold < price) return BuyVerdict::NoGold;
  return BuyVerdict::Ask;
}

WildCountdown WildBossCountdown(DateTime now, int32_t status, int64_t reviveTime, int64_t killedCdTime) {
  const bool dead = status == 0;
  const int32_t wait = SecondsUntil(now, dead ? reviveTime : killedCdTime);
  WildCountdown line;
  line.over = wait <= 0;
  // Both texts stay empty once less than a whole second is left.
  if (line.over) return line;
  line.title = dead ? "复活冷却中：" : "挑战冷却中：";
  line.value = DataHelper::TranSecondToDayOrHMS(wait, true);
  return line;
}

}  // namespace BossRules
