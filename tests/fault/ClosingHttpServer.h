/*
 * A background thread answers loopback connections one after another with the same cut-off reply,
 * from construction until the destructor stops and joins it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace fault {

// An HTTP server that takes one request, starts a reply and hangs up in
// the middle of its body.
class ClosingServer {
 public:
  ClosingServer() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    // Binding with port 0 lets the system pick a free port, so the real number is known only after
    // getsockname.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ClosingServer() {
    // Set before the join, or Serve would loop forever; the descriptor is closed only once the
    // thread no longer uses it.
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  [[nodiscard]] int Port() const { return port_; }

 private:
  void Serve() {
    while (!stopping_) {
      pollfd entry {fd_, POLLIN, 0};
      // The 100 ms timeout makes the loop look at stopping_ again even when nobody connects.
      if (::poll(&entry, 1, 100) <= 0) continue;
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      char request[4096];
      static_cast<void>(::recv(client, request, sizeof request, 0));
      // The header promises 120 body bytes but only 25 follow, so the client sees the close
      // mid-body.
      const std::string partial =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 120\r\n\r\n{\"ret\":0,\"version\":{\"gate";
      static_cast<void>(::send(client, partial.data(), partial.size(), MSG_NOSIGNAL));
      ::close(client);
    }
  }

  int fd_;
  int port_ = 0;
  std::atomic<bool> stopping_ {false};
  std::thread thread_;
};

}  // namespace fault
