/*
 * Checks that NetAPI operations produce the right client requests, without a network. A table
 * pairs a call with the id, server type, message name and fields it must give. One test runs the
 * calls and decodes what the fixture's recording sender kept; another holds the table's ids
 * against those the registry knows. Two more look at exact bytes when fields are zero, and at a
 * tap position written as text. The sender keeps adding to its list, so a loop must clear it
 * before the next call. User 4711, the token and the 12:00:00 server time come from the fixture's
 * SetUp.
 */
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/ClickPosData.h"
#include "net/NetAPI.h"
#include "proto/MessageRegistry.h"
#include "net/NetAPITestSupport.h"

namespace {

using netapitest::NetAPIFixture;
using netapitest::SentRequest;

// One operation, the request it must produce, and its fields as they decode
// (text form of the schema's field names; absent fields are zero).
struct RequestCase {
  // Label for SCOPED_TRACE, so that a failure inside the loop names the row it came from.
  const char* operation;
  // Stored instead of run while the table is built, because the sender has to be emptied right
  // before the call. The catalogue test builds the same table and reads just the ids, so nothing
  // is sent there.
  std::function<void()> call;
  int32_t msgID;
  // 4 for ReConnect, EnterGame and GameHeartBeat, 5 in the other rows. It travels beside the body
  // and not in it, so decoding cannot reveal a wrong value and it needs its own comparison.
  int32_t serverType;
  // Name without its package, as Descriptor::name() returns it.
  const char* messageType;
  // Enum values are written by name, which also pins their number: BeginAdventure passes 2 and
  // must decode as EAD_Hard. A false or zero argument is left out, like the false that
  // WildBossAttack passes.
  const char* fields;
};

// A tap with no zero in it, so that every field of the cheat report appears in the decoded
// message. The row expects a duration of 29, whole seconds with the fraction gone. Both
// coordinates are exact as binary floats, so the point reads '-12.5,300.25' with no rounding
// digits.
ClickPosData TapBurst() {
  ClickPosData tap;
  tap.Pos = {-12.5f, 300.25f};
  tap.totalClick = 8;
  tap.stageId = 1203;
  // 29.1 seconds before the fixture's server time.
  tap.beginTime = DateTime::Create(2024, 3, 5, 11, 59, 30).AddTicks(9'000'000);
  return tap;
}

// Builds the table anew at each call. A client message added to the schema needs a row here or a
// place in neverSent, otherwise the catalogue test fails.
std::vector<RequestCase> AllRequests() {
  // Static, so the lambdas can use it without a capture and still find it alive when they run
  // after this function has returned. The repeated 31 and the unsorted order are deliberate input:
  // the request must carry 31, 7, 31, neither sorted nor with duplicates removed.
  static const std::vector<int32_t> kDecompose = {31, 7, 31};
  // Ids in descending order, to show who decides the order on the wire. SellItem and
  // DeifyAttrChange take this list and must keep 300 before 100; SmeltItem takes a std::map with
  // the same pairs, which iterates by key, so its row expects 100 first.
  static const std::vector<std::pair<int32_t, int32_t>> kCosts = {{300, 2}, {100, 5}};
  // Some rows test a mapping and not just a copy. EnterGame(12) fills both serverUID and combineId
  // with 12 and takes userId and token from the stored user. AdventurePetTeam gets slots 0, 1 and
  // 3 but sends 1 and 3 alone, while FightPetTeam sends slot 0 as iMainPos. Values such as
  // 9'000'000'001 and -8'000'000'000 do not fit in 32 bits, so a narrowing anywhere on the way
  // would change them.
  return {
      {"ReConnect", [] { NetAPI::ReConnect(); }, 4, 4, "CSReconnect", "userId: 4711"},
      {"EnterGame", [] { NetAPI::EnterGame(12); }, 202, 4, "CSEnterGame",
       "userId: 4711 token: 'session-token' serverUID: 12 combineId: 12"},
      {"GameHeartBeat", [] { NetAPI::GameHeartBeat(); }, 1, 4, "CSHeartbeat", ""},
      {"GetServerTime", [] { NetAPI::GetServerTime(); }, 2, 5, "CSGameTimeUpdate", ""},
      {"GetServerNotice", [] { NetAPI::GetServerNotice(); }, 101, 5, "CSNoticeGet", ""},
      {"GetMarquee", [] { NetAPI::GetMarquee(); }, 102, 5, "CSMarquee", ""},

      {"RoleName", [] { NetAPI::RoleName("青云客"); }, 220, 5, "CSHumanRename", "name: '青云客'"},
      {"ChangeSkill", [] { NetAPI::ChangeSkill(2, 5003); }, 228, 5, "CSHumanChangeSkill", "index: 2 skillId: 5003"},
      {"ChangeSkin", [] { NetAPI::ChangeSkin(7); }, 223, 5, "CSHumanChangeSkin", "skinId: 7"},
      {"UpgradeSkin", [] { NetAPI::UpgradeSkin(8); }, 224, 5, "CSHumanSkinUpgrade", "skinId: 8"},
      {"ChangeTitle", [] { NetAPI::ChangeTitle(9); }, 230, 5, "CSHumanChangeTitle", "id: 9"},
      {"SignIn", [] { NetAPI::SignIn(3); }, 232, 5, "CSSignIn", "day: 3"},
      {"UseCDK", [] { NetAPI::UseCDK("GIFT-2024&x=1"); }, 234, 5, "CSHumanUseCdk", "cdk: 'GIFT-2024&x=1'"},
      {"BuffDelete", [] { NetAPI::BuffDelete(21); }, 236, 5, "CSBuffDelete", "id: 21"},
      {"AlchemyAttribute", [] { NetAPI::AlchemyAttribute(); }, 229, 5, "CSHumanAlchemy", ""},
      {"AlchemyUp", [] { NetAPI::AlchemyUp(); }, 235, 5, "CSHumanAlchemyLevel", ""},
      {"OfflineUpgrade", [] { NetAPI::OfflineUpgrade(4); }, 237, 5, "CSOfflineRewardUpgrade", "id: 4"},
      {"OfflineReceive", [] { NetAPI::OfflineReceive(); }, 238, 5, "CSOfflineRewardReceive", ""},
      {"RankInfo", [] { NetAPI::RankInfo(1); }, 222, 5, "CSRankHuman", "type: EHRT_Tower"},
      {"RankDetail", [] { NetAPI::RankDetail(9'000'000'001LL, 3); }, 233, 5, "CSHumanOfflineDetail",
       "id: 9000000001 serverUID: 3"},
      {"HumanCheat", [] { NetAPI::HumanCheat(TapBurst()); }, 103, 5, "CSHumanCheatLog",
       "point: '-12.5,300.25' duration: 29 clickNum: 8 stageId: 1203"},

      {"ChangeEquipTeam", [] { NetAPI::ChangeEquipTeam(2); }, 225, 5, "CSHumanChangeEquipTeam", "index: 2"},
      {"WearEquip", [] { NetAPI::WearEquip(1, 880, 13); }, 226, 5, "CSHumanWearEquip",
       "teamIndex: 1 equipId: 880 locate: 13"},
      {"DownEquip", [] { NetAPI::DownEquip(1, 4); }, 227, 5, "CSHumanDownEquip", "teamIndex: 1 locate: 4"},
      {"RecastEquip", [] { NetAPI::RecastEquip(880); }, 403, 5, "CSEquipRecast", "id: 880"},
      {"StrengthEquip", [] { NetAPI::StrengthEquip(880, true); }, 402, 5, "CSEquipEnhance", "id: 880 cost2: true"},
      {"EnchantEquip", [] { NetAPI::EnchantEquip(880, 2, 3, 1); }, 404, 5, "CSEquipEnchant",
       "id: 880 equipType: 2 enchantType: 3 index: 1"},
      {"RefineEquip", [] { NetAPI::RefineEquip(880, 2); }, 406, 5, "CSEquipRefine", "id: 880 qualityBuffId: 2"},
      {"LockEquip", [] { NetAPI::LockEquip(880, true); }, 407, 5, "CSEquipLock", "id: 880 lock: true"},
      {"DecomposeEquip", [] { NetAPI::DecomposeEquip(kDecompose); }, 405, 5, "CSEquipDecompose",
       "id: 31 id: 7 id: 31"},
      {"ResetEquipStar", [] { NetAPI::ResetEquipStar(880, 61); }, 410, 5, "CSEquipRefineStar",
       "id: 880 artifactBuffId: 61"},
      {"UpEquipStar", [] { NetAPI::UpEquipStar(880); }, 409, 5, "CSEquipUpgradeStar", "id: 880"},
      {"EquipHole", [] { NetAPI::EquipHole(880, 2); }, 413, 5, "CSEquipGemHole", "id: 880 holeIndex: 2"},
      {"EquipGemUp", [] { NetAPI::EquipGemUp(880, 2, 140001); }, 411, 5, "CSEquipGemUp",
       "id: 880 holeIndex: 2 gemId: 140001"},
      {"EquipGemDown", [] { NetAPI::EquipGemDown(880, 1); }, 412, 5, "CSEquipGemDown", "id: 880 holeIndex: 1"},

      {"DeifyOpen", [] { NetAPI::DeifyOpen(); }, 701, 5, "CSDeifyOpen", ""},
      {"DeifyAttrChange", [] { NetAPI::DeifyAttrChange(kCosts); }, 702, 5, "CSDeifyAttrChange",
       "attr { attrId: 300 value: 2 } attr { attrId: 100 value: 5 }"},
      {"DeifyAttrReset", [] { NetAPI::DeifyAttrReset(); }, 703, 5, "CSDeifyAttrReset", ""},

      {"UseItem", [] { NetAPI::UseItem(55, 3); }, 311, 5, "CSItemUse", "id: 55 count: 3"},
      {"SellItem", [] { NetAPI::SellItem(kCosts); }, 312, 5, "CSItemSell",
       "sells { id: 300 count: 2 } sells { id: 100 count: 5 }"},
      {"SynthesisItem", [] { NetAPI::SynthesisItem(17, 2); }, 313, 5, "CSItemSynthesis", "id: 17 count: 2"},
      {"ExchangeItem", [] { NetAPI::ExchangeItem(18, 4); }, 314, 5, "CSItemExchange", "id: 18 count: 4"},
      {"SmeltItem", [] { NetAPI::SmeltItem(2, std::map<int32_t, int32_t>{{300, 2}, {100, 5}}); }, 315, 5,
       "CSItemSmelt", "type: 2 costs { id: 100 count: 5 } costs { id: 300 count: 2 }"},
      {"BuyShop", [] { NetAPI::BuyShop(6, 10); }, 651, 5, "CSShopBuy", "id: 6 num: 10"},

      {"BeginAdventure", [] { NetAPI::BeginAdventure(10101, 2, 5); }, 451, 5, "CSStageAdventureBegin",
       "stageId: 10101 diff: EAD_Hard times: 5"},
      {"EndAdventure", [] { NetAPI::EndAdventure(10101, true, 2, true, 40, 3, -8'000'000'000LL); }, 452, 5,
       "CSStageAdventureEnd",
       "stageId: 10101 result: true reviveNum: 2 randomEventResult: true killMonsterAdd: 40 petSkillAdd: 3 "
       "randomCode: -8000000000"},
      {"StageEventReceive", [] { NetAPI::StageEventReceive(2); }, 460, 5, "CSStageRandomEventReceive",
       "eventType: 2"},
      {"BeginAbyss", [] { NetAPI::BeginAbyss(5001); }, 453, 5, "CSStageAbyssBegin", "stageId: 5001"},
      {"EndAbyss", [] { NetAPI::EndAbyss(5001, true, 77); }, 454, 5, "CSStageAbyssEnd",
       "stageId: 5001 result: true randomCode: 77"},
      {"SweepAbyss", [] { NetAPI::SweepAbyss(); }, 455, 5, "CSStageAbyssSweep", ""},
      {"ResetAbyss", [] { NetAPI::ResetAbyss(); }, 456, 5, "CSStageAbyssReset", ""},
      {"ReviveAbyss", [] { NetAPI::ReviveAbyss(); }, 457, 5, "CSStageAbyssRevive", ""},
      {"BeginDungeon", [] { NetAPI::BeginDungeon(2001, 1); }, 458, 5, "CSStageDungeonBegin",
       "stageId: 2001 times: 1"},
      {"EndDungeon", [] { NetAPI::EndDungeon(2001, true, 78); }, 459, 5, "CSStageDungeonEnd",
       "stageId: 2001 result: true randomCode: 78"},
      {"BeginDemon", [] { NetAPI::BeginDemon(9001); }, 461, 5, "CSStageDemonBegin", "stageId: 9001"},
      {"EndDemon", [] { NetAPI::EndDemon(9001, true, 79); }, 462, 5, "CSStageDemonEnd",
       "stageId: 9001 result: true randomCode: 79"},
      {"BeginSpread", [] { NetAPI::BeginSpread(4); }, 463, 5, "CSStageSpreadBegin", "id: 4"},
      {"EndSpread", [] { NetAPI::EndSpread(4, true, 80); }, 464, 5, "CSStageSpreadEnd",
       "id: 4 result: true randomCode: 80"},
      {"BeginPractice", [] { NetAPI::BeginPractice(11001, 3); }, 465, 5, "CSStagePracticeBegin",
       "stageId: 11001 diff: EAD_Nightmare"},
      {"EndPractice", [] { NetAPI::EndPractice(11001, true, 95, 81); }, 466, 5, "CSStagePracticeEnd",
       "stageId: 11001 result: true seconds: 95 randomCode: 81"},
      {"FinishPractice", [] { NetAPI::FinishPractice(); }, 467, 5, "CSStagePracticeFinish", ""},

      {"BeginTreasure", [] { NetAPI::BeginTreasure(3); }, 821, 5, "CSStageTreasureBegin", "id: 3"},
      {"EndTreasure", [] { NetAPI::EndTreasure(3, true); }, 822, 5, "CSStageTreasureEnd", "id: 3 result: true"},
      {"GiveUpTreasure", [] { NetAPI::GiveUpTreasure(3); }, 823, 5, "CSStageTreasureDiscard", "id: 3"},
      {"BeginTreasureRandom", [] { NetAPI::BeginTreasureRandom(4); }, 824, 5, "CSStageTreasureRandomBegin",
       "id: 4"},
      {"EndTreasureRandom", [] { NetAPI::EndTreasureRandom(4, 3, true); }, 825, 5, "CSStageTreasureRandomEnd",
       "id: 4 randomEventType: 3 result: true"},

      {"GetEmail", [] { NetAPI::GetEmail(); }, 521, 5, "CSMailPanel", ""},
      {"ReadEmail", [] { NetAPI::ReadEmail(7'000'000'000LL); }, 522, 5, "CSMailRead", "id: 7000000000"},
      {"ReceiveEmail", [] { NetAPI::ReceiveEmail(71); }, 523, 5, "CSMailReceive", "id: 71"},
      {"GetAllEmail", [] { NetAPI::GetAllEmail(); }, 524, 5, "CSMailReceiveAll", ""},
      {"DeleteSingleEmail", [] { NetAPI::DeleteSingleEmail(72); }, 525, 5, "CSMailDel", "id: 72"},
      {"DeleteEmails", [] { NetAPI::DeleteEmails(); }, 526, 5, "CSMailDelAll", ""},

      {"GetTaskReward", [] { NetAPI::GetTaskReward(1001); }, 502, 5, "CSQuestReward", "questId: 1001"},
      {"TaskReset", [] { NetAPI::TaskReset(); }, 503, 5, "CSQuestReset", ""},

      {"CatchPet", [] { NetAPI::CatchPet(1); }, 621, 5, "CSPetCatch", "isUseJinhun: 1"},
      {"FeedPet", [] { NetAPI::FeedPet(501, 6); }, 622, 5, "CSPetFeed", "iPetId: 501 jinghunCount: 6"},
      {"UpgradePet", [] { NetAPI::UpgradePet(501, 90, 2); }, 632, 5, "CSPetUpgrade",
       "iPetID: 501 costs { id: 90 count: 2 }"},
      {"FusionPet", [] { NetAPI::FusionPet(501, 502); }, 623, 5, "CSPetFusion", "iPetID: 501 iBePetID: 502"},
      {"SwallowPet", [] { NetAPI::SwallowPet(501, 503); }, 624, 5, "CSPetSwallow", "iPetID: 501 iBePetID: 503"},
      {"AdventurePetTeam", [] { NetAPI::AdventurePetTeam({{0, 500}, {1, 501}, {3, 503}}); }, 630, 5,
       "CSPetAdventureTeam", "iPos1ID: 501 iPos3ID: 503"},
      {"AdventurePet", [] { NetAPI::AdventurePet(2); }, 625, 5, "CSPetAdventure", "iOperator: 2"},
      {"FightPetTeam", [] { NetAPI::FightPetTeam({{0, 500}, {2, 502}}); }, 631, 5, "CSPetFightTeam",
       "petFightTeam { iMainPos: 500 iPos2: 502 }"},
      {"LockPet", [] { NetAPI::LockPet(1, 501); }, 628, 5, "CSPetLock", "iOperator: 1 iPetID: 501"},
      {"FreePet", [] { NetAPI::FreePet(501); }, 627, 5, "CSPetFree", "iPetID: 501"},

      {"ArenaRank", [] { NetAPI::ArenaRank(); }, 711, 5, "CSArenaRank", ""},
      {"ArenaList", [] { NetAPI::ArenaList(); }, 712, 5, "CSArenaList", ""},
      {"ArenaHumanDetail", [] { NetAPI::ArenaHumanDetail(6'000'000'000LL); }, 713, 5, "CSArenaHumanDetail",
       "id: 6000000000"},
      {"ArenaFightBegin", [] { NetAPI::ArenaFightBegin(61, 3); }, 714, 5, "CSArenaFightBegin", "id: 61 rank: 3"},
      {"ArenaFightEnd", [] { NetAPI::ArenaFightEnd(61, true); }, 715, 5, "CSArenaFightEnd", "id: 61 result: true"},
      {"ArenaBuyNum", [] { NetAPI::ArenaBuyNum(); }, 716, 5, "CSArenaBuyNum", ""},
      {"ArenaWorship", [] { NetAPI::ArenaWorship(62); }, 717, 5, "CSArenaWorship", "id: 62"},

      {"WorldBossPanel", [] { NetAPI::WorldBossPanel(); }, 731, 5, "CSWorldBossPanel", ""},
      {"WorldBossFightPanel", [] { NetAPI::WorldBossFightPanel(); }, 735, 5, "CSWorldBossFightPanel", ""},
      {"WorldBossRevive", [] { NetAPI::WorldBossRevive(); }, 733, 5, "CSWorldBossRevive", ""},
      {"WorldBossCleanCd", [] { NetAPI::WorldBossCleanCd(); }, 734, 5, "CSWorldBossCleanCd", ""},
      {"WorldBossFight", [] { NetAPI::WorldBossFight(12345, true, 60); }, 732, 5, "CSWorldBossFight",
       "damage: 12345 killed: true humanHp: 60"},

      {"WildBoss", [] { NetAPI::WildBoss(); }, 801, 5, "CSWildBossPanel", ""},
      {"WildBossOne", [] { NetAPI::WildBossOne(5); }, 802, 5, "CSWildBossOne", "bossId: 5"},
      {"WildBossAttackPanel", [] { NetAPI::WildBossAttackPanel(5); }, 803, 5, "CSWildBossAttackPanel",
       "bossId: 5"},
      {"WildBossAttack", [] { NetAPI::WildBossAttack(5, 999, false, 12); }, 804, 5, "CSWildBossAttack",
       "bossId: 5 damage: 999 humanHp: 12"},
      {"WildBossBuy", [] { NetAPI::WildBossBuy(); }, 805, 5, "CSWildBossBuy", ""},
      {"WildBossRank", [] { NetAPI::WildBossRank(5); }, 806, 5, "CSWildBossRank", "bossId: 5"},
      {"WildBossHistory", [] { NetAPI::WildBossHistory(5); }, 807, 5, "CSWildBossKilled", "bossId: 5"},

      {"ChargeOrder", [] { NetAPI::ChargeOrder(11, 2, 3); }, 601, 5, "CSChargeOrder",
       "chargeId: 11 shopId: 2 callId: 3"},
      {"ChargeSuccess", [] { NetAPI::ChargeSuccess("receipt-data", "order-1", "trans-9"); }, 602, 5,
       "CSChargeSuccess", "receipt: 'receipt-data' orderId: 'order-1' transactionId: 'trans-9'"},
      {"ChargeGift", [] { NetAPI::ChargeGift(4); }, 603, 5, "CSVipGift", "vipGiftId: 4"},
      {"BuyWing", [] { NetAPI::BuyWing(6); }, 604, 5, "CSChargeBuyWing", "vipLevel: 6"},
      {"Alipay", [] { NetAPI::Alipay(12, 2, 4); }, 605, 5, "CSChargeOrderAlipay",
       "chargeId: 12 shopId: 2 callId: 4"},
      {"WXPay", [] { NetAPI::WXPay(13, 2, 5); }, 606, 5, "CSChargeOrderWXpay", "chargeId: 13 shopId: 2 callId: 5"},
      {"ChargeCardReceive", [] { NetAPI::ChargeCardReceive(1001); }, 607, 5, "CSChargeCardReceive",
       "shopId: 1001"},
      {"ActivityBasin", [] { NetAPI::ActivityBasin(); }, 751, 5, "CSActivityBasin", ""},
  };
}

// Gives the suite its own name and adds nothing to the fixture. GoogleTest makes a new object per
// test, so sent requests do not carry over from one test to the next, though they do from row to
// row inside a test.
class NetAPIRequestTest : public NetAPIFixture {};

// Takes each row through the same path: run the call, compare id and server type, decode the body
// by its id, then compare it with the message parsed from the row's text.
TEST_F(NetAPIRequestTest, EveryOperationSendsItsMessageWithItsFields) {
  const MessageRegistry& registry = MessageRegistry::Generated();
  for (const RequestCase& request : AllRequests()) {
    SCOPED_TRACE(request.operation);
    // The rows share one sender. Without this the second row would find two requests and fail the
    // size check.
    sender_.sent.clear();
    request.call();
    // Catches an operation that sends nothing as well as one that sends twice. It has to be an
    // ASSERT, since front() on an empty vector is undefined; a failure here ends the test, and
    // later rows are not run.
    ASSERT_EQ(sender_.sent.size(), 1u);
    const SentRequest& sent = sender_.sent.front();
    EXPECT_EQ(sent.msgID, request.msgID);
    EXPECT_EQ(sent.serverType, request.serverType);

    // Decodes with the id that was sent, not the one expected, so the body is read as the receiver
    // would read it. If an operation used the wrong id, the name check below shows which message
    // it turned into.
    ParsedMessage decoded = registry.Parse(MessageDirection::ClientToServer, sent.msgID, sent.body);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.message->GetDescriptor()->name(), request.messageType);
    // New() returns an empty message of the same concrete type and hands over ownership, hence the
    // unique_ptr. This way the test needs none of the generated classes.
    std::unique_ptr<google::protobuf::Message> expected(decoded.message->New());
    // Parsing fails on a field name the type does not have, so a misspelt row stops here and
    // cannot pass as an absent field. An empty text is valid and gives a message with no fields
    // set.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(request.fields, expected.get()));
    std::string difference;
    google::protobuf::util::MessageDifferencer differencer;
    // Must be set before Compare, which writes the differences into the string. Repeated fields
    // are compared by position by default, and the rows for DecomposeEquip and SellItem rely on
    // that.
    differencer.ReportDifferencesToString(&difference);
    EXPECT_TRUE(differencer.Compare(*expected, *decoded.message)) << difference;
  }
}

// Every client message of the schema has its operation, except the five the
// client never sends.
TEST_F(NetAPIRequestTest, CatalogueCoversEveryClientMessageOnce) {
  // These ids are taken out of the schema side alone. A row that used one of them would therefore
  // make the set comparison fail, so an id has to leave this list when its operation is added.
  const std::set<int32_t> neverSent = {201, 221, 231, 626, 629};
  // A multiset, because a plain set would merge two rows with the same id and hide the duplicate.
  std::multiset<int32_t> catalogue;
  for (const RequestCase& request : AllRequests()) catalogue.insert(request.msgID);
  std::set<int32_t> schema;
  const MessageRegistry& registry = MessageRegistry::Generated();
  // Probes ids one by one up to 9999; the highest id in the table is 825. A schema id of 10000 or
  // more would go unnoticed here, so the bound has to grow before such ids are used.
  for (int32_t id = 0; id < 10000; ++id) {
    if (registry.Find(MessageDirection::ClientToServer, id) && !neverSent.contains(id)) schema.insert(id);
  }
  // Fails in both directions: for a schema id without a row, and for a row whose id the schema
  // lacks or neverSent lists.
  EXPECT_EQ(std::set<int32_t>(catalogue.begin(), catalogue.end()), schema);
  // Names the id at fault: a count of 0 means the row is missing, 2 means it is there twice.
  for (int32_t id : schema) EXPECT_EQ(catalogue.count(id), 1u) << "CS " << id;
}

// What proto3 leaves off the wire matters to the server: zero fields are
// absent, a message without fields is an empty body.
TEST_F(NetAPIRequestTest, ZeroFieldsStayOffTheWire) {
  // Static for the same reason as the lists in AllRequests: a lambda without captures refers to
  // it.
  static const std::vector<int32_t> kNone;
  // Holds raw bytes instead of text. Once decoded, a zero that was written and a field that was
  // left out look the same, so the table test cannot tell them apart.
  struct WireCase {
    const char* operation;
    std::function<void()> call;
    std::vector<uint8_t> body;
  };
  // A varint field starts with a key byte, field number times 8. For EndAdventure, 0x08 0x03 is
  // field 1 with stage 3, and 0x40 0x05 is field 8 (64 / 8) with the code 5; the five zero or
  // false arguments between them leave no byte. For WorldBossFight, 0x10 0x01 is field 2, the one
  // true argument.
  const std::vector<WireCase> cases = {
      {"GetMarquee", [] { NetAPI::GetMarquee(); }, {}},
      {"GetServerNotice", [] { NetAPI::GetServerNotice(); }, {}},
      {"DecomposeEquip with no pieces", [] { NetAPI::DecomposeEquip(kNone); }, {}},
      // A lost adventure without revives or kills: only the stage and the token.
      {"EndAdventure lost", [] { NetAPI::EndAdventure(3, false, 0, false, 0, 0, 5); }, {0x08, 0x03, 0x40, 0x05}},
      {"WorldBossFight lost", [] { NetAPI::WorldBossFight(0, true, 0); }, {0x10, 0x01}},
      {"WildBossAttack lost", [] { NetAPI::WildBossAttack(7, 0, true, 0); }, {0x08, 0x07, 0x18, 0x01}},
      {"EndTreasure lost", [] { NetAPI::EndTreasure(3, false); }, {0x08, 0x03}},
  };
  for (const WireCase& wire : cases) {
    SCOPED_TRACE(wire.operation);
    sender_.sent.clear();
    wire.call();
    ASSERT_EQ(sender_.sent.size(), 1u);
    // Compares the body alone; ids and server types are covered by the table test.
    EXPECT_EQ(sender_.sent.front().body, wire.body);
  }
}

// The counterpart of TapBurst: stageId is not set and the duration comes out as zero, so the
// report must shrink to the point and the click count.
TEST_F(NetAPIRequestTest, CheatReportWithoutStageOrMarkCarriesOnlyItsTap) {
  ClickPosData tap;
  // One third has no exact float, so it shows how many digits are written: 0.33333334 is enough to
  // read the same float back. The 0.0f must come out as a plain 0.
  tap.Pos = {0.0f, 1.0f / 3.0f};
  tap.totalClick = 1;
  // Equal to the fixture's server time, so the duration is 0 and the field stays absent.
  tap.beginTime = DateTime::Create(2024, 3, 5, 12, 0, 0);
  NetAPI::HumanCheat(tap);
  ASSERT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(sender_.sent.front().serverType, 5);
  ParsedMessage decoded =
      MessageRegistry::Generated().Parse(MessageDirection::ClientToServer, 103, sender_.sent.front().body);
  ASSERT_TRUE(decoded);
  std::string text;
  // Prints just the fields that are set, so comparing the whole text also proves that no other
  // field was sent.
  google::protobuf::TextFormat::PrintToString(*decoded.message, &text);
  // The shortest text that reads back as the same float, and no mark.
  EXPECT_EQ(text, "point: \"0,0.33333334\"\nclickNum: 1\n");
}

}  // namespace
