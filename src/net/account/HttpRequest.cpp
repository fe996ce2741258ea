/*
 * Fixes the address and encoded body of an account request at construction, then carries its
 * decoded reply back to the caller. Sending and logging share the same text, the log's copy being
 * masked first. Callback reads respData, so that must be filled beforehand, and after Dispose
 * neither callback fires.
 */
#include "net/account/HttpRequest.h"

#include "app/ClientConfig.h"
#include "app/LogMask.h"
#include "platform/FormEncoding.h"

namespace {

constexpr std::string_view kRealNamePath = "/account/idAuth";

std::string AccountServerBaseUrl() {
  const ClientConfig::AccountServer& server = ClientConfig::Active().accountServer;
  return server.scheme + "://" + server.host + ":" + std::to_string(server.port);
}

}  // namespace

HttpRequest::HttpRequest(const FormFields& fields, std::string cmd, HttpReplyCallback callback, bool isFront,
                         const AccountDeviceInfo& device)
    : mCmd(std::move(cmd)), mCallback(std::move(callback)), IsFront(isFront), baseUrl_(AccountServerBaseUrl()) {
  FormFields all = fields;
  all.emplace_back("ver", device.appVersion);
  all.emplace_back("plat", std::to_string(device.plat));
  all.emplace_back("language", LanguageName(device.language));
  all.emplace_back("channel", std::to_string(device.channel));
  // The field is still sent for the version path, with an empty value. The test uses mCmd because
  // cmd was moved from.
  all.emplace_back("imei", mCmd == kVersionPath ? std::string() : device.phoneIden);
  all.emplace_back("pack", device.packName);
  mbody = platform::FormEncode(all);
}

std::string HttpRequest::ToUrl() const { return baseUrl_ + mCmd; }

std::string HttpRequest::ToString() const { return ToUrl() + " \n" + mbody; }

std::string HttpRequest::ToLogString() const {
  // "name" is the real name only in the real-name request; "extraMessage"
  // is the SDK's login result, which holds its token.
  return LogMask::Mask(ToString(), {"name", "extraMessage"});
}

std::string HttpRequest::MaskReply(std::string_view replyText) const {
  if (mCmd == kRealNamePath) return LogMask::Mask(replyText, {"name"});
  return LogMask::Mask(replyText);
}

void HttpRequest::Callback() {
  if (!mCallback) return;
  // The callback takes a reference, so a shared empty map stands in for a missing reply.
  static const HttpReply kEmpty;
  mCallback(respData ? *respData : kEmpty);
}

void HttpRequest::Fail() {
  if (mFailCallback) mFailCallback();
}

void HttpRequest::Dispose() {
  // The address and body stay, so ToUrl then returns the bare server address.
  mCmd.clear();
  mCallback = nullptr;
  mFailCallback = nullptr;
  if (respData) respData->clear();
  respData.reset();
}
