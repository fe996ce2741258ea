#include "net/account/AccountHttp.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/AsyncManager.h"
#include "app/ClientRealTime.h"
#include "app/Debuger.h"
#include "app/ExceptionMessage.h"
#include "app/Singleton.h"
#include "app/SingletonDefinition.h"
#include "engine/Engine.h"
#include "platform/Json.h"
#include "platform/WebClient.h"

namespace {

// What the decoding job gets: the request (read only, for its path) and its
// own copy of the reply text.
struct DecodeJob {
  std::shared_ptr<HttpRequest> request;
  std::string text;
};

struct DecodeResult {
  std::shared_ptr<HttpRequest> request;
  // Empty when the text is not a JSON object.
  std::optional<HttpReply> reply;
};


// Advances the account exchanges once per frame while an engine runs.
class AccountHttpFrame : public Singleton<AccountHttpFrame> {
 protected:
  void Update() override { AccountHttp::Step(); }
};

}  // namespace

bool AccountHttp::HttpSend(HttpReplyCallback callback, const std::string& cmd, const FormFields& fields,
                           HttpFailCallback failed) {
  if (mFrontRequest) {
    Debuger::LogError("上一条消息尚未处理完毕  " + mFrontRequest->ToLogString());
    return false;
  }
  auto req = std::make_shared<HttpRequest>(fields, cmd, std::move(callback), true, DeviceInfo());
  req->mFailCallback = std::move(failed);
  mFrontRequest = req;
  // Each request has its own three retries, whatever the last one used.
  retryCount = 0;
  EnsureRunning();
  DoPost(req);
  return true;
}

void AccountHttp::DoPost(const std::shared_ptr<HttpRequest>& req) {
  Debuger::Log(req->ToLogString());
  try {
    clients_.push_back(std::make_unique<HttpClient>(req, req->ToUrl(), req->ToData(), &AccountHttp::OnPostCallback));
  } catch (const std::invalid_argument& error) {
    GiveUp(req, error.what());
  }
}

void AccountHttp::Retry() {
  if (!mFrontRequest) return;
  if (retryCount < kMaxRetries) {
    ++retryCount;
    DoPost(mFrontRequest);
    return;
  }
  GiveUp(mFrontRequest, "重试 " + std::to_string(kMaxRetries) + " 次后仍未成功");
}

void AccountHttp::OnPostCallback(const std::shared_ptr<HttpRequest>& tag, NetState state,
                                 const platform::WebRequest* request) {
  // Reports of an exchange whose request has left the slot change nothing.
  if (!tag || tag != mFrontRequest) return;
  switch (state) {
    case NetState::Begine:
      Debuger::Log("开始连接");
      return;
    case NetState::Progress:
      return;
    case NetState::Error:
      Debuger::Log("网络错误 接收(Error):" + (request ? request->Error() : std::string()));
      Retry();
      return;
    case NetState::Timeout:
      Debuger::Log("网络超时");
      Retry();
      return;
    case NetState::Succeed:
      retryCount = 0;
      AsyncManager::StartThread(&AccountHttp::TranslateAsync, &AccountHttp::TranslateAsyncEnd,
                                DecodeJob{tag, request ? std::string(request->BodyText()) : std::string()});
      return;
  }
}

std::optional<HttpReply> AccountHttp::DecodeReply(std::string_view text) {
  HttpReply reply;
  if (text.empty()) return reply;
  auto parsed = platform::ParseJson(text);
  if (!parsed || !parsed.Value().is_object()) return std::nullopt;
  // The parser keeps a name's first value, so a repeated name is not added again.
  for (auto member = parsed.Value().begin(); member != parsed.Value().end(); ++member) {
    reply.emplace(member.key(), platform::DumpJson(member.value()));
  }
  return reply;
}

std::any AccountHttp::TranslateAsync(std::any arg) {
  DecodeJob job = std::any_cast<DecodeJob>(std::move(arg));
  DecodeResult result{job.request, std::nullopt};
  // Nothing may escape: a job that throws gets no completion, and the slot
  // would stay taken.
  try {
    Debuger::Log("接收:" + job.request->MaskReply(job.text));
    result.reply = DecodeReply(job.text);
    // Only the path: a parser's message could quote the reply unmasked.
    if (!result.reply) Debuger::LogError("账号服务器回复不是 JSON 对象：" + job.request->mCmd);
  } catch (...) {
    Debuger::LogError("账号服务器回复解析异常：" + ExceptionMessage(std::current_exception()));
    result.reply.reset();
  }
  return result;
}

void AccountHttp::TranslateAsyncEnd(std::any arg) {
  DecodeResult result = std::any_cast<DecodeResult>(std::move(arg));
  const std::shared_ptr<HttpRequest>& req = result.request;
  if (!result.reply) {
    GiveUp(req, "回复无法解析");
    return;
  }
  // Emptied before the callback, so the callback may send the next request.
  if (req->IsFront && mFrontRequest == req) mFrontRequest.reset();
  req->respData = std::move(result.reply);
  try {
    req->Callback();
  } catch (...) {
    Debuger::LogError("账号服务器回复处理异常：" + req->mCmd + "  " + ExceptionMessage(std::current_exception()));
  }
  req->Dispose();
}

void AccountHttp::GiveUp(std::shared_ptr<HttpRequest> req, const std::string& reason) {
  Debuger::LogError("账号服务器请求失败：" + reason + "  " + req->ToLogString());
  if (mFrontRequest == req) mFrontRequest.reset();
  retryCount = 0;
  try {
    req->Fail();
  } catch (...) {
    Debuger::LogError("账号服务器失败处理异常：" + ExceptionMessage(std::current_exception()));
  }
  req->Dispose();
}

void AccountHttp::Step() {
  if (web_) web_->Poll();
  // Exchanges started during this walk (the retries) begin next frame.
  const std::size_t count = clients_.size();
  for (std::size_t i = 0; i < count && i < clients_.size(); ++i) {
    if (web_) clients_[i]->Step(*web_);
  }
  std::erase_if(clients_, [](const std::unique_ptr<HttpClient>& client) { return client->IsFinished(); });
}

void AccountHttp::SetWebClient(std::shared_ptr<platform::WebClient> web) { web_ = std::move(web); }

AccountDeviceInfo AccountHttp::DeviceInfo() { return hooks_.deviceInfo ? hooks_.deviceInfo() : DefaultDeviceInfo(); }

void AccountHttp::Reset() {
  mFrontRequest.reset();
  retryCount = 0;
  clients_.clear();
  web_.reset();
  hooks_ = {};
}

void AccountHttp::EnsureRunning() {
  static_cast<void>(Web());
  if (engine::Engine::Exists()) static_cast<void>(AccountHttpFrame::Instance());
}

platform::WebClient& AccountHttp::Web() {
  if (!web_) web_ = std::make_shared<platform::WebClient>(&ClientRealSeconds);
  return *web_;
}
