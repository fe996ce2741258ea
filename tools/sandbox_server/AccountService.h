#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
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
// objects with "ret" 0 on success or one of the codes below. A registration
// sent again with the same password (a client's repeat under load) is
// answered as the first while it is kRepeatWindowSeconds old at most, with
// the account's current session (the client logs in right after its
// registration, so the repeat may come after that login); after that its
// name is taken. Handlers run on the HTTP server's threads; everything they
// share is locked.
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

  static constexpr int64_t kRepeatWindowSeconds = 60;

  // A channel account's name: this prefix and the channel's account id.
  static constexpr const char* kChannelAccountPrefix = "ch.";

  AccountService(AccountStore& store, SessionBook& sessions, ChannelLogins& channelLogins, RoleBook& roles,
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
  // The user reply of registration and login, with a new session token;
  // false when no session could be opened.
  bool ReplyUser(httplib::Response& response, int32_t userId, const std::string& userName, int32_t age);
  void SendUser(httplib::Response& response, int32_t userId, const std::string& userName, int32_t age,
                const std::string& token) const;
  // Answers a repeat of a recent registration as the first; false when it is
  // none (the name is taken).
  bool AnswerRepeat(const std::string& name, const std::string& password, httplib::Response& response);

  struct Registered {
    int32_t userId = 0;
    // When it was made, in the server's seconds.
    int64_t at = 0;
  };

  AccountStore& store_;
  SessionBook& sessions_;
  ChannelLogins& channelLogins_;
  RoleBook& roles_;
  const SandboxOptions& options_;
  uint16_t resourcePort_ = 0;
  uint16_t gamePort_ = 0;
  // Held through a whole registration, so that a repeat finds the first
  // one's outcome (registrations are few; the hash makes each take a moment).
  std::mutex registerMutex_;
  // The registrations of the last kRepeatWindowSeconds, by account name.
  std::map<std::string, Registered> registered_;
};

}  // namespace sandbox
