/*
 * Runs a download as a routine that polls the web request once per frame and writes the outcome
 * into the object. DoWork and Free both raise work_, and a routine whose number no longer matches
 * ends at its next check without touching the newer state.
 */
#include "assets/QLAssetDownloader.h"

#include <stdexcept>

#include "app/Hasher.h"
#include "assets/AssetManager.h"
#include "platform/WebClient.h"
#include "platform/WebRequest.h"

QLAssetDownloader::~QLAssetDownloader() {
  if (request_) request_->Abandon();
}

void QLAssetDownloader::DoWork(const std::string& url) { DoWork(url, {}, std::nullopt); }

void QLAssetDownloader::DoWork(const std::string& url, const std::string& userData) {
  DoWork(url, userData, std::nullopt);
}

void QLAssetDownloader::DoWork(const std::string& url, const std::string& userData,
                               const std::optional<std::string>& hash) {
  // Thrown before anything changes, so a download in work carries on.
  if (url.empty()) throw std::invalid_argument("url can not be null or empty.");
  if (request_) request_->Abandon();
  request_.reset();
  Data.reset();
  Error.reset();
  ErrorDetail.clear();
  Url = url;
  UserData = userData;
  Hash = hash;
  State = QLAssetState::Work;
  ++work_;
  // Without a shared_ptr owner the weak pointer is empty, and the routine would end at once with
  // State left at Work.
  AssetManager::Instance()->StartRoutine(DownloadCore(weak_from_this(), work_));
}

void QLAssetDownloader::Free() {
  if (request_) request_->Abandon();
  request_.reset();
  ++work_;
  Url.clear();
  UserData.clear();
  Hash.reset();
  Data.reset();
  Error.reset();
  ErrorDetail.clear();
  State = QLAssetState::Idle;
}

void QLAssetDownloader::SetError(std::string error) {
  Error = std::move(error);
  State = QLAssetState::Error;
}

void QLAssetDownloader::SetTimeout() { State = QLAssetState::Timeout; }

void QLAssetDownloader::SetSucess(std::vector<uint8_t> raw) {
  // A missing or empty digest skips the check.
  if (Hash && !Hash->empty() && Hasher::CalcHash(raw) != *Hash) {
    Data.reset();
    State = QLAssetState::LossData;
    return;
  }
  Data = std::move(raw);
  State = QLAssetState::Succeed;
}

engine::Routine QLAssetDownloader::DownloadCore(std::weak_ptr<QLAssetDownloader> weak, uint64_t work) {
  co_await engine::NextFrame();
  std::shared_ptr<platform::WebRequest> request;
  {
    // The strong pointer lives only inside this block; held across the wait, it would keep a
    // dropped downloader alive.
    auto self = weak.lock();
    if (!self || self->work_ != work) co_return;
    platform::WebRequestOptions options;
    // The web client counts the stall on its real-time clock and, unlike a
    // check on the reported fraction, also catches a reply stuck at 1.0.
    options.stallTimeoutSeconds = TIMEOUT_TIME;
    request = AssetManager::Instance()->WebRequests().Get(self->Url, options);
    self->request_ = request;
  }
  float lastProgress = 0.0f;
  while (true) {
    {
      auto self = weak.lock();
      if (!self || self->work_ != work) {
        request->Abandon();
        co_return;
      }
      if (request->IsDone()) {
        // Let go before the outcome is set, so a later Free or DoWork has no finished request to
        // abandon.
        self->request_.reset();
        switch (request->State()) {
          case platform::WebRequestState::Succeeded:
            self->SetSucess(request->Body());
            break;
          case platform::WebRequestState::TimedOut:
            self->ErrorDetail = request->Error();
            self->SetTimeout();
            break;
          default:
            self->ErrorDetail = request->Error();
            self->SetError("资源下载出错");
            break;
        }
        co_return;
      }
      if (request->Progress() != lastProgress) {
        lastProgress = request->Progress();
        // The callback may call Free or DoWork: self keeps the object alive here, and the check on
        // the next frame ends this routine.
        if (self->OnProgress) self->OnProgress(request->BytesReceived());
      }
    }
    co_await engine::NextFrame();
  }
}
