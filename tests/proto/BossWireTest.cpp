// World and wild boss messages on the wire: 64-bit HP, the battle reports that a
// lost fight sends, and places counted from 0.

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "WireBytes.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// A boss HP pool is far beyond 32 bits; every message that carries one must keep
// all 64.
TEST(BossWire, BossHpKeepsAll64Bits) {
  struct Case {
    std::unique_ptr<Message> message;
    const char* field;
    int number;
  };
  Case cases[] = {
      {std::make_unique<pb::WildBossPB>(), "bossCurrHp", 2},
      {std::make_unique<pb::SCWildBossAttack>(), "bossCurrHp", 2},
      {std::make_unique<pb::WorldBossPB>(), "bossCurrHp", 3},
      {std::make_unique<pb::SCWorldBossFight>(), "bossCurrHp", 2},
      {std::make_unique<pb::SCWorldBossRevive>(), "bossCurrHp", 2},
      {std::make_unique<pb::SCWorldBossFightPanel>(), "bossCurrHp", 2},
      {std::make_unique<pb::WorldBossPersonalPB>(), "damage", 2},
      {std::make_unique<pb::WorldBossRollPB>(), "damage", 2},
      {std::make_unique<pb::SCWorldBossFight>(), "myDamage", 5},
  };
  const int64_t values[] = {(int64_t{1} << 32) + 1, (int64_t{1} << 53) + 1,
                            std::numeric_limits<int64_t>::max()};
  for (Case& c : cases) {
    const std::string name = c.message->GetDescriptor()->name() + "." + c.field;
    const FieldDescriptor* field = c.message->GetDescriptor()->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->number(), c.number) << name;
    EXPECT_EQ(field->type(), FieldDescriptor::TYPE_INT64) << name;
    for (int64_t hp : values) {
      ASSERT_TRUE(c.message->ParseFromString(wire::Int(c.number, hp))) << name;
      EXPECT_EQ(c.message->GetReflection()->GetInt64(*c.message, field), hp) << name;
      EXPECT_EQ(c.message->SerializeAsString(), wire::Int(c.number, hp)) << name;
    }
  }
}

TEST(BossWire, LostBattleReportsAreMinimal) {
  pb::CSWorldBossFight worldLost;
  worldLost.set_killed(true);
  EXPECT_EQ(wire::Hex(worldLost.SerializeAsString()), "10 01");

  pb::CSWildBossAttack wildLost;
  wildLost.set_bossid(1203);
  wildLost.set_killed(true);
  EXPECT_EQ(wire::Hex(wildLost.SerializeAsString()), "08 b3 09 18 01");

  pb::CSWildBossAttack wildTurn;
  wildTurn.set_bossid(1203);
  wildTurn.set_damage(45000);
  wildTurn.set_humanhp(-2);  // a 64-bit HP narrowed to 32 bits may come out negative
  EXPECT_EQ(wildTurn.SerializeAsString(),
            wire::Int(1, 1203) + wire::Int(2, 45000) + wire::Int(4, -2));
}

// Place 0 is first place and is not written, so an unranked player is sent a
// negative place, which must survive as such.
TEST(BossWire, NegativePlaceMeansUnranked) {
  pb::WorldBossPersonalPB personal;
  ASSERT_TRUE(personal.ParseFromString(wire::Int(1, -1) + wire::Int(4, 2)));
  EXPECT_EQ(personal.rank(), -1);
  EXPECT_EQ(personal.revivenum(), 2);

  pb::WorldBossPersonalPB first;
  ASSERT_TRUE(first.ParseFromString(wire::Int(2, 10)));
  EXPECT_EQ(first.rank(), 0);
}

TEST(BossWire, ReviveCountIs64BitOnlyInTheReviveReply) {
  EXPECT_EQ(pb::SCWorldBossRevive::descriptor()->FindFieldByName("reviveNum")->type(),
            FieldDescriptor::TYPE_INT64);
  EXPECT_EQ(pb::WorldBossPersonalPB::descriptor()->FindFieldByName("reviveNum")->type(),
            FieldDescriptor::TYPE_INT32);
}

TEST(BossWire, WorldBossPanelSpellsTheBossFieldAsTheServerDoes) {
  const auto* panel = pb::SCWorldBossPanel::descriptor();
  ASSERT_NE(panel->FindFieldByName("boosPB"), nullptr);
  EXPECT_EQ(panel->FindFieldByName("boosPB")->number(), 2);
  EXPECT_EQ(panel->FindFieldByName("personalPB")->number(), 6);
  EXPECT_EQ(panel->FindFieldByName("final")->number(), 7);
}
