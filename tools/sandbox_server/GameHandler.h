#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "GameConnection.h"
#include "platform/Result.h"

namespace sandbox {

class NoticeBoard;
class RoleBook;
class SampleWorld;
class SessionBook;
struct SandboxOptions;

// What the game server counts for tests; read from any thread.
struct GameCounters {
  std::atomic<int> heartBeats {0};
  std::atomic<int> unanswered {0};
  // Requests answered with the plain failure, unanswered ones included.
  std::atomic<int> refused {0};
  std::atomic<int> adventureEnds {0};
};

// Everything a request handler may reach: the facts of the sample tables, the
// account server's login sessions, the roles, the notices and broadcasts and
// the options. Owned by
// GameRequests; the game server's thread only (the books lock themselves).
struct GameState {
  const SampleWorld& world;
  SessionBook& sessions;
  RoleBook& roles;
  NoticeBoard& notices;
  const SandboxOptions& options;
  GameCounters& counters;
};

// One whole request frame as a handler sees it. Lives for one call.
struct GameRequest {
  GameConnection& connection;
  int32_t csId;
  std::span<const uint8_t> body;

  template <typename Message>
  [[nodiscard]] bool Parse(Message& message) const {
    return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
  }
};

// A refusal the player is meant to read: the text of the code, in place of
// the reply, while the request still counts as answered.
void SendTextCode(const GameRequest& request, int32_t code);

// Answers one request on its connection, or returns why it refused; a refusal
// is logged and answered with the plain failure by the caller, so a handler
// never sends that itself.
using GameHandler = std::function<platform::Status(GameState& state, const GameRequest& request)>;

// Answers with the text code, which the client shows as its error text.
void SendTextCode(GameConnection& connection, int32_t code);

// The same refusal from a handler that answers through a Status or a
// Result (or a role change inside one): the code travels at the head of the
// error text, and the dispatch sends it in place of the plain failure and
// logs why.
[[nodiscard]] std::string RefusedWith(int32_t code, const std::string& why);
// The text code a refusal made by RefusedWith carries.
[[nodiscard]] std::optional<int32_t> RefusalCode(const std::string& error);

// A handler that answers with an empty reply of the given type: what a
// player who has nothing in that area receives.
template <typename Reply>
GameHandler AnswerEmpty(int32_t scId) {
  return [scId](GameState&, const GameRequest& request) {
    request.connection.Send(scId, Reply());
    return platform::Status::Ok();
  };
}

}  // namespace sandbox
