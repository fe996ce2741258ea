/*
 * Keeps an ordered list of named slots, each with or without a factory. Declare fixes the names
 * and their order, Add fills slots, and InCreationOrder returns the filled ones.
 */
#include "net/NetListenerRegistry.h"

#include <algorithm>

#include "app/Debuger.h"

NetListenerRegistry& NetListenerRegistry::Global() {
  static NetListenerRegistry registry;
  return registry;
}

void NetListenerRegistry::Declare(std::span<const std::string_view> creationOrder) {
  slots_.clear();
  // A null factory marks a name that is declared but not yet added.
  for (std::string_view name : creationOrder) slots_.push_back({std::string(name), nullptr});
  declared_ = true;
}

NetListenerRegistry::Slot* NetListenerRegistry::Find(std::string_view listenerName) {
  const auto found =
      std::find_if(slots_.begin(), slots_.end(), [listenerName](const Slot& slot) { return slot.name == listenerName; });
  // Points into slots_, so it is good only until the vector changes.
  return found == slots_.end() ? nullptr : &*found;
}

bool NetListenerRegistry::Add(std::string_view listenerName, Factory factory) {
  Slot* slot = Find(listenerName);
  if (!slot && declared_) {
    Debuger::LogError("未知的消息监听者: " + std::string(listenerName));
    return false;
  }
  // On a second Add of one name the first factory stays.
  if (!factory || (slot && slot->factory)) {
    Debuger::LogError("消息监听者重复或为空: " + std::string(listenerName));
    return false;
  }
  if (slot) {
    slot->factory = std::move(factory);
  } else {
    slots_.push_back({std::string(listenerName), std::move(factory)});
  }
  return true;
}

void NetListenerRegistry::Remove(std::string_view listenerName) {
  // Only the factory goes; the slot keeps its place, so adding the name again restores the old
  // order.
  if (Slot* slot = Find(listenerName)) slot->factory = nullptr;
}

void NetListenerRegistry::Clear() {
  slots_.clear();
  declared_ = false;
}

bool NetListenerRegistry::Contains(std::string_view listenerName) const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [listenerName](const Slot& slot) { return slot.name == listenerName && slot.factory; });
}

std::vector<NetListenerRegistry::Entry> NetListenerRegistry::InCreationOrder() const {
  std::vector<Entry> entries;
  for (const Slot& slot : slots_) {
    // The name is a view into the slot, while the factory is a copy.
    if (slot.factory) entries.push_back({slot.name, slot.factory});
  }
  return entries;
}
