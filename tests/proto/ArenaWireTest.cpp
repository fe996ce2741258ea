// Arena messages on the wire: the high field numbers of the ranking entry and the
// requests that must carry a field even when proto3 would drop it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "WireBytes.h"
#include "proto/client/Arena.pb.h"

namespace pb = com::halcyon::protomsg;

TEST(ArenaWire, RankEntryUsesTwoByteTagsForRankAndScore) {
  pb::ArenaPB entry;
  entry.mutable_baseinfo()->set_name("王");
  entry.set_rank(1);
  entry.set_score(2300);
  const std::string base = entry.baseinfo().SerializeAsString();
  EXPECT_EQ(wire::Hex(entry.SerializeAsString()),
            wire::Hex(wire::Bytes(1, base) + "\xa8\x01\x01" + "\xb0\x01" + wire::Varint(2300)));

  pb::ArenaPB unranked;
  *unranked.mutable_baseinfo() = entry.baseinfo();
  EXPECT_EQ(unranked.SerializeAsString(), wire::Bytes(1, base));
}

TEST(ArenaWire, FightRequestsCarryTheOpponentsRoleIdWhole) {
  const int64_t opponent = (int64_t{1} << 53) + 3;
  pb::CSArenaFightBegin begin;
  begin.set_id(opponent);
  begin.set_rank(12);
  EXPECT_EQ(begin.SerializeAsString(), wire::Int(1, opponent) + wire::Int(2, 12));

  // Only a won fight is reported, so `result` is always on the wire.
  pb::CSArenaFightEnd end;
  end.set_id(opponent);
  end.set_result(true);
  EXPECT_EQ(end.SerializeAsString(), wire::Int(1, opponent) + wire::Int(2, 1));
}

TEST(ArenaWire, FightBeginKeepsOwnAndOpponentPetBuffsApart) {
  const std::string bytes = wire::Bytes(3, wire::Int(1, 99)) +
                            wire::Bytes(4, wire::Int(1, 1) + wire::Packed(2, {10})) +
                            wire::Bytes(5, wire::Int(1, 2) + wire::Packed(2, {20, 21}));
  pb::SCArenaFightBegin begin;
  ASSERT_TRUE(begin.ParseFromString(bytes));
  EXPECT_EQ(begin.status(), 0);
  EXPECT_EQ(begin.offlinehumanmirror().id(), 99);
  ASSERT_EQ(begin.petbuff1_size(), 1);
  EXPECT_EQ(begin.petbuff1(0).buffids(0), 10);
  ASSERT_EQ(begin.petbuff2_size(), 1);
  EXPECT_EQ(begin.petbuff2(0).buffids_size(), 2);
}
