/*
 * Answers the account requests of a local game client over HTTP, from version record and
 * registration to server list. Mount binds each path to a handler, which reads its form fields,
 * checks them, asks the stores and sends one JSON reply. Refusals go through Fail; registration
 * and both kinds of login end in ReplyUser, which opens a session and sends its token. The later
 * requests rely on that session: RealName and Servers need it open, Delete needs its token.
 * Registrations run one at a time under a mutex that also guards the list of recent ones, from
 * which AnswerRepeat serves a repeat.
 */
#include "AccountService.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>

#include "AccountStore.h"
#include "ChannelLogins.h"
#include "RealNameCheck.h"
#include "RoleBook.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "SessionBook.h"
#include "platform/Json.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

// The limit on a request body, 65536 bytes; Mount sets it for the whole server, not just for these
// paths.
constexpr std::size_t kPayloadMax = 64 * 1024;
constexpr std::size_t kNameMaxBytes = 32;
// Password limits count bytes, not characters: six ASCII letters reach the minimum, and so do two
// Chinese characters of three UTF-8 bytes each. Only Register applies them.
constexpr std::size_t kPasswordMinBytes = 6;
constexpr std::size_t kPasswordMaxBytes = 64;

void Send(httplib::Response& response, const Json& body) {
  response.set_content(platform::DumpJson(body), "application/json; charset=utf-8");
}

// The reason goes to the log only; the client gets the bare code. The HTTP status is left alone,
// so a client must read "ret" to tell a refusal from a success.
void Fail(httplib::Response& response, std::string_view path, int32_t code, std::string_view why) {
  SandboxLog::Write("account", std::string(path) + " refused (" + std::to_string(code) + "): " + std::string(why));
  Send(response, Json {{"ret", code}});
}

// A missing field reads as empty, so the handlers cannot tell it from one sent empty. Login, where
// the difference matters, asks has_param itself.
std::string Field(const httplib::Request& request, const char* name) {
  return request.has_param(name) ? request.get_param_value(name) : std::string();
}

// Takes the whole text or nothing: "12x" stops before the end, "2147483648" overflows, "-5" and
// "0" are not positive, and empty text is no number. userId may have been changed even when this
// returns false, so use it only after true.
bool ReadUserId(const std::string& text, int32_t& userId) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), userId);
  return error == std::errc() && end == text.data() + text.size() && userId > 0;
}

bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > kNameMaxBytes) return false;
  // The byte must be unsigned: as a signed char, the bytes of UTF-8 text from 0x80 up would be
  // negative and count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

AccountService::AccountService(AccountStore& store, SessionBook& sessions, ChannelLogins& channelLogins,
                               RoleBook& roles, const SandboxOptions& options)
    : store_(store), sessions_(sessions), channelLogins_(channelLogins), roles_(roles), options_(options) {}

// Until this has run both ports are 0, and the version record would send the client to port 0.
void AccountService::SetPorts(uint16_t resourcePort, uint16_t gamePort) {
  resourcePort_ = resourcePort;
  gamePort_ = gamePort;
}

// The handlers capture this object, so it must outlive the server's last request.
void AccountService::Mount(httplib::Server& server) {
  server.set_payload_max_length(kPayloadMax);
  server.Post("/account/version", [this](const auto& request, auto& response) { Version(request, response); });
  server.Post("/account/register", [this](const auto& request, auto& response) { Register(request, response); });
  server.Post("/account/login", [this](const auto& request, auto& response) { Login(request, response); });
  server.Post("/account/idAuth", [this](const auto& request, auto& response) { RealName(request, response); });
  server.Post("/account/delete", [this](const auto& request, auto& response) { Delete(request, response); });
  server.Post("/account/notice", [this](const auto& request, auto& response) { Notice(request, response); });
  server.Post("/account/server", [this](const auto& request, auto& response) { Servers(request, response); });
}

void AccountService::Version(const httplib::Request&, httplib::Response& response) const {
  // One option supplies both the client and the resource version, so the two cannot differ. The
  // game address is a bare host and port, while the resource address is a full URL with its
  // closing slash.
  Json version {{"clientUrl", ""},
                {"clientVersion", options_.clientVersion},
                {"gateUrl", "127.0.0.1:" + std::to_string(gamePort_)},
                {"mark", ""},
                {"resUrl", "http://127.0.0.1:" + std::to_string(resourcePort_) + "/"},
                {"resVersion", options_.clientVersion},
                {"type", 0}};
  Send(response, Json {{"ret", 0}, {"version", std::move(version)}});
  SandboxLog::Write("account", "/account/version answered");
}

// On failure the refusal has already been sent, so a caller must not answer again. Register uses
// the result to decide whether to remember the registration; the logins ignore it.
bool AccountService::ReplyUser(httplib::Response& response, int32_t userId, const std::string& userName,
                               int32_t age) {
  const auto token = sessions_.Open(userId);
  if (!token) {
    Fail(response, "session", kServerError, "no secure random source");
    return false;
  }
  SendUser(response, userId, userName, age, *token);
  return true;
}

// Takes the token from its caller and opens no session, which lets AnswerRepeat send an existing
// one.
void AccountService::SendUser(httplib::Response& response, int32_t userId, const std::string& userName, int32_t age,
                              const std::string& token) const {
  Json user {{"userId", userId}, {"userName", userName}, {"token", token}, {"age", age}};
  Send(response, Json {{"ret", 0}, {"user", std::move(user)}});
}

// The caller must hold registerMutex_ and have dropped expired entries, since the age of an entry
// is not checked here. Sending nothing on false leaves the refusal to Register.
bool AccountService::AnswerRepeat(const std::string& name, const std::string& password,
                                  httplib::Response& response) {
  const auto found = registered_.find(name);
  if (found == registered_.end()) return false;
  const Registered& first = found->second;
  // The password must match as well as the name, or anyone choosing a name just taken would
  // receive its session. The id ties the entry to the very account it was made for.
  const std::optional<Account> account = store_.Verify(name, password);
  if (!account || account->userId != first.userId) return false;
  // Uses the session that is already open, because the client may have taken up its token by now.
  // Without one the repeat is refused as a taken name.
  const std::optional<std::string> token = sessions_.Current(first.userId);
  if (!token) return false;
  SandboxLog::Write("account", "registration of userId " + std::to_string(first.userId) +
                                   " repeated: answered as the first");
  SendUser(response, account->userId, account->userName, account->age, *token);
  return true;
}

void AccountService::Register(const httplib::Request& request, httplib::Response& response) {
  const std::string name = Field(request, "userName");
  const std::string password = Field(request, "pwd");
  if (!PlainName(name)) return Fail(response, request.path, kBadRequest, "bad account name");
  if (password.size() < kPasswordMinBytes || password.size() > kPasswordMaxBytes) {
    return Fail(response, request.path, kBadRequest, "password length");
  }
  if (password != Field(request, "confirmPwd")) return Fail(response, request.path, kPasswordsDiffer, "passwords differ");
  // Taken after the plain checks, so a malformed request never waits for another's registration.
  // It is held until the reply is made and the entry stored, so a repeat arriving meanwhile finds
  // both.
  std::lock_guard lock(registerMutex_);
  const int64_t now = options_.Now();
  // An entry made at 1000 still counts at 1060 and is dropped at 1061. Answering a repeat does not
  // renew the time, so the window runs from the first registration.
  std::erase_if(registered_, [&](const auto& entry) { return now - entry.second.at > kRepeatWindowSeconds; });
  AccountStore::RegisterResult made = store_.Register(name, password, now);
  if (made.nameTaken) {
    if (AnswerRepeat(name, password, response)) return;
    return Fail(response, request.path, kNameTaken, "name taken");
  }
  if (!made.account) return Fail(response, request.path, kServerError, made.error);
  SandboxLog::Write("account", "registered userId " + std::to_string(made.account->userId));
  // Remembered only when a session was opened, since a repeat is answered with that account's
  // session. The assignment replaces an older entry of the same name.
  if (ReplyUser(response, made.account->userId, made.account->userName, made.account->age)) {
    registered_[name] = Registered {made.account->userId, now};
  }
}

void AccountService::Login(const httplib::Request& request, httplib::Response& response) {
  // The mere presence of "account" selects the channel login, even when it is empty; "userName"
  // and "pwd" are then not read.
  if (request.has_param("account")) return ChannelLogin(request, response);
  const auto account = store_.Verify(Field(request, "userName"), Field(request, "pwd"));
  if (!account) return Fail(response, request.path, kWrongPassword, "wrong name or password");
  SandboxLog::Write("account", "login of userId " + std::to_string(account->userId));
  static_cast<void>(ReplyUser(response, account->userId, account->userName, account->age));
}

void AccountService::ChannelLogin(const httplib::Request& request, httplib::Response& response) {
  const std::string openid = Field(request, "account");
  const std::string name = kChannelAccountPrefix + openid;
  // The prefix counts towards the 32 bytes, which leaves 29 for the channel's id.
  if (!PlainName(name)) return Fail(response, request.path, kBadRequest, "bad channel account id");
  // Comes before the lookup, so that no account is found or created for an id whose token was not
  // accepted. The token stands in for the password, which is why the account is then sought by
  // name alone.
  if (!channelLogins_.Redeem(openid, Field(request, "token"))) {
    return Fail(response, request.path, kNoChannelLogin, "no such channel login");
  }
  std::optional<Account> account = store_.FindByName(name);
  if (!account) {
    // Its password is never known to anyone: the account logs in through
    // its channel only.
    const std::optional<std::string> password = SessionBook::NewToken();
    if (!password) return Fail(response, request.path, kServerError, "no secure random source");
    AccountStore::RegisterResult made = store_.Register(name, *password, options_.Now());
    if (!made.account) return Fail(response, request.path, kServerError, made.error);
    account = made.account;
    SandboxLog::Write("account", "registered channel userId " + std::to_string(account->userId));
  }
  SandboxLog::Write("account", "channel login of userId " + std::to_string(account->userId));
  static_cast<void>(ReplyUser(response, account->userId, account->userName, account->age));
}

void AccountService::RealName(const httplib::Request& request, httplib::Response& response) {
  int32_t userId = 0;
  // The request carries no token; a user without a live session cannot be
  // changed by anyone who merely knows the id.
  if (!ReadUserId(Field(request, "userId"), userId) || !sessions_.IsOpen(userId) || !store_.Find(userId)) {
    return Fail(response, request.path, kNoSession, "no session for the user");
  }
  // Only the resulting age is passed to the store; the name and identity number are not written to
  // the log here.
  const auto age = AgeFromIdentity(Field(request, "name"), Field(request, "idNo"), options_.Now());
  if (!age) return Fail(response, request.path, kBadIdentity, "identity rejected");
  // Stored before the reply, so the client is never told an age that was not kept.
  if (!store_.SetAge(userId, *age)) return Fail(response, request.path, kServerError, "age not stored");
  SandboxLog::Write("account", "real-name check passed for userId " + std::to_string(userId));
  Send(response, Json {{"ret", 0}, {"user", Json {{"userId", userId}, {"age", *age}}}});
}

void AccountService::Delete(const httplib::Request& request, httplib::Response& response) {
  int32_t userId = 0;
  if (!ReadUserId(Field(request, "userId"), userId) || !sessions_.Check(userId, Field(request, "token"))) {
    return Fail(response, request.path, kNoSession, "bad session");
  }
  // The account goes first: if that fails, the session and the role are untouched and the user can
  // try again.
  if (!store_.Delete(userId)) return Fail(response, request.path, kServerError, "not deleted");
  sessions_.Close(userId);
  // Its role goes with it: no one can play it any more.
  if (const platform::Status removed = roles_.Remove(userId); !removed) {
    // Only logged, because the account is already gone by now; the client still gets a success.
    SandboxLog::Write("account", "the role of deleted userId " + std::to_string(userId) + " stays: " + removed.Error());
  }
  SandboxLog::Write("account", "deleted userId " + std::to_string(userId));
  Send(response, Json {{"ret", 0}});
}

void AccountService::Notice(const httplib::Request&, httplib::Response& response) const {
  Json notice {{"id", 1},
               {"title", "欢迎来到本地测试服"},
               {"content", "这是本地测试服务器：账号、角色与进度都保存在本机，下次启动服务器后继续。"},
               {"createTime", options_.Now()},
               {"effectTime", options_.Now()}};
  Send(response, Json {{"ret", 0}, {"notices", Json::array({std::move(notice)})}});
}

void AccountService::Servers(const httplib::Request& request, httplib::Response& response) const {
  int32_t userId = 0;
  if (!ReadUserId(Field(request, "userId"), userId) || !sessions_.IsOpen(userId)) {
    return Fail(response, request.path, kNoSession, "no session for the user");
  }
  Json humans = Json::array();
  // A user without a role gets an empty "humans" list, not an error.
  if (const auto role = roles_.Find(userId)) {
    humans.push_back(Json {{"humanId", role->roleId},
                           {"userId", userId},
                           {"name", role->name},
                           {"level", role->level},
                           {"serverUID", kServerId},
                           {"loginTime", role->loginTime},
                           {"deifyLevel", 0}});
  }
  // The id is the one given as the role's "serverUID" above, which ties the role to this server;
  // keep the two equal.
  Json server {{"id", kServerId}, {"name", "本地测试服"}, {"channel", 0}, {"type", 0}, {"status", kServerOpen},
               {"createTime", 0}, {"openTime", 0},        {"combineId", kServerId}};
  Send(response, Json {{"ret", 0}, {"humans", std::move(humans)}, {"servers", Json::array({std::move(server)})}});
}

}  // namespace sandbox
