#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sandbox {

// Where one HTTP/1.1 request ends among the bytes a connection has sent so
// far, read from its head alone (the request line and headers up to the blank
// line, and Content-Length), so that the listener hands only whole requests
// to its workers. It reads a request as the HTTP library behind it does, or
// refuses it: every line ends in CRLF (the library also ends a line at a bare
// LF, so a bare LF or CR anywhere in the head is refused), a body comes with
// Content-Length or not at all, and only on a method whose body the library
// reads (POST, PUT, PATCH, DELETE); neither a transfer nor a content coding
// is taken. Pure; any thread.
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
    // A body longer than the limit, or on a method that takes none (413).
    BodyTooLarge,
    // A transfer or content coding (501).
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
  // The header fields of a head Find took, as it read them: each name as
  // sent, its value without the blanks around it, in order.
  [[nodiscard]] static std::vector<std::pair<std::string_view, std::string_view>> Fields(std::string_view head);
};

}  // namespace sandbox
