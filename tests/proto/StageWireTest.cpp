// Stage and treasure messages on the wire: the 64-bit fight token, pet buffs,
// open enums and what proto3 leaves out of the end requests.

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "WireBytes.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"

namespace pb = com::halcyon::protomsg;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

using wire::kAbove53Bits;

const int64_t kTokens[] = {
    kAbove53Bits,
    std::numeric_limits<int64_t>::max(),
    std::numeric_limits<int64_t>::min(),
    -1,
    0x0123456789ABCDEF,
};

}  // namespace

TEST(StageWire, TokenAbove53BitsIsNotADoubleValue) {
  // Guards the fixture: a token that a double could hold would prove nothing.
  EXPECT_NE(static_cast<int64_t>(static_cast<double>(kAbove53Bits)), kAbove53Bits);
}

// The token of an adventure begin reply comes back, bit for bit, in the end request.
TEST(StageWire, AdventureTokenTravelsBackUnchanged) {
  for (int64_t token : kTokens) {
    pb::SCStageAdventureBegin begin;
    ASSERT_TRUE(begin.ParseFromString(wire::Int(2, 1001) + wire::Int(5, token)));
    ASSERT_EQ(begin.randomcode(), token);

    pb::CSStageAdventureEnd end;
    end.set_stageid(begin.stageid());
    end.set_killmonsteradd(3);
    end.set_randomcode(begin.randomcode());
    // A lost fight without revives: no result, revive count, event result, treasure
    // find or equipment buff on the wire.
    EXPECT_EQ(wire::Hex(end.SerializeAsString()),
              wire::Hex(wire::Int(1, 1001) + wire::Int(5, 3) + wire::Int(8, token)))
        << token;
  }
}

// Every begin reply and end request carries the token as int64 at its own number.
TEST(StageWire, EveryFightMessageCarriesA64BitToken) {
  struct Case {
    std::unique_ptr<Message> message;
    int number;
  };
  Case cases[] = {
      {std::make_unique<pb::SCStageAdventureBegin>(), 5},
      {std::make_unique<pb::CSStageAdventureEnd>(), 8},
      {std::make_unique<pb::SCStageAbyssBegin>(), 3},
      {std::make_unique<pb::CSStageAbyssEnd>(), 3},
      {std::make_unique<pb::SCStageDungeonBegin>(), 4},
      {std::make_unique<pb::CSStageDungeonEnd>(), 4},
      {std::make_unique<pb::SCStageDemonBegin>(), 3},
      {std::make_unique<pb::CSStageDemonEnd>(), 3},
      {std::make_unique<pb::SCStageSpreadBegin>(), 3},
      {std::make_unique<pb::CSStageSpreadEnd>(), 3},
      {std::make_unique<pb::SCStagePracticeBegin>(), 3},
      {std::make_unique<pb::CSStagePracticeEnd>(), 4},
  };
  for (Case& c : cases) {
    const std::string name = c.message->GetDescriptor()->name();
    const FieldDescriptor* field = c.message->GetDescriptor()->FindFieldByName("randomCode");
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->number(), c.number) << name;
    EXPECT_EQ(field->type(), FieldDescriptor::TYPE_INT64) << name;
    ASSERT_TRUE(c.message->ParseFromString(wire::Int(c.number, kAbove53Bits))) << name;
    EXPECT_EQ(c.message->GetReflection()->GetInt64(*c.message, field), kAbove53Bits) << name;
    EXPECT_EQ(c.message->SerializeAsString(), wire::Int(c.number, kAbove53Bits)) << name;
  }
}

TEST(StageWire, PetBuffIdsArePackedAndUnpackedInputIsAccepted) {
  pb::PetBuffPB buff;
  buff.set_petid(11);
  buff.add_buffids(5);
  buff.add_buffids(300);
  EXPECT_EQ(wire::Hex(buff.SerializeAsString()), "08 0b 12 03 05 ac 02");

  pb::PetBuffPB unpacked;
  ASSERT_TRUE(unpacked.ParseFromString(wire::Int(1, 11) + wire::Int(2, 5) + wire::Int(2, 300)));
  ASSERT_EQ(unpacked.buffids_size(), 2);
  EXPECT_EQ(unpacked.buffids(0), 5);
  EXPECT_EQ(unpacked.buffids(1), 300);
}

TEST(StageWire, StageKindsSkipSixToEight) {
  const auto* kinds = pb::EStageType_descriptor();
  std::string numbers;
  for (int i = 0; i < kinds->value_count(); ++i)
    numbers += std::to_string(kinds->value(i)->number()) + " ";
  EXPECT_EQ(numbers, "0 1 2 3 4 5 9 10 11 ");
}

// The server may send a kind the client has no name for; it must survive intact
// so that the reader can skip it, not be turned into another kind.
TEST(StageWire, UnnamedStageKindIsKeptAsSent) {
  const std::string bytes = wire::Int(1, 7) + wire::Int(2, 4);
  pb::DungeonPB dungeon;
  ASSERT_TRUE(dungeon.ParseFromString(bytes));
  EXPECT_EQ(static_cast<int>(dungeon.type()), 7);
  EXPECT_EQ(dungeon.SerializeAsString(), bytes);
}

TEST(StageWire, TreasureEndRequestsLeaveFalseResultsOut) {
  pb::CSStageTreasureEnd lost;
  lost.set_id(77);
  EXPECT_EQ(lost.SerializeAsString(), wire::Int(1, 77));

  pb::CSStageTreasureRandomEnd declined;
  declined.set_id(78);
  declined.set_randomeventtype(3);
  EXPECT_EQ(declined.SerializeAsString(), wire::Int(1, 78) + wire::Int(2, 3));

  pb::CSStageTreasureRandomEnd accepted = declined;
  accepted.set_result(true);
  EXPECT_EQ(accepted.SerializeAsString(), wire::Int(1, 78) + wire::Int(2, 3) + wire::Int(3, 1));
}

TEST(StageWire, AbyssEndCarriesItsOwnResultBesideTheRecord) {
  pb::SCStageAbyssEnd end;
  ASSERT_TRUE(end.ParseFromString(wire::Bytes(1, wire::Int(1, 10005) + wire::Int(8, 1)) +
                                  wire::Int(2, 10005) + wire::Bytes(4, wire::Int(1, 100001))));
  EXPECT_TRUE(end.abyss().result());
  EXPECT_FALSE(end.result());
  EXPECT_EQ(end.views(0).csvid(), 100001);
}
