#pragma once

#include <unordered_map>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {

// While a clone is made: which object of the original tree became which
// object of the copy, so components can point their references at the copy
// (Component::RemapReferences). References to objects outside the tree stay.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
  [[nodiscard]] Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  template <typename T>
  void Remap(Handle<T>& handle) const {
    if (T* original = handle.Get()) {
      if (T* copy = dynamic_cast<T*>(Find(original))) handle = Handle<T>(copy);
    }
  }
  template <typename T>
  void Remap(T*& pointer) const {
    if (T* copy = dynamic_cast<T*>(Find(pointer))) pointer = copy;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
