/*
 * Runs HTTP transfers and local file reads side by side, moving each a step per Poll. Get and Post
 * pick the path by URL scheme; StartFile or StartHttp adds a Transfer to one list and hands the
 * caller the request it shares with that entry. Poll lets libcurl move bytes, settles what libcurl
 * reports done, reads one chunk of each file, checks the time-outs, and only then sweeps the list.
 * Finish is where a running transfer gets its outcome, and Release frees its handles; the entry
 * itself stays until the sweep, so references to it hold throughout a poll.
 */
#include "platform/WebClient.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>

#include "platform/CurlLibrary.h"
#include "platform/PlatformLog.h"

namespace platform {
namespace {

// A local file is read in pieces of this size, one per frame, so that a large file
// neither stalls a frame nor arrives without progress.
constexpr std::size_t kFileChunkBytes = 1 << 20;
// A long, because curl_easy_setopt is variadic and reads this option as a long. A sixth redirect
// makes libcurl end the transfer with an error, so the request becomes Failed.
constexpr long kMaxRedirects = 5;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte
           // becomes where char is signed.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// %g drops trailing zeros: 15.0 gives "15" and 0.5 gives "0.5", where std::to_string would give
// "15.000000".
std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

struct WebClient::Impl {
  // One request in progress: either a libcurl transfer or a local file being read.
  struct Transfer {
    // Shared with the caller. If the caller merely drops its pointer, the transfer still runs to
    // its end; only Abandon stops it early.
    std::shared_ptr<WebRequest> request;
    // A copy, since the caller's options may be a temporary that is gone once Get or Post returns.
    WebRequestOptions options;
    double startTime = 0.0;
    // Clock time of the last poll that saw lastMovedBytes change; it begins at the start time, so
    // a connect that never completes counts as a stall too.
    double lastMoveTime = 0.0;
    std::uint64_t lastMovedBytes = 0;
    // libcurl
    CURL* easy = nullptr;
    // libcurl does not copy this list, so it must live as long as the easy handle.
    curl_slist* headers = nullptr;
    // libcurl writes here until the easy handle is cleaned up. It starts zeroed, so an empty first
    // character means no detail was given.
    char errorText[CURL_ERROR_SIZE] = {};
    // local file
    std::FILE* file = nullptr;
    // Used for progress alone; 0 means the size could not be found, and the end of the file is
    // still detected by reading.
    std::uint64_t fileSize = 0;
  };

  explicit Impl(RealTimeClock clock) : clock(std::move(clock)) {}

  // Callers may still hold their requests, so pending ones are marked Abandoned rather than left
  // Pending for good. The easy handles are released before the multi handle they belong to is
  // cleaned up.
  ~Impl() {
    for (Transfer& transfer : transfers) {
      if (transfer.request->state_ == WebRequestState::Pending) {
        transfer.request->state_ = WebRequestState::Abandoned;
      }
      Release(transfer);
    }
    if (multi != nullptr) curl_multi_cleanup(multi);
  }

  // Makes a request that is over before it starts. It never enters the list, so the caller gets a
  // non-null request to check as usual and Poll has nothing to do for it.
  static std::shared_ptr<WebRequest> Failed(std::string url, std::string error) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    request->state_ = WebRequestState::Failed;
    request->error_ = std::move(error);
    return request;
  }

  // Called by libcurl from within curl_multi_perform, possibly many times for one reply. Returning
  // any count other than the bytes handed in would make libcurl abort the transfer. The status
  // plays no part here, so the body of a 404 reply can be read from the failed request.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    transfer->request->body_.insert(transfer->request->body_.end(), bytes, bytes + size * count);
    return size * count;
  }

  Transfer& Add(std::shared_ptr<WebRequest> request, const WebRequestOptions& options) {
    Transfer& transfer = transfers.emplace_back();
    transfer.request = std::move(request);
    transfer.options = options;
    transfer.startTime = transfer.lastMoveTime = clock();
    return transfer;
  }

  std::shared_ptr<WebRequest> StartFile(std::string url, const WebRequestOptions& options) {
    std::string path = url.substr(std::strlen("file://"));
    // "file://" + "/abs" and "file:///" + "/abs" both name "/abs".
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
    if (path.empty() || path[0] != '/') {
      return Failed(std::move(url), "not an absolute file path: " + path);
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      return Failed(std::move(url), "cannot open " + path + ": " + std::strerror(errno));
    }
    auto request = std::make_shared<WebRequest>(std::move(url));
    Transfer& transfer = Add(request, options);
    transfer.file = file;
    if (std::fseek(file, 0, SEEK_END) == 0) {
      long size = std::ftell(file);
      // ftell gives -1 on failure, which must not turn into a huge unsigned size; 0 leaves the
      // progress at 0 until the read is complete.
      transfer.fileSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    }
    // The size was taken by seeking to the end, so the first chunk would read nothing without
    // going back.
    std::rewind(file);
    return request;
  }

  std::shared_ptr<WebRequest> StartHttp(std::string url, const std::string* body, std::string_view contentType,
                                        const WebRequestOptions& options) {
    // libcurl is first reached here: a client that reads only local files
    // never opens it.
    if (multi == nullptr) multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi == nullptr) {
      if (easy != nullptr) curl_easy_cleanup(easy);
      return Failed(std::move(url), "cannot start a web request");
    }
    // The URL is copied, not moved, because CURLOPT_URL below still needs it.
    auto request = std::make_shared<WebRequest>(url);
    Transfer& transfer = Add(request, options);
    transfer.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A reply must never send the client on to a local file or another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (body != nullptr) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The size has to be set before COPYPOSTFIELDS; otherwise libcurl measures the body with
      // strlen, and the three bytes 'a', 0, 'b' would be sent as one.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      // libcurl takes its own copy here, as body belongs to Post and is gone when that returns,
      // long before the data is sent.
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
      std::string typeHeader = "Content-Type: " + std::string(contentType);
      transfer.headers = curl_slist_append(transfer.headers, typeHeader.c_str());
      // Without this, libcurl waits for a "100 Continue" before sending a larger body.
      transfer.headers = curl_slist_append(transfer.headers, "Expect:");
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }
    // On failure the request is returned already Failed, and its entry, now without a handle,
    // waits for the next Poll to remove it.
    if (CURLMcode added = curl_multi_add_handle(multi, easy); added != CURLM_OK) {
      Finish(transfer, WebRequestState::Failed, curl_multi_strerror(added));
    }
    return request;
  }

  // Only a Pending request takes the new state, so one the caller abandoned stays Abandoned even
  // if its transfer completes in the same poll. The handles are released either way.
  void Finish(Transfer& transfer, WebRequestState state, std::string error = {}) {
    WebRequest& request = *transfer.request;
    if (request.state_ == WebRequestState::Pending) {
      request.state_ = state;
      request.error_ = std::move(error);
      if (state == WebRequestState::Succeeded) request.progress_ = 1.0f;
    }
    Release(transfer);
  }

  // May be called again on the same transfer, since each pointer is cleared once freed. The easy
  // handle goes before the header list it refers to. The entry is not erased here, because callers
  // may be looping over the list.
  void Release(Transfer& transfer) {
    if (transfer.easy != nullptr) {
      curl_multi_remove_handle(multi, transfer.easy);
      curl_easy_cleanup(transfer.easy);
      transfer.easy = nullptr;
    }
    if (transfer.headers != nullptr) curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
    if (transfer.file != nullptr) {
      std::fclose(transfer.file);
      transfer.file = nullptr;
    }
  }

  // False once Release has run, which marks the entry for the sweep at the end of Poll.
  bool Active(const Transfer& transfer) const { return transfer.easy != nullptr || transfer.file != nullptr; }

  // Grows the body by a whole chunk, reads into the new part and cuts it back to what was read. A
  // file of 2.5 MiB takes three polls, with progress 0.4, 0.8 and then 1. A file of exactly 1 MiB
  // takes two: the first read fills the chunk without meeting the end, and the second reads 0
  // bytes and finishes.
  void ReadFileChunk(Transfer& transfer) {
    WebRequest& request = *transfer.request;
    std::size_t old = request.body_.size();
    request.body_.resize(old + kFileChunkBytes);
    std::size_t count = std::fread(request.body_.data() + old, 1, kFileChunkBytes, transfer.file);
    request.body_.resize(old + count);
    if (std::ferror(transfer.file)) {
      Finish(transfer, WebRequestState::Failed, "cannot read " + request.url_);
    } else if (std::feof(transfer.file)) {
      Finish(transfer, WebRequestState::Succeeded);
    } else if (transfer.fileSize > 0) {
      request.progress_ = std::min(1.0f, static_cast<float>(request.body_.size()) / transfer.fileSize);
    }
  }

  void FinishHttp(Transfer& transfer, CURLcode result) {
    long status = 0;
    // Has to be read before Finish, which cleans up the easy handle. It stays 0 if no reply came.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.request->statusCode_ = status;
    if (result != CURLE_OK) {
      std::string error = curl_easy_strerror(result);
      // The general text for the code comes first, then libcurl's detail for this transfer if it
      // wrote one.
      if (transfer.errorText[0] != '\0') error += ": " + std::string(transfer.errorText);
      Finish(transfer, WebRequestState::Failed, std::move(error));
    } else if (status < 200 || status > 299) {
      // libcurl regards a 404 as a completed transfer, so CURLE_OK alone does not mean success.
      Finish(transfer, WebRequestState::Failed, "HTTP status " + std::to_string(status));
    } else {
      Finish(transfer, WebRequestState::Succeeded);
    }
  }

  // Bytes moved in either direction, headers included: any of them counts as progress.
  std::uint64_t MovedBytes(Transfer& transfer) {
    // Also brings progress_ up to date for HTTP as a side effect: 512 of 2048 body bytes give
    // 0.25.
    if (transfer.easy == nullptr) {
      return transfer.request->body_.size();
    }
    curl_off_t received = 0;
    curl_off_t sent = 0;
    // libcurl reports -1 for an unknown length; progress then keeps its earlier value.
    curl_off_t length = -1;
    long headers = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(transfer.easy, CURLINFO_HEADER_SIZE, &headers);
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0) {
      transfer.request->progress_ =
          std::min(1.0f, static_cast<float>(transfer.request->body_.size()) / static_cast<float>(length));
    }
    return static_cast<std::uint64_t>(received) + static_cast<std::uint64_t>(sent) +
           static_cast<std::uint64_t>(headers);
  }

  void CheckTimeouts(Transfer& transfer, double now) {
    std::uint64_t moved = MovedBytes(transfer);
    // A change in either direction counts as movement, so a total that drops also restarts the
    // stall clock.
    if (moved != transfer.lastMovedBytes) {
      transfer.lastMovedBytes = moved;
      transfer.lastMoveTime = now;
      return;
    }
    const WebRequestOptions& options = transfer.options;
    // With a stall limit of 15 and the last movement at 100, a poll at 115 lets the transfer go on
    // and one at 115.1 ends it.
    if (options.stallTimeoutSeconds > 0 && now - transfer.lastMoveTime > options.stallTimeoutSeconds) {
      Finish(transfer, WebRequestState::TimedOut,
             "no progress for " + FormatSeconds(options.stallTimeoutSeconds) + " s");
    } else if (options.totalTimeoutSeconds > 0 && now - transfer.startTime > options.totalTimeoutSeconds) {
      Finish(transfer, WebRequestState::TimedOut,
             "not finished within " + FormatSeconds(options.totalTimeoutSeconds) + " s");
    }
  }

  void Poll() {
    const bool anyHttp = std::any_of(transfers.begin(), transfers.end(),
                                     [](const Transfer& transfer) { return transfer.easy != nullptr; });
    if (anyHttp) {
      int running = 0;
      // An error here belongs to the multi handle and names no single transfer, so it is logged
      // and the completion messages are still read.
      if (CURLMcode performed = curl_multi_perform(multi, &running); performed != CURLM_OK) {
        LogError(std::string("web requests: ") + curl_multi_strerror(performed));
      }
      // A message is only valid until its handle is removed: copy what is needed
      // first, then finish the transfers.
      std::vector<std::pair<CURL*, CURLcode>> done;
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) done.emplace_back(message->easy_handle, message->data.result);
      }
      for (auto [easy, result] : done) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        if (transfer != nullptr) FinishHttp(*transfer, result);
      }
    }
    // Taken after libcurl has run, so bytes that arrived during a long frame are counted before
    // the stall check.
    const double now = clock();
    for (Transfer& transfer : transfers) {
      if (!Active(transfer)) continue;
      if (transfer.request->state_ == WebRequestState::Abandoned) {
        Release(transfer);
        continue;
      }
      if (transfer.file != nullptr) ReadFileChunk(transfer);
      // Asked again because the chunk just read may have finished the transfer.
      if (Active(transfer)) CheckTimeouts(transfer, now);
    }
    // Erasing waits until here so that neither loop above loses its entry. The request lives on
    // for as long as the caller holds it.
    transfers.remove_if([this](const Transfer& transfer) { return !Active(transfer); });
  }

  RealTimeClock clock;
  // Null until the first HTTP request; shared by them all, which lets libcurl reuse connections.
  CURLM* multi = nullptr;
  // A list, so that the addresses handed to libcurl stay put as others come and go.
  std::list<Transfer> transfers;
};

WebClient::WebClient(RealTimeClock clock) : impl_(std::make_unique<Impl>(std::move(clock))) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
WebClient::~WebClient() = default;

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebRequestOptions& options) {
  if (url.empty()) return Impl::Failed(std::move(url), "empty URL");
  if (StartsWithNoCase(url, "file://")) return impl_->StartFile(std::move(url), options);
  if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
    return impl_->StartHttp(std::move(url), nullptr, {}, options);
  }
  return Impl::Failed(std::move(url), "unsupported URL");
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body, std::string_view contentType,
                                            const WebRequestOptions& options) {
  if (url.empty()) return Impl::Failed(std::move(url), "empty URL");
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    return Impl::Failed(std::move(url), "unsupported URL for a POST");
  }
  // The body goes by address, so even an empty one is sent as a POST; a null pointer is what makes
  // StartHttp do a GET.
  return impl_->StartHttp(std::move(url), &body, contentType, options);
}

void WebClient::Poll() { impl_->Poll(); }

// An abandoned transfer is still counted until the next Poll sweeps it.
std::size_t WebClient::ActiveCount() const { return impl_->transfers.size(); }

void WebClient::OpenLibraryInBackground() { StartOpeningCurl(); }

bool WebClient::LibraryAsked() { return CurlLibraryAsked(); }

}  // namespace platform
