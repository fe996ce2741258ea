/*
 * Keeps one list of systems tagged by phase and ticks those of the requested phase in the order
 * they were added. The shared running_ flag tells Remove whether to delete a system at once or
 * park it until the phase ends.
 */
#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/ExceptionText.h"

namespace engine {

FrameLoop::FrameLoop() = default;
FrameLoop::~FrameLoop() = default;

FrameSystem& FrameLoop::Add(FramePhase phase, std::unique_ptr<FrameSystem> system) {
  FrameSystem& result = *system;
  entries_.push_back({phase, std::move(system)});
  // Stays valid as entries_ grows, because the system itself lives on the heap.
  return result;
}

void FrameLoop::Remove(FrameSystem& system) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.system.get() == &system; });
  if (it == entries_.end()) return;
  // A system may remove itself while it runs: keep it alive until the phase ends.
  if (running_) removed_.push_back(std::move(it->system));
  entries_.erase(it);
}

void FrameLoop::RunPhase(FramePhase phase) {
  running_ = true;
  // Systems added while the phase runs wait for the next frame.
  std::vector<FrameSystem*> due;
  for (const Entry& entry : entries_) {
    if (entry.phase == phase) due.push_back(entry.system.get());
  }
  for (FrameSystem* system : due) {
    // A system ticked earlier may have removed this one, so its pointer is looked up before use.
    const bool stillThere =
        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.system.get() == system; });
    if (!stillThere) continue;
    try {
      system->Tick();
    } catch (...) {
      detail::LogCurrentException(system->SystemName());
    }
  }
  running_ = false;
  removed_.clear();
}

FrameSystem* FrameLoop::FindByType(std::type_index type) const {
  for (const Entry& entry : entries_) {
    // Compares the exact dynamic type, so a subclass of the requested type does not match.
    if (std::type_index(typeid(*entry.system)) == type) return entry.system.get();
  }
  return nullptr;
}

}  // namespace engine
