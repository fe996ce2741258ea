#pragma once

#include <cstdint>

namespace engine {

// The base of everything a weak handle can point at: scene objects and their
// components. Each live object holds a slot in a table of generations; the
// slot's generation moves on when the object dies, which is how a Handle
// knows it is empty. Main thread only. Objects are neither copied nor moved
// by identity: a copy (as a clone makes) gets a slot of its own.
class Object {
 public:
  virtual ~Object();

  // Unique for the run and increasing with creation: the creation order.
  [[nodiscard]] uint64_t InstanceId() const { return instanceId_; }

 protected:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }

 private:
  template <typename T>
  friend class Handle;

  uint32_t slot_;
  uint32_t generation_;
  uint64_t instanceId_;
};

// The slot table behind handles. Internal to the engine and Handle.
namespace detail {
// A handle keeps its object's address itself: the table holds only each
// slot's generation, four bytes a live object.
struct ObjectSlot {
  uint32_t generation = 0;
};
ObjectSlot* SlotAt(uint32_t index);
}  // namespace detail

}  // namespace engine
