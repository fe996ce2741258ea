#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "GameHandler.h"
#include "RoleBook.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "platform/Result.h"

namespace sandbox {

// Runs change on the requesting role under the role book's lock and returns
// what it returned; "no role" when the user has none. The game server's
// thread.
template <typename Outcome>
platform::Result<Outcome> ChangeRole(GameState& state, const GameRequest& request,
                                     const std::function<platform::Result<Outcome>(Role& role)>& change) {
  std::optional<platform::Result<Outcome>> outcome;
  state.roles.Update(request.connection.userId, [&](Role& role) { outcome.emplace(change(role)); });
  if (!outcome) return platform::Result<Outcome>::Fail("no role");
  return std::move(*outcome);
}

// Writes to the log what the requesting user did.
inline void LogDone(const GameRequest& request, const std::string& what) {
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " " + what);
}

// Runs one change on the requesting role and answers it: the stacks the
// change spent or gave go out first (item and property updates), then the
// reply. A refusal changes nothing and is returned for the plain failure
// (or the text code it names, RefusedWith); area names the request in the
// log. The game server's thread.
template <typename Request, typename Reply>
platform::Status AnswerOnRole(GameState& state, const GameRequest& request, int32_t scId, std::string_view area,
                              const std::function<platform::Result<Reply>(Role& role, const Request& body,
                                                                          StackChanges& changes)>& change) {
  Request body;
  if (!request.Parse(body)) return platform::Status::Fail("body does not parse");
  StackChanges changes;
  const platform::Result<Reply> outcome =
      ChangeRole<Reply>(state, request, [&](Role& role) { return change(role, body, changes); });
  if (!outcome) return platform::Status::Fail(outcome.Error());
  changes.Send(request.connection);
  request.connection.Send(scId, outcome.Value());
  LogDone(request, std::string(area) + " request " + std::to_string(request.csId) + " done");
  return platform::Status::Ok();
}

}  // namespace sandbox
