/*
 * Opens the listening sockets of the local servers and reads the process's descriptor limit.
 * ListenOnLoopback creates, binds and listens, then asks for the bound address; it returns either
 * a descriptor the caller must close or an error built from errno.
 */
#include "LoopbackListen.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace sandbox {

platform::Result<LoopbackSocket> ListenOnLoopback(const std::string& name, uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return platform::Result<LoopbackSocket>::Fail(name + ": no socket: " + std::strerror(errno));
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // The steps stop at the first failure, so errno belongs to that one. getsockname overwrites
  // address, which is how a request for port 0 comes back with the real port.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Taken before close, which may change errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    return platform::Result<LoopbackSocket>::Fail(name + ": cannot listen on 127.0.0.1:" + std::to_string(port) +
                                                  ": " + why);
  }
  return platform::Result<LoopbackSocket>::Ok({fd, ntohs(address.sin_port)});
}

std::size_t DescriptorLimit() {
  rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<std::size_t>::max();
  }
  return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace sandbox
