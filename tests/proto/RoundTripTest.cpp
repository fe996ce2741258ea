// Every message of the player, stage, treasure, boss, arena, deify, notice and
// offline-reward files survives a round trip with all its fields set, and fields
// the schema does not know are kept and written back.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MessageFiller.h"
#include "WireBytes.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Treasure.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;
using google::protobuf::DescriptorPool;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

namespace {

// Names as the descriptor pool knows them, without the proto/client/ folder of the includes; one
// the pool lacks stops the test.
const char* const kFiles[] = {"Human.proto",    "Stage.proto",         "Treasure.proto",
                              "WildBoss.proto", "WorldBoss.proto",     "Deify.proto",
                              "Notice.proto",   "OfflineReward.proto", "Arena.proto"};

}  // namespace

TEST(RoundTrip, EveryMessageFilledRoundTripsByteForByte) {
  int messages = 0;
  for (const char* fileName : kFiles) {
    const auto* file = DescriptorPool::generated_pool()->FindFileByName(fileName);
    ASSERT_NE(file, nullptr) << fileName;
    // Walks top-level messages only; a type nested inside another gets no turn of its own and is
    // not counted.
    for (int i = 0; i < file->message_type_count(); ++i) {
      const auto* descriptor = file->message_type(i);
      // The factory keeps the prototype, while New() hands over a fresh object that the caller
      // must delete.
      std::unique_ptr<Message> original(
          MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
      MessageFiller().Fill(*original);
      // An empty string means no field was left unset. Without this check a field the filler
      // skipped would pass the round trip untested.
      ASSERT_EQ(MessageFiller::FirstUnsetField(*original), "") << descriptor->name();
      const std::string bytes = original->SerializeAsString();

      std::unique_ptr<Message> parsed(original->New());
      ASSERT_TRUE(parsed->ParseFromString(bytes)) << descriptor->name();
      EXPECT_EQ(parsed->SerializeAsString(), bytes) << descriptor->name();
      // Equal bytes cannot reveal a value already dropped by the first serialization, so the
      // parsed fields are also compared with the original's.
      EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*parsed, *original))
          << descriptor->name();
      ++messages;
    }
  }
  // The total over all nine files; it changes with every top-level message added or removed.
  EXPECT_EQ(messages, 159);
}

// Numbers the schema leaves unassigned, which a newer server may still send.
TEST(RoundTrip, FieldsOutsideTheSchemaAreWrittenBack) {
  // Known bytes must be in ascending field order with non-zero numbers, and unknown must hold
  // exactly one field, or the checks below fail.
  struct Case {
    std::unique_ptr<Message> message;
    std::string known;
    std::string unknown;
  };
  // First case: input 18 63 08 05 20 02 comes back as 08 05 20 02 18 63.
  Case cases[] = {
      {std::make_unique<pb::SCStageTreasureBegin>(), wire::Int(1, 5) + wire::Int(4, 2),
       wire::Int(3, 99)},
      {std::make_unique<pb::SCWorldBossFightPanel>(), wire::Int(2, 1000), wire::Int(1, 7)},
      {std::make_unique<pb::WildBossFightPB>(), wire::Int(1, 4) + wire::Int(3, 1700000000),
       wire::Int(2, 1)},
      {std::make_unique<pb::Human>(), wire::Int(1, 1) + wire::Bytes(14, "c"), wire::Int(8, 5)},
      {std::make_unique<pb::ArenaPB>(), wire::Int(21, 3), wire::Int(2, 1)},
      {std::make_unique<pb::SCHumanDetailInfo>(), wire::Bytes(1, wire::Int(1, 2)),
       wire::Int(28, 5)},
  };
  for (Case& c : cases) {
    const std::string name = c.message->GetDescriptor()->name();
    // The unknown field goes in first, so the expected output differs from the input order.
    ASSERT_TRUE(c.message->ParseFromString(c.unknown + c.known)) << name;
    // Zero here would mean the schema now reads that number as a field.
    EXPECT_EQ(c.message->GetReflection()->GetUnknownFields(*c.message).field_count(), 1) << name;
    // Known fields are written in number order, then the unknown ones.
    EXPECT_EQ(wire::Hex(c.message->SerializeAsString()), wire::Hex(c.known + c.unknown)) << name;
  }
}
