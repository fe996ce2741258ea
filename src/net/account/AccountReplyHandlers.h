#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/account/HttpRequest.h"

// The account-server replies as the request catalogue handles them: each tests
// the result code, writes the account records into the store, moves the
// game-server address, shows the error popup, raises its event or calls the
// caller's completion. A reply whose numbers cannot be read (a result code
// that is not an integer, a gate port that is not a port, a version that is
// not a number) or whose lists are not JSON arrays is a failed reply: it
// changes nothing and tells the failure callback. Called on the main thread
// with a reply decoded by AccountHttp; tests call them with replies of their
// own. Stateless.
class AccountReplyHandlers {
 public:
  using Done = std::function<void()>;

  static constexpr const char* kForcedUpdateText = "已有新版本$请前往应用商店更新";
  static constexpr const char* kNewVersionTip = "发现新版本，可前往应用商店更新";
  static constexpr const char* kErrorCodePrefix = "错误码：";
  static constexpr int32_t kTencentLoginWindow = 70;
  static constexpr int32_t kTencentChannel = 3;

  static void OnVersion(const HttpReply& reply, const Done& failed);
  // A reply without a result code is ignored.
  static void OnRegister(const HttpReply& reply, const Done& callback, const Done& failed);
  static void OnLogin(const HttpReply& reply, const Done& callback, const Done& failed);
  // As OnLogin; the error popup's OK starts the channel login again.
  static void OnAndroidLogin(const HttpReply& reply, const Done& callback, const Done& failed);
  static void OnDelete(const HttpReply& reply, const Done& callback, const Done& failed);
  static void OnRealName(const HttpReply& reply, const Done& callback, const Done& failed);
  static void OnNotice(const HttpReply& reply, const Done& callback, const Done& failed);
  static void OnServerList(const HttpReply& reply, const Done& callback, const Done& failed);

  // The error table's text of the code, or "错误码：" and the code.
  [[nodiscard]] static std::string ErrorCodeText(int32_t code);
};
