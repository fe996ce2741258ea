#pragma once

#include <httplib.h>

#include <cstddef>
#include <string>

namespace sandbox {

// The routes of one HTTP server, added as on any cpp-httplib server (Get,
// Post, set_payload_max_length), served one whole request at a time from
// memory: the listener reads requests off the sockets itself and hands each
// complete one to a worker, which answers it here through the library's own
// request parsing, routing and response writing. Routes are added before the
// listener starts; Serve from any number of workers at once.
class HttpRoutes final : public httplib::Server {
 public:
  struct Reply {
    // The whole response, status line to body.
    std::string bytes;
    // The request asked for the connection to end after it.
    bool close = false;
  };

  // The request's bytes, status line to body; the peer it came from.
  [[nodiscard]] Reply Serve(const std::string& request, const std::string& peerAddress, int peerPort,
                            int localPort);
  // The body limit the routes set (set_payload_max_length).
  [[nodiscard]] std::size_t PayloadLimit() const { return payload_max_length_; }
};

}  // namespace sandbox
