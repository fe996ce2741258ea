#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/account/AccountHooks.h"

// A decoded account-server reply: each top-level member's name and the JSON
// text of its value ("ret" -> "0", a string with its quotes).
using HttpReply = std::map<std::string, std::string, std::less<>>;
using HttpReplyCallback = std::function<void(const HttpReply& reply)>;
// Told when a request ends without a reply: the retries ran out, or the reply
// was not a JSON object.
using HttpFailCallback = std::function<void()>;
// The request's own form fields, in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// One account-server request: its path, its complete form body, the caller's
// reply handler and, once decoded, the reply. Made by AccountHttp::HttpSend and
// held in its slot until the reply has been handed over. Main thread, except
// that the decoding job reads the path while the main thread leaves it alone.
class HttpRequest {
 public:
  static constexpr const char* kVersionPath = "/account/version";

  // The body is the fields followed by the common fields ver, plat, language,
  // channel, imei (empty for the version request) and pack, every name and
  // value percent-encoded, so a password holding "&" or "=" arrives as typed.
  // The server's address is the configured account server at this moment.
  HttpRequest(const FormFields& fields, std::string cmd, HttpReplyCallback callback, bool isFront,
              const AccountDeviceInfo& device);

  std::string mCmd;
  std::string mbody;
  HttpReplyCallback mCallback;
  HttpFailCallback mFailCallback;
  std::optional<HttpReply> respData;
  bool IsFront = true;

  // The account server's address and the path.
  [[nodiscard]] std::string ToUrl() const;
  [[nodiscard]] const std::string& ToData() const { return mbody; }
  // The URL, a blank, a line break and the body.
  [[nodiscard]] std::string ToString() const;
  // ToString with the secrets left out (passwords, tokens, the ID-card number,
  // the real name and the SDK's login payload): the text the log may hold.
  [[nodiscard]] std::string ToLogString() const;
  // Masks a reply text of this request for the log, tokens at any depth.
  [[nodiscard]] std::string MaskReply(std::string_view replyText) const;

  // Calls the callback with respData (an empty reply when there is none).
  void Callback();
  // Calls the failure callback when there is one.
  void Fail();
  // Drops path and callbacks and empties the reply.
  void Dispose();

 private:
  std::string baseUrl_;
};
