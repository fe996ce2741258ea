#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "AccountService.h"
#include "AccountStore.h"
#include "ChannelLogins.h"
#include "GameService.h"
#include "HttpListener.h"
#include "NoticeBoard.h"
#include "ResourceService.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "SandboxOptions.h"
#include "SessionBook.h"
#include "TestStore.h"
#include "platform/Result.h"

namespace sandbox {

// The three local stand-ins the client talks to, on 127.0.0.1: the account
// server (with the test store beside it), the resource server and the game
// server, sharing the login sessions, the roles and the store's secret.
// Start reads the sample tables and the world's database (the accounts and
// every role, RoleStore; refused, naming the file, when it is damaged) and
// opens the three ports; Stop (also on destruction) closes them, waits for
// their threads and commits what is left of the roles. Made and stopped on one thread; the servers
// run on threads of their own.
class SandboxServer {
 public:
  explicit SandboxServer(SandboxOptions options);
  ~SandboxServer();
  SandboxServer(const SandboxServer&) = delete;
  SandboxServer& operator=(const SandboxServer&) = delete;

  [[nodiscard]] platform::Status Start();
  void Stop();
  // For tests: the game server alone goes down (its clients lose their
  // connection), the account and resource servers stay.
  void StopGameServer();
  // For tests: the game server stopped above listens again on its port, its
  // roles and sessions as they were.
  [[nodiscard]] platform::Status RestartGameServer();
  // For tests: a message the game server sends on its own to the user's
  // connection, soon after the call. Any thread.
  void PushToUser(int32_t userId, int32_t scId, std::string body);

  [[nodiscard]] uint16_t AccountPort() const { return accountListener_.Port(); }
  [[nodiscard]] uint16_t ResourcePort() const { return resourceListener_.Port(); }
  [[nodiscard]] uint16_t GamePort() const { return game_ ? game_->Port() : 0; }
  // What the game server did (for tests); only after Start.
  [[nodiscard]] const GameRequests& GameStats() const { return game_->Requests(); }
  [[nodiscard]] GameService& Game() { return *game_; }
  [[nodiscard]] RoleBook& Roles() { return roles_; }
  [[nodiscard]] SessionBook& Sessions() { return sessions_; }
  // Pushes a broadcast to every player in the game (from any thread); only
  // after Start. Returns its id.
  int32_t Broadcast(std::string content, int32_t times);
  // Where a channel SDK's login gets the token its account login brings.
  [[nodiscard]] ChannelLogins& Channels() { return channelLogins_; }
  // The test store, on the account server's port; only after Start.
  [[nodiscard]] const TestStore& Store() const { return *testStore_; }
  // Its signing secret, for tests that check it never reaches a client;
  // only after Start.
  [[nodiscard]] const std::string& StoreSecret() const { return options_.storeSecret; }

 private:
  // The accounts and the roles from their database, made owner-only.
  [[nodiscard]] platform::Status OpenWorld();

  SandboxOptions options_;
  std::optional<SampleWorld> world_;
  std::unique_ptr<AccountStore> store_;
  SessionBook sessions_;
  ChannelLogins channelLogins_;
  RoleBook roles_;
  std::optional<NoticeBoard> notices_;
  std::unique_ptr<AccountService> account_;
  std::unique_ptr<ResourceService> resources_;
  std::unique_ptr<GameService> game_;
  std::unique_ptr<TestStore> testStore_;
  HttpListener accountListener_ {"account"};
  HttpListener resourceListener_ {"resources"};
};

}  // namespace sandbox
