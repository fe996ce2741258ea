#pragma once

#include <cstdint>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

class AccountStore;
class ChannelLogins;
class RoleBook;
class SessionBook;
struct SandboxOptions;

// The account server's seven paths: the version record (pointing the client
// at the local game and resource servers), registration and login of own
// accounts with a session token, the real-name check, deletion, the login
// notices and the server list with the account's role. Replies are JSON
// objects with "ret" 0 on success or one of the codes below. Handlers run on
// the HTTP server's threads; everything they share is locked.
class AccountService {
 public:
  // The local account server's error codes (its own numbering).
  static constexpr int32_t kBadRequest = 1001;
  static constexpr int32_t kNameTaken = 1002;
  static constexpr int32_t kWrongPassword = 1003;
  static constexpr int32_t kPasswordsDiffer = 1004;
  static constexpr int32_t kNoSession = 1005;
  static constexpr int32_t kBadIdentity = 1006;
  static constexpr int32_t kNoChannelLogin = 1007;
  static constexpr int32_t kServerError = 1008;
  // The one game server the list offers, shown as open to new players (a
  // status below this reads as maintenance).
  static constexpr int32_t kServerId = 1;
  static constexpr int32_t kServerOpen = 3;

  // A channel account's name: this prefix and the channel's account id.
  static constexpr const char* kChannelAccountPrefix = "ch.";

  AccountService(AccountStore& store, SessionBook& sessions, ChannelLogins& channelLogins, const RoleBook& roles,
                 const SandboxOptions& options);

  // The addresses the version record names; set once the servers listen.
  void SetPorts(uint16_t resourcePort, uint16_t gamePort);
  void Mount(httplib::Server& server);

 private:
  void Version(const httplib::Request& request, httplib::Response& response) const;
  void Register(const httplib::Request& request, httplib::Response& response);
  void Login(const httplib::Request& request, httplib::Response& response);
  // The login of a channel SDK's account: account id, its one-time token
  // and the SDK's data (not read).
  void ChannelLogin(const httplib::Request& request, httplib::Response& response);
  void RealName(const httplib::Request& request, httplib::Response& response);
  void Delete(const httplib::Request& request, httplib::Response& response);
  void Notice(const httplib::Request& request, httplib::Response& response) const;
  void Servers(const httplib::Request& request, httplib::Response& response) const;
  // The user reply of registration and login, with a new session token.
  void ReplyUser(httplib::Response& response, int32_t userId, const std::string& userName, int32_t age);

  AccountStore& store_;
  SessionBook& sessions_;
  ChannelLogins& channelLogins_;
  const RoleBook& roles_;
  const SandboxOptions& options_;
  uint16_t resourcePort_ = 0;
  uint16_t gamePort_ = 0;
};

}  // namespace sandbox
