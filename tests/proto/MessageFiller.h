#pragma once

// Fills every field of a message, recursively, with distinct values that are never
// the field's default, through reflection. A round trip of such a message proves
// that nothing is lost or altered on the way, whatever the schema adds later.
// 64-bit integers get values above 2^53, texts hold Chinese characters, repeated
// fields get two entries, and each message with a oneof takes the next case in
// turn so that a list of such messages covers several cases.

#include <cstdint>
#include <string>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

class MessageFiller {
 public:
  void Fill(google::protobuf::Message& message);

  // Names the first field, at any depth, that a filled message should hold but does
  // not; empty when every field outside a oneof is present.
  [[nodiscard]] static std::string FirstUnsetField(const google::protobuf::Message& message);

 private:
  void FillMessage(google::protobuf::Message& message, int depth);
  void FillField(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                 int depth);

  int64_t next_ = 1;
  int oneofTurn_ = 0;
};
