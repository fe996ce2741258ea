#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GameHandler.h"
#include "GameHandlerRegistry.h"

namespace sandbox {

class GameConnection;
class NoticeBoard;
class RoleBook;
class SampleWorld;
class SessionBook;
struct SandboxOptions;

// The game server's request dispatch: hands each request to the handler its
// message id is registered with (GameHandlerAreas.h lists the areas), refuses
// requests other than the login's before the user has entered the game, and
// answers a refusal or a request no handler takes with the text code
// kPlainFailureCode, so the client shows its error popup, and a log line; a
// refusal that names the game's own text code (RefusedWith) is answered
// with that code instead and counts as answered.
// Before every request of a user in the game it turns the role to a new
// game day when one has begun (RoleDays.h), telling the client; after it,
// it notes that the role was heard from (the start of its time away, should
// it go) and tells the client what its tasks reached and what joined its
// collection meanwhile; then it commits the roles the request changed
// (RoleBook::Commit), so a request is kept whole or not at all. The game
// server's loop also turns every player in the game at the day's start
// (TurnDays) and commits them.
// The game server's thread only; the counters may be read from any thread.
class GameRequests {
 public:
  // No error-code row: the client shows "错误码 9999".
  static constexpr int32_t kPlainFailureCode = 9999;
  // Entering failed: the login has expired, or the server is not this one.
  static constexpr int32_t kEnterExpired = 21;
  static constexpr int32_t kEnterNoServer = 55;
  // Text codes that end a session on the client (it returns to login): the
  // user entered the game on another connection; a reconnect found no play
  // it may resume.
  static constexpr int32_t kLoggedInElsewhere = 20;
  static constexpr int32_t kSessionGone = 1011;

  GameRequests(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
               const SandboxOptions& options);

  void Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body);
  // Once a game day has begun, turns every player in the game on the
  // connections to it; cheap until then. The loop calls it every turn.
  void TurnDays(const std::vector<std::unique_ptr<GameConnection>>& connections);
  // Milliseconds until the next game day begins, at most kDayWatch, so the
  // loop wakes for it (and a clock set forward is seen within that).
  [[nodiscard]] int MillisecondsToNextDay() const;
  static constexpr int kDayWatchMs = 60 * 1000;

  [[nodiscard]] int HeartBeats() const { return counters_.heartBeats.load(); }
  [[nodiscard]] int Unanswered() const { return counters_.unanswered.load(); }
  [[nodiscard]] int Refused() const { return counters_.refused.load(); }
  // Adventure end reports taken (those with the token of a begun fight).
  [[nodiscard]] int AdventureEnds() const { return counters_.adventureEnds.load(); }

 private:
  // The plain failure, logged with why.
  void Refuse(GameConnection& connection, int32_t csId, const std::string& why);
  void AfterRequest(GameConnection& connection);
  // Writes the roles changed since the last commit, logging a failure (the
  // changes stay for the next commit).
  void CommitRoles();
  // Turns the connection's role to a new game day when one has begun.
  void TurnDay(GameConnection& connection);

  GameCounters counters_;
  GameState state_;
  GameHandlerRegistry handlers_;
  // When the next game day begins, in server seconds; 0 before the first turn.
  int64_t nextDayAt_ = 0;
};

}  // namespace sandbox
