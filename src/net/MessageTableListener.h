#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/INetListener.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"

// The base of a server-message listener whose messages are one table of
// (server message id, member handler), so that the ids it registers for and
// the handlers it dispatches to cannot disagree. The listener declares
//   using Route = MessageRoute<GameFooProxy>;
//   [[nodiscard]] static std::span<const Route> Routes();
// and defines Routes() in its .cpp as a static array, in the order of its
// interest list. A route without a handler (nullptr) is a message that is
// only logged. Every message is logged on arrival ("<id>  <name>") before
// its handler runs. Main thread, like every listener.
template <typename Listener>
struct MessageRoute {
  int32_t msgId = 0;
  void (Listener::*handle)(const NetPackage& package) = nullptr;
};

template <typename Listener>
class MessageTableListener : public INetListener {
 public:
  [[nodiscard]] std::vector<int32_t> ListNetMessageInterests() const final {
    std::vector<int32_t> ids;
    for (const MessageRoute<Listener>& route : Listener::Routes()) ids.push_back(route.msgId);
    return ids;
  }

  void HandleNetMessage(const NetPackage& package) final {
    ProxyMessage::LogReceived(package.MsgID);
    for (const MessageRoute<Listener>& route : Listener::Routes()) {
      if (route.msgId != package.MsgID) continue;
      if (route.handle) (static_cast<Listener*>(this)->*route.handle)(package);
      return;
    }
  }
};
