// The login snapshot and the other Human.proto messages, checked against the bytes
// the game server speaks: field numbers, wire types, packing and 64-bit widths.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MessageFiller.h"
#include "WireBytes.h"
#include "proto/client/Human.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

using wire::kAbove53Bits;

}  // namespace

// Fills every field, serialises, parses and serialises again. Equal bytes show that nothing was
// lost or reordered on the way, while the later checks look at the parsed values themselves.
TEST(PlayerDetailWire, FullSnapshotRoundTripsByteForByte) {
  pb::SCHumanDetailInfo snapshot;
  MessageFiller().Fill(snapshot);
  // An unset field would vanish from both sides and still compare equal, so the fixture's
  // completeness is checked before anything else.
  ASSERT_EQ(MessageFiller::FirstUnsetField(snapshot), "") << "the fixture must set every field";

  const std::string bytes = snapshot.SerializeAsString();
  pb::SCHumanDetailInfo parsed;
  ASSERT_TRUE(parsed.ParseFromString(bytes));

  EXPECT_EQ(parsed.SerializeAsString(), bytes);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(parsed, snapshot));
  // Fields the schema does not know would be kept and written back, so the byte comparison alone
  // would not reveal them. This count covers the top-level message only.
  EXPECT_EQ(parsed.GetReflection()->GetUnknownFields(parsed).field_count(), 0);
  EXPECT_EQ(parsed.human().id(), snapshot.human().id());
  EXPECT_GT(parsed.human().id(), kAbove53Bits);
}

// Each part of the snapshot at the number and in the form the server writes it.
// Sub-messages of the shared files are taken as opaque bodies: only the numbers,
// wire types and packing of the snapshot's own messages are under test here.
TEST(PlayerDetailWire, SnapshotFieldsHaveTheProtocolNumbers) {
  using wire::Bytes;
  using wire::Int;
  using wire::Packed;
  pb::SCHumanDetailInfo snapshot;
  // Built by hand in ascending field number, the order in which the C++ serialiser writes. A new
  // field must be appended at its numeric place, or the final comparison fails even though the
  // content is right.
  std::string expected;

  pb::Human* human = snapshot.mutable_human();
  human->set_id(kAbove53Bits);
  human->set_name("玩家");
  // This is 4294967303; a field cut to 32 bits would arrive as 7.
  human->set_userid((int64_t{1} << 32) + 7);
  human->set_serveruid(3);
  human->set_channel(6);
  human->set_alchemylevel(2);
  human->set_createtime(1700000000123);
  human->set_logintime(1700000000);
  human->set_logouttime(1690000000);
  human->set_clientdata("{}");
  // The numbers jump from 6 to 11, so the later fields cannot be numbered by counting on. The
  // create time, 1700000000123, also needs more than 32 bits.
  expected += Bytes(1, Int(1, kAbove53Bits) + Bytes(2, "玩家") + Int(3, (int64_t{1} << 32) + 7) +
                           Int(4, 3) + Int(5, 6) + Int(6, 2) + Int(11, 1700000000123) +
                           Int(12, 1700000000) + Int(13, 1690000000) + Bytes(14, "{}"));

  pb::HumanPropLongPB* gold = snapshot.add_longprops();
  gold->set_type(pb::GOLD);
  gold->set_value((int64_t{1} << 32) + 5);
  // The body is read back from the sub-message, so this line must follow its last setter; bytes
  // taken earlier would lack the later values.
  expected += Bytes(2, gold->SerializeAsString());

  pb::ItemPB* item = snapshot.add_items();
  item->set_id(41);
  item->set_csvid(100001);
  item->set_count(int64_t{1} << 40);
  expected += Bytes(3, item->SerializeAsString());

  pb::EquipPB* equip = snapshot.add_equips();
  equip->set_id(5001);
  equip->set_csvid(210001);
  equip->mutable_common()->set_enhancelevel(12);
  expected += Bytes(4, equip->SerializeAsString());

  pb::SkinPB* skin = snapshot.add_skins();
  skin->set_id(3);
  skin->set_isup(true);
  expected += Bytes(5, skin->SerializeAsString());

  pb::EquipTeam* team = snapshot.add_teams();
  team->set_index(1);
  team->set_used(true);
  snapshot.add_teams();  // loadout 0, not in use: every field at its default
  // A repeated element is written even when its body is empty: tag 0x32 followed by length 0. The
  // receiver therefore still counts two teams.
  expected += Bytes(6, Int(1, 1) + Int(2, 1)) + Bytes(6, "");

  pb::EquipLocate* locate = snapshot.add_locates();
  locate->set_teamindex(1);
  locate->set_locate(13);
  locate->set_equipid(5001);
  expected += Bytes(7, Int(1, 1) + Int(2, 13) + Int(3, 5001));

  pb::StagePB* stage = snapshot.mutable_stage();
  pb::AdventurePB* adventure = stage->mutable_adventure();
  adventure->set_id(1010);
  adventure->set_finishtime(1700000001);
  // Enums travel as plain varints. The expected bytes below spell out the numbers: EAD_Peak800 is
  // 7, EAD_Hard 2, EAD_Simple 1, EST_DungeonDaily 4 and EST_Spread 10.
  adventure->set_diff(pb::EAD_Peak800);
  adventure->set_times(3);
  pb::AbyssPB* abyss = stage->mutable_abyss();
  abyss->set_id(10005);
  abyss->set_finishtime(1700000002);
  abyss->set_maxlayer(10020);
  abyss->set_resetnum(1);
  abyss->set_resettime(1700000003);
  abyss->set_revivenum(2);
  abyss->set_revivetime(1700000004);
  abyss->set_result(true);
  pb::DungeonPB* daily = stage->add_dungeon();
  daily->set_type(pb::EST_DungeonDaily);
  daily->set_num(2);
  daily->set_time(1700000005);
  // Both ids share one packed record: tag 0x22, length 4, then A1 1F for 4001 and A2 1F for 4002.
  daily->add_stageids(4001);
  daily->add_stageids(4002);
  // Time and stage ids stay unset here, so this entry shrinks to its type and number; an empty
  // packed list writes no record at all.
  pb::DungeonPB* spreadCounter = stage->add_dungeon();
  spreadCounter->set_type(pb::EST_Spread);
  spreadCounter->set_num(1);
  stage->mutable_treasure()->set_treasureid(9);
  pb::SpreadPB* spread = stage->add_spread();
  spread->set_id(7);
  spread->set_stageid(10003);
  spread->set_star(2);
  pb::PracticePB* practice = stage->mutable_practice();
  practice->set_id(110002);
  practice->set_score(350);
  practice->set_status(1);
  practice->set_diff(pb::EAD_Hard);
  pb::PracticeScorePB* best = practice->add_maxscore();
  best->set_diff(pb::EAD_Simple);
  best->set_maxscore(900);
  // Follows the field numbers inside the stage, whatever order the setters ran in. The two dungeon
  // entries are separate records of field 3, in the order they were added.
  expected +=
      Bytes(8, Bytes(1, Int(1, 1010) + Int(2, 1700000001) + Int(3, 7) + Int(4, 3)) +
                   Bytes(2, Int(1, 10005) + Int(2, 1700000002) + Int(3, 10020) + Int(4, 1) +
                                Int(5, 1700000003) + Int(6, 2) + Int(7, 1700000004) + Int(8, 1)) +
                   Bytes(3, Int(1, 4) + Int(2, 2) + Int(3, 1700000005) + Packed(4, {4001, 4002})) +
                   Bytes(3, Int(1, 10) + Int(2, 1)) + Bytes(4, Int(1, 9)) +
                   Bytes(5, Int(1, 7) + Int(2, 10003) + Int(3, 2)) +
                   Bytes(6, Int(1, 110002) + Int(2, 350) + Int(3, 1) + Int(4, 2) +
                                Bytes(5, Int(1, 1) + Int(2, 900))));

  pb::SkillPB* skill = snapshot.add_skills();
  skill->set_index(3);
  skill->set_skillid(1204);
  expected += Bytes(9, skill->SerializeAsString());

  pb::Alchemy* alchemy = snapshot.add_alchemys();
  alchemy->set_attrid(3);
  alchemy->set_value(120);
  expected += Bytes(10, Int(1, 3) + Int(2, 120));

  pb::TitlePB* title = snapshot.add_titles();
  title->set_id(12);
  title->set_time(1700000006);
  expected += Bytes(11, title->SerializeAsString());

  pb::QuestPB* quest = snapshot.add_quests();
  quest->set_id(30001);
  quest->set_status(pb::EQS_Finish);
  expected += Bytes(12, quest->SerializeAsString());

  pb::PetPB* pets = snapshot.mutable_pets();
  pets->set_ishengyucatchcount(5);
  expected += Bytes(13, pets->SerializeAsString());

  snapshot.mutable_shop()->set_buynum(4);
  expected += Bytes(14, snapshot.shop().SerializeAsString());

  snapshot.add_chargeids(1);
  snapshot.add_chargeids(6);
  // One record holds both values, 7A 02 01 06, instead of one tagged record per value.
  expected += Packed(15, {1, 6});

  pb::ActivitiesBuffPB* activities = snapshot.mutable_activities();
  activities->set_bopenstate(true);
  activities->set_iactivitiesid(8);
  // From field 16 on, the tag takes two bytes: 16 * 8 + 2 = 130, written as 82 01.
  expected += Bytes(16, activities->SerializeAsString());

  pb::BuffPB* buff = snapshot.add_buffs();
  buff->set_id(18);
  buff->set_times(2);
  expected += Bytes(17, buff->SerializeAsString());

  for (int level : {1, 2, 3}) snapshot.add_vipgiftids(level);
  expected += Packed(18, {1, 2, 3});

  pb::SignInPB* signIn = snapshot.mutable_signin();
  signIn->set_day(6);
  signIn->set_time(1700000007);
  expected += Bytes(19, signIn->SerializeAsString());

  pb::DeifyAttr* attack = snapshot.mutable_deify()->add_attr();
  attack->set_attrid(2);
  attack->set_value(300);
  snapshot.mutable_deify()->add_attr()->set_attrid(5);  // a bonus of 0 still arrives
  // The second entry carries only its attribute id, since a value of 0 is left out. The receiver
  // has to read the missing field as 0, not drop the entry.
  expected += Bytes(20, Bytes(1, Int(1, 2) + Int(2, 300)) + Bytes(1, Int(1, 5)));

  snapshot.mutable_atlas()->add_suitcsvids(11);
  expected += Bytes(21, snapshot.atlas().SerializeAsString());

  pb::ChargeGift* gift = snapshot.add_chargegifts();
  gift->set_id(2001);
  gift->set_buynum(1);
  expected += Bytes(22, gift->SerializeAsString());

  pb::OfflineHumanPropLongPB* wornTitle = snapshot.add_offlinelongprops();
  wornTitle->set_type(pb::TITLE);
  wornTitle->set_value(12);
  expected += Bytes(23, wornTitle->SerializeAsString());

  pb::ChargeGiftIndefinite* lasting = snapshot.add_chargegiftsindefinite();
  lasting->set_id(3001);
  lasting->set_buynum(2);
  expected += Bytes(24, lasting->SerializeAsString());

  pb::OfflineReward* offline = snapshot.mutable_offlinereward();
  pb::OfflineLevelData* expItem = offline->add_leveldata();
  expItem->set_id(1);
  expItem->set_level(3);
  offline->add_leveldata()->set_id(4);
  offline->set_duration1(120);
  // The duration is field 2, so it comes after both level entries. The second entry has no level
  // set and is written with its id alone.
  expected += Bytes(25, Bytes(1, Int(1, 1) + Int(2, 3)) + Bytes(1, Int(1, 4)) + Int(2, 120));

  pb::TreasureDataPB* scroll = snapshot.add_treasure();
  scroll->set_id(77);
  scroll->set_csvid(111001);
  // This is the snapshot's own list at field 26, separate from the single treasure message inside
  // the stage.
  expected += Bytes(26, Int(1, 77) + Int(2, 111001));

  pb::ChargeCard* card = snapshot.add_cards();
  card->set_id(1001);
  card->set_buytime(1700000008);
  expected += Bytes(27, card->SerializeAsString());

  // Comparing the hex form keeps a mismatch readable, as the raw bytes are mostly unprintable.
  EXPECT_EQ(wire::Hex(snapshot.SerializeAsString()), wire::Hex(expected));

  // Parses the hand-built bytes, not the serialiser's output, so reading is checked independently
  // of writing.
  pb::SCHumanDetailInfo parsed;
  ASSERT_TRUE(parsed.ParseFromString(expected));
  EXPECT_EQ(parsed.human().id(), kAbove53Bits);
  EXPECT_EQ(parsed.human().userid(), (int64_t{1} << 32) + 7);
  // Index 1 is the second dungeon entry, which shows that repeated elements keep their order.
  EXPECT_EQ(parsed.stage().dungeon(1).type(), pb::EST_Spread);
  EXPECT_EQ(parsed.cards(0).id(), 1001);
}

// The smaller Human.proto requests and replies, where proto3's omission of zeros
// and the sign extension of negative numbers decide what the peer sees.
TEST(PlayerDetailWire, RequestsEncodeAsThePeerExpects) {
  using wire::Bytes;
  using wire::Int;
  struct Case {
    const char* what;
    std::string actual;
    std::string expected;
  };

  pb::CSHumanOfflineDetail detail;
  detail.set_id(kAbove53Bits);
  detail.set_serveruid(7);

  // A negative int32 is sign-extended to 64 bits before encoding, so -1 stays distinct from
  // loadout 0, which would not be written at all.
  pb::CSHumanDownEquip noLoadout;
  noLoadout.set_teamindex(-1);
  noLoadout.set_locate(3);

  // Loadout and slot are left at 0, so fields 1 and 2 are absent and the peer must take both as 0.
  pb::CSHumanWearEquip wearSlotZero;
  wearSlotZero.set_equipid(9);

  pb::CSHumanCheatLog cheat;
  cheat.set_point("12.5,-3.0");
  cheat.set_duration(4);
  cheat.set_clicknum(20);

  // The negative value sits in a nested message, so its full width counts towards the length: 2
  // bytes for the id and 11 for -5 make a body of 13.
  pb::SCHumanAlchemy alchemy;
  alchemy.mutable_alchemy()->set_attrid(1);
  alchemy.mutable_alchemy()->set_value(-5);

  const Case cases[] = {
      {"offline detail: 64-bit id at tag 8, server at tag 16", detail.SerializeAsString(),
       Int(1, kAbove53Bits) + Int(2, 7)},
      {"take-off without a loadout: -1 as a ten-byte varint", noLoadout.SerializeAsString(),
       Int(1, -1) + Int(2, 3)},
      {"change to loadout 0 is an empty body", pb::CSHumanChangeEquipTeam().SerializeAsString(),
       ""},
      {"wear into slot 0 of loadout 0 writes only the piece", wearSlotZero.SerializeAsString(),
       Int(3, 9)},
      {"tap report without stage or mark", cheat.SerializeAsString(),
       Bytes(1, "12.5,-3.0") + Int(2, 4) + Int(3, 20)},
      {"alchemy reply with a lowered value", alchemy.SerializeAsString(),
       Bytes(1, Int(1, 1) + Int(2, -5))},
  };
  // EXPECT lets the remaining cases run after a failure, and the label tells which one broke.
  for (const Case& c : cases) EXPECT_EQ(wire::Hex(c.actual), wire::Hex(c.expected)) << c.what;
  // One tag byte plus ten varint bytes, because 64 bits at 7 per byte need ten. This also checks
  // the Int helper itself, on which the expected strings rest.
  EXPECT_EQ(Int(1, -1).size(), 11u);
}

// Sub-messages keep presence, unlike plain proto3 numbers. A body with one quest and nothing else
// must leave has_activities false, so that a missing activity can be told from one whose fields
// are all zero.
TEST(PlayerDetailWire, WeeklyRefreshWithoutActivityHasNoActivityMessage) {
  pb::SCHumanWeeklyRefresh refresh;
  ASSERT_TRUE(refresh.ParseFromString(wire::Bytes(1, wire::Int(1, 40001))));
  EXPECT_EQ(refresh.quests_size(), 1);
  EXPECT_FALSE(refresh.has_activities());
}
