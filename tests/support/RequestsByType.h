#pragma once

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/INetSender.h"
#include <google/protobuf/descriptor.h>

#include "proto/MessageRegistry.h"

namespace testsupport {

// A sender that keeps the requests the catalogue handed over, each under its
// message type name ("#<id>" for an id the schema does not know), so a test
// can check what was sent and parse the bodies.
class RequestsByType final : public INetSender {
 public:
  struct Sent {
    std::string type;
    std::vector<uint8_t> body;
  };

  bool Send(int32_t msgID, int32_t, std::span<const uint8_t> sendBody) override {
    const auto* type = MessageRegistry::Generated().Find(MessageDirection::ClientToServer, msgID);
    sent.push_back({type ? std::string(type->name()) : "#" + std::to_string(msgID), {sendBody.begin(), sendBody.end()}});
    return true;
  }

  [[nodiscard]] std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (const Sent& request : sent) types.push_back(request.type);
    return types;
  }

  // The body of the index-th request of the type, parsed.
  template <typename Message>
  [[nodiscard]] Message Body(const std::string& type, std::size_t index = 0) const {
    Message message;
    for (const Sent& request : sent) {
      if (request.type != type) continue;
      if (index-- == 0) {
        EXPECT_TRUE(message.ParseFromArray(request.body.data(), static_cast<int>(request.body.size())));
        return message;
      }
    }
    ADD_FAILURE() << "no request " << type;
    return message;
  }

  std::vector<Sent> sent;
};

}  // namespace testsupport
