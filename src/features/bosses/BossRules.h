#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/DateTime.h"

// The world boss and wild boss windows' decisions, from the records' server
// stamps, the server clock and the numbers the tables give: whether the world
// boss is open and its timed texts, the reward band titles, the wild boss
// tickets, the challenge and purchase checks and the wild boss countdown.
// Pure; any thread.
namespace BossRules {

// Constants of the constant table and their fallbacks.
constexpr int32_t kOpeningHoursConstant = 19;
constexpr int32_t kFinalBlowRewardConstant = 23;
constexpr int32_t kParticipationRewardConstant = 24;
constexpr int32_t kCleanCdPriceConstant = 25;
constexpr int32_t kDefaultCleanCdPrice = 30;
constexpr int32_t kFreeTicketsConstant = 28;
constexpr int32_t kBuyLimitConstant = 29;
constexpr int32_t kDefaultBuyLimit = 15;
constexpr int32_t kTicketPriceConstant = 30;
constexpr int32_t kDefaultTicketPrice = 20;

// Text ids of the refusals.
constexpr int32_t kNotYetText = 1573;
constexpr int32_t kNoTicketsText = 10027;
constexpr int32_t kNoGoldText = 10029;
constexpr int32_t kBuyLimitText = 10036;
constexpr int32_t kBuyAgainText = 10121;

// Seconds of server time after which the world boss window asks again.
constexpr double kPanelRefreshSeconds = 5;
// Seconds of frame time between the wild boss window's full refreshes.
constexpr float kFullRefreshSeconds = 300;

// Whole seconds from now to the stamp, cut towards zero, held in 32 bits.
[[nodiscard]] int32_t SecondsUntil(DateTime now, int64_t stamp);

// The bar's fill; 0 when the full HP is unknown or not above 0.
[[nodiscard]] float HpFraction(int64_t hp, int64_t fullHp);

// "未上榜" for a rank of 0 or less, else the rank.
[[nodiscard]] std::string RankText(int32_t rank);
// The opening hours with every "|" shown as three blanks.
[[nodiscard]] std::string OpeningHours(const std::string& content);

// The world boss window's timed texts for one moment.
struct WorldBossTimes {
  bool open = false;
  // The time left of the open period, "--" when closed or run out.
  std::string periodText;
  // The time until the next opening; nothing keeps the last text.
  std::optional<std::string> untilText;
  bool cooldownShown = false;
  // The cooldown ran out: the record's cdTime becomes 0.
  bool cooldownOver = false;
  std::string cooldownText;
};
[[nodiscard]] WorldBossTimes WorldBossTimed(DateTime now, int64_t startTime, int64_t endTime, int64_t cdTime);

// The title of a reward band of ranks.
[[nodiscard]] std::string RewardTitle(int32_t upper, int32_t lower);

// Free tickets plus bought minus used; may be negative.
[[nodiscard]] int32_t TicketsLeft(int32_t freeTickets, int32_t bought, int32_t finished);

// What a tap on the wild boss Challenge does.
enum class ChallengeVerdict { Attack, NotYet, NoTickets };
[[nodiscard]] ChallengeVerdict WildChallenge(DateTime now, int64_t reviveTime, int64_t killedCdTime,
                                             int32_t ticketsLeft, bool attacked);

// What a tap on Buy does.
enum class BuyVerdict { Ask, LimitReached, NoGold };
[[nodiscard]] BuyVerdict WildBuy(int32_t bought, int32_t limit, int32_t gold, int32_t price);

// The wild boss countdown line for one moment.
struct WildCountdown {
  std::string title;
  std::string value;
  // The wait is over: a dead boss is asked for again, a living one may be
  // attacked.
  bool over = false;
};
[[nodiscard]] WildCountdown WildBossCountdown(DateTime now, int32_t status, int64_t reviveTime, int64_t killedCdTime);

}  // namespace BossRules
