#pragma once

#include <google/protobuf/message_lite.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "platform/TcpSocket.h"

namespace e2e {

// A bare game-server client for tests of the local game server: sends
// requests as the client frames them and reads replies with the client's
// frame parser, waiting at most three real seconds for each. The task
// updates the server pushes after requests are kept aside (QuestUpdates)
// unless a test asks for one.
class GameClientProbe {
 public:
  struct Reply {
    int32_t id = 0;
    std::string body;
  };

  GameClientProbe(uint16_t port, const std::string& bodyKey)
      : socket_(platform::MakeTcpSocket()), cipher_(platform::DesCipher::FromText(bodyKey).Value()) {
    platform::ConnectStatus status = socket_->BeginConnect("127.0.0.1", port);
    for (int i = 0; i < 3000 && status == platform::ConnectStatus::Connecting; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      status = socket_->PollConnect();
    }
    connected_ = status == platform::ConnectStatus::Connected;
  }

  // Over a socket already connected (one bound to an address of the test's
  // choosing).
  GameClientProbe(std::unique_ptr<platform::TcpSocket> socket, const std::string& bodyKey)
      : socket_(std::move(socket)), cipher_(platform::DesCipher::FromText(bodyKey).Value()),
        connected_(socket_->IsConnected()) {}

  [[nodiscard]] bool Connected() const { return connected_; }

  bool Send(int32_t csId, const google::protobuf::MessageLite& message) {
    const std::string body = message.SerializeAsString();
    NetPackage package = NetPackage::Make(
        csId, NetPackage::kDefaultServerType,
        std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), cipher_);
    package.Build();
    return socket_->Send(package.PackageBytes).IsOk();
  }

  // The next reply; nothing when none came in time or the stream broke.
  std::optional<Reply> Next() {
    for (int i = 0; i < 3000; ++i) {
      const platform::IoResult available = socket_->Available();
      if (!available.IsOk()) return std::nullopt;
      if (available.bytes > 0) {
        const NetPackage::ParseResult parsed = incoming_.Parse(*socket_, available.bytes, cipher_);
        if (parsed.status == NetPackage::ParseStatus::Complete) {
          Reply reply {incoming_.MsgID, std::string(incoming_.PackageBytes.begin(), incoming_.PackageBytes.end())};
          incoming_.Dispose();
          return reply;
        }
        // The rest of a frame may still be on its way: wait for it like for
        // the first byte instead of spinning through the attempts.
        if (parsed.status != NetPackage::ParseStatus::Incomplete) return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  // The next reply, parsed as the message; nothing unless it has that id.
  // What the server sends besides the replies is passed over and kept,
  // unless it is what is expected: the news after a request (task, title
  // and collection updates) and a game day's turn, which may come at any
  // request (the daily and weekly refreshes and the update of the day's
  // counters that follows them).
  template <typename Message>
  std::optional<Message> Expect(int32_t scId) {
    auto reply = Next();
    bool dayTurned = false;
    while (reply && reply->id != scId && (IsNews(reply->id) || IsDayTurn(reply->id, dayTurned))) {
      dayTurned = reply->id == kDailyRefresh || reply->id == kWeeklyRefresh;
      (reply->id == kQuestUpdate ? questUpdates_ : otherNews_[reply->id]).push_back(std::move(reply->body));
      reply = Next();
    }
    Message message;
    if (!reply || reply->id != scId || !message.ParseFromString(reply->body)) return std::nullopt;
    return message;
  }

  // Keeps a task update read with Next among those passed over.
  void Keep(const Reply& reply) { questUpdates_.push_back(reply.body); }
  // The bodies of the task updates passed over so far, in order.
  [[nodiscard]] const std::vector<std::string>& QuestUpdates() const { return questUpdates_; }
  // The bodies of the title or collection updates passed over so far, in order.
  [[nodiscard]] std::vector<std::string> NewsPassedOver(int32_t scId) const {
    const auto found = otherNews_.find(scId);
    return found == otherNews_.end() ? std::vector<std::string> {} : found->second;
  }

 private:
  std::unique_ptr<platform::TcpSocket> socket_;
  platform::DesCipher cipher_;
  // SC_QUEST_UPDATE, SC_HUMAN_TITLE_UPDATE and SC_ATLAS_UPDATE.
  static constexpr int32_t kQuestUpdate = 501;
  static constexpr int32_t kTitleUpdate = 210;
  static constexpr int32_t kAtlasUpdate = 240;
  static bool IsNews(int32_t scId) { return scId == kQuestUpdate || scId == kTitleUpdate || scId == kAtlasUpdate; }
  // SC_HUMAN_DAILY_REFRESH, SC_HUMAN_WEEKLY_REFRESH and, right after them,
  // SC_HUMAN_PROP_LONG_UPDATE.
  static constexpr int32_t kDailyRefresh = 208;
  static constexpr int32_t kWeeklyRefresh = 211;
  static constexpr int32_t kPropUpdate = 207;
  static bool IsDayTurn(int32_t scId, bool afterRefresh) {
    return scId == kDailyRefresh || scId == kWeeklyRefresh || (afterRefresh && scId == kPropUpdate);
  }

  NetPackage incoming_;
  bool connected_ = false;
  std::vector<std::string> questUpdates_;
  std::map<int32_t, std::vector<std::string>> otherNews_;
};

}  // namespace e2e
