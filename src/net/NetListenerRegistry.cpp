#include "net/NetListenerRegistry.h"

#include <algorithm>

#include "app/Debuger.h"

namespace {

std::size_t IndexOf(std::string_view name) {
  const auto& order = NetListenerRegistry::kCreationOrder;
  return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

}  // namespace

NetListenerRegistry& NetListenerRegistry::Global() {
  static NetListenerRegistry registry;
  return registry;
}

bool NetListenerRegistry::Add(std::string_view listenerName, Factory factory) {
  const std::size_t index = IndexOf(listenerName);
  if (index == kCreationOrder.size()) {
    Debuger::LogError("未知的消息监听者: " + std::string(listenerName));
    return false;
  }
  if (!factory || factories_[index]) {
    Debuger::LogError("消息监听者重复或为空: " + std::string(listenerName));
    return false;
  }
  factories_[index] = std::move(factory);
  return true;
}

void NetListenerRegistry::Remove(std::string_view listenerName) {
  const std::size_t index = IndexOf(listenerName);
  if (index < kCreationOrder.size()) factories_[index] = nullptr;
}

void NetListenerRegistry::Clear() { factories_ = {}; }

bool NetListenerRegistry::Contains(std::string_view listenerName) const {
  const std::size_t index = IndexOf(listenerName);
  return index < kCreationOrder.size() && factories_[index] != nullptr;
}

std::vector<NetListenerRegistry::Entry> NetListenerRegistry::InCreationOrder() const {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < kCreationOrder.size(); ++i) {
    if (factories_[i]) entries.push_back({kCreationOrder[i], factories_[i]});
  }
  return entries;
}
