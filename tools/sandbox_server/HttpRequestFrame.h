#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sandbox {

// Where one HTTP/1.1 request ends among the bytes a connection has sent so
// far, read from its head alone (the request line and headers up to the blank
// line, and Content-Length), so that the listener hands only whole requests
// to its workers. A body comes with Content-Length or not at all; a
// transfer coding is not taken. Pure; any thread.
struct HttpRequestFrame {
  enum class Status {
    // More bytes are needed.
    Incomplete,
    // The first `length` bytes are one whole request.
    Complete,
    // Malformed head (400).
    Bad,
    // A head longer than the limit (431).
    HeadTooLarge,
    // A body longer than the limit (413).
    BodyTooLarge,
    // A transfer coding (501).
    NotImplemented,
  };

  Status status = Status::Incomplete;
  // The head's bytes, blank line included, once it is in.
  std::size_t headLength = 0;
  // The whole request's bytes, once the head is in.
  std::size_t length = 0;
  // The head asks for "100 Continue" before its body.
  bool expectsContinue = false;

  [[nodiscard]] static HttpRequestFrame Find(std::string_view bytes, std::size_t maxHead, std::size_t maxBody);
  // The request without its Expect header, which the listener has answered
  // itself.
  [[nodiscard]] static std::string WithoutExpect(std::string_view request, std::size_t headLength);
};

}  // namespace sandbox
