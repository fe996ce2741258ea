/*
 * Runs the HTTP library's own request handling on a request that is already in memory. Serve wraps
 * the request and the reply's byte string in a MemoryStream; process_request reads from the one
 * and appends to the other, and the reply carries the bytes with a flag for closing the
 * connection. A request that throws or yields no bytes gets the fixed 500 answer instead.
 */
#include "HttpRoutes.h"

#include <algorithm>
#include <cstring>

namespace sandbox {
namespace {

// One request in memory and the response it gets.
class MemoryStream final : public httplib::Stream {
 public:
  // The strings are held by reference, so they must outlive the stream.
  MemoryStream(const std::string& request, std::string& response, const std::string& peerAddress, int peerPort,
               int localPort)
      : request_(request), response_(response), peerAddress_(peerAddress), peerPort_(peerPort),
        localPort_(localPort) {}

  bool is_readable() const override { return read_ < request_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    // Once the request is used up the count is 0, which reads as the end of input, so a short
    // request ends instead of waiting.
    const std::size_t count = std::min(size, request_.size() - read_);
    std::memcpy(ptr, request_.data() + read_, count);
    read_ += count;
    return static_cast<ssize_t>(count);
  }
  ssize_t write(const char* ptr, size_t size) override {
    response_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peerAddress_;
    port = peerPort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = localPort_;
  }
  // No socket: the library's checks of descriptor numbers do not apply.
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const std::string& request_;
  std::string& response_;
  const std::string& peerAddress_;
  const int peerPort_;
  const int localPort_;
  std::size_t read_ = 0;
};

constexpr const char* kServerError =
    "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

}  // namespace

HttpRoutes::Reply HttpRoutes::Serve(const std::string& request, const std::string& peerAddress, int peerPort,
                                    int localPort) {
  Reply reply;
  try {
    MemoryStream stream(request, reply.bytes, peerAddress, peerPort, localPort);
    bool closed = false;
    // A false return closes the connection even when the library left the flag unset.
    if (!process_request(stream, false, closed, nullptr)) closed = true;
    reply.close = closed;
  } catch (...) {
    // A half-written response may be in the buffer; emptying it lets the check below put the whole
    // 500 reply there.
    reply.bytes.clear();
  }
  if (reply.bytes.empty()) {
    reply.bytes = kServerError;
    reply.close = true;
  }
  return reply;
}

}  // namespace sandbox
