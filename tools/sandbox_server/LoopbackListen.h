#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Result.h"

namespace sandbox {

// A socket listening on 127.0.0.1, non-blocking and closed on exec, and the
// port it took (port 0 asks for a free one).
struct LoopbackSocket {
  int fd = -1;
  uint16_t port = 0;
};

// Binds and listens for one of the local servers; the error names the server
// (name) and the port. SO_REUSEADDR lets a restart bind while old connections
// linger; without SO_REUSEPORT a port another socket listens on stays
// refused, even one of another process. Any thread.
[[nodiscard]] platform::Result<LoopbackSocket> ListenOnLoopback(const std::string& name, uint16_t port);

// Each of the three servers may take this share of the process's
// descriptors for its connections; the last share stays for the listeners,
// the account database and the files the handlers open.
inline constexpr std::size_t kDescriptorShare = 4;

// The process's descriptor limit (its soft limit); the largest size_t when
// there is none.
[[nodiscard]] std::size_t DescriptorLimit();

}  // namespace sandbox
