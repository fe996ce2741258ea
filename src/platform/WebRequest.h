#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class WebRequestState {
  Pending,
  Succeeded,
  Failed,     // Error() says why: no connection, an HTTP status outside 200-299, a missing file
  TimedOut,   // no progress for the stall time-out, or past the whole-request limit
  Abandoned,  // the caller gave it up
};

struct WebRequestOptions {
  // A request that moves no byte for this long fails; 0 turns the check off. Counted on
  // the client's real-time clock, so it holds at any game speed.
  double stallTimeoutSeconds = 15.0;
  // A limit on the whole request however it progresses; 0 means none. Suits a small
  // POST, not a long download.
  double totalTimeoutSeconds = 0.0;
};

// One GET or POST made by a WebClient, shared between the client (which fills it as
// the transfer advances, in WebClient::Poll) and the caller (which reads it each frame
// and may give it up). Main thread only.
class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& Url() const { return url_; }
  WebRequestState State() const { return state_; }
  bool IsDone() const { return state_ != WebRequestState::Pending; }
  bool Succeeded() const { return state_ == WebRequestState::Succeeded; }
  // Empty unless the request failed or timed out.
  const std::string& Error() const { return error_; }

  // Fraction of the body received, 0 to 1; stays 0 while the length is unknown and is
  // 1 once the request succeeded.
  float Progress() const { return progress_; }
  std::uint64_t BytesReceived() const { return body_.size(); }
  // The HTTP status of the reply; 0 for local files and before the reply's headers.
  long StatusCode() const { return statusCode_; }
  const std::vector<std::uint8_t>& Body() const { return body_; }
  std::string_view BodyText() const {
    return {reinterpret_cast<const char*>(body_.data()), body_.size()};
  }

  // Gives the request up: it stays Abandoned and the client drops its transfer at its
  // next poll. Nothing happens to a request that is already done.
  void Abandon() {
    if (state_ == WebRequestState::Pending) state_ = WebRequestState::Abandoned;
  }

 private:
  friend class WebClient;

  std::string url_;
  WebRequestState state_ = WebRequestState::Pending;
  std::string error_;
  float progress_ = 0.0f;
  long statusCode_ = 0;
  std::vector<std::uint8_t> body_;
};

}  // namespace platform
