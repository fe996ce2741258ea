/*
 * Drives the started coroutines of an engine. Start takes over a routine's frame and runs it to
 * its first wait; Resume then checks the wait of each live entry's innermost child and lets
 * Advance run on those whose wait is over. An ended or stopped entry loses its frame first and
 * leaves the list later: running_ counts the calls now walking the list or resuming a routine, and
 * entries are erased once it is back at zero.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/ExceptionText.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Scaled and real times are sums of many frame steps; a wait that should end
// exactly on a frame boundary must not slip a frame on rounding.
constexpr double kTimeTolerance = 1e-6;

bool WaitIsOver(const RoutineWait& wait, const TimeState& time) {
  if (wait.kind == RoutineWait::Kind::None) return true;
  // Even a wait of 0 seconds begun in frame 10 holds until frame 11.
  if (time.frameCount <= wait.startFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::ScaledSeconds:
      // With a start of 1.0 and 0.5 seconds to wait, a gameTime of 1.4999995 passes, as the
      // tolerance lifts it to 1.5000005.
      return time.gameTime + kTimeTolerance >= wait.startTime + wait.seconds;
    case RoutineWait::Kind::RealSeconds:
      return time.lastFrameReal - time.startReal + kTimeTolerance >= wait.startTime + wait.seconds;
    case RoutineWait::Kind::Until:
      // An empty condition never ends an Until, but ends a While at its first check.
      return wait.condition && wait.condition();
    case RoutineWait::Kind::While:
      return !wait.condition || !wait.condition();
  }
  return true;
}

// The innermost child holds the wait that counts; the routines above it are suspended on their
// child, not on a wait of their own.
Routine::Handle Leaf(Routine::Handle root) {
  Routine::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  return leaf;
}

}  // namespace

struct RoutineScheduler::Entry {
  RoutineId id;
  Handle<Behaviour> owner;
  std::string ownerName;
  Routine::Handle root;
  bool running = false;
  bool stopped = false;

  void DestroyFrame() {
    // This also destroys the Routine objects held in the root's frame, and with them the child
    // frames they own.
    if (root) root.destroy();
    root = {};
  }
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) entry->DestroyFrame();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = Handle<Behaviour>(owner);
  entry->ownerName = owner.Name() + " (" + owner.TypeName() + ")";
  entry->root = routine.Release();
  // Entries sit behind unique_ptr, so this reference survives a nested Start that grows the list.
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  const RoutineId id = started.id;
  // Its first stretch runs now, as the engine starts routines.
  if (!Advance(started)) Finish(started);
  // Inside Resume or another routine's step the list must stay in place, so the outer call
  // compacts it.
  if (running_ == 0) Compact();
  return id;
}

bool RoutineScheduler::Advance(Entry& entry) {
  ++running_;
  entry.running = true;
  Routine::Handle current = Leaf(entry.root);
  current.resume();
  // A finished child hands control back to its parent, which may finish too.
  while (current.done() && current.promise().parent && !entry.stopped) {
    // Resuming the parent enters ChildAwaiter::await_resume, which unlinks the child and rethrows
    // its exception in the parent.
    current = current.promise().parent;
    current.resume();
  }
  entry.running = false;
  --running_;
  return !entry.stopped && !entry.root.done();
}

void RoutineScheduler::Finish(Entry& entry) {
  if (!entry.stopped && entry.root && entry.root.done() && entry.root.promise().exception) {
    try {
      std::rethrow_exception(entry.root.promise().exception);
    } catch (...) {
      detail::LogCurrentException("routine on " + entry.ownerName);
    }
  }
  entry.stopped = true;
  entry.DestroyFrame();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& entry : entries_) {
    if (entry->id != id || entry->stopped) continue;
    entry->stopped = true;
    // A frame that is executing must not be destroyed; the flag makes Advance return false, and
    // its caller then destroys the frame through Finish.
    if (!entry->running) entry->DestroyFrame();
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& entry : entries_) {
    if (entry->stopped || entry->owner.Get() != &owner) continue;
    entry->stopped = true;
    if (!entry->running) entry->DestroyFrame();
  }
}

void RoutineScheduler::Resume() {
  const TimeState& time = Engine::Current().TimeValues();
  ++running_;  // keep the list in place while resuming; routines started now wait
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (!entry.owner) {
      Finish(entry);
      continue;
    }
    bool over = false;
    try {
      over = WaitIsOver(Leaf(entry.root).promise().wait, time);
    } catch (...) {
      detail::LogCurrentException("routine condition on " + entry.ownerName);
      entry.stopped = true;
      entry.DestroyFrame();
      continue;
    }
    if (!over) continue;
    if (!Advance(entry)) Finish(entry);
  }
  --running_;
  Compact();
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->stopped; }));
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const auto& entry) { return entry->stopped && !entry->running; });
}

}  // namespace engine
