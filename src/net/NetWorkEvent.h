#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "net/NetWorkFlag.h"

using NetWorkEventHandler = std::function<void(NetWorkFlag flag)>;

// The connection's state-change event: every handler receives the flag of
// every state change and state event, in subscription order. A handler added
// or removed while the event is raised takes effect from the next raise.
// Main thread.
class NetWorkEventSource {
 public:
  using Id = int;

  Id Add(NetWorkEventHandler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(Id id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }

  void Raise(NetWorkFlag flag) const {
    const auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(flag);
  }

 private:
  std::vector<std::pair<Id, NetWorkEventHandler>> handlers_;
  Id lastId_ = 0;
};
