#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

// How much of what the game server sends the client takes in. Every number
// from the server that sizes a list, drives a loop or an allocation is held
// to what the game can show; the bounds of each kind live here, and what is
// cut is logged once per message, naming what and where. Any thread (the log
// is thread-safe); the helpers hold no state.
namespace ServerBounds {

// A player holds at most 300 pets: the pet window counts against "/300",
// catching and exchanging stop there.
inline constexpr int32_t kPets = 300;
// Ranking places: a leaderboard's key holds places 1 to 9999 below its kind,
// the arena's key ranks 1 to 9999; a boss ranking is drawn with the same rows.
inline constexpr int32_t kRankPlaces = 9999;
// Rows of one reward: the got-items popup draws one icon per row in a grid of
// four a row, which scrolls from the fourth row on; a hundred icons are 25
// rows, far more than any reward of the tables names.
inline constexpr int32_t kRewardRows = 100;
// Mails of one mailbox panel: the mailbox counts against 200 (a figure only;
// more are listed), so five full mailboxes are kept and the rest wait on the
// server for the next panel.
inline constexpr int32_t kMails = 5 * 200;
// Times one marquee broadcast is shown back to back: a hundred crossings of
// the strip are over a quarter of an hour of one text.
inline constexpr int32_t kMarqueeRepeats = 100;
// Broadcasts waiting for the marquee strip; a broadcast arriving beyond them
// is dropped.
inline constexpr int32_t kMarqueeWaiting = 100;
// Characters of one broadcast: the strip shows its text on one line, drawn
// as one picture and scrolled at 150 units a second, so 300 characters of
// its font are a line of some 9,000 units and a minute of scrolling; a
// longer text is cut there.
inline constexpr int32_t kMarqueeText = 300;
// Characters of a mail's or a notice's body as its window lays it out: the
// body wraps at 24 wide characters a line of the mail's panel (580 wide,
// font size 24), so 4,000 characters are some 170 lines to scroll, many
// times any mail or notice of the game, while a body of a megabyte would
// take seconds to wrap with the client's font. The record keeps the whole
// body; the window shows its first 4,000 characters.
inline constexpr int32_t kBodyText = 4000;
// Item stacks: one stack per item of the tables, whose ids lie between 100000
// and the first equipment id, 200000.
inline constexpr int32_t kItemStacks = 100000;
// Equipment pieces held: ten times the bag capacity of the sample tables
// (constant 16: 100), so that a full bag and every piece the loadouts wear
// fit many times over; the equipment windows draw one icon per piece.
inline constexpr int32_t kEquipPieces = 1000;
// Tasks and achievements of one message: the task and achievement windows
// draw one row per task, and a thousand are far more than the quest table's
// rows.
inline constexpr int32_t kQuests = 1000;
// Notices of one notice list (the game server's and the account server's):
// the notice board draws one row per notice.
inline constexpr int32_t kNotices = 100;
// Servers, and roles on them, of one server list: the list draws one row per
// server.
inline constexpr int32_t kServers = 1000;

// Wild bosses of one panel: the wild boss window draws one cell per boss, and
// a hundred are far more than the god-slain table's rows.
inline constexpr int32_t kWildBosses = 100;

// The value held at the nearest one 32 bits can show.
[[nodiscard]] constexpr int32_t Held32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The number after a server value (the next level, star or day), held at the
// largest: a value with no next number has no next row either.
[[nodiscard]] constexpr int32_t NextOf(int32_t value) { return Held32(int64_t{value} + 1); }

// Logs that `sent` entries of `what` came from `origin` and only `kept` are
// taken in.
void LogCut(std::string_view what, std::string_view origin, int64_t sent, int64_t kept);

// How many of `count` entries to keep (count itself when within the limit,
// 0 for a negative count); a cut is logged once.
[[nodiscard]] int32_t Kept(int64_t count, int32_t limit, std::string_view what, std::string_view origin);

// The value, or the limit when it is above; a cut is logged once.
[[nodiscard]] int32_t AtMost(int32_t value, int32_t limit, std::string_view what, std::string_view origin);

// The text's first `limit` characters (code points, a malformed byte
// counting as one); a cut is logged once.
[[nodiscard]] std::string FirstCharacters(std::string_view text, int32_t limit, std::string_view what,
                                          std::string_view origin);

// A stretch of a list, for a range-for. (Not std::ranges::subrange: clang 14
// does not take the protocol library's iterators as standard ones.)
template <typename Iterator>
struct Stretch {
  Iterator first;
  Iterator last;
  [[nodiscard]] Iterator begin() const { return first; }
  [[nodiscard]] Iterator end() const { return last; }
  [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(std::distance(first, last)); }
};

// The first `limit` entries of a list (a repeated message field, a vector);
// a cut is logged once.
template <typename List>
[[nodiscard]] auto First(const List& list, int32_t limit, std::string_view what, std::string_view origin) {
  const auto count = static_cast<int64_t>(std::size(list));
  const auto begin = std::begin(list);
  return Stretch<decltype(begin)>{begin, std::next(begin, Kept(count, limit, what, origin))};
}

}  // namespace ServerBounds
