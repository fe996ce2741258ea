// The practice stages of the game server: a run begins on the first stage
// of a difficulty's chain, each won wave adds the stage's experience to the
// run's score and moves it to the next stage, and settling ends the run,
// keeps the difficulty's best score and gives ten coins a point. Three runs
// a game day; after the third the practice reports none left until the next.

#include <algorithm>
#include <limits>
#include <string>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleRequests.h"
#include "SampleWorld.h"
#include "platform/SecureRandom.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// Marks both the stage rows and the pending fight, so EndPractice does not accept a fight of
// another kind that happens to carry the same stage.
constexpr int32_t kPracticeKind = 11;
constexpr int32_t kCoinsPerPoint = 10;

// Best scores are appended, so the record must be a fresh one; filling it twice would list each
// difficulty twice. The id sent is the last stage fought, which BeginPractice replaces.
void Fill(pb::PracticePB& record, const RolePractice& practice) {
  record.set_id(practice.lastStage);
  record.set_score(practice.score);
  record.set_status(practice.status);
  record.set_diff(static_cast<pb::EAdventureDiff>(practice.diff));
  for (const auto& [diff, score] : practice.best) {
    pb::PracticeScorePB* best = record.add_maxscore();
    best->set_diff(static_cast<pb::EAdventureDiff>(diff));
    best->set_maxscore(score);
  }
}

// Why the stage may not begin now, or empty.
std::string BeginRefusal(const RolePractice& practice, const PlayStage& row, int32_t diff) {
  if (row.chapter != diff) return "the stage is of another difficulty";
  if (practice.status == RolePractice::kNoneLeft) return "no run left today";
  // With no run open, only a chain's first stage may begin. The lines below therefore deal with an
  // open run alone.
  if (practice.status != RolePractice::kOpen) return row.stage == 1 ? "" : "a run begins on its first stage";
  if (practice.diff != diff) return "a run of another difficulty is open";
  // A lost wave leaves nextStage as it was, so the same stage can be begun again. Once the chain's
  // last stage is won nextStage is 0, and no stage with a positive id can begin until the run is
  // settled.
  return practice.nextStage == row.id ? "" : "not the open run's next stage";
}

Status BeginPractice(GameState& state, const GameRequest& request) {
  pb::CSStagePracticeBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const PlayStage* row = state.world.plays.Stage(begin.stageid());
  if (!row || row->type != kPracticeKind) return Status::Fail("no practice stage " + std::to_string(begin.stageid()));
  // Drawn before the role is touched, so a failed draw uses up no run. The range starts at 1, so 0
  // is never a valid token.
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Status::Fail("no fight token: " + code.Error());
  pb::SCStagePracticeBegin reply;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RolePractice& practice = role.trials.practice;
    refusal = BeginRefusal(practice, *row, begin.diff());
    if (!refusal.empty()) return;
    if (practice.status != RolePractice::kOpen) {
      // The run is counted when it begins, so one that is abandoned still uses up a run of the
      // day. The braces build a whole new record before the assignment, so runsToday and best are
      // read from the old one and carried over.
      practice = {RolePractice::kOpen, begin.diff(), 0, row->id, 0, practice.runsToday + 1, practice.best};
    }
    // Replaces any fight still pending, so the token of an earlier begin stops matching.
    role.fight = PendingFight {row->id, begin.diff(), 1, code.Value(), kPracticeKind};
    Fill(*reply.mutable_practice(), practice);
    // Must follow Fill, which writes the last stage fought; the reply has to name the stage now
    // beginning.
    reply.mutable_practice()->set_id(row->id);
  });
  if (!refusal.empty()) return Status::Fail("practice " + std::to_string(row->id) + ": " + refusal);
  reply.set_randomcode(code.Value());
  request.connection.Send(pb::SC_STAGE_PRACTICE_BEGIN, reply);
  LogDone(request, "began practice stage " + std::to_string(row->id));
  return Status::Ok();
}

Status EndPractice(GameState& state, const GameRequest& request) {
  pb::CSStagePracticeEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  const PlayStage* row = state.world.plays.Stage(end.stageid());
  pb::SCStagePracticeEnd reply;
  RewardBatch rewards(state.world);
  bool begun = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    // The row is tested first because everything after a successful match dereferences it. Stage
    // and token must both match the pending fight.
    begun = row && role.fight && role.fight->kind == kPracticeKind && role.fight->stageId == end.stageid() &&
            role.fight->randomCode == end.randomcode();
    if (!begun) return;
    // Spends the token on a win or a loss, so the same end request sent again finds no fight and
    // grants nothing twice.
    role.fight.reset();
    RolePractice& practice = role.trials.practice;
    practice.lastStage = row->id;
    if (end.result()) {
      const AdventureStage* stage = state.world.AnyStage(row->id);
      // A stage without an adventure row adds nothing to the score, yet the run still moves on.
      practice.score += stage ? stage->exp : 0;
      // A row without a successor may hold a negative value; it is stored as 0, meaning no next
      // stage.
      practice.nextStage = std::max(row->nextStage, 0);
      // The stage's own drop is paid for each won wave, apart from the coins paid when the run is
      // settled.
      rewards.Grant(role, row->unchangeddrop, reply.mutable_views());
    }
    Fill(*reply.mutable_practice(), practice);
  });
  if (!begun) return Status::Fail("no practice fight begun with that stage and token");
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_PRACTICE_END, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

Status FinishPractice(GameState& state, const GameRequest& request) {
  pb::CSStagePracticeFinish finish;
  if (!request.Parse(finish)) return Status::Fail("body does not parse");
  pb::SCStagePracticeFinish reply;
  RewardBatch rewards(state.world);
  bool open = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    RolePractice& practice = role.trials.practice;
    open = practice.status == RolePractice::kOpen;
    if (!open) return;
    // Drops a wave begun but not ended, so it cannot be ended after settling and add to a score
    // already paid.
    role.fight.reset();
    // A difficulty settled for the first time gets a new entry starting at 0, which the score then
    // replaces if higher.
    int32_t& best = practice.best[practice.diff];
    best = std::max(best, practice.score);
    // A score of 12 pays 120 coins; a run settled without a score still ends but grants nothing.
    if (practice.score > 0) {
      rewards.Grant(role, {{RewardBatch::kCoinItem, practice.score * kCoinsPerPoint}}, reply.mutable_views());
    }
    // runsToday already includes this run, so settling the last one allowed moves straight to
    // kNoneLeft, which BeginRefusal turns away.
    practice.status = practice.runsToday >= RolePractice::kRunsADay ? RolePractice::kNoneLeft : RolePractice::kIdle;
    Fill(*reply.mutable_practice(), practice);
    // The score is left in place, so the record keeps showing the settled run until the next begin
    // resets it.
    practice.nextStage = 0;
  });
  if (!open) return Status::Fail("no practice run open");
  request.connection.Send(pb::SC_STAGE_PRACTICE_FINISH, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

}  // namespace

void AddPracticeHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_PRACTICE_BEGIN, BeginPractice);
  registry.Add(pb::CS_STAGE_PRACTICE_END, EndPractice);
  registry.Add(pb::CS_STAGE_PRACTICE_FINISH, FinishPractice);
}

}  // namespace sandbox
