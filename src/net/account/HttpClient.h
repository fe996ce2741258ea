#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/account/NetState.h"

namespace platform {
class WebClient;
class WebRequest;
}  // namespace platform

class HttpRequest;

// Receives an exchange's reports: its tag, the state and the web request
// (its error text and reply bytes); the web request is absent in the Begine
// report.
using HttpClientHandler =
    std::function<void(const std::shared_ptr<HttpRequest>& tag, NetState state, const platform::WebRequest* request)>;

// One HTTP POST of the account client, advanced once per frame by Step: it
// waits one frame, starts the web request, then reports Progress while bytes
// move and ends with Succeed, Error or Timeout. The time-out counts real
// seconds without progress, so a transfer that keeps moving never times out
// and the battle speed does not shorten it. Owned by AccountHttp; main thread.
class HttpClient {
 public:
  static constexpr double TIMEOUT_TIME = 15.0;

  // Reports Begine before it returns. Throws std::invalid_argument for an
  // empty URL ("url不能为null或Empty"), a negative time-out
  // ("timeoutTime不能为负数") or an empty body
  // ("Post调度不合法,请设定postData,或许可以用Get替代").
  HttpClient(std::shared_ptr<HttpRequest> tag, std::string url, std::string postData, HttpClientHandler handler,
             double timeoutTime = TIMEOUT_TIME);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // One frame of the exchange on the given web client.
  void Step(platform::WebClient& web);
  // True once the final report has been made.
  [[nodiscard]] bool IsFinished() const { return finished_; }

 private:
  void Report(NetState state);
  // Drops everything after the final report.
  void Finish(NetState state);

  std::string mUrl;
  std::string mPostData;
  double mTimeoutTime;
  std::shared_ptr<HttpRequest> mTag;
  HttpClientHandler mHandler;
  std::shared_ptr<platform::WebRequest> request_;
  float lastProgress_ = 0.0f;
  bool waitedFrame_ = false;
  bool finished_ = false;
};
