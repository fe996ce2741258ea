#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine::ui {

using ListenerId = uint64_t;

// The listeners of a control's event (a button's click, a toggle's change).
// Invoke calls the listeners present when it starts, in the order they were
// added; one added or removed meanwhile counts from the next call. A listener
// given an owner is dropped once the owner is destroyed, so a forgotten
// removal cannot call into a dead window. What a listener throws is logged and
// the others still run. A copy (a cloned control) starts with no listeners,
// as listeners added in code belong to the original. Main thread only.
template <typename... Args>
class UiEvent {
 public:
  using Callback = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  ListenerId AddListener(Callback callback) { return Add(std::move(callback), false, {}); }
  ListenerId AddListener(Callback callback, Handle<Object> owner) { return Add(std::move(callback), true, owner); }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& listener) { return listener.owned && !listener.owner; });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (listener.owned && !listener.owner) continue;
      try {
        listener.callback(args...);
      } catch (const std::exception& error) {
        Log::Error(std::string("UI listener failed: ") + error.what());
      } catch (...) {
        Log::Error("UI listener failed");
      }
    }
  }

 private:
  struct Listener {
    ListenerId id;
    Callback callback;
    bool owned;
    Handle<Object> owner;
  };
  ListenerId Add(Callback callback, bool owned, Handle<Object> owner) {
    const ListenerId id = ++nextId_;
    listeners_.push_back({id, std::move(callback), owned, owner});
    return id;
  }

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine::ui
