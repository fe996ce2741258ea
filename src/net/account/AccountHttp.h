#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "net/account/AccountHooks.h"
#include "net/account/HttpClient.h"
#include "net/account/HttpRequest.h"
#include "net/account/NetState.h"

namespace platform {
class WebClient;
class WebRequest;
}  // namespace platform

// The account-server side of the network manager: one request at a time in a
// single slot, each tried at most four times (once and three retries on an
// error or a time-out), the reply decoded into an HttpReply on a worker job
// and handed to the request's callback on the main thread. A request that
// ends without a reply (retries used up, or a reply that is not a JSON
// object) frees the slot and tells its failure callback. Exchanges advance in
// Step, once per frame; while an engine runs, a small behaviour calls it.
// Class-wide state, main thread only; the worker job touches only its own
// copy of the reply bytes.
class AccountHttp {
 public:
  static constexpr int32_t kMaxRetries = 3;

  // Refused (false, logged as an error) while the slot holds a request; the
  // new request is then dropped and neither of its callbacks ever runs.
  static bool HttpSend(HttpReplyCallback callback, const std::string& cmd, const FormFields& fields,
                       HttpFailCallback failed = {});

  static void DoPost(const std::shared_ptr<HttpRequest>& req);
  static void Retry();
  static void OnPostCallback(const std::shared_ptr<HttpRequest>& tag, NetState state,
                             const platform::WebRequest* request);
  // The reply text as an HttpReply: one entry per member of the top-level
  // object, in its first value's JSON text; an empty text gives an empty
  // reply, a text that is not a JSON object nothing. Any thread.
  [[nodiscard]] static std::optional<HttpReply> DecodeReply(std::string_view text);
  // The worker job: the reply bytes into an HttpReply.
  [[nodiscard]] static std::any TranslateAsync(std::any arg);
  // Its completion on the main thread.
  static void TranslateAsyncEnd(std::any arg);

  // Advances the web client and every exchange by one frame.
  static void Step();

  // The web client the exchanges run on; by default one on the engine's
  // real-time clock, made at the first request. Tests pass one on a fake clock.
  static void SetWebClient(std::shared_ptr<platform::WebClient> web);
  [[nodiscard]] static AccountHooks& Hooks() { return hooks_; }
  [[nodiscard]] static AccountDeviceInfo DeviceInfo();

  [[nodiscard]] static const std::shared_ptr<HttpRequest>& FrontRequest() { return mFrontRequest; }
  [[nodiscard]] static int32_t RetryCount() { return retryCount; }
  // Exchanges still advancing.
  [[nodiscard]] static std::size_t ActiveExchanges() { return clients_.size(); }

  // Drops the slot, the exchanges, the web client and the hooks (tests).
  static void Reset();

 private:
  // Ends the request without a reply. Takes its own hold of the request, which
  // may be the slot's.
  static void GiveUp(std::shared_ptr<HttpRequest> req, const std::string& reason);
  static void EnsureRunning();
  [[nodiscard]] static platform::WebClient& Web();

  static inline std::shared_ptr<HttpRequest> mFrontRequest;
  static inline int32_t retryCount = 0;
  static inline std::vector<std::unique_ptr<HttpClient>> clients_;
  static inline std::shared_ptr<platform::WebClient> web_;
  static inline AccountHooks hooks_;
};
