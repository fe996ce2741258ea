#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/RealTimeClock.h"
#include "platform/WebRequest.h"

namespace platform {

// Web requests for the main thread: HTTP(S) GET and POST through libcurl's multi
// interface (the library opened at the first such request), and GET of local files by "file://" URL, all advanced by Poll once per
// frame without blocking it. Owned by the application (one for the run); every request
// it made ends as Abandoned when it is destroyed. Main thread only.
class WebClient {
 public:
  explicit WebClient(RealTimeClock clock = MonotonicSeconds);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // "http://", "https://", or "file://" followed by an absolute path (also written
  // "file:///" + path). Any other URL gives a request that has already failed.
  std::shared_ptr<WebRequest> Get(std::string url, const WebRequestOptions& options = {});
  // Sends body as it is with the given content type (for a form, FormEncode it and
  // pass kFormContentType).
  std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType,
                                   const WebRequestOptions& options = {});

  // Advances every transfer, finishes those that are done, times out those that
  // stalled and drops the abandoned ones.
  void Poll();

  // Transfers still in progress.
  std::size_t ActiveCount() const;

  // libcurl is opened at the first HTTP request. This starts opening it on a
  // thread of its own, so that the first request finds it ready; returns at
  // once. Any thread.
  static void OpenLibraryInBackground();
  // Whether libcurl has been asked for yet, by a request or the call above.
  [[nodiscard]] static bool LibraryAsked();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
