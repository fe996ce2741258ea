#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

// Messages held in a role compare by their fields, so the role structs'
// defaulted comparisons (a role read back against the role saved) reach
// into them. Found by argument-dependent lookup through the messages' base.
namespace google::protobuf {

inline bool operator==(const Message& left, const Message& right) {
  return util::MessageDifferencer::Equals(left, right);
}

}  // namespace google::protobuf
