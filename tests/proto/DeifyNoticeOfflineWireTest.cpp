// Deify, notice and offline-reward messages on the wire.

#include <gtest/gtest.h>

#include <string>

#include "WireBytes.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/OfflineReward.pb.h"

namespace pb = com::halcyon::protomsg;

// Message lists are never packed: one length-delimited entry per attribute, and a
// zero value or id is simply left out of its entry.
TEST(DeifyWire, AttributeListIsOneEntryPerAttribute) {
  // The bytes break down as follows: 0a is field 1 with wire type 2 (1 << 3 | 2), and 04 is the
  // entry's length, covering attrid 08 01 and value 10 02. The other two entries set one scalar
  // each and shrink to length 02.
  pb::CSDeifyAttrChange change;
  pb::DeifyAttr* strength = change.add_attr();
  strength->set_attrid(1);
  strength->set_value(2);
  change.add_attr()->set_attrid(3);
  change.add_attr()->set_value(4);
  EXPECT_EQ(wire::Hex(change.SerializeAsString()), "0a 04 08 01 10 02 0a 02 08 03 0a 02 10 04");
}

TEST(OfflineRewardWire, ZeroLevelsAndDurationsAreLeftOut) {
  EXPECT_EQ(pb::OfflineReward().SerializeAsString(), "");

  pb::OfflineLevelData coinItem;
  coinItem.set_id(4);
  EXPECT_EQ(wire::Hex(coinItem.SerializeAsString()), "08 04");

  pb::SCOfflineRewardReceive receive;
  // Outer field 1 is the reward, holding level data with id 2 and level 5 plus a 30 in field 3;
  // outer field 2 is one item. Nothing is written for duration1, so it must read back as 0.
  ASSERT_TRUE(receive.ParseFromString(
      wire::Bytes(1, wire::Bytes(1, wire::Int(1, 2) + wire::Int(2, 5)) + wire::Int(3, 30)) +
      wire::Bytes(2, wire::Int(1, 100001) + wire::Int(2, 800))));
  EXPECT_EQ(receive.reward().leveldata(0).level(), 5);
  EXPECT_EQ(receive.reward().duration1(), 0);
  EXPECT_EQ(receive.reward().duration2(), 30);
  EXPECT_EQ(receive.items(0).count(), 800);
}

TEST(NoticeWire, NoticeTimesAndTextsSitAtTheirNumbers) {
  // The value 1700000000123 does not fit in 32 bits, so it reads back unchanged only if createtime
  // is a 64-bit field.
  const std::string bytes = wire::Int(1, 8) + wire::Bytes(2, "维护公告") +
                            wire::Bytes(3, "今晚维护") + wire::Int(4, 1700000000) +
                            wire::Int(5, 1700000000123);
  pb::Notice notice;
  ASSERT_TRUE(notice.ParseFromString(bytes));
  EXPECT_EQ(notice.title(), "维护公告");
  EXPECT_EQ(notice.content(), "今晚维护");
  EXPECT_EQ(notice.effecttime(), 1700000000);
  EXPECT_EQ(notice.createtime(), 1700000000123);

  pb::Marquee marquee;
  ASSERT_TRUE(marquee.ParseFromString(wire::Bytes(2, "跑马灯") + wire::Int(3, 3)));
  EXPECT_EQ(marquee.id(), 0);
  EXPECT_EQ(marquee.times(), 3);
}
