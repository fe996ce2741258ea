#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/account/HttpRequest.h"

// The request catalogue's account-server operations: the version check, own
// and channel accounts, deletion, the real-name check, the login notices and
// the server list. Each hands its path and fields to AccountHttp and returns
// at once; the reply runs through AccountReplyHandlers on the main thread.
// callback runs on success as each operation says; failed runs when the
// request ends without a usable reply (retries used up, not JSON, unreadable
// numbers), so a window can offer to try again. A request refused because
// another one is pending runs neither. Stateless; main thread.
class AccountNetAPI {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kVersionPath = HttpRequest::kVersionPath;
  static constexpr const char* kRegisterPath = "/account/register";
  static constexpr const char* kLoginPath = "/account/login";
  static constexpr const char* kDeletePath = "/account/delete";
  static constexpr const char* kRealNamePath = "/account/idAuth";
  static constexpr const char* kNoticePath = "/account/notice";
  static constexpr const char* kServerPath = "/account/server";

  // Stores the version record, sets the resource URL and the game-server
  // address, checks the client's version and raises "GetVersionInfo" (app
  // version, resource URL) unless the client must be updated.
  static void GetVersion(HttpFailCallback failed = {});
  // On success the user record is stored and callback runs once.
  static void RegisterAccount(Callback callback, const std::string& UserAccount, const std::string& pwd,
                              HttpFailCallback failed = {});
  static void LoginAccount(Callback callback, const std::string& UserAccount, const std::string& pwd,
                           HttpFailCallback failed = {});
  // extra: the whole "data" text of the SDK's login result.
  static void LoginAndroidAccount(Callback callback, const std::string& openid, const std::string& token,
                                  const std::string& extra, HttpFailCallback failed = {});
  // Deletes the stored user's account; nothing is sent without a user.
  static void DeleteAccount(Callback callback, HttpFailCallback failed = {});
  // On success the stored user's age is updated, the game-server connect
  // starts and callback runs.
  static void RealNameAccount(Callback callback, const std::string& Name, const std::string& IdNo, int64_t userId,
                              HttpFailCallback failed = {});
  // Empties the notice table first. On success the notices are stored,
  // callback runs, the game-server connect starts unless the game is already
  // connected, and "GetGameAnnounce" is raised.
  static void GetGameNotcie(Callback callback, HttpFailCallback failed = {});
  // Empties the role and server tables first; on success both are filled and
  // callback runs.
  static void GetServerList(Callback callback, int32_t userId, HttpFailCallback failed = {});
};
