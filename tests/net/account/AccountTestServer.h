#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace accounttest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A form body split into its fields, names and values percent-decoded, in the
// order they were sent.
[[nodiscard]] Fields DecodeForm(const std::string& body);

// One scripted answer of the loopback account server.
struct ServerReply {
  int status = 200;
  std::string body = R"({"ret":0})";
  // Holds the answer back until the test ends.
  bool stall = false;
};

// One request as the server saw it.
struct ReceivedRequest {
  std::string path;
  std::string contentType;
  std::string body;
};

// The account server on 127.0.0.1 and an ephemeral port: answers every POST
// under "/account/" (and the test store's "/store/") with the next scripted
// reply of its path (or {"ret":0} when none is left) and records what
// arrived. Handlers run on the server's threads; everything here is locked.
class AccountTestServer {
 public:
  AccountTestServer();
  ~AccountTestServer();
  AccountTestServer(const AccountTestServer&) = delete;
  AccountTestServer& operator=(const AccountTestServer&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  void Script(const std::string& path, std::vector<ServerReply> replies);
  [[nodiscard]] std::vector<ReceivedRequest> Received() const;
  [[nodiscard]] std::size_t Count(const std::string& path) const;
  // Stalled handlers waiting now.
  [[nodiscard]] int Stalled() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  int stalled_ = 0;
  std::map<std::string, std::deque<ServerReply>> script_;
  std::vector<ReceivedRequest> received_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace accounttest
