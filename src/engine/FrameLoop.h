#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The frame, in this order (Engine::Step):
//   1. time            the clock is read, the Time values are set
//   2. Input           input and the event system           (systems)
//   3. updates         Start where due, then Update, in creation order
//   4. routines        waits that are over resume
//   5. Animation       tweens and animators                 (systems)
//   6. late updates    LateUpdate, in creation order
//   7. Layout          the layout system                    (systems)
//   8. Render          the renderer's frame                 (systems)
//   9. destruction     deferred destroys, then a pending scene load
// Systems plug into the phases marked above without the loop knowing them.
enum class FramePhase { Input, Animation, Layout, Render };

// Work that runs once per frame in one phase: the event system, the tween
// runner, the layout system, the canvas renderer. What a system throws is
// caught and logged; the frame goes on.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Tick() = 0;
  // For logs.
  [[nodiscard]] virtual std::string SystemName() const { return "frame system"; }
};

// The systems of each phase, run in the order they were added. Owned by the
// Engine; it owns the systems added to it. Main thread only. Adding or
// removing a system while the phase runs takes effect from the next frame.
class FrameLoop {
 public:
  FrameLoop();
  ~FrameLoop();

  FrameSystem& Add(FramePhase phase, std::unique_ptr<FrameSystem> system);
  template <typename T, typename... Args>
  T& Emplace(FramePhase phase, Args&&... args) {
    return static_cast<T&>(Add(phase, std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // The first system of exactly type T, or nullptr.
  template <typename T>
  [[nodiscard]] T* Find() const {
    return static_cast<T*>(FindByType(typeid(T)));
  }
  void Remove(FrameSystem& system);

  // Engine-internal: runs the systems of one phase.
  void RunPhase(FramePhase phase);

 private:
  struct Entry {
    FramePhase phase;
    std::unique_ptr<FrameSystem> system;
  };
  [[nodiscard]] FrameSystem* FindByType(std::type_index type) const;

  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<FrameSystem>> removed_;
  bool running_ = false;
};

}  // namespace engine
