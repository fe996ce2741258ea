#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak handle to a scene object or a component: what anything holds past
// the current call (a window's reference to another window, a routine's
// target, a listener's owner). It reads as empty once the object is destroyed,
// so "is it still a living object" is `if (handle)`. It never owns and never
// keeps an object alive. Main thread only.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  Handle(T* object) {        // NOLINT: taking a handle is as cheap as a pointer
    if (object) Bind(object);
  }
  Handle(T& object) { Bind(&object); }  // NOLINT
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) {  // NOLINT: upcast, as with pointers
    if (U* object = other.Get()) Bind(object);
  }

  // The object, or nullptr once it has been destroyed.
  [[nodiscard]] T* Get() const {
    if (!pointer_) return nullptr;
    const detail::ObjectSlot* slot = detail::SlotAt(slot_);
    return slot && slot->generation == generation_ ? pointer_ : nullptr;
  }
  [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const {
    T* object = Get();
    assert(object && "handle to a destroyed object");
    return object;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { *this = Handle(); }

  // Two handles are equal when they name the same object, alive or not.
  friend bool operator==(const Handle& a, const Handle& b) {
    return a.pointer_ == b.pointer_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  void Bind(T* object) {
    const Object* base = object;
    pointer_ = object;
    slot_ = base->slot_;
    generation_ = base->generation_;
  }

  T* pointer_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
