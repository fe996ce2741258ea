// The message ids of the player, stage, treasure, boss, arena, deify, notice and
// offline-reward files, checked against their descriptors: each file's header, its
// messages in declaration order with the id option each one carries, and across
// the whole schema folder that no id is carried by two messages.

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;
using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;

namespace {

// Tells which id option a message is expected to carry: the client one, the server one, or neither
// for a sub-message.
enum class Side { kNone, kClient, kServer };

// The expectation for one top-level message. Its position in the row list matters as much as its
// content, because the test matches rows to messages by index.
struct MessageRow {
  const char* name;
  Side side;
  const char* enumerator;  // the id's enumerator; empty for sub-messages
  // Sub-message rows hold 0 as a filler that is not compared, since the number is checked only in
  // the client and server branches of the test.
  int id;
};

// The expectation for one schema file. The three lists are compared in declaration order, so
// reordering imports, enums or messages in the schema fails the tests even when the set stays the
// same.
struct FileRow {
  const char* name;
  // Compared with the file's java_outer_classname option, which has no effect on the C++ classes
  // and would otherwise go unnoticed here if it changed.
  const char* outerClass;
  // Names are written as the descriptors report them, without a folder, such as "Item.proto".
  std::vector<const char*> imports;
  // Top-level enums only; an enum declared inside a message is rejected separately by the message
  // test.
  std::vector<const char*> enums;
  std::vector<MessageRow> messages;
};

// These shorter names keep each table row on one line; they add no meaning beyond the enumerators
// they stand for.
constexpr Side kClientSide = Side::kClient;
constexpr Side kServerSide = Side::kServer;
constexpr Side kSub = Side::kNone;

// Returns the expected table, built once on the first call and shared by reference afterwards, so
// the tests must treat it as read-only. To add a message, insert its row at the place where the
// schema declares it, not where its id would sort: in Treasure.proto, for example, 824 and 825
// come before 821.
const std::vector<FileRow>& Files() {
  // Client and server ids are two separate number spaces, so 201 appears legitimately in both
  // directions. A request and its reply need not share a number either: CSHumanAlchemyLevel is 235
  // while SCHumanAlchemyLevel is 239, because 235 on the server side is another message. Copy each
  // number from the protocol instead of deriving it from its partner.
  static const std::vector<FileRow> files = {
      {"Human.proto",
       "HumanMsg",
       {"MessageType.proto", "HumanProp.proto", "Item.proto",          "Equip.proto",
        "Stage.proto",       "Skin.proto",      "Skill.proto",         "Quest.proto",
        "Title.proto",       "Pet.proto",       "Shop.proto",          "ActivitiesBuff.proto",
        "Buff.proto",        "Charge.proto",    "SignIn.proto",        "Common.proto",
        "Deify.proto",       "Atlas.proto",     "OfflineReward.proto", "Treasure.proto"},
       {},
       {
           {"CSHumanGM", kClientSide, "CS_HUMAN_GM", 201},
           {"SCHumanGMResult", kServerSide, "SC_HUMAN_GM_RESULT", 201},
           {"SCHumanDetailInfo", kServerSide, "SC_HUMAN_DETAIL_INFO", 204},
           {"SCHumanDailyRefresh", kServerSide, "SC_HUMAN_DAILY_REFRESH", 208},
           {"SCHumanWeeklyRefresh", kServerSide, "SC_HUMAN_WEEKLY_REFRESH", 211},
           {"Human", kSub, "", 0},
           {"EquipTeam", kSub, "", 0},
           {"EquipLocate", kSub, "", 0},
           {"Alchemy", kSub, "", 0},
           {"SCHumanTextCode", kServerSide, "SC_HUMAN_TEXT_CODE", 205},
           {"SCHumanLoadFail", kServerSide, "SC_HUMAN_LOAD_FAIL", 206},
           {"CSHumanRename", kClientSide, "CS_HUMAN_RENAME", 220},
           {"SCHumanRename", kServerSide, "SC_HUMAN_RENAME", 220},
           {"CSHumanGuide", kClientSide, "CS_HUMAN_GUIDE", 221},
           {"SCHumanGuide", kServerSide, "SC_HUMAN_GUIDE", 221},
           {"CSHumanChangeEquipTeam", kClientSide, "CS_HUMAN_CHANGE_EQUIPTEAM", 225},
           {"SCHumanChangeEquipTeam", kServerSide, "SC_HUMAN_CHANGE_EQUIPTEAM", 225},
           {"CSHumanWearEquip", kClientSide, "CS_HUMAN_WEAR_EQUIP", 226},
           {"SCHumanWearEquip", kServerSide, "SC_HUMAN_WEAR_EQUIP", 226},
           {"CSHumanDownEquip", kClientSide, "CS_HUMAN_DOWN_EQUIP", 227},
           {"SCHumanDownEquip", kServerSide, "SC_HUMAN_DOWN_EQUIP", 227},
           {"CSHumanAlchemy", kClientSide, "CS_HUMAN_ALCHEMY", 229},
           {"SCHumanAlchemy", kServerSide, "SC_HUMAN_ALCHEMY", 229},
           {"CSHumanAlchemyLevel", kClientSide, "CS_HUMAN_ALCHEMY_LEVEL", 235},
           {"SCHumanAlchemyLevel", kServerSide, "SC_HUMAN_ALCHEMY_LEVEL", 239},
           {"SCHumanNewTreasure", kServerSide, "SC_HUMAN_NEW_TREASURE", 232},
           {"CSHumanGiveupTreasure", kClientSide, "CS_HUMAN_GIVEUP_TREASURE", 231},
           {"SCHumanGiveupTreasure", kServerSide, "SC_HUMAN_GIVEUP_TREASURE", 231},
           {"CSHumanUseCdk", kClientSide, "CS_HUMAN_USE_CDK", 234},
           {"SCHumanUseCdk", kServerSide, "SC_HUMAN_USE_CDK", 238},
           {"CSHumanCheatLog", kClientSide, "CS_CHEAT_LOG", 103},
           {"SCHumanCheatLog", kServerSide, "SC_CHEAT_LOG", 103},
           {"OfflineHumanMirror", kSub, "", 0},
           {"CSHumanOfflineDetail", kClientSide, "CS_HUMAN_OFFLINE_DETAIL", 233},
           {"SCHumanOfflineDetail", kServerSide, "SC_HUMAN_OFFLINE_DETAIL", 236},
           {"SCHumanOfflineDetailFail", kServerSide, "SC_HUMAN_OFFLINE_DETAIL_FAIL", 237},
       }},
      {"Stage.proto",
       "StageMsg",
       {"MessageType.proto", "Item.proto"},
       {"EStageType", "EAdventureDiff"},
       {
           {"StagePB", kSub, "", 0},
           {"AdventurePB", kSub, "", 0},
           {"AbyssPB", kSub, "", 0},
           {"DungeonPB", kSub, "", 0},
           {"SpreadPB", kSub, "", 0},
           {"TreasurePB", kSub, "", 0},
           {"PracticePB", kSub, "", 0},
           {"PracticeScorePB", kSub, "", 0},
           {"PetBuffPB", kSub, "", 0},
           {"CSStageAdventureBegin", kClientSide, "CS_STAGE_ADVENTURE_BEGIN", 451},
           {"SCStageAdventureBegin", kServerSide, "SC_STAGE_ADVENTURE_BEGIN", 451},
           {"CSStageAdventureEnd", kClientSide, "CS_STAGE_ADVENTURE_END", 452},
           {"SCStageAdventureEnd", kServerSide, "SC_STAGE_ADVENTURE_END", 452},
           {"CSStageAbyssBegin", kClientSide, "CS_STAGE_ABYSS_BEGIN", 453},
           {"SCStageAbyssBegin", kServerSide, "SC_STAGE_ABYSS_BEGIN", 453},
           {"CSStageAbyssEnd", kClientSide, "CS_STAGE_ABYSS_END", 454},
           {"SCStageAbyssEnd", kServerSide, "SC_STAGE_ABYSS_END", 454},
           {"CSStageAbyssSweep", kClientSide, "CS_STAGE_ABYSS_SWEEP", 455},
           {"SCStageAbyssSweep", kServerSide, "SC_STAGE_ABYSS_SWEEP", 455},
           {"CSStageAbyssReset", kClientSide, "CS_STAGE_ABYSS_RESET", 456},
           {"SCStageAbyssReset", kServerSide, "SC_STAGE_ABYSS_RESET", 456},
           {"CSStageAbyssRevive", kClientSide, "CS_STAGE_ABYSS_REVIVE", 457},
           {"SCStageAbyssRevive", kServerSide, "SC_STAGE_ABYSS_REVIVE", 457},
           {"CSStageDungeonBegin", kClientSide, "CS_STAGE_DUNGEON_BEGIN", 458},
           {"SCStageDungeonBegin", kServerSide, "SC_STAGE_DUNGEON_BEGIN", 458},
           {"CSStageDungeonEnd", kClientSide, "CS_STAGE_DUNGEON_END", 459},
           {"SCStageDungeonEnd", kServerSide, "SC_STAGE_DUNGEON_END", 459},
           {"CSStageRandomEventReceive", kClientSide, "CS_STAGE_RANDOM_EVENT", 460},
           {"SCStageRandomEventReceive", kServerSide, "SC_STAGE_RANDOM_EVENT", 460},
           {"CSStageDemonBegin", kClientSide, "CS_STAGE_DEMON_BEGIN", 461},
           {"SCStageDemonBegin", kServerSide, "SC_STAGE_DEMON_BEGIN", 461},
           {"CSStageDemonEnd", kClientSide, "CS_STAGE_DEMON_END", 462},
           {"SCStageDemonEnd", kServerSide, "SC_STAGE_DEMON_END", 462},
           {"CSStageSpreadBegin", kClientSide, "CS_STAGE_SPREAD_BEGIN", 463},
           {"SCStageSpreadBegin", kServerSide, "SC_STAGE_SPREAD_BEGIN", 463},
           {"CSStageSpreadEnd", kClientSide, "CS_STAGE_SPREAD_END", 464},
           {"SCStageSpreadEnd", kServerSide, "SC_STAGE_SPREAD_END", 464},
           {"CSStagePracticeBegin", kClientSide, "CS_STAGE_PRACTICE_BEGIN", 465},
           {"SCStagePracticeBegin", kServerSide, "SC_STAGE_PRACTICE_BEGIN", 465},
           {"CSStagePracticeEnd", kClientSide, "CS_STAGE_PRACTICE_END", 466},
           {"SCStagePracticeEnd", kServerSide, "SC_STAGE_PRACTICE_END", 466},
           {"CSStagePracticeFinish", kClientSide, "CS_STAGE_PRACTICE_FINISH", 467},
           {"SCStagePracticeFinish", kServerSide, "SC_STAGE_PRACTICE_FINISH", 467},
       }},
      {"Treasure.proto",
       "TreasureMsg",
       {"MessageType.proto", "Item.proto", "Stage.proto"},
       {},
       {
           {"TreasureDataPB", kSub, "", 0},
           {"CSStageTreasureRandomBegin", kClientSide, "CS_TREASURE_RANDOM_BEGIN", 824},
           {"SCStageTreasureRandomBegin", kServerSide, "SC_TREASURE_RANDOM_BEGIN", 824},
           {"CSStageTreasureRandomEnd", kClientSide, "CS_TREASURE_RANDOM_END", 825},
           {"SCStageTreasureRandomEnd", kServerSide, "SC_TREASURE_RANDOM_END", 825},
           {"CSStageTreasureBegin", kClientSide, "CS_TREASURE_BEGIN", 821},
           {"SCStageTreasureBegin", kServerSide, "SC_TREASURE_BEGIN", 821},
           {"CSStageTreasureEnd", kClientSide, "CS_TREASURE_END", 822},
           {"SCStageTreasureEnd", kServerSide, "SC_TREASURE_END", 822},
           {"CSStageTreasureDiscard", kClientSide, "CS_TREASURE_DISCARD", 823},
           {"SCStageTreasureDiscard", kServerSide, "SC_TREASURE_DISCARD", 823},
           {"SCStageTreasureUpdate", kServerSide, "SC_TREASURE_UPDATE", 830},
       }},
      {"WildBoss.proto",
       "WildBossMsg",
       {"MessageType.proto", "Rank.proto", "Stage.proto", "Item.proto"},
       {},
       {
           {"WildBossPB", kSub, "", 0},
           {"WildBossFightPB", kSub, "", 0},
           {"CSWildBossPanel", kClientSide, "CS_WILD_BOSS_PANEL", 801},
           {"SCWildBossPanel", kServerSide, "SC_WILD_BOSS_PANEL", 801},
           {"CSWildBossOne", kClientSide, "CS_WILD_BOSS_ONE", 802},
           {"SCWildBossOne", kServerSide, "SC_WILD_BOSS_ONE", 802},
           {"CSWildBossAttackPanel", kClientSide, "CS_WILD_BOSS_ATTACK_PANEL", 803},
           {"SCWildBossAttackPanel", kServerSide, "SC_WILD_BOSS_ATTACK_PANEL", 803},
           {"CSWildBossAttack", kClientSide, "CS_WILD_BOSS_ATTACK", 804},
           {"SCWildBossAttack", kServerSide, "SC_WILD_BOSS_ATTACK", 804},
           {"CSWildBossBuy", kClientSide, "CS_WILD_BOSS_BUY", 805},
           {"SCWildBossBuy", kServerSide, "SC_WILD_BOSS_BUY", 805},
           {"CSWildBossRank", kClientSide, "CS_WILD_BOSS_RANK", 806},
           {"SCWildBossRank", kServerSide, "SC_WILD_BOSS_RANK", 806},
           {"CSWildBossKilled", kClientSide, "CS_WILD_BOSS_KILLED", 807},
           {"SCWildBossKilled", kServerSide, "SC_WILD_BOSS_KILLED", 807},
           {"SCWildBossEnd", kServerSide, "SC_WILD_BOSS_END", 820},
       }},
      {"WorldBoss.proto",
       "WorldBossMsg",
       {"MessageType.proto", "Rank.proto", "Stage.proto"},
       {},
       {
           {"WorldBossPB", kSub, "", 0},
           {"WorldBossPersonalPB", kSub, "", 0},
           {"WorldBossRollPB", kSub, "", 0},
           {"CSWorldBossPanel", kClientSide, "CS_WORLD_BOSS_PANEL", 731},
           {"SCWorldBossPanel", kServerSide, "SC_WORLD_BOSS_PANEL", 731},
           {"CSWorldBossFight", kClientSide, "CS_WORLD_BOSS_FIGHT", 732},
           {"SCWorldBossFight", kServerSide, "SC_WORLD_BOSS_FIGHT", 732},
           {"CSWorldBossFightPanel", kClientSide, "CS_WORLD_BOSS_FIGHT_PANEL", 735},
           {"SCWorldBossFightPanel", kServerSide, "SC_WORLD_BOSS_FIGHT_PANEL", 735},
           {"CSWorldBossRevive", kClientSide, "CS_WORLD_BOSS_REVIVE", 733},
           {"SCWorldBossRevive", kServerSide, "SC_WORLD_BOSS_REVIVE", 733},
           {"CSWorldBossCleanCd", kClientSide, "CS_WORLD_BOSS_CLEAN_CD", 734},
           {"SCWorldBossCleanCd", kServerSide, "SC_WORLD_BOSS_CLEAN_CD", 734},
           {"SCWorldBossStart", kServerSide, "SC_WORLD_BOSS_START", 741},
           {"SCWorldBossEnd", kServerSide, "SC_WORLD_BOSS_END", 742},
       }},
      {"Deify.proto",
       "DeifyMsg",
       {"MessageType.proto"},
       {},
       {
           {"DeifyPB", kSub, "", 0},
           {"DeifyAttr", kSub, "", 0},
           {"CSDeifyOpen", kClientSide, "CS_DEIFY_OPEN", 701},
           {"SCDeifyOpen", kServerSide, "SC_DEIFY_OPEN", 701},
           {"CSDeifyAttrChange", kClientSide, "CS_DEIFY_ATTR_CHANGE", 702},
           {"SCDeifyAttrChange", kServerSide, "SC_DEIFY_ATTR_CHANGE", 702},
           {"CSDeifyAttrReset", kClientSide, "CS_DEIFY_ATTR_RESET", 703},
           {"SCDeifyAttrReset", kServerSide, "SC_DEIFY_ATTR_RESET", 703},
       }},
      {"Notice.proto",
       "NoticeMsg",
       {"MessageType.proto"},
       {},
       {
           {"Notice", kSub, "", 0},
           {"Marquee", kSub, "", 0},
           {"CSNoticeGet", kClientSide, "CS_NOTICE_GET", 101},
           {"SCNoticeGet", kServerSide, "SC_NOTICE_GET", 101},
           {"CSMarquee", kClientSide, "CS_MARQUEE", 102},
           {"SCMarquee", kServerSide, "SC_MARQUEE", 102},
       }},
      {"OfflineReward.proto",
       "OfflineRewardMsg",
       {"MessageType.proto", "Item.proto"},
       {},
       {
           {"OfflineReward", kSub, "", 0},
           {"OfflineLevelData", kSub, "", 0},
           {"CSOfflineRewardUpgrade", kClientSide, "CS_HUMAN_OFFLINE_REWARD_UPGRADE", 237},
           {"SCOfflineRewardUpgrade", kServerSide, "SC_HUMAN_OFFLINE_REWARD_UPGRADE", 244},
           {"CSOfflineRewardReceive", kClientSide, "CS_HUMAN_OFFLINE_REWARD_RECEIVE", 238},
           {"SCOfflineRewardReceive", kServerSide, "SC_HUMAN_OFFLINE_REWARD_RECEIVE", 245},
       }},
      {"Arena.proto",
       "ArenaMsg",
       {"MessageType.proto", "Common.proto", "Human.proto", "Stage.proto", "Item.proto"},
       {},
       {
           {"ArenaPB", kSub, "", 0},
           {"ArenaKingPB", kSub, "", 0},
           {"CSArenaRank", kClientSide, "CS_ARENA_RANK", 711},
           {"SCArenaRank", kServerSide, "SC_ARENA_RANK", 711},
           {"CSArenaList", kClientSide, "CS_ARENA_LIST", 712},
           {"SCArenaList", kServerSide, "SC_ARENA_LIST", 712},
           {"CSArenaHumanDetail", kClientSide, "CS_ARENA_HUMAN_DETAIL", 713},
           {"SCArenaHumanDetail", kServerSide, "SC_ARENA_HUMAN_DETAIL", 713},
           {"CSArenaFightBegin", kClientSide, "CS_ARENA_FIGHT_BEGIN", 714},
           {"SCArenaFightBegin", kServerSide, "SC_ARENA_FIGHT_BEGIN", 714},
           {"CSArenaFightEnd", kClientSide, "CS_ARENA_FIGHT_END", 715},
           {"SCArenaFightEnd", kServerSide, "SC_ARENA_FIGHT_END", 715},
           {"CSArenaBuyNum", kClientSide, "CS_ARENA_BUY_NUM", 716},
           {"SCArenaBuyNum", kServerSide, "SC_ARENA_BUY_NUM", 716},
           {"CSArenaWorship", kClientSide, "CS_ARENA_WORSHIP", 717},
           {"SCArenaWorship", kServerSide, "SC_ARENA_WORSHIP", 717},
       }},
  };
  return files;
}

// Messages that the protocol defines without any field.
const char* const kFieldless[] = {
    "SCHumanLoadFail",
    "CSHumanAlchemy",
    "CSHumanAlchemyLevel",
    "SCHumanCheatLog",
    "SCHumanOfflineDetailFail",
    "CSStageAbyssSweep",
    "CSStageAbyssReset",
    "CSStageAbyssRevive",
    "CSStagePracticeFinish",
    "CSWorldBossPanel",
    "CSWorldBossFightPanel",
    "CSWorldBossRevive",
    "CSWorldBossCleanCd",
    "SCWorldBossCleanCd",
    "SCWorldBossStart",
    "CSWildBossPanel",
    "CSWildBossBuy",
    "SCWildBossBuy",
    "CSDeifyOpen",
    "SCDeifyOpen",
    "CSDeifyAttrReset",
    "SCDeifyAttrReset",
    "CSNoticeGet",
    "CSMarquee",
    "CSOfflineRewardReceive",
    "CSArenaRank",
    "CSArenaList",
    "CSArenaBuyNum",
    "SCArenaBuyNum",
};

// Looks the name up among the descriptors compiled into this program, not on disk. The result is
// null when no linked file was registered under that exact name, so callers check it before use.
// The descriptor belongs to the pool and must not be deleted.
const FileDescriptor* FindFile(const std::string& name) {
  return DescriptorPool::generated_pool()->FindFileByName(name);
}

// Starting rfind at position 0 allows a match at the very front only, so the text is not scanned:
// "CSHumanGM" with "CS" gives 0 and is accepted, while "SCHumanGM" gives npos and is not.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Compares everything a file declares besides its messages: package, syntax, Java class name,
// imports and enums, and the absence of services and extensions.
TEST(GameplayIdTable, FileHeadersMatch) {
  for (const FileRow& row : Files()) {
    const FileDescriptor* file = FindFile(row.name);
    // This has to be an assertion that ends the test, because the pointer is dereferenced right
    // below. The price is that the remaining files of the table are not checked in that run.
    ASSERT_NE(file, nullptr) << row.name;
    EXPECT_EQ(file->package(), "com.halcyon.protomsg") << row.name;
    // The syntax decides how the other tests may read the messages: under proto3 a plain scalar
    // that equals its default is not written to the wire.
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3) << row.name;
    EXPECT_EQ(file->options().java_outer_classname(), row.outerClass) << row.name;

    // The descriptor's names are gathered as strings so that the vectors compare by text.
    // Comparing vectors of const char* would compare addresses and could fail on equal names.
    std::vector<std::string> imports;
    // Dependencies come in the order of the import statements. For Treasure.proto the expected
    // result is MessageType.proto, Item.proto, Stage.proto, and the same three in another order
    // are a mismatch.
    for (int i = 0; i < file->dependency_count(); ++i)
      imports.push_back(file->dependency(i)->name());
    EXPECT_EQ(imports, std::vector<std::string>(row.imports.begin(), row.imports.end()))
        << row.name;

    // A file without an enum yields an empty vector, which equals the empty list in its row.
    // Stage.proto is the one file of the table that expects entries here.
    std::vector<std::string> enums;
    for (int i = 0; i < file->enum_type_count(); ++i) enums.push_back(file->enum_type(i)->name());
    EXPECT_EQ(enums, std::vector<std::string>(row.enums.begin(), row.enums.end())) << row.name;
    // Neither services nor extensions have a column in the table, so these zero counts are what
    // makes an addition of either kind show up.
    EXPECT_EQ(file->service_count(), 0) << row.name;
    EXPECT_EQ(file->extension_count(), 0) << row.name;
  }
}

// Walks each file's messages and its rows side by side, checking name, direction, number and
// enumerator. Names and ids are compared together, so two messages that swapped their ids are
// caught even though each id would still be used once.
TEST(GameplayIdTable, MessagesAreDeclaredInOrderWithTheirIds) {
  for (const FileRow& row : Files()) {
    const FileDescriptor* file = FindFile(row.name);
    ASSERT_NE(file, nullptr) << row.name;
    // The counts must agree before the loop starts, because message_type(i) may be called only
    // with an index inside the file's range. It also means that a message added to the schema
    // fails here until it gets a row.
    ASSERT_EQ(file->message_type_count(), static_cast<int>(row.messages.size())) << row.name;
    for (size_t i = 0; i < row.messages.size(); ++i) {
      const MessageRow& expected = row.messages[i];
      const Descriptor* message = file->message_type(static_cast<int>(i));
      // A wrong name ends the test at once. After one inserted or missing message each later row
      // would be compared with its neighbour, and the failures that follow would hide the real
      // cause.
      ASSERT_EQ(message->name(), expected.name) << row.name << " position " << i;
      const auto& options = message->options();
      // The third id option is not expected on any message of these files, whichever side the
      // message belongs to.
      EXPECT_FALSE(options.HasExtension(pb::ss_message_type)) << expected.name;
      // Comparing two booleans checks both ways at once: a client message must have the option,
      // and a server message or sub-message must not. The server check below mirrors it, so a
      // sub-message is expected to have neither.
      EXPECT_EQ(options.HasExtension(pb::cs_message_type), expected.side == Side::kClient)
          << expected.name;
      EXPECT_EQ(options.HasExtension(pb::sc_message_type), expected.side == Side::kServer)
          << expected.name;
      if (expected.side == Side::kClient) {
        // GetExtension on an unset option returns the enum's default instead of failing. If the
        // option is missing, the two checks below therefore report a wrong id in addition to the
        // presence failure above.
        const pb::CSMessageType id = options.GetExtension(pb::cs_message_type);
        EXPECT_EQ(static_cast<int>(id), expected.id) << expected.name;
        // The number and the enumerator's name are checked separately, so renumbering an
        // enumerator and renaming it are both noticed. A number without an enumerator gives an
        // empty name and fails as well.
        EXPECT_EQ(pb::CSMessageType_Name(id), expected.enumerator) << expected.name;
      } else if (expected.side == Side::kServer) {
        // The same checks against the server enum. The two enums reuse numbers, so looking a
        // server id up in the client enum would give an unrelated name, such as
        // CS_HUMAN_RANK_HUMAN for 222 instead of SC_HUMAN_RANK_HUMAN.
        const pb::SCMessageType id = options.GetExtension(pb::sc_message_type);
        EXPECT_EQ(static_cast<int>(id), expected.id) << expected.name;
        EXPECT_EQ(pb::SCMessageType_Name(id), expected.enumerator) << expected.name;
      }
      // The tests here visit top-level messages only, so a nested message could carry an id
      // without being seen. Requiring none closes that gap. A map field would fail here too,
      // because protobuf represents it with a nested entry type.
      EXPECT_EQ(message->nested_type_count(), 0) << expected.name;
      EXPECT_EQ(message->enum_type_count(), 0) << expected.name;
    }
  }
}

// Looks the listed messages up by name, independent of the file table. It works in one direction:
// a message that loses its last field is not reported for being absent from the list.
TEST(GameplayIdTable, FieldlessMessagesHaveNoFields) {
  for (const char* name : kFieldless) {
    // The pool expects the fully qualified name without a leading dot, for example
    // com.halcyon.protomsg.CSDeifyOpen.
    const Descriptor* message = DescriptorPool::generated_pool()->FindMessageTypeByName(
        std::string("com.halcyon.protomsg.") + name);
    // Null means that the name is misspelled in the list or that its file is not linked; either
    // way field_count() below could not be called.
    ASSERT_NE(message, nullptr) << name;
    // With no declared field, such a message serializes to zero bytes, and its id is all that
    // tells the receiver what it is.
    EXPECT_EQ(message->field_count(), 0) << name;
  }
}

// Over every schema file of the source folder, not only the ones above: an id
// carried by two messages would make the receiving side parse one as the other.
TEST(GameplayIdTable, NoIdIsCarriedByTwoMessages) {
  // The folder is read while the test runs, so the source tree must exist at CLIENT_SOURCE_DIR on
  // the machine that runs it, not only on the one that builds it. The directory iterator throws if
  // the folder is missing.
  const std::filesystem::path folder =
      std::filesystem::path(CLIENT_SOURCE_DIR) / "src/proto/client";
  // Each map takes an id to the first message found with it. One map per direction is needed
  // because the same number is allowed once on each side; a shared map would report 201 as a
  // duplicate.
  std::map<int, std::string> clientIds;
  std::map<int, std::string> serverIds;
  int files = 0;
  // The iteration is not recursive and its order is unspecified, so with a duplicate id it can
  // vary which of the two messages is named first.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".proto") continue;
    // Only the bare file name is passed on, since the descriptors are registered without the
    // folder.
    const std::string fileName = entry.path().filename().string();
    const FileDescriptor* file = FindFile(fileName);
    // A schema file that lies in the folder but is left out of the build ends the test here;
    // otherwise its ids would silently escape the comparison.
    ASSERT_NE(file, nullptr) << fileName << " is not compiled into the schema";
    ++files;
    for (int i = 0; i < file->message_type_count(); ++i) {
      const Descriptor* message = file->message_type(i);
      const auto& options = message->options();
      const std::string& name = message->name();
      // The name prefix decides what is demanded. A sub-message must therefore not be given a name
      // that begins with CS or SC, or it will be required to carry an id.
      if (StartsWith(name, "CS")) {
        // Presence is asserted first, because an unset option would read as 0 and look like an id
        // further down.
        ASSERT_TRUE(options.HasExtension(pb::cs_message_type)) << name;
        EXPECT_FALSE(options.HasExtension(pb::sc_message_type)) << name;
        const int id = options.GetExtension(pb::cs_message_type);
        // Zero is the error enumerator and the value of an unset option, so a message that carried
        // it explicitly could not be told from one without an id.
        EXPECT_NE(id, 0) << name;
        // emplace does not overwrite. On a repeated id it returns false together with the existing
        // entry, so the failure text can name both the earlier message, at->second, and the
        // current one.
        const auto [at, added] = clientIds.emplace(id, name);
        EXPECT_TRUE(added) << "client id " << id << ": " << at->second << " and " << name;
      } else if (StartsWith(name, "SC")) {
        // The server branch repeats the client checks with the two options exchanged and its own
        // map.
        ASSERT_TRUE(options.HasExtension(pb::sc_message_type)) << name;
        EXPECT_FALSE(options.HasExtension(pb::cs_message_type)) << name;
        const int id = options.GetExtension(pb::sc_message_type);
        EXPECT_NE(id, 0) << name;
        const auto [at, added] = serverIds.emplace(id, name);
        EXPECT_TRUE(added) << "server id " << id << ": " << at->second << " and " << name;
      } else {
        // A sub-message travels inside another message and is not dispatched by id, so neither
        // option may be set.
        EXPECT_FALSE(options.HasExtension(pb::cs_message_type) ||
                     options.HasExtension(pb::sc_message_type))
            << name << " is a sub-message and carries no id";
      }
    }
  }
  // An empty or wrong folder would let the loop finish without checking anything. Since the table
  // lists nine files, fewer than nine found means that the scan looked in the wrong place or that
  // files are gone.
  EXPECT_GE(files, static_cast<int>(Files().size()));
}
