/*
 * Drives a form POST as a small state machine polled from the frame loop. The constructor
 * validates its input and announces the start, Step creates the web request and then maps its
 * state to reports, and Finish delivers the closing one. Once finished_ is set, Step returns at
 * once, so nothing is reported twice.
 */
#include "net/account/HttpClient.h"

#include <stdexcept>

#include "platform/FormEncoding.h"
#include "platform/WebClient.h"

HttpClient::HttpClient(std::shared_ptr<HttpRequest> tag, std::string url, std::string postData,
                       HttpClientHandler handler, double timeoutTime)
    : mUrl(std::move(url)),
      mPostData(std::move(postData)),
      mTimeoutTime(timeoutTime),
      mTag(std::move(tag)),
      mHandler(std::move(handler)) {
  // The checks read the members because the parameters have been moved from. They precede the
  // Begine report, so a rejected exchange reports nothing.
  if (mUrl.empty()) throw std::invalid_argument("url不能为null或Empty");
  if (mTimeoutTime < 0) throw std::invalid_argument("timeoutTime不能为负数");
  if (mPostData.empty()) throw std::invalid_argument("Post调度不合法,请设定postData,或许可以用Get替代");
  Report(NetState::Begine);
}

HttpClient::~HttpClient() {
  // Reached with a request only when the client goes away mid-transfer; Finish has already emptied
  // request_.
  if (request_) request_->Abandon();
}

void HttpClient::Step(platform::WebClient& web) {
  if (finished_) return;
  if (!waitedFrame_) {
    waitedFrame_ = true;
    return;
  }
  if (!request_) {
    platform::WebRequestOptions options;
    options.stallTimeoutSeconds = mTimeoutTime;
    lastProgress_ = 0.0f;
    request_ = web.Post(mUrl, mPostData, platform::kFormContentType, options);
    // A request refused at once (no web request could be made) ends here.
    if (!request_->IsDone()) return;
  }
  switch (request_->State()) {
    case platform::WebRequestState::Pending:
      if (request_->Progress() != lastProgress_) {
        lastProgress_ = request_->Progress();
        Report(NetState::Progress);
      }
      return;
    case platform::WebRequestState::Succeeded:
      Finish(NetState::Succeed);
      return;
    case platform::WebRequestState::TimedOut:
      Finish(NetState::Timeout);
      return;
    case platform::WebRequestState::Failed:
    case platform::WebRequestState::Abandoned:
      Finish(NetState::Error);
      return;
  }
}

void HttpClient::Report(NetState state) {
  if (mHandler) mHandler(mTag, state, state == NetState::Begine ? nullptr : request_.get());
}

void HttpClient::Finish(NetState state) {
  finished_ = true;
  // The handler may start the next exchange; this one is done with its data
  // whatever the handler does.
  HttpClientHandler handler = std::move(mHandler);
  // Held in locals so that tag and request outlive the call even if the handler destroys this
  // client; no member is touched afterwards.
  std::shared_ptr<HttpRequest> tag = std::move(mTag);
  std::shared_ptr<platform::WebRequest> request = std::move(request_);
  mUrl.clear();
  mPostData.clear();
  if (handler) handler(tag, state, request.get());
}
