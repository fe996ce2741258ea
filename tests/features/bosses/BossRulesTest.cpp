/*
 * Pins the pure rules behind the boss screens: opening periods, countdown texts, rank and reward
 * labels, health fractions, tickets, and the verdicts on challenging and buying. The current time
 * is passed in wherever it matters, so the cases sit on exact seconds around one fixed moment.
 * Most tests are tables whose rows differ in the input that decides the outcome.
 */
#include "features/bosses/BossRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/DataHelperTime.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;

DateTime Now() { return DataHelper::TransTimeSpanToDateTime(kNow); }

// One moment in a world boss period with the outputs expected for it. Times are in seconds, given
// relative to kNow.
struct TimedCase {
  const char* name;
  int64_t start;
  int64_t end;
  // End of the player's cooldown; 0 means there is none, and then neither cooldown flag is set.
  int64_t cd;
  bool open;
  const char* period;
  // Time left until the start, filled in before the start and empty both during and after the
  // period.
  std::optional<std::string> until;
  bool cooldownShown;
  // Set once a cooldown that did exist has ended, including the second it ends. It is not the
  // plain opposite of cooldownShown, since both are false without a cooldown.
  bool cooldownOver;
  const char* cooldown;
};

TEST(BossRulesTest, WorldBossIsOpenFromItsStartUntilJustBeforeItsEnd) {
  // The period includes its start and excludes its end: at kNow == start it is open, at kNow ==
  // end it is closed and shows "--".
  const TimedCase cases[] = {
      {"inside", kNow - 10, kNow + 65, 0, true, "1分05秒", std::nullopt, false, false, ""},
      {"at the start", kNow, kNow + 5, 0, true, "5秒", std::nullopt, false, false, ""},
      {"at exactly the end", kNow - 60, kNow, 0, false, "--", std::nullopt, false, false, ""},
      {"after the end", kNow - 60, kNow - 1, 0, false, "--", std::nullopt, false, false, ""},
      {"before the start", kNow + 60, kNow + 120, 0, false, "--", "1分00秒", false, false, ""},
      {"cooldown running", kNow - 10, kNow + 600, kNow + 7, true, "10分00秒", std::nullopt, true, false, "7秒"},
      {"cooldown ends now", kNow - 10, kNow + 600, kNow, true, "10分00秒", std::nullopt, false, true, ""},
      {"cooldown long over", kNow - 10, kNow + 600, kNow - 90, true, "10分00秒", std::nullopt, false, true, ""},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BossRules::WorldBossTimes times = BossRules::WorldBossTimed(Now(), c.start, c.end, c.cd);
    EXPECT_EQ(times.open, c.open);
    EXPECT_EQ(times.periodText, c.period);
    EXPECT_EQ(times.untilText, c.until);
    EXPECT_EQ(times.cooldownShown, c.cooldownShown);
    EXPECT_EQ(times.cooldownOver, c.cooldownOver);
    EXPECT_EQ(times.cooldownText, c.cooldown);
  }
}

TEST(BossRulesTest, SecondsAreCutTowardsZero) {
  // Half a second past kNow tells truncation from flooring: 1.5 gives 1, -2.5 gives -2 and -0.5
  // gives 0, where flooring would give -3 and -1.
  const DateTime now = Now().AddSeconds(0.5);
  EXPECT_EQ(BossRules::SecondsUntil(now, kNow + 2), 1);
  EXPECT_EQ(BossRules::SecondsUntil(now, kNow - 2), -2);
  EXPECT_EQ(BossRules::SecondsUntil(now, kNow), 0);
}

TEST(BossRulesTest, TextsOfRankHoursAndRewardBands) {
  EXPECT_EQ(BossRules::RankText(0), "未上榜");
  EXPECT_EQ(BossRules::RankText(-1), "未上榜");
  EXPECT_EQ(BossRules::RankText(1), "1");
  EXPECT_EQ(BossRules::OpeningHours("12:00-12:30|21:00-21:30"), "12:00-12:30   21:00-21:30");
  EXPECT_EQ(BossRules::OpeningHours("12:00-12:30"), "12:00-12:30");

  // Equal bounds give a single number, even at 1000. Otherwise a lower bound up to 1000 is written
  // as a range, and from 1001 on the band reads as open-ended.
  const struct {
    int32_t upper;
    int32_t lower;
    const char* title;
  } bands[] = {{1, 1, "1"},         {2, 3, "2-3"},           {4, 10, "4-10"},         {11, 99999, "11及以下"},
               {1000, 1000, "1000"}, {500, 1000, "500-1000"}, {500, 1001, "500及以下"}};
  for (const auto& band : bands) {
    EXPECT_EQ(BossRules::RewardTitle(band.upper, band.lower), band.title) << band.upper << "," << band.lower;
  }
}

TEST(BossRulesTest, HpBarIsEmptyWithoutAFullHp) {
  EXPECT_FLOAT_EQ(BossRules::HpFraction(50, 200), 0.25f);
  // Health beyond the 32-bit range must not be cut on its way to the division.
  EXPECT_FLOAT_EQ(BossRules::HpFraction(5'000'000'000, 10'000'000'000), 0.5f);
  // A full value of zero or less gives an empty bar instead of a division by it.
  EXPECT_FLOAT_EQ(BossRules::HpFraction(50, 0), 0.0f);
  EXPECT_FLOAT_EQ(BossRules::HpFraction(50, -1), 0.0f);
}

TEST(BossRulesTest, TicketsAreFreeOnesPlusBoughtMinusUsedAndMayGoBelowZero) {
  // The arguments are free, bought and used: 5 + 0 - 7 = -2. The result is not clamped, so callers
  // must treat negative counts as no tickets.
  EXPECT_EQ(BossRules::TicketsLeft(5, 0, 7), -2);
  EXPECT_EQ(BossRules::TicketsLeft(3, 2, 1), 4);
  EXPECT_EQ(BossRules::TicketsLeft(0, 0, 0), 0);
}

TEST(BossRulesTest, ChallengeWaitsForReviveAndCooldownThenNeedsATicketOrAnEarlierFight) {
  using V = BossRules::ChallengeVerdict;
  // Waiting is judged before tickets, and an earlier fight does not shorten it. The revive second
  // itself still counts as waiting. After that, an earlier fight makes up for missing tickets,
  // even at -2.
  const struct {
    const char* name;
    int64_t revive;
    int64_t cooldown;
    int32_t tickets;
    bool attacked;
    V verdict;
  } cases[] = {
      {"free to attack", 0, 0, 1, false, V::Attack},
      {"reviving", kNow + 5, 0, 3, true, V::NotYet},
      {"revive due this very second", kNow, 0, 3, true, V::NotYet},
      {"revived", kNow - 1, 0, 3, false, V::Attack},
      {"cooldown running", 0, kNow + 30, 3, true, V::NotYet},
      {"cooldown over", 0, kNow - 30, 3, false, V::Attack},
      {"no tickets", 0, 0, 0, false, V::NoTickets},
      {"below zero tickets", 0, 0, -2, false, V::NoTickets},
      {"no tickets but fought it already", 0, 0, -2, true, V::Attack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BossRules::WildChallenge(Now(), c.revive, c.cooldown, c.tickets, c.attacked), c.verdict) << c.name;
  }
}

TEST(BossRulesTest, BuyingStopsAtTheLimitThenNeedsThePrice) {
  using V = BossRules::BuyVerdict;
  EXPECT_EQ(BossRules::WildBuy(15, 15, 1000, 20), V::LimitReached);
  // Already past the limit and without gold: the limit is reported first. Below the limit, gold
  // equal to the price is enough.
  EXPECT_EQ(BossRules::WildBuy(16, 15, 0, 20), V::LimitReached);
  EXPECT_EQ(BossRules::WildBuy(14, 15, 19, 20), V::NoGold);
  EXPECT_EQ(BossRules::WildBuy(14, 15, 20, 20), V::Ask);
}

TEST(BossRulesTest, WildCountdownShowsTheReviveOfADeadBossAndTheCooldownOfALivingOne) {
  // Status 0 is a dead boss and reads the revive time alone; 1 and 2 are living ones and read the
  // cooldown alone. The other time is set in the future in several rows to show that it is
  // ignored. Unlike the world boss rule, a cooldown of 0 counts as over here.
  const struct {
    const char* name;
    int32_t status;
    int64_t revive;
    int64_t cooldown;
    const char* title;
    const char* value;
    bool over;
  } cases[] = {
      {"dead, reviving", 0, kNow + 65, kNow + 600, "复活冷却中：", "1分05秒", false},
      {"dead, revive passed", 0, kNow - 1, kNow + 600, "", "", true},
      {"alive, cooldown", 2, kNow + 600, kNow + 5, "挑战冷却中：", "5秒", false},
      {"alive, no cooldown", 1, kNow + 600, 0, "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BossRules::WildCountdown line = BossRules::WildBossCountdown(Now(), c.status, c.revive, c.cooldown);
    EXPECT_EQ(line.title, c.title);
    EXPECT_EQ(line.value, c.value);
    EXPECT_EQ(line.over, c.over);
  }
}

}  // namespace
