#pragma once

#include <cstdint>

namespace google::protobuf {
class Message;
}

// The one step every request of the catalogue ends with: looks up the
// message's client id in the schema, serialises it and hands it to the
// installed sender (the game-server connection by default). Used by the
// NetAPI operations only. Main thread.
namespace NetAPISend {

// True when the request was queued; requests are fire-and-forget, so most
// callers need not look.
bool Send(const google::protobuf::Message& message, int32_t serverType);

}  // namespace NetAPISend
