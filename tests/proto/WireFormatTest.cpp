// Wire facts the client's readers rely on and that break clients when they change:
// sign-extended varints, both repeated encodings, unknown fields surviving, enum values
// outside the schema, and the one oneof.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>

#include "proto/client/Atlas.pb.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/Title.pb.h"

namespace {

namespace gpb = google::protobuf;
namespace msg = com::halcyon::protomsg;

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xf];
  }
  return out;
}

std::string Bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

template <class T>
T ParseHex(std::string_view hex) {
  T message;
  EXPECT_TRUE(message.ParseFromString(Bytes(hex))) << hex;
  return message;
}

// What each message must look like on the wire, and that it reads back the same.
TEST(WireFormat, EncodesTheExpectedBytesAndReadsThemBack) {
  struct Case {
    const char* what;
    std::function<std::string(gpb::Message*&)> make;  // fills a message, returns its bytes
    const char* hex;
  };
  static msg::ArtifactGem gem;
  static msg::Mail mail;
  static msg::ItemPB item;
  static msg::HumanRankInfoPB rank;
  static msg::TitlePB title;
  static msg::SCHumanPropLongUpdate props;
  static msg::CSRankHuman rankRequest;
  static msg::CSItemSmelt smelt;
  static msg::CommonEquip common;
  const Case cases[] = {
      {"a hole not punched is a ten-byte varint",
       [](gpb::Message*& m) { gem.Clear(); gem.set_hole0(-1); m = &gem; return gem.SerializeAsString(); },
       "08ffffffffffffffffff01"},
      {"three empty holes write nothing",
       [](gpb::Message*& m) { gem.Clear(); m = &gem; return gem.SerializeAsString(); }, ""},
      {"a present gem with empty holes is still present",
       [](gpb::Message*& m) { common.Clear(); common.mutable_gem(); m = &common; return common.SerializeAsString(); },
       "5a00"},
      {"the lowest mail id",
       [](gpb::Message*& m) { mail.Clear(); mail.set_id(INT64_MIN); m = &mail; return mail.SerializeAsString(); },
       "0880808080808080808001"},
      {"a mail id of -1",
       [](gpb::Message*& m) { mail.Clear(); mail.set_id(-1); m = &mail; return mail.SerializeAsString(); },
       "08ffffffffffffffffff01"},
      {"a stack count above 32 bits",
       [](gpb::Message*& m) { item.Clear(); item.set_count((int64_t{1} << 32) + 5); m = &item; return item.SerializeAsString(); },
       "188580808010"},
      {"rank fields 21 to 23 have two-byte tags",
       [](gpb::Message*& m) {
         rank.Clear(); rank.mutable_baseinfo(); rank.set_rank(1); rank.set_score(2); rank.set_score2(3);
         m = &rank; return rank.SerializeAsString(); },
       "0a00a80101b00102b80103"},
      {"title fields 3 and 4 skip field 2",
       [](gpb::Message*& m) { title.Clear(); title.set_time(1); title.set_expiretime(2); m = &title; return title.SerializeAsString(); },
       "18012002"},
      {"a LEVEL 0 entry is an empty sub-message",
       [](gpb::Message*& m) { props.Clear(); props.add_props(); m = &props; return props.SerializeAsString(); },
       "0a00"},
      {"the level ranking request is empty",
       [](gpb::Message*& m) { rankRequest.Clear(); m = &rankRequest; return rankRequest.SerializeAsString(); }, ""},
      {"the achievement tab travels as a plain 2",
       [](gpb::Message*& m) {
         rankRequest.Clear(); rankRequest.set_type(static_cast<msg::RankTypePB>(2));
         m = &rankRequest; return rankRequest.SerializeAsString(); },
       "0802"},
      {"smelting equipment writes only its costs",
       [](gpb::Message*& m) {
         smelt.Clear(); auto* cost = smelt.add_costs(); cost->set_id(9); cost->set_count(1);
         m = &smelt; return smelt.SerializeAsString(); },
       "120408091001"},
  };
  for (const Case& c : cases) {
    gpb::Message* message = nullptr;
    const std::string bytes = c.make(message);
    EXPECT_EQ(Hex(bytes), c.hex) << c.what;
    std::unique_ptr<gpb::Message> back(message->New());
    ASSERT_TRUE(back->ParseFromString(bytes)) << c.what;
    EXPECT_EQ(back->SerializeAsString(), bytes) << c.what;
  }
  EXPECT_EQ(ParseHex<msg::ArtifactGem>("08ffffffffffffffffff01").hole0(), -1);
  EXPECT_EQ(ParseHex<msg::Mail>("0880808080808080808001").id(), INT64_MIN);
  EXPECT_EQ(msg::CSHeartbeat().ByteSizeLong(), 0u);
  EXPECT_EQ(msg::CSGameTimeUpdate().ByteSizeLong(), 0u);
  EXPECT_EQ(msg::CSQuestReset().ByteSizeLong(), 0u);
}

// Writers pack; older servers may not. Both forms, and a mix, must read the same list.
TEST(WireFormat, ReadsPackedAndUnpackedRepeatedNumbers) {
  msg::AtlasPB atlas;
  atlas.add_suitcsvids(1);
  atlas.add_suitcsvids(300);
  EXPECT_EQ(Hex(atlas.SerializeAsString()), "0a0301ac02");

  struct Case {
    const char* what;
    const char* hex;
  };
  const Case forms[] = {
      {"packed", "0a0301ac02"},
      {"unpacked", "080108ac02"},
      {"packed then unpacked", "0a010108ac02"},
  };
  for (const Case& form : forms) {
    const auto parsed = ParseHex<msg::AtlasPB>(form.hex);
    ASSERT_EQ(parsed.suitcsvids_size(), 2) << form.what;
    EXPECT_EQ(parsed.suitcsvids(0), 1) << form.what;
    EXPECT_EQ(parsed.suitcsvids(1), 300) << form.what;
  }

  const auto deleted = ParseHex<msg::SCMailDel>("08ffffffffffffffffff010802");
  ASSERT_EQ(deleted.id_size(), 2);
  EXPECT_EQ(deleted.id(0), -1);
  EXPECT_EQ(deleted.id(1), 2);

  const auto piece = ParseHex<msg::EquipPB>("30053006");
  ASSERT_EQ(piece.qualitybuffid_size(), 2);
  EXPECT_EQ(piece.qualitybuffid(1), 6);
}

// A newer server may send fields this client does not know; they are kept and written
// back, never lost or treated as an error.
TEST(WireFormat, KeepsUnknownFields) {
  // SCMailReceiveAll has no field 1: here 1 = 5, then one mail (field 2) with id 3.
  const std::string body = Bytes("080512020803");
  msg::SCMailReceiveAll all;
  ASSERT_TRUE(all.ParseFromString(body));
  ASSERT_EQ(all.mails_size(), 1);
  EXPECT_EQ(all.mails(0).id(), 3);
  EXPECT_EQ(all.views_size(), 0);
  const gpb::UnknownFieldSet& unknown = all.GetReflection()->GetUnknownFields(all);
  ASSERT_EQ(unknown.field_count(), 1);
  EXPECT_EQ(unknown.field(0).number(), 1);
  EXPECT_EQ(unknown.field(0).varint(), 5u);
  EXPECT_NE(Hex(all.SerializeAsString()).find("0805"), std::string::npos);

  // A length-delimited field 99 inside a stack survives a copy and a round trip.
  const std::string stack = Bytes("0807" "9a0603616263");
  msg::ItemPB parsed;
  ASSERT_TRUE(parsed.ParseFromString(stack));
  const msg::ItemPB copy = parsed;
  EXPECT_EQ(copy.id(), 7);
  EXPECT_EQ(copy.SerializeAsString(), stack);
}

// Enums are open: a value the schema does not name is kept as its number.
TEST(WireFormat, KeepsEnumValuesOutsideTheSchema) {
  const auto prop = ParseHex<msg::HumanPropLongPB>("08141007");
  EXPECT_EQ(static_cast<int>(prop.type()), 20);
  EXPECT_EQ(prop.value(), 7);
  EXPECT_EQ(Hex(prop.SerializeAsString()), "08141007");

  const auto atlas = ParseHex<msg::SCAtlasUpdate>("0809102a");
  EXPECT_EQ(static_cast<int>(atlas.type()), 9);
  EXPECT_EQ(atlas.csvid(), 42);

  const auto quest = ParseHex<msg::QuestPB>("08011007");
  EXPECT_EQ(static_cast<int>(quest.status()), 7);
}

TEST(WireFormat, EquipmentOneofHoldsAtMostOneKind) {
  EXPECT_EQ(ParseHex<msg::EquipPB>("0801").equipOne_case(), msg::EquipPB::EQUIPONE_NOT_SET);
  EXPECT_EQ(msg::EquipPB::EQUIPONE_NOT_SET, 0);

  msg::EquipPB piece;
  piece.mutable_magic()->add_enchantbuffid(4);
  piece.mutable_common()->set_star(2);
  EXPECT_EQ(piece.equipOne_case(), msg::EquipPB::kCommon);
  EXPECT_EQ(piece.equipOne_case(), 15);
  EXPECT_FALSE(piece.has_magic());

  // Two members on the wire: the one read last wins, whichever order.
  const auto commonThenWing = ParseHex<msg::EquipPB>("7a021002" "920102" "0803");
  EXPECT_EQ(commonThenWing.equipOne_case(), msg::EquipPB::kWing);
  EXPECT_EQ(commonThenWing.wing().enhancelevel(), 3);
  const auto wingThenDeify = ParseHex<msg::OfflineEquipPB>("92010208039a01026001");
  EXPECT_EQ(wingThenDeify.equipOne_case(), msg::OfflineEquipPB::kDeify);
  EXPECT_EQ(wingThenDeify.deify().deifylevel(), 1);
}

// A string that is not UTF-8 fails the whole body, so the reader must treat such a
// frame as unreadable rather than as a message with an empty field.
TEST(WireFormat, RejectsStringsThatAreNotUtf8) {
  gpb::LogSilencer quiet;
  msg::Mail mail;
  EXPECT_FALSE(mail.ParseFromString(Bytes("0807" "1202ff41")));
  EXPECT_TRUE(mail.ParseFromString(Bytes("0807" "1203e4bda0")));  // "你"
  EXPECT_EQ(mail.title(), "\xe4\xbd\xa0");
}

}  // namespace
