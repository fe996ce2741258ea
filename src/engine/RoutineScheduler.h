#pragma once

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;

// The started routines of an engine, in start order, with the behaviour each
// runs on. Resumes those whose wait is over in the routine phase; stops them
// with their behaviour. A routine stopped while it runs is destroyed as soon
// as it suspends, never resumed. Owned by the Engine; main thread.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);
  // The routine phase of the frame.
  void Resume();
  [[nodiscard]] size_t Count() const;

 private:
  struct Entry;
  // Runs the routine on until its next wait or its end; false when it ended.
  bool Advance(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  int running_ = 0;
};

}  // namespace engine
