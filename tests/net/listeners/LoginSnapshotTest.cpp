/*
 * Tests how one login message, SCHumanDetailInfo, is spread over the records of the data store.
 * AddTables supplies the table rows, LogInWithLeftovers a player with stale data, and RichSnapshot
 * a message whose values are picked so that a wrong mapping shows up as a wrong number. The tests
 * deliver a message through the server proxy and then read the store, the heartbeat flag and the
 * event journal. The smaller tests cover a snapshot with only a role, one for another user id, one
 * without a role and a body that cannot be parsed. Rows must be stored before delivery, because
 * records are linked to their rows while the message is handled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/HandBookSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/RecordFixtures.h"
#include "data/records/SkinSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "net/listeners/ListenerFixture.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace listenertest {
namespace {

namespace pb = com::halcyon::protomsg;

// Added to a value, this disappears when the value is cut to 32 bits. A count of kTwoTo32 + 7 must
// arrive as 7, while a field kept at 64 bits must still show the full sum.
constexpr int64_t kTwoTo32 = int64_t{1} << 32;
constexpr int32_t kUserId = 4711;
// Larger than 32 bits can hold, so a role id that was narrowed on the way would fail the
// comparison.
constexpr int64_t kRoleId = 9'000'000'001;

// Cell 6 holds the stage that follows this one. The snapshot's stage records take their curStageId
// from it, so a finished 10001 leads to 10002.
void AddStageRow(int32_t id, int32_t nextStage) {
  AddRow<StageCsvData>(28, {{0, std::to_string(id)}, {4, "1"}, {5, "1"}, {6, std::to_string(nextStage)}, {10, "0"},
                            {11, "0"}});
}

// Rows for every table the snapshot reads; ids ending in 99 have none.
void AddTables() {
  // The snapshot also sends an item with row id 100999, which is left out here to test a record
  // without a row.
  AddRow<ItemCsvData>(15, {{0, "100001"}, {1, "potion"}});
  // The last argument is the suit. 200101 and 200102 share suit 8, so a loadout wearing both
  // counts {8, 2}; 200103 has 0 and must not be counted.
  record_fixtures::AddEquipRow(200101, 1, 8);
  record_fixtures::AddEquipRow(200102, 2, 8);
  record_fixtures::AddEquipRow(200103, 3, 0);
  // Two rows for skin 5, one at level 2 and one at level 1. The snapshot sends level 2, so picking
  // 501 proves that the level takes part in the lookup.
  AddRow<SkinCsvData>(12, {{0, "501"}, {1, "5"}, {2, "2"}, {3, "skin"}});
  AddRow<SkinCsvData>(12, {{0, "502"}, {1, "5"}, {2, "1"}, {3, "skin"}});
  // Rows 602 and 603 differ only in the last argument. Both quests are sent as finished, but 602
  // with its empty text must end at status 3 and 603 at status 1.
  record_fixtures::AddTaskRow(601, 1, "");
  record_fixtures::AddTaskRow(602, 3, "");
  record_fixtures::AddTaskRow(603, 3, "100001|1");
  record_fixtures::AddTaskRow(604, 2, "");
  AddStageRow(10001, 10002);
  AddStageRow(110001, 110002);
  AddRow<PetCsvData>(14, {{0, "3001"}, {1, "cat"}});
  AddRow<BuffCsvData>(9, {{0, "31"}, {1, "exp"}});
  // The list names buff 31, which has a row, and 99, which has none, so only 31 may reach the
  // activity's buff list.
  AddRow<ActivityBuffCsvData>(5, {{0, "7"}, {1, "feast"}, {3, "31;99"}});
}

// Appends without looking for an earlier entry, so calling it twice with one type puts both values
// in the message.
void AddProp(pb::SCHumanDetailInfo& detail, pb::EHumanPropLong type, int64_t value) {
  auto* prop = detail.add_longprops();
  prop->set_type(type);
  prop->set_value(value);
}

// Adds a piece with level 10 and quality 6 and returns its common block for the caller to fill.
// The reference points into `detail` and must not outlive it.
pb::CommonEquip& AddCommonPiece(pb::SCHumanDetailInfo& detail, int32_t id, int32_t csvId) {
  auto* equip = detail.add_equips();
  equip->set_id(id);
  equip->set_csvid(csvId);
  equip->set_level(10);
  equip->set_quality(6);
  return *equip->mutable_common();
}

// Every part of the snapshot filled, with the edge cases of each mapping.
pb::SCHumanDetailInfo RichSnapshot() {
  pb::SCHumanDetailInfo detail;
  auto* human = detail.mutable_human();
  human->set_id(kRoleId);
  human->set_name("勇者");
  // Cut to 32 bits this is 4711 again, the id of the logged-in player, so the snapshot must update
  // that player's record and not add a second one.
  human->set_userid(kTwoTo32 + kUserId);
  human->set_serveruid(3);
  human->set_channel(6);
  human->set_alchemylevel(2);
  human->set_createtime(1'700'000'000);
  human->set_logintime(1'700'000'100);
  human->set_logouttime(1'699'000'000);
  human->set_clientdata("cd");

  AddProp(detail, pb::LEVEL, 35);
  AddProp(detail, pb::EXP, 120);
  AddProp(detail, pb::VIP_LEVEL, 3);
  AddProp(detail, pb::VIP_EXP, 400);
  // Gold is expected to be narrowed: 4294967297 becomes 1.
  AddProp(detail, pb::GOLD, kTwoTo32 + 1);
  // Coin is sent twice on purpose; the later value, 501, must win.
  AddProp(detail, pb::COIN, 500);
  AddProp(detail, pb::COIN, 501);
  AddProp(detail, pb::ACHIVE, 6);
  AddProp(detail, pb::SCORE, 70);
  AddProp(detail, pb::CNY, 999);
  AddProp(detail, pb::DEIFY, 9);
  // An explicit zero is a value like the others and must be accepted.
  AddProp(detail, pb::DEIFY_LEVEL, 0);
  AddProp(detail, pb::DEIFY_EXP, 11);
  AddProp(detail, pb::ALCHEMY_NUM, 12);
  AddProp(detail, pb::ARENA_NUM, 13);
  AddProp(detail, pb::ARENA_BUY_NUM, 14);
  AddProp(detail, pb::ARENA_WORSHIP_NUM, 15);
  AddProp(detail, pb::BASIN_NUM, 16);
  AddProp(detail, pb::WILD_BOSS_FINISH_NUM, 17);
  AddProp(detail, pb::WILD_BOSS_BUY_NUM, 18);
  // The refresh time and the online duration stay at 64 bits. Narrowed, the first would read 1 and
  // the second 0.
  AddProp(detail, pb::DAILY_REFRESH_TIME, kTwoTo32 + 1);
  AddProp(detail, pb::ONLINE_DURATION, 2 * kTwoTo32);
  AddProp(detail, pb::WEEKLY_REFRESH_TIME, 5);
  AddProp(detail, pb::DAILY_QUEST_RESET_NUM, 1);
  // A type given only by number. Nothing is expected of its value 77, but it must not keep the
  // rest of the snapshot from being applied.
  AddProp(detail, static_cast<pb::EHumanPropLong>(99), 77);

  auto* item = detail.add_items();
  item->set_id(11);
  item->set_csvid(100001);
  item->set_count(kTwoTo32 + 7);
  item->set_lock(true);
  item = detail.add_items();
  item->set_id(12);
  // No row has this id. The item must still be stored, with an empty ItemCsv.
  item->set_csvid(100999);
  item->set_count(3);

  pb::CommonEquip& sword = AddCommonPiece(detail, 21, 200101);
  detail.mutable_equips(0)->set_lock(true);
  // The zero and the negative id must survive in place, because the quality list is taken over as
  // sent.
  for (const int32_t buffId : {0, 12, -1, 9}) detail.mutable_equips(0)->add_qualitybuffid(buffId);
  sword.set_enhancelevel(5);
  // Star and initial star are equal, so UpStar must be false. The helm below has 3 against 1 and
  // must report true.
  sword.set_star(4);
  sword.set_initstar(4);
  // The two values land in three fields: the level 3 is expected in both enchantLv and enchantId,
  // and the attribute id 7 in enchantVal.
  sword.set_enchantlevel(3);
  sword.set_enchantattrid(7);
  sword.set_recastlevel(static_cast<pb::ERecastLevel>(1));
  sword.set_recastattrid(2);
  sword.set_recastattrvalue(3);
  for (const int32_t buffId : {31, 0, 32}) sword.add_artifactbuffid(buffId);
  sword.set_refinequalitybuffid(44);
  // The three values differ from their hole numbers, so a shift by one would show: hole 0 holds 1,
  // hole 1 holds 2 and hole 2 holds 3.
  sword.mutable_gem()->set_hole0(1);
  sword.mutable_gem()->set_hole1(2);
  sword.mutable_gem()->set_hole2(3);
  auto* helm = detail.add_equips();
  helm->set_id(22);
  helm->set_csvid(200102);
  helm->set_level(4);
  // A piece with the deify block instead of the common one. It has no gems, so its dicHole must
  // stay empty.
  helm->mutable_deify()->set_deifylevel(2);
  helm->mutable_deify()->set_star(3);
  helm->mutable_deify()->set_initstar(1);
  auto* relic = detail.add_equips();
  relic->set_id(23);
  // No equipment row exists for this id. The piece must be stored with a score of 0, although the
  // test's score rule would give 90 for level 9.
  relic->set_csvid(299999);
  relic->set_level(9);
  // In the magic block's enchant list a zero is dropped, leaving {5}, unlike the artifact and
  // quality lists of the sword, which keep theirs.
  relic->mutable_magic()->add_enchantbuffid(0);
  relic->mutable_magic()->add_enchantbuffid(5);
  relic->mutable_magic()->set_refinequalitybuffid(6);
  auto* medal = detail.add_equips();
  medal->set_id(24);
  medal->set_csvid(200103);
  // The medal's enhance level must reach strengthLv, the same field the sword's common block
  // fills.
  medal->mutable_medal()->set_enhancelevel(4);

  auto* skin = detail.add_skins();
  skin->set_id(5);
  skin->set_level(2);
  // This flag becomes isWear on the stored record.
  skin->set_isup(true);
  skin = detail.add_skins();
  skin->set_id(6);
  // Skin 6 has no row at any level, so its SkinCsv must be empty.
  skin->set_level(1);

  // Only loadouts 0 and 1 are announced here, and only 0 is in use. The locates below also name
  // loadout 3.
  auto* team = detail.add_teams();
  team->set_index(0);
  team->set_used(true);
  detail.add_teams()->set_index(1);
  // The columns are loadout, slot and equipment id. Loadout 3 has no team entry and must be
  // created by its locate. Equipment 999 does not exist, yet its slot must be kept, without a suit
  // count.
  const int32_t locates[][3] = {{1, 0, 21}, {1, 1, 22}, {3, 2, 24}, {0, 5, 999}};
  for (const auto& [teamIndex, slot, equipId] : locates) {
    auto* locate = detail.add_locates();
    locate->set_teamindex(teamIndex);
    locate->set_locate(slot);
    locate->set_equipid(equipId);
  }

  auto* stage = detail.mutable_stage();
  auto* abyss = stage->mutable_abyss();
  abyss->set_id(10001);
  abyss->set_finishtime(5);
  abyss->set_maxlayer(10020);
  abyss->set_resetnum(1);
  abyss->set_resettime(6);
  abyss->set_revivenum(2);
  abyss->set_revivetime(7);
  // The result flag is read back as Continue on the tower record.
  abyss->set_result(true);
  auto* dungeon = stage->add_dungeon();
  dungeon->set_type(pb::EST_DungeonCommon);
  dungeon->set_num(3);
  dungeon->set_time(8);
  dungeon->add_stageids(201);
  dungeon->add_stageids(202);
  dungeon = stage->add_dungeon();
  // This kind has its own block further down. The entry must be dropped, or its 9 would turn up as
  // the adventure's ChallNum.
  dungeon->set_type(pb::EST_Adventure);
  dungeon->set_num(9);
  auto* spread = stage->add_spread();
  // A spread boss is stored under 1000 plus its id, so this one is found at 1007.
  spread->set_id(7);
  spread->set_stageid(301);
  spread->set_star(2);
  // Ids whose key would leave the spread bosses' range: the treasure fight's
  // key and one that does not fit 32 bits.
  for (int32_t outOfRange : {1000, std::numeric_limits<int32_t>::max()}) {
    stage->add_spread()->set_id(outOfRange);
  }
  auto* practice = stage->mutable_practice();
  // The practice block sets no difficulty of its own, which leaves it at 0; the record must then
  // show 1. The next stage comes from the row: 110001 leads to 110002.
  practice->set_id(110001);
  practice->set_score(50);
  practice->set_status(1);
  // Best scores are kept per difficulty, and both must end up in dicScore: 80 under key 1 and 60
  // under key 2.
  auto* best = practice->add_maxscore();
  best->set_diff(pb::EAD_Simple);
  best->set_maxscore(80);
  best = practice->add_maxscore();
  best->set_diff(pb::EAD_Hard);
  best->set_maxscore(60);
  auto* adventure = stage->mutable_adventure();
  adventure->set_id(1234);
  adventure->set_finishtime(9);
  adventure->set_diff(pb::EAD_Hard);
  adventure->set_times(4);
  // The treasure id alone must not create a stage record; the test checks that kTreasureFight
  // stays absent.
  stage->mutable_treasure()->set_treasureid(77);

  // Slots 0 to 2 exist with skill 0 even when not sent. Slot 1 is overwritten here and slot 5 is
  // added, giving {0, 0}, {1, 11}, {2, 0}, {5, 55}.
  auto* skill = detail.add_skills();
  skill->set_index(1);
  skill->set_skillid(11);
  skill = detail.add_skills();
  skill->set_index(5);
  skill->set_skillid(55);

  // Attribute 1 comes twice, and the later value 15 must replace the 10 without being added to it.
  const int32_t alchemys[][2] = {{1, 10}, {1, 15}, {2, 20}};
  for (const auto& [attrId, value] : alchemys) {
    auto* alchemy = detail.add_alchemys();
    alchemy->set_attrid(attrId);
    alchemy->set_value(value);
  }

  auto* title = detail.add_titles();
  title->set_id(401);
  title->set_time(100);
  title = detail.add_titles();
  title->set_id(402);
  title->set_time(200);
  // Title 402 is owned and gets marked as worn. Title 499 is not in the list, so it must neither
  // create an entry nor take the mark away from 402.
  for (const int64_t worn : {int64_t{402}, int64_t{499}}) {
    auto* prop = detail.add_offlinelongprops();
    prop->set_type(pb::TITLE);
    prop->set_value(worn);
  }

  // Pairs of quest id and status sent. The expected results are 3, 3, 1, 2 and 1: a finished quest
  // gives 1, except 602, whose row is of kind 3 with an empty last cell. 699 has no row and so
  // keeps the plain mapping.
  const int32_t quests[][2] = {{601, pb::EQS_Reward}, {602, pb::EQS_Finish}, {603, pb::EQS_Finish},
                               {604, pb::EQS_InProgress}, {699, pb::EQS_Finish}};
  for (const auto& [id, status] : quests) {
    auto* quest = detail.add_quests();
    quest->set_id(id);
    quest->set_status(static_cast<pb::EQuestStatus>(status));
  }
  // Index 3 is quest 604, the one still in progress.
  detail.mutable_quests(3)->set_progress(5);
  detail.mutable_quests(3)->set_exp(6);
  detail.mutable_quests(3)->set_finishtime(7);

  auto* pets = detail.mutable_pets();
  pets->set_ishengyucatchcount(4);
  auto* petAdventure = pets->mutable_petadventureinfo();
  // Position 3 is left out, and the stored team must show it as 0 and not skip the key.
  petAdventure->set_ipos1(71);
  petAdventure->set_ipos2(72);
  petAdventure->set_ipos4(74);
  petAdventure->set_iadventurestarttime(12345);
  auto* fight = pets->mutable_petfightteam();
  // The main position is stored under key 0 and ipos3 under key 3; the unset ones between and
  // after them read 0.
  fight->set_imainpos(71);
  fight->set_ipos3(72);
  auto* pet = pets->add_pets();
  pet->set_id(71);
  pet->set_icsvid(3001);
  pet->set_islock(true);
  pet->set_ilv(8);
  pet->set_iexp(9);
  pet->set_ifidelityvalue(10);
  pet->set_istar(2);
  pet->set_istarexp(11);
  pet->set_iquality(3);
  pet->set_igrowthvalue(12);
  pet->set_ikillmonster(13);
  pet = pets->add_pets();
  pet->set_id(72);
  // A pet without a row is stored all the same, with an empty PetCsv.
  pet->set_icsvid(3999);

  detail.mutable_shop()->set_buynum(4);
  detail.add_chargeids(101);
  detail.add_chargeids(102);
  auto* activity = detail.mutable_activities();
  activity->set_bopenstate(true);
  activity->set_iactivitiesid(7);
  activity->set_endtime(999);
  auto* buff = detail.add_buffs();
  buff->set_id(31);
  buff->set_times(2);
  buff->set_expire(1000);
  // Unlike the activity's list, where an id without a row is dropped, the player's own buff list
  // keeps this entry with an empty BuffCsv.
  detail.add_buffs()->set_id(32);
  detail.add_vipgiftids(1);
  detail.add_vipgiftids(2);
  detail.mutable_signin()->set_day(3);
  detail.mutable_signin()->set_time(1'700'000'500);
  for (const auto& [attrId, value] : {std::pair{1, 3}, std::pair{2, 4}}) {
    auto* attr = detail.mutable_deify()->add_attr();
    attr->set_attrid(attrId);
    attr->set_value(value);
  }
  // Suit and magic ids are joined into one equipment list, {1, 2}, while ordinary and red pets
  // keep separate lists.
  auto* atlas = detail.mutable_atlas();
  atlas->add_suitcsvids(1);
  atlas->add_magiccsvids(2);
  atlas->add_petcsvids(3);
  atlas->add_redpetcsvids(4);
  // Gift 1 appears here with 1 purchase and in the indefinite list with 3. Both feed
  // dicChargePack, and the indefinite count must win.
  auto* gift = detail.add_chargegifts();
  gift->set_id(1);
  gift->set_buynum(1);
  auto* lasting = detail.add_chargegiftsindefinite();
  lasting->set_id(1);
  lasting->set_buynum(3);
  lasting = detail.add_chargegiftsindefinite();
  lasting->set_id(2);
  lasting->set_buynum(5);
  auto* offline = detail.mutable_offlinereward();
  auto* track = offline->add_leveldata();
  track->set_id(1);
  track->set_level(2);
  // The two durations are told apart only by their numbers: 30 goes to ExpOffline and 40 to
  // CoinOffline.
  offline->set_duration1(30);
  offline->set_duration2(40);
  auto* treasure = detail.add_treasure();
  treasure->set_id(1);
  treasure->set_csvid(2001);
  // Card id, buy time and receive time. 1001 fills MonthCard and 1002 fills YearCard; 1003 belongs
  // to neither, and its 1 and 2 must not appear. The table is 64 bits wide because
  // 1'710'000'000'000 does not fit 32, hence the cast of the id.
  const int64_t cards[][3] = {{1001, 1'700'000'000, 1'700'086'400}, {1003, 1, 2}, {1002, 1'710'000'000'000, 0}};
  for (const auto& [id, buyTime, receiveTime] : cards) {
    auto* card = detail.add_cards();
    card->set_id(static_cast<int32_t>(id));
    card->set_buytime(buyTime);
    card->set_receivetime(receiveTime);
  }
  return detail;
}

class LoginSnapshotTest : public ListenerFixture {
 protected:
  void SetUp() override {
    ListenerFixture::SetUp();
    // A simple rule makes the score predictable: the sword at level 10 must score 100.
    EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return piece.Level * 10; });
    // The flag lives in a singleton and outlasts a test, so it is cleared here; a true afterwards
    // can only come from the message under test.
    TimeManager::GetSingleton()->getHeartBeatBack = false;
  }
  void TearDown() override {
    // The rule is global and would otherwise apply to later tests too.
    EquipRecordBuilder::SetScoreRule(nullptr);
    ListenerFixture::TearDown();
  }

  // The player as the account login leaves them, with leftovers of an earlier
  // session that the snapshot must replace.
  static void LogInWithLeftovers() {
    // Key 9 and title 999 occur nowhere in the snapshot, so merging into the old collections
    // instead of replacing them would leave a visible entry. The token is different: it belongs to
    // the account and must survive.
    auto user = LogIn(kUserId, "player");
    user->token = "session";
    user->dicTitle[999] = {true, 1};
    user->dicChargePack[9] = 9;
    user->TreasureId[9] = 9;
    user->dicOffline[9] = 9;
    user->listBuff.push_back(BuffSvrData{});
    user->EditDicAlchemy()[9] = 9;
    user->EditDicDeify()[9] = 9;
    user->SetCard(UserInfoData::kMonthCardId, 1, 1);
    // The rich snapshot overwrites this with 3; a snapshot without a sign-in block must leave the
    // 8.
    user->signDay = 8;
    user->buyNumType2 = 6;
  }
};

// Delivers the full snapshot once and then checks the records it produces, type by type. The
// expected values follow from the pairs of rows in AddTables and blocks in RichSnapshot, so a
// change to either has to be matched here.
TEST_F(LoginSnapshotTest, TheRichSnapshotFillsEveryRecordType) {
  AddTables();
  LogInWithLeftovers();
  // Equipment that the message does not mention, stored beforehand to show that the snapshot adds
  // to this table and does not clear it.
  auto kept = std::make_shared<EquipSvrData>();
  kept->Id = 99;
  DataManager::AddOrUpdateSvrData(kept);

  ToServer(pb::SC_HUMAN_DETAIL_INFO, RichSnapshot());

  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetUserInfoSuccess"});
  EXPECT_TRUE(Logged("204  SC_HUMAN_DETAIL_INFO"));

  // The player record: account fields kept, role fields and properties in.
  ASSERT_EQ(DataManager::GetTable<UserInfoData>()->Size(), 1u);
  // Fetched after delivery, because handling a snapshot may put a different record in the table.
  const UserInfoData& user = *Player();
  EXPECT_EQ(user.userId, kUserId);
  EXPECT_EQ(user.userName, "player");
  EXPECT_EQ(user.token, "session");
  EXPECT_EQ(user.roleId, kRoleId);
  EXPECT_EQ(user.Name, "勇者");
  EXPECT_EQ(user.serverUID, 3);
  EXPECT_EQ(user.channel, 6);
  EXPECT_EQ(user.alchemyLevel, 2);
  EXPECT_EQ(user.createTime, 1'700'000'000);
  EXPECT_EQ(user.loginTime, 1'700'000'100);
  EXPECT_EQ(user.logoutTime, 1'699'000'000);
  EXPECT_EQ(user.clientData, "cd");

  EXPECT_EQ(user.level, 35);
  // The previous level starts out equal to the current one.
  EXPECT_EQ(user.lastLv, 35);
  EXPECT_EQ(user.exp, 120);
  EXPECT_EQ(user.viplv, 3);
  EXPECT_EQ(user.vipexp, 400);
  EXPECT_EQ(user.gold, 1);
  EXPECT_EQ(user.coin, 501);
  EXPECT_EQ(user.achive, 6);
  EXPECT_EQ(user.score, 70);
  EXPECT_EQ(user.deify, 9);
  EXPECT_EQ(user.deifylevel, 0);
  EXPECT_EQ(user.deifyexp, 11);
  EXPECT_EQ(user.AlchemyCount, 12);
  EXPECT_EQ(user.ArenaNum, 13);
  EXPECT_EQ(user.ArenaBuy, 14);
  EXPECT_EQ(user.ArenaAdore, 15);
  EXPECT_EQ(user.BasinNum, 16);
  EXPECT_EQ(user.WildBossFinish, 17);
  EXPECT_EQ(user.WildBossBuy, 18);
  EXPECT_EQ(user.refreshTime, kTwoTo32 + 1);
  EXPECT_EQ(user.online, 2 * kTwoTo32);
  EXPECT_EQ(user.DailyTaskReset, 1);

  EXPECT_EQ(user.listChargeId, (std::vector<int32_t>{101, 102}));
  // OrderedMap and map comparisons cover the whole content, so they also prove that the leftover
  // key 9 is gone.
  EXPECT_EQ(user.dicSkillPos, (std::map<int32_t, int32_t>{{0, 0}, {1, 11}, {2, 0}, {5, 55}}));
  EXPECT_EQ(user.dicAlchemy(), (OrderedMap<int32_t, int32_t>{{1, 15}, {2, 20}}));
  EXPECT_EQ(user.dicDeify(), (OrderedMap<int32_t, int32_t>{{1, 3}, {2, 4}}));
  EXPECT_EQ(user.dicTitle, (OrderedMap<int32_t, UserInfoData::TitleEntry>{{401, {false, 100}}, {402, {true, 200}}}));
  EXPECT_EQ(user.buyNumType2, 4);
  ASSERT_EQ(user.listBuff.size(), 2u);
  EXPECT_EQ(user.listBuff[0].Id, 31);
  EXPECT_EQ(user.listBuff[0].Times, 2);
  EXPECT_EQ(user.listBuff[0].Expire, 1000);
  // Compares pointers: the buff must refer to the row in the table, not to a copy of it.
  EXPECT_EQ(user.listBuff[0].BuffCsv, DataManager::Get<BuffCsvData>(31));
  EXPECT_EQ(user.listBuff[1].BuffCsv, nullptr);
  ASSERT_TRUE(user.ActivityBuff.has_value());
  EXPECT_EQ(user.ActivityBuff->Id, 7);
  EXPECT_TRUE(user.ActivityBuff->State);
  EXPECT_EQ(user.ActivityBuff->Expire, 999);
  EXPECT_EQ(user.ActivityBuff->activityBuff, (std::vector<const BuffCsvData*>{DataManager::Get<BuffCsvData>(31)}));
  EXPECT_EQ(user.signDay, 3);
  EXPECT_EQ(user.signTime, 1'700'000'500);
  EXPECT_EQ(user.listVipGiftId, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(user.dicChargePack, (std::map<int32_t, int32_t>{{1, 3}, {2, 5}}));
  EXPECT_EQ(user.dicOffline, (std::map<int32_t, int32_t>{{1, 2}}));
  EXPECT_EQ(user.ExpOffline, 30);
  EXPECT_EQ(user.CoinOffline, 40);
  EXPECT_EQ(user.TreasureId, (std::map<int32_t, int32_t>{{1, 2001}}));
  EXPECT_EQ(user.MonthCard.first, DataHelper::TransTimeSpanToDateTime(int64_t{1'700'000'000}));
  EXPECT_EQ(user.MonthCard.second, DataHelper::TransTimeSpanToDateTime(int64_t{1'700'086'400}));
  EXPECT_EQ(user.YearCard.first, DataHelper::TransTimeSpanToDateTime(int64_t{1'710'000'000'000}));
  // A receive time of 0 is converted like any other and not treated as absent.
  EXPECT_EQ(user.YearCard.second, DataHelper::TransTimeSpanToDateTime(int64_t{0}));

  // Items: counts narrowed, a missing row left empty, both marked as seen.
  const ItemSvrData* potion = DataManager::Get<ItemSvrData>(11);
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->Count, 7);
  EXPECT_EQ(potion->CsvId, 100001);
  EXPECT_TRUE(potion->islock);
  EXPECT_EQ(potion->ItemCsv, DataManager::Get<ItemCsvData>(100001));
  ASSERT_NE(DataManager::Get<ItemSvrData>(12), nullptr);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(12)->ItemCsv, nullptr);
  EXPECT_TRUE(GlobalData::GetItemNewState(11));
  EXPECT_TRUE(GlobalData::GetItemNewState(12));

  // Equipment: the variant fields, the score, and a piece without a row.
  const EquipSvrData* sword = DataManager::Get<EquipSvrData>(21);
  ASSERT_NE(sword, nullptr);
  EXPECT_TRUE(sword->isGet);
  EXPECT_TRUE(sword->isLock);
  EXPECT_EQ(sword->Level, 10);
  EXPECT_EQ(sword->quality, 6);
  EXPECT_EQ(sword->strengthLv, 5);
  EXPECT_EQ(sword->star, 4);
  EXPECT_FALSE(sword->UpStar);
  EXPECT_EQ(sword->enchantLv, 3);
  EXPECT_EQ(sword->enchantId, 3);
  EXPECT_EQ(sword->enchantVal, 7);
  EXPECT_EQ(sword->recastLv, 1);
  EXPECT_EQ(sword->recastId, 2);
  EXPECT_EQ(sword->recastVal, 3);
  // Placeholders stay: the star views read the last entry.
  EXPECT_EQ(sword->artifactBuffId(), (std::vector<int32_t>{31, 0, 32}));
  EXPECT_EQ(sword->qualityBuffId(), (std::vector<int32_t>{0, 12, -1, 9}));
  EXPECT_EQ(sword->refineBuffId, 44);
  EXPECT_EQ(sword->dicHole, (OrderedMap<int32_t, int32_t>{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(sword->Score, 100);
  const EquipSvrData* helm = DataManager::Get<EquipSvrData>(22);
  ASSERT_NE(helm, nullptr);
  EXPECT_EQ(helm->deifyLevel, 2);
  EXPECT_TRUE(helm->UpStar);
  EXPECT_TRUE(helm->dicHole.empty());
  const EquipSvrData* relic = DataManager::Get<EquipSvrData>(23);
  ASSERT_NE(relic, nullptr);
  EXPECT_EQ(relic->EquipCsv, nullptr);
  EXPECT_EQ(relic->Score, 0);
  EXPECT_EQ(relic->enchantBuffId(), (std::vector<int32_t>{5}));
  EXPECT_EQ(relic->refineBuffId, 6);
  EXPECT_EQ(DataManager::Get<EquipSvrData>(24)->strengthLv, 4);
  EXPECT_NE(DataManager::Get<EquipSvrData>(99), nullptr) << "records the snapshot does not name stay";
  EXPECT_TRUE(GlobalData::GetEquipNewState(21));
  EXPECT_TRUE(GlobalData::GetEquipNewState(23));

  // Skins: the row of the skin at its level.
  const SkinSvrData* worn = DataManager::Get<SkinSvrData>(5);
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(worn->isWear);
  EXPECT_EQ(worn->Level, 2);
  EXPECT_EQ(worn->SkinCsv, DataManager::Get<SkinCsvData>(501));
  ASSERT_NE(DataManager::Get<SkinSvrData>(6), nullptr);
  EXPECT_EQ(DataManager::Get<SkinSvrData>(6)->SkinCsv, nullptr);

  // Loadouts: slots, suit counts, a loadout made by its locate alone.
  const EquipTeamData* used = DataManager::Get<EquipTeamData>(0);
  ASSERT_NE(used, nullptr);
  EXPECT_TRUE(used->isUse);
  // Slot 5 of loadout 0 is the one filled with the missing equipment 999.
  EXPECT_EQ(used->dicEquipPos, (OrderedMap<int32_t, int32_t>{{5, 999}}));
  EXPECT_TRUE(used->dicSuit.empty());
  const EquipTeamData* second = DataManager::Get<EquipTeamData>(1);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isUse);
  EXPECT_EQ(second->dicEquipPos, (OrderedMap<int32_t, int32_t>{{0, 21}, {1, 22}}));
  EXPECT_EQ(second->dicSuit, (OrderedMap<int32_t, int32_t>{{8, 2}}));
  const EquipTeamData* fourth = DataManager::Get<EquipTeamData>(3);
  ASSERT_NE(fourth, nullptr);
  EXPECT_FALSE(fourth->isUse);
  EXPECT_EQ(fourth->dicEquipPos, (OrderedMap<int32_t, int32_t>{{2, 24}}));
  EXPECT_TRUE(fourth->dicSuit.empty());

  // Tasks: the status mapping and the achievement rule.
  const std::pair<int32_t, int32_t> statuses[] = {{601, 3}, {602, 3}, {603, 1}, {604, 2}, {699, 1}};
  for (const auto& [id, status] : statuses) {
    const TaskSvrData* task = DataManager::Get<TaskSvrData>(id);
    ASSERT_NE(task, nullptr) << id;
    EXPECT_EQ(task->Status, status) << id;
  }
  EXPECT_EQ(DataManager::Get<TaskSvrData>(604)->progress, 5);
  EXPECT_EQ(DataManager::Get<TaskSvrData>(604)->Exp, 6);
  EXPECT_EQ(DataManager::Get<TaskSvrData>(604)->CompleteTime, 7);
  EXPECT_EQ(DataManager::Get<TaskSvrData>(699)->TaskCsv, nullptr);

  // Stages: one record per kind; the dungeon entry of kind 1 is dropped.
  const StageSvrData* tower = DataManager::Get<StageSvrData>(StageSvrData::EST_Abyss);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->StageId, 10001);
  EXPECT_EQ(tower->curStageId, 10002);
  EXPECT_EQ(tower->FinishTime, 5);
  EXPECT_EQ(tower->MaxLayer, 10020);
  EXPECT_EQ(tower->ResetNum, 1);
  EXPECT_EQ(tower->ResetTime, 6);
  EXPECT_EQ(tower->ReviveNum, 2);
  EXPECT_EQ(tower->ReviveTime, 7);
  EXPECT_TRUE(tower->Continue);
  const StageSvrData* common = DataManager::Get<StageSvrData>(StageSvrData::EST_DungeonCommon);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->ChallNum, 3);
  EXPECT_EQ(common->ChallTime, 8);
  EXPECT_EQ(common->listStageId, (std::vector<int32_t>{201, 202}));
  const StageSvrData* spreadBoss = DataManager::Get<StageSvrData>(1007);
  ASSERT_NE(spreadBoss, nullptr);
  EXPECT_EQ(spreadBoss->curStageId, 301);
  EXPECT_EQ(spreadBoss->Star, 2);
  // Of the two out-of-range spread ids, 1000 would have produced this key.
  EXPECT_EQ(DataManager::Get<StageSvrData>(StageSvrData::kTreasureFight), nullptr);
  const StageSvrData* practiceRecord = DataManager::Get<StageSvrData>(StageSvrData::EST_Practice);
  ASSERT_NE(practiceRecord, nullptr);
  EXPECT_EQ(practiceRecord->StageId, 110001);
  EXPECT_EQ(practiceRecord->curStageId, 110002);
  EXPECT_EQ(practiceRecord->Status, 1);
  EXPECT_EQ(practiceRecord->Score, 50);
  EXPECT_EQ(practiceRecord->Diff, 1) << "a practice difficulty of 0 is the simple one";
  EXPECT_EQ(practiceRecord->dicScore, (std::map<int32_t, int32_t>{{1, 80}, {2, 60}}));
  const StageSvrData* adventureRecord = DataManager::Get<StageSvrData>(StageSvrData::EST_Adventure);
  ASSERT_NE(adventureRecord, nullptr);
  EXPECT_EQ(adventureRecord->StageId, 1234);
  EXPECT_EQ(adventureRecord->lastStage, 1234);
  EXPECT_EQ(adventureRecord->curStageId, 1234);
  EXPECT_EQ(adventureRecord->FinishTime, 9);
  EXPECT_EQ(adventureRecord->Diff, pb::EAD_Hard);
  EXPECT_EQ(adventureRecord->continuNums, 4);
  EXPECT_EQ(adventureRecord->ChallNum, 0) << "the dungeon entry of kind 1 must not land on the adventure";
  // The five are the tower, the common dungeon, spread boss 1007, practice and adventure. The
  // total also catches a record stored under an unexpected key, such as one from the largest
  // 32-bit id.
  EXPECT_EQ(DataManager::GetTable<StageSvrData>()->Size(), 5u);

  // Pets, their teams and the collection.
  const PetTeamData* petTeam = DataManager::Get<PetTeamData>(1);
  ASSERT_NE(petTeam, nullptr);
  EXPECT_EQ(petTeam->CatchCount, 4);
  EXPECT_EQ(petTeam->dicAdventureTeam, (std::map<int32_t, int32_t>{{1, 71}, {2, 72}, {3, 0}, {4, 74}}));
  EXPECT_EQ(petTeam->AdventureStartTime, 12345);
  EXPECT_EQ(petTeam->dicFightTeam, (OrderedMap<int32_t, int32_t>{{0, 71}, {1, 0}, {2, 0}, {3, 72}, {4, 0}}));
  const PetSvrData* cat = DataManager::Get<PetSvrData>(71);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->PetCsv, DataManager::Get<PetCsvData>(3001));
  EXPECT_TRUE(cat->isLock);
  EXPECT_EQ(cat->Level, 8);
  EXPECT_EQ(cat->Exp, 9);
  EXPECT_EQ(cat->iFidelityValue, 10);
  EXPECT_EQ(cat->Star, 2);
  EXPECT_EQ(cat->StarExp, 11);
  EXPECT_EQ(cat->Quality, 3);
  EXPECT_EQ(cat->GrowthVal, 12);
  EXPECT_EQ(cat->KillMonster, 13);
  ASSERT_NE(DataManager::Get<PetSvrData>(72), nullptr);
  EXPECT_EQ(DataManager::Get<PetSvrData>(72)->PetCsv, nullptr);
  const HandBookSvrData* book = DataManager::Get<HandBookSvrData>(1);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->listEquip, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(book->listPet, (std::vector<int32_t>{3}));
  EXPECT_EQ(book->listRedPet, (std::vector<int32_t>{4}));
}

// Sends a role with nearly nothing else. Collections that belong to the player must be emptied
// even though the message has no block for them, while the tables for stages, pets and the
// collection must not come into being.
TEST_F(LoginSnapshotTest, ARoleAloneResetsThePlayersCollectionsAndWritesNothingElse) {
  LogInWithLeftovers();
  pb::SCHumanDetailInfo detail;
  detail.mutable_human()->set_userid(kUserId);
  detail.mutable_human()->set_name("x");
  // The pets block is what the collection rides on: without it the atlas is
  // not read.
  detail.mutable_atlas()->add_suitcsvids(1);

  ToServer(pb::SC_HUMAN_DETAIL_INFO, detail);

  const UserInfoData& user = *Player();
  EXPECT_EQ(user.Name, "x");
  // The three default slots replace the old map, so the skill view finds its keys even without
  // skills in the message.
  EXPECT_EQ(user.dicSkillPos, (std::map<int32_t, int32_t>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_TRUE(user.dicTitle.empty());
  EXPECT_TRUE(user.listBuff.empty());
  EXPECT_TRUE(user.dicChargePack.empty());
  EXPECT_TRUE(user.dicOffline.empty());
  EXPECT_TRUE(user.TreasureId.empty());
  EXPECT_TRUE(user.dicAlchemy().empty());
  EXPECT_TRUE(user.dicDeify().empty());
  EXPECT_EQ(user.buyNumType2, 0);
  EXPECT_FALSE(user.ActivityBuff.has_value());
  // The month card set by the leftovers must be back at its default dates.
  EXPECT_EQ(user.MonthCard, UserInfoData::CardDates{});
  EXPECT_EQ(user.YearCard, UserInfoData::CardDates{});
  EXPECT_EQ(user.signDay, 8) << "no sign-in block leaves the sign-in as it was";
  // SetUp released the store, so a null table means that no record of this type was ever written.
  EXPECT_EQ(DataManager::GetTable<HandBookSvrData>(), nullptr);
  EXPECT_EQ(DataManager::GetTable<StageSvrData>(), nullptr);
  EXPECT_EQ(DataManager::GetTable<PetTeamData>(), nullptr);
  EXPECT_EQ(Events(), std::vector<std::string>{"GetUserInfoSuccess"});
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
}

// The player record is keyed by user id. When the message names 5 and the store holds 4711, the
// old record must go and exactly one remain, with the account's user name carried over.
TEST_F(LoginSnapshotTest, ASnapshotForAnotherUserIdReplacesThePlayerRecord) {
  LogIn(kUserId);
  pb::SCHumanDetailInfo detail;
  detail.mutable_human()->set_userid(5);

  ToServer(pb::SC_HUMAN_DETAIL_INFO, detail);

  ASSERT_EQ(DataManager::GetTable<UserInfoData>()->Size(), 1u);
  EXPECT_EQ(Player()->userId, 5);
  EXPECT_EQ(Player()->userName, "player");
}

// A snapshot lacking the role block still turns on the heartbeat flag, but handling stops there:
// the items are not stored and no event is sent.
TEST_F(LoginSnapshotTest, WithoutARoleOnlyTheHeartbeatIsAllowed) {
  LogIn(kUserId);
  pb::SCHumanDetailInfo detail;
  detail.add_items()->set_id(11);
  // This is a second item, with a count but no id; neither of the two may create an item table.
  detail.add_items()->set_count(1);

  ToServer(pb::SC_HUMAN_DETAIL_INFO, detail);

  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
  EXPECT_EQ(DataManager::GetTable<ItemSvrData>(), nullptr);
  EXPECT_TRUE(Events().empty());
}

// A body that fails to parse must be rejected before the heartbeat flag is touched, in contrast to
// a valid message without a role.
TEST_F(LoginSnapshotTest, ABodyThatDoesNotParseChangesNothing) {
  LogIn(kUserId);
  // The field announces five bytes of content but only one follows, so protobuf parsing fails on
  // the cut-off body.
  DeliverBytes(*server_, pb::SC_HUMAN_DETAIL_INFO, {0x0a, 0x05, 0x01});

  EXPECT_FALSE(TimeManager::GetSingleton()->getHeartBeatBack);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Logged("消息无法解析"));
}

}  // namespace
}  // namespace listenertest
