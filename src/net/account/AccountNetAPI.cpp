/*
 * Builds the form fields of the account-server operations and pairs each path with the reply
 * handler that reads its answer. Send binds handler, callback and failed into one reply callback,
 * and hands AccountHttp the same failed for a request that gets no reply. Operations whose reply
 * refills a table empty it before sending, and DeleteAccount takes its fields from the stored user
 * record.
 */
#include "net/account/AccountNetAPI.h"

#include <utility>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/UserInfoData.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountReplyHandlers.h"
#include "net/account/NetCmdKeys.h"

namespace {

using Handler = void (*)(const HttpReply&, const AccountReplyHandlers::Done&, const AccountReplyHandlers::Done&);

// The callback lives in the reply handler of its one request: it runs at most
// once and goes with the request.
void Send(const std::string& cmd, const FormFields& fields, Handler handler, AccountNetAPI::Callback callback,
          HttpFailCallback failed) {
  // A reply that cannot be read and a request that gets none tell the same
  // failure callback; only one of the two ever happens.
  AccountHttp::HttpSend(
      [handler, callback = std::move(callback), failed](const HttpReply& reply) { handler(reply, callback, failed); },
      cmd, fields, failed);
}

}  // namespace

// Goes to AccountHttp directly because OnVersion takes no success callback and so does not fit the
// Handler type; a good version reply is announced by an event instead.
void AccountNetAPI::GetVersion(HttpFailCallback failed) {
  AccountHttp::HttpSend([failed](const HttpReply& reply) { AccountReplyHandlers::OnVersion(reply, failed); },
                        kVersionPath, {}, failed);
}

// The one pwd fills both the password and the confirmation field, so comparing two typed passwords
// has to happen in the caller.
void AccountNetAPI::RegisterAccount(Callback callback, const std::string& UserAccount, const std::string& pwd,
                                    HttpFailCallback failed) {
  Send(kRegisterPath,
       {{NetCmdKeys::UserAccount, UserAccount}, {NetCmdKeys::UserPassword, pwd}, {NetCmdKeys::ConfirmPassword, pwd}},
       &AccountReplyHandlers::OnRegister, std::move(callback), std::move(failed));
}

void AccountNetAPI::LoginAccount(Callback callback, const std::string& UserAccount, const std::string& pwd,
                                 HttpFailCallback failed) {
  Send(kLoginPath, {{NetCmdKeys::UserAccount, UserAccount}, {NetCmdKeys::UserPassword, pwd}},
       &AccountReplyHandlers::OnLogin, std::move(callback), std::move(failed));
}

// Uses the same path as LoginAccount but other field names, and a handler that offers the channel
// login again after an error code.
void AccountNetAPI::LoginAndroidAccount(Callback callback, const std::string& openid, const std::string& token,
                                        const std::string& extra, HttpFailCallback failed) {
  Send(kLoginPath, {{NetCmdKeys::Account, openid}, {NetCmdKeys::Token, token}, {"extraMessage", extra}},
       &AccountReplyHandlers::OnAndroidLogin, std::move(callback), std::move(failed));
}

// Without a stored user, failed runs before this method returns, not later as with a sent request.
// The user pointer is read only while the fields are built.
void AccountNetAPI::DeleteAccount(Callback callback, HttpFailCallback failed) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) {
    Debuger::LogError("没有已登录的用户，无法删除账号");
    if (failed) failed();
    return;
  }
  Send(kDeletePath, {{NetCmdKeys::UserId, std::to_string(user->userId)}, {NetCmdKeys::Token, user->token}},
       &AccountReplyHandlers::OnDelete, std::move(callback), std::move(failed));
}

void AccountNetAPI::RealNameAccount(Callback callback, const std::string& Name, const std::string& IdNo,
                                    int64_t userId, HttpFailCallback failed) {
  Send(kRealNamePath,
       {{NetCmdKeys::RealName, Name}, {NetCmdKeys::IdentityID, IdNo}, {NetCmdKeys::UserId, std::to_string(userId)}},
       &AccountReplyHandlers::OnRealName, std::move(callback), std::move(failed));
}

// The reply handler only adds or updates records, so without this clearing, notices the server no
// longer lists would stay. After a failed request the table is left empty.
void AccountNetAPI::GetGameNotcie(Callback callback, HttpFailCallback failed) {
  DataManager::RemoveTable<GameNoticeSvrData>();
  Send(kNoticePath, {}, &AccountReplyHandlers::OnNotice, std::move(callback), std::move(failed));
}

// Roles and servers arrive in one reply, so both tables are cleared together and no role of an
// earlier list outlives it.
void AccountNetAPI::GetServerList(Callback callback, int32_t userId, HttpFailCallback failed) {
  DataManager::RemoveTable<ServerRoleData>();
  DataManager::RemoveTable<ServerInfoData>();
  Send(kServerPath, {{NetCmdKeys::UserId, std::to_string(userId)}}, &AccountReplyHandlers::OnServerList,
       std::move(callback), std::move(failed));
}
