/*
 * Takes each request through the access check, the day change, the handler and the commit, in that
 * order, and turns refusals into text codes. Handlers report back through a Status, whose error
 * text may carry a code written by RefusedWith and read back by RefusalCode. Role changes gather
 * in the RoleBook until CommitRoles, and replies stay queued on the connection meanwhile.
 */
#include "GameRequests.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "GameConnection.h"
#include "GameHandlerAreas.h"
#include "GameDays.h"
#include "RoleBook.h"
#include "RoleCollection.h"
#include "RoleDays.h"
#include "RoleQuests.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "proto/MessageRegistry.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

GameRequests::GameRequests(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, NoticeBoard& notices,
                           const SandboxOptions& options)
    : state_ {world, sessions, roles, notices, options, counters_} {
  AddGameHandlers(handlers_);
}

void GameRequests::Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body) {
  const GameHandlerRegistry::Entry* entry = handlers_.Find(csId);
  if (!entry) {
    ++counters_.unanswered;
    Refuse(connection, csId, "not answered by the local server");
    // The role was still heard from, so an unknown request gets the same closing steps as a
    // handled one.
    return AfterRequest(connection);
  }
  if (entry->access == GameHandlerRegistry::Access::Entered && connection.userId == 0) {
    // With no user on the connection there is no role to turn, note or commit, so AfterRequest is
    // left out.
    return Refuse(connection, csId, "sent before entering the game");
  }
  // A request of a new day acts on it, also after a reconnect that missed
  // the day's start.
  TurnDay(connection);
  const platform::Status answered = entry->handler(state_, GameRequest {connection, csId, body});
  if (!answered) {
    if (const std::optional<int32_t> code = RefusalCode(answered.Error())) {
      SandboxLog::Write("game", MessageRegistry::Generated().Describe(MessageDirection::ClientToServer, csId) +
                                    " from " + connection.Peer() + ": " + answered.Error());
      SendTextCode(connection, *code);
    } else {
      Refuse(connection, csId, answered.Error());
    }
  }
  AfterRequest(connection);
}

void GameRequests::AfterRequest(GameConnection& connection) {
  if (connection.userId != 0) {
    const int64_t now = state_.options.Now();
    TaskNews tasks;
    std::vector<pb::SCAtlasUpdate> collected;
    // The news is gathered inside the role change but sent after it, which keeps sending out of
    // the book's update.
    state_.roles.Update(connection.userId, [&](Role& role) {
      role.plays.away.lastSeen = now;
      tasks = QuestNews(state_.world, role, now);
      collected = CollectionNews(state_.world, role);
    });
    SendQuestNews(connection, tasks);
    SendCollectionNews(connection, collected);
  }
  // The replies are only queued yet: they go out after the role is on disk,
  // so a client never sees what a restart would take back.
  CommitRoles();
}

void GameRequests::CommitRoles() {
  if (const platform::Status saved = state_.roles.Commit(); !saved) {
    SandboxLog::Write("game", "roles not saved, kept for the next request: " + saved.Error());
  }
}

// Does not commit by itself: Handle does so through AfterRequest, and TurnDays once after its
// loop.
void GameRequests::TurnDay(GameConnection& connection) {
  if (connection.userId == 0) return;
  const int64_t now = state_.options.Now();
  DayNews news;
  // The qualifier is needed, since the member function TurnDays would otherwise hide the free one.
  state_.roles.Update(connection.userId, [&](Role& role) { news = sandbox::TurnDays(state_.world, role, now); });
  if (news.daily || news.weekly) {
    SandboxLog::Write("game", "userId " + std::to_string(connection.userId) + " turned to a new game " +
                                  (news.weekly ? "week" : "day"));
  }
  SendDayNews(connection, news);
}

void GameRequests::TurnDays(const std::vector<std::unique_ptr<GameConnection>>& connections) {
  const int64_t now = state_.options.Now();
  if (now < nextDayAt_) return;
  // Moved on before the loop, so later calls return early until the next 05:00. Starting from 0,
  // the first call turns everyone at once.
  nextDayAt_ = NextGameDayStart(now);
  for (const auto& connection : connections) {
    // A connection already closed may still be in the list.
    if (connection->Fd() >= 0) TurnDay(*connection);
  }
  CommitRoles();
}

int GameRequests::MillisecondsToNextDay() const {
  const int64_t left = nextDayAt_ - state_.options.Now();
  if (left <= 0) return 0;
  // With 30 seconds left this gives 30000, with two hours left the cap of 60000. The minimum is
  // taken in 64 bits, before the cast to int.
  return static_cast<int>(std::min<int64_t>(left * 1000, kDayWatchMs));
}

void SendTextCode(const GameRequest& request, int32_t code) {
  pb::SCHumanTextCode reply;
  reply.set_id(code);
  request.connection.Send(pb::SC_HUMAN_TEXT_CODE, reply);
}

void GameRequests::Refuse(GameConnection& connection, int32_t csId, const std::string& why) {
  ++counters_.refused;
  SandboxLog::Write("game", MessageRegistry::Generated().Describe(MessageDirection::ClientToServer, csId) + " from " +
                                connection.Peer() + ": " + why);
  SendTextCode(connection, kPlainFailureCode);
}

namespace {

constexpr std::string_view kRefusalHead = "[text ";

}  // namespace

// RefusedWith(1401, "no such code") gives "[text 1401] no such code", from which RefusalCode reads
// 1401.
std::string RefusedWith(int32_t code, const std::string& why) {
  return std::string(kRefusalHead) + std::to_string(code) + "] " + why;
}

std::optional<int32_t> RefusalCode(const std::string& error) {
  // The code counts only at the very start: an error text with words put in front of it is
  // answered with the plain failure.
  if (!error.starts_with(kRefusalHead)) return std::nullopt;
  const char* begin = error.data() + kRefusalHead.size();
  const char* end = error.data() + error.size();
  int32_t code = 0;
  const auto [at, failure] = std::from_chars(begin, end, code);
  // The bracket must follow the digits directly, so "[text 14x]" yields nothing, as does a number
  // too large for int32_t. Testing for the end comes before reading the character there.
  if (failure != std::errc() || at == begin || at == end || *at != ']') return std::nullopt;
  return code;
}

void SendTextCode(GameConnection& connection, int32_t code) {
  pb::SCHumanTextCode message;
  message.set_id(code);
  connection.Send(pb::SC_HUMAN_TEXT_CODE, message);
}

}  // namespace sandbox
