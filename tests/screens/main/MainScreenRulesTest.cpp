// The indicator rules of the main screen and the top bar, on the store alone.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/records/EmailSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "screens/main/MainScreenFixture.h"
#include "screens/main/MainScreenRules.h"
#include "screens/main/TopBarRules.h"

namespace mainscreen_testing {
namespace {

using MainScreenRules::UnlockTipStyle;

// Checks the rules behind the dots, the boss countdown, the level line, the buff slots and the
// worn title by filling DataManager and calling MainScreenRules and TopBarRules directly. Table
// rows are written as CSV text, while records are built as shared pointers and moved into the
// store. Many tests keep a reference or raw pointer to a stored record and change it between
// calls, which works because the rules read the current state each time. The fixture releases the
// store around each test and fixes the clock at Now(), from which StampIn derives its stamps.
class MainScreenRulesTest : public MainScreenTest {};

TEST_F(MainScreenRulesTest, UnlockTipsNameTheUnlockLevel) {
  AddLevel(1);
  // Level 10 is the row that opens feature types 2 and 14, so both tips must name 10 while the
  // player is still at 9.
  AddLevel(10, "2;14");
  AddUser(9);
  EXPECT_EQ(MainScreenRules::UnlockTip(MainScreenRules::kDungeon, UnlockTipStyle::OpensAtLevel), "10级开启");
  EXPECT_EQ(MainScreenRules::UnlockTip(MainScreenRules::kWildBoss, UnlockTipStyle::LevelUnlocks), "10级解锁");
}

TEST_F(MainScreenRulesTest, RechargeDotWaitsForAnUnclaimedVipGift) {
  struct Case {
    int32_t vip;
    std::vector<int32_t> claimed;
    bool dot;
  };
  // A player of VIP level n is owed gifts 1 to n, and the dot shows while one of them is missing
  // from the claimed list. Ids outside that range do not count, so {1, {5}} still shows the dot. A
  // repeated id does not stand in for another: {2, {1, 1}} lacks gift 2, while {2, {2, 1, 2, 0,
  // -1}} has both. Zero and negative levels are owed nothing.
  const std::vector<Case> cases{
      {3, {1, 3}, true}, {3, {3, 2, 1}, false}, {0, {}, false}, {2, {}, true}, {1, {5}, true},
      {2, {1, 1}, true}, {2, {2, 1, 2, 0, -1}, false}, {-5, {}, false},
      // The largest level the server can send is answered at once.
      {std::numeric_limits<int32_t>::max(), {1, 2}, true}};
  UserInfoData& user = AddUser(10);
  for (const Case& c : cases) {
    user.viplv = c.vip;
    user.listVipGiftId = c.claimed;
    EXPECT_EQ(MainScreenRules::HasVipGift(&user), c.dot) << "vip " << c.vip;
  }
  EXPECT_FALSE(MainScreenRules::HasVipGift(nullptr));
}

TEST_F(MainScreenRulesTest, TaskAndAchievementDotsNeedAClaimableTaskWithRewards) {
  const auto* daily = AddRow<TaskCsvData>("1,1,1,0,,1,10,100001|100,daily,d,0,,");
  const auto* weekly = AddRow<TaskCsvData>("2,2,1,0,,1,10,100001|100,weekly,w,0,,");
  const auto* achieve = AddRow<TaskCsvData>("3,3,1,0,,1,10,100001|100,achieve,a,0,,");
  // Shares type 3 with the achievement row and differs in having no rewards, so with status 1 it
  // tests the reward condition alone.
  const auto* bare = AddRow<TaskCsvData>("4,3,1,0,,1,10,,bare,b,0,,");
  ASSERT_FALSE(achieve->items.empty());
  ASSERT_TRUE(bare->items.empty());
  // Reusing an id replaces the stored task's state, which is how the later calls move tasks 2 and
  // 3 to another status.
  auto task = [](int32_t id, const TaskCsvData* row, int32_t status) {
    auto record = std::make_shared<TaskSvrData>();
    record->Id = id;
    record->TaskCsv = row;
    record->Status = status;
    DataManager::AddOrUpdateSvrData(std::move(record));
  };
  EXPECT_FALSE(MainScreenRules::HasTaskReward(false));
  task(4, bare, 1);
  task(3, achieve, 2);
  EXPECT_FALSE(MainScreenRules::HasTaskReward(true)) << "no rewards, or not claimable";
  task(2, weekly, 1);
  EXPECT_TRUE(MainScreenRules::HasTaskReward(false));
  EXPECT_FALSE(MainScreenRules::HasTaskReward(true));
  // Swaps the two sides: the achievement becomes claimable with status 1, while the weekly task at
  // 3 and the daily one at 2 must both stay silent.
  task(3, achieve, 1);
  task(2, weekly, 3);
  task(1, daily, 2);
  EXPECT_TRUE(MainScreenRules::HasTaskReward(true));
  EXPECT_FALSE(MainScreenRules::HasTaskReward(false));
}

TEST_F(MainScreenRulesTest, MailDotNeedsAnUnreceivedMailWithRewards) {
  // The rewards are optional, and a mail with none set must behave like one with an empty list.
  // Mails 1 to 3 each miss one condition; mail 4 is the first to meet both.
  auto mail = [](int64_t id, bool received, std::optional<std::vector<std::vector<int32_t>>> rewards) {
    auto record = std::make_shared<EmailSvrData>();
    record->Id = id;
    record->Received = received;
    record->dicReward = std::move(rewards);
    DataManager::AddOrUpdateSvrData(std::move(record));
  };
  EXPECT_FALSE(MainScreenRules::HasMailReward());
  mail(1, false, std::nullopt);
  mail(2, false, std::vector<std::vector<int32_t>>{});
  mail(3, true, std::vector<std::vector<int32_t>>{{100001, 5, 0}});
  EXPECT_FALSE(MainScreenRules::HasMailReward());
  mail(4, false, std::vector<std::vector<int32_t>>{{100001, 5, 0}});
  EXPECT_TRUE(MainScreenRules::HasMailReward());
}

TEST_F(MainScreenRulesTest, SignInDotFollowsTheGameDayStartingAtFive) {
  UserInfoData& user = AddUser(10);
  user.signTime = StampIn(-3600);  // 11:00 today
  EXPECT_FALSE(MainScreenRules::NeedSignIn(&user));
  // Eight hours before 12:00 is the same calendar date but the game day that began on 4 March at
  // 05:00. Comparing plain dates would pass the check above and fail this one.
  user.signTime = StampIn(-8 * 3600);  // 04:00, still yesterday's game day
  EXPECT_TRUE(MainScreenRules::NeedSignIn(&user));
}

TEST_F(MainScreenRulesTest, WorldBossCountdownShowsTenMinutesAheadAndWhileRunning) {
  struct Case {
    int64_t start;
    int64_t end;
    bool shown;
    bool running;
    std::string title;
    std::string value;
  };
  const std::string red = "<color=#E93F48>即将开始：</color>";
  const std::string white = "<color=#FFFFFF>活动中：</color>";
  // Start and end are seconds from now. The lead time is strictly under 600 seconds, so 599 shows
  // and 600 does not; at 0 the event is already running and the value counts to the end instead.
  // The largest unit is not padded but the ones after it are: 125 gives 2分05秒 and 3725 gives
  // 1小时02分05秒. After the end nothing is shown, yet the texts are still written, with an empty
  // time.
  const std::vector<Case> cases{
      {599, 1800, true, false, red, "<color=#E93F48>9分59秒</color>"},
      {1, 1800, true, false, red, "<color=#E93F48>1秒</color>"},
      {600, 1800, false, false, "", ""},
      {0, 125, true, true, white, "<color=#FFFFFF>2分05秒</color>"},
      {-10, 3725, true, true, white, "<color=#FFFFFF>1小时02分05秒</color>"},
      {-200, -100, false, false, red, "<color=#E93F48></color>"},
  };
  for (const Case& c : cases) {
    const auto countdown = MainScreenRules::WorldBossCountdown(Now(), StampIn(c.start), StampIn(c.end));
    SCOPED_TRACE("start in " + S(c.start));
    EXPECT_EQ(countdown.shown, c.shown);
    EXPECT_EQ(countdown.running, c.running);
    // The expected flag is derived from the title: an empty title in a case means that the rule
    // leaves the texts alone.
    EXPECT_EQ(countdown.writeTexts, !c.title.empty());
    EXPECT_EQ(countdown.title, c.title);
    EXPECT_EQ(countdown.value, c.value);
  }
}

TEST_F(MainScreenRulesTest, ExperienceLineUsesShortNumbersAndTheRowsNeed) {
  AddLevel(30, "", 500000, 0);
  // A need of 0 marks the top level. The rule must answer with the full-level text and a fraction
  // of 1 rather than divide by that 0.
  AddLevel(99, "", 0, 0);
  UserInfoData& user = AddUser(30);
  struct Case {
    int32_t exp;
    std::string text;
  };
  // Numbers are shortened from 10000 upwards and lose their remainder: 9999 stays whole, 10000
  // becomes 1万 and 123456 becomes 12万.
  for (const Case& c : std::vector<Case>{{9999, "9999/50万"}, {10000, "1万/50万"}, {123456, "12万/50万"}}) {
    user.exp = c.exp;
    EXPECT_EQ(TopBarRules::Level(user).expText, c.text);
  }
  // The loop leaves exp at 123456. The bar uses the full numbers, about 0.247, and not the
  // shortened 12 over 50, which would give 0.24.
  EXPECT_FLOAT_EQ(TopBarRules::Level(user).expFraction, 123456.0f / 500000.0f);
  user.level = 99;
  const auto top = TopBarRules::Level(user);
  EXPECT_EQ(top.expText, "满级");
  EXPECT_FLOAT_EQ(top.expFraction, 1);
  EXPECT_EQ(top.caption, "等级");
  EXPECT_EQ(top.frameSprite, "ui_main_Top_HeadBg01");
}

TEST_F(MainScreenRulesTest, DeifyLevelReplacesTheLevelLine) {
  AddRow<DeifyCsvData>("120,300000000,0,,0");
  UserInfoData& user = AddUser(100);
  user.deifylevel = 120;
  // Half of the row's 300000000. The text cuts 1.5亿 down to 1亿 instead of rounding it up, while
  // the fraction stays exactly 0.5.
  user.deifyexp = 150000000;
  const auto view = TopBarRules::Level(user);
  EXPECT_TRUE(view.deify);
  EXPECT_EQ(view.levelText, "120");
  EXPECT_EQ(view.caption, "封神");
  EXPECT_EQ(view.frameSprite, "ui_main_Top_HeadBg02");
  EXPECT_EQ(view.expText, "1亿/3亿");
  EXPECT_FLOAT_EQ(view.expFraction, 0.5f);
  EXPECT_FALSE(view.gated);
}

TEST_F(MainScreenRulesTest, StageGateHoldsExperienceUntilTheStageIsCleared) {
  AddLevel(20, "", 4000, 1050);
  AddRow<StageCsvData>("1050,map,icon,1,5,10,1051,第五章 烈焰山,,20,0,0,,,,,,,,,,,,,,0,,0");
  UserInfoData& user = AddUser(20);
  auto adventure = std::make_shared<StageSvrData>();
  adventure->Id = StageSvrData::EST_Adventure;
  adventure->StageId = 1049;
  // Taken before the pointer is moved away. The store then keeps the record alive, so this
  // reference must not be used once the table is removed below.
  StageSvrData& record = *adventure;
  DataManager::AddOrUpdateSvrData(std::move(adventure));
  auto view = TopBarRules::Level(user);
  EXPECT_TRUE(view.gated);
  EXPECT_EQ(view.expText, "已达上限");
  EXPECT_EQ(view.gateChapter, "第五章 烈焰山");
  // Standing on the required stage 1050 is enough to lift the gate; 1049 was one short.
  record.StageId = 1050;
  view = TopBarRules::Level(user);
  EXPECT_FALSE(view.gated);
  EXPECT_EQ(view.expText, "0/4000");
  DataManager::RemoveTable<StageSvrData>();
  EXPECT_TRUE(TopBarRules::Level(user).gated) << "no adventure record counts as stage 0";
}

TEST_F(MainScreenRulesTest, BuffSlotsTakeActiveBuffsThenTheActivityBuffAndStopAtEight) {
  const auto* row = AddRow<BuffCsvData>("1,power,1,10,10,buff_1,sys,0,d");
  const auto* party = AddRow<BuffCsvData>("2,party,1,10,10,buff_party,sys,0,d");
  UserInfoData& user = AddUser(10);
  auto buff = [row](int32_t id, int32_t times, int64_t expire) {
    BuffSvrData one;
    one.Id = id;
    one.Times = times;
    one.Expire = expire;
    one.BuffCsv = row;
    return one;
  };
  // A buff is active through fights left or through an end still ahead: 11 and 14 have Times, 13
  // ends in 60 seconds, and 12 has neither and is dropped. The list order is kept.
  user.listBuff = {buff(11, 3, 0), buff(12, 0, 0), buff(13, 0, StampIn(60)), buff(14, 1, 0)};
  BuffSvrData activity;
  activity.Id = 99;
  activity.State = true;
  // The activity buff brings its own row, so its slot must show the icon of party and not that of
  // the row shared by the other buffs.
  activity.activityBuff = {party};
  user.ActivityBuff = activity;

  auto slots = TopBarRules::BuffSlots(user);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0].buff->Id, 11);
  EXPECT_EQ(slots[1].buff->Id, 13) << "a buff with no fights and no end is not active";
  EXPECT_EQ(slots[2].buff->Id, 14);
  EXPECT_TRUE(slots[3].activity);
  EXPECT_EQ(slots[3].icon, "buff_party");

  user.ActivityBuff->State = false;
  EXPECT_EQ(TopBarRules::BuffSlots(user).size(), 3u);

  user.ActivityBuff->State = true;
  user.listBuff.clear();
  // Ten active buffs compete for eight slots. Ids 1 to 8 fill them in order, and the activity buff
  // gets none although its State is on again.
  for (int32_t id = 1; id <= 10; ++id) user.listBuff.push_back(buff(id, 1, 0));
  slots = TopBarRules::BuffSlots(user);
  ASSERT_EQ(slots.size(), TopBarRules::kBuffIcons);
  EXPECT_EQ(slots.back().buff->Id, 8);
  EXPECT_FALSE(slots.back().activity);
}

TEST_F(MainScreenRulesTest, WornTitleShowsInItsQualityColour) {
  AddRow<TitleCsvData>("500001,初出茅庐,1,4,151,title_500001,d");
  UserInfoData& user = AddUser(10);
  // The first member of each pair says whether the title is worn. Title 500000 is worn but has no
  // row, so the search must pass over it and reach 500001 once that is worn too.
  user.dicTitle = {{500000, {true, 0}}, {500001, {false, 0}}};
  EXPECT_EQ(TopBarRules::WornTitleText(user), "") << "a worn title without a row is skipped";
  user.dicTitle[500001].first = true;
  EXPECT_EQ(TopBarRules::WornTitleText(user), "<color=#BC65FD>初出茅庐</color>");
}

// One loadout in use holding a level-10 quality-3 piece in slot 0, and a
// second loadout not in use.
class BetterEquipTest : public MainScreenRulesTest {
 protected:
  // The rows come first because Piece looks up its EquipCsv by id when it is built. Row 203 is a
  // helm of level 50, and the flag of 1 near its end lifts the level limit. The loadout in use
  // maps slot 0 to piece 1.
  void SetUp() override {
    AddRow<EquipCsvData>("201,helm,eq,10,1,1,3,,,,,,,,0,,0");
    AddRow<EquipCsvData>("202,boots,eq,10,1,8,3,,,,,,,,0,,0");
    AddRow<EquipCsvData>("203,free helm,eq,50,1,1,3,,,,,,,,1,,0");
    AddUser(20);
    Piece(1, 201, 10, 3, 100);
    inUse_ = Loadout(0, true, {{0, 1}});
    spare_ = Loadout(1, false, {});
  }

  // Returns a reference into the store, taken before the move. Level and quality are set on the
  // piece itself and need not match its row, which lets one row serve many cases.
  static EquipSvrData& Piece(int32_t id, int32_t csvId, int32_t level, int32_t quality, int32_t score) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    piece->CsvId = csvId;
    piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
    piece->Level = level;
    piece->quality = quality;
    piece->Score = score;
    EquipSvrData& stored = *piece;
    DataManager::AddOrUpdateSvrData(std::move(piece));
    return stored;
  }
  // The store owns the loadout; the raw pointer lets a test change its slots or its isUse flag
  // afterwards.
  static EquipTeamData* Loadout(int32_t id, bool inUse, OrderedMap<int32_t, int32_t> slots) {
    auto team = std::make_shared<EquipTeamData>();
    team->Id = id;
    team->isUse = inUse;
    team->dicEquipPos = std::move(slots);
    EquipTeamData* stored = team.get();
    DataManager::AddOrUpdateSvrData(std::move(team));
    return stored;
  }

  EquipTeamData* inUse_ = nullptr;
  EquipTeamData* spare_ = nullptr;
};

TEST_F(BetterEquipTest, ABetterUnplacedPieceOfTheSlotShowsTheDot) {
  EXPECT_FALSE(TopBarRules::HasBetterEquip(User()));
  // Equal in level to the worn piece but of quality 4 against 3, so it wins although its score is
  // 0 against 100.
  Piece(2, 201, 10, 4, 0);
  EXPECT_TRUE(TopBarRules::HasBetterEquip(User()));
  spare_->dicEquipPos[0] = 2;
  EXPECT_FALSE(TopBarRules::HasBetterEquip(User())) << "a piece in another loadout is not spare";
}

TEST_F(BetterEquipTest, BetterMeansLevelThenQualityThenScore) {
  struct Case {
    int32_t level;
    int32_t quality;
    int32_t score;
    bool better;
  };
  // Each case is measured against the worn piece: level 10, quality 3, score 100. A later value
  // counts only when the earlier ones tie, so {11, 1, 0} wins and {9, 6, 999} loses. A full tie is
  // not better, and level 21 is above what the level-20 player can wear.
  const std::vector<Case> cases{{11, 1, 0, true},  {9, 6, 999, false}, {10, 3, 101, true},
                                {10, 3, 100, false}, {10, 2, 999, false}, {21, 6, 0, false}};
  for (const Case& c : cases) {
    EquipSvrData& piece = Piece(2, 201, c.level, c.quality, c.score);
    EXPECT_EQ(TopBarRules::HasBetterEquip(User()), c.better)
        << "level " << c.level << " quality " << c.quality << " score " << c.score;
    // Takes the piece out again so that the next case starts with the worn one alone. The
    // reference is not used after this call.
    DataManager::Remove<EquipSvrData>(RecordKey::Int(piece.Id));
  }
}

TEST_F(BetterEquipTest, AnEmptySlotTakesAnyWearablePieceOfItsPosition) {
  Piece(3, 202, 30, 1, 0);
  EXPECT_FALSE(TopBarRules::HasBetterEquip(User())) << "level 30 is above the player's 20";
  inUse_->dicEquipPos.clear();
  EXPECT_TRUE(TopBarRules::HasBetterEquip(User())) << "the helm left slot 0 empty and is spare now";
  inUse_->isUse = false;
  EXPECT_FALSE(TopBarRules::HasBetterEquip(User())) << "no loadout in use";
}

TEST_F(BetterEquipTest, APieceWithoutLevelLimitIsWearableAtAnyLevel) {
  // Level 50 is far above the player's 20 but beats the worn level 10, so the dot depends only on
  // the lifted limit.
  Piece(4, 203, 50, 1, 0);
  EXPECT_TRUE(TopBarRules::HasBetterEquip(User()));
}

TEST_F(MainScreenRulesTest, SkillDotWaitsForAnUnseenSkillOfThePlayersLevel) {
  AddRow<SkillCsvData>("1,slash,skill_1,5,,,1500,1,2,7,2,,,20,2,d,");
  // Raising the player to 6 below meets this row's level, which leaves its id as the reason it is
  // passed over.
  AddRow<SkillCsvData>("1001,monster,skill_m,6,,,1500,1,2,7,2,,,20,2,d,");
  UserInfoData& user = AddUser(5);
  EXPECT_TRUE(TopBarRules::HasNewSkill(user));
  GlobalData::SetSkillState(1);
  EXPECT_FALSE(TopBarRules::HasNewSkill(user));
  user.level = 6;
  EXPECT_FALSE(TopBarRules::HasNewSkill(user)) << "ids above 999 are not the player's";
}

TEST_F(MainScreenRulesTest, PetDotNeedsPetsOpenAndCatchesLeft) {
  AddLevel(1);
  AddLevel(20, "4");
  UserInfoData& user = AddUser(19);
  EXPECT_FALSE(TopBarRules::HasPetCatch(user));
  user.level = 20;
  EXPECT_TRUE(TopBarRules::HasPetCatch(user)) << "no pet record yet";
  // A missing record counts as catches left, but a fresh one has a CatchCount that leaves none, so
  // merely adding it turns the dot off.
  auto team = std::make_shared<PetTeamData>();
  PetTeamData& stored = *team;
  DataManager::AddOrUpdateSvrData(std::move(team));
  EXPECT_FALSE(TopBarRules::HasPetCatch(user));
  stored.CatchCount = 2;
  EXPECT_TRUE(TopBarRules::HasPetCatch(user));
}

TEST_F(MainScreenRulesTest, CoinShopRowIsTheFirstCoinGoodsOfTabOne) {
  EXPECT_EQ(TopBarRules::CoinShopRowId(), 0);
  // Each of the first two rows fails one condition: row 3 sells the coin item 100001 on tab 2, and
  // row 4 is on tab 1 but sells 100003. The result stays 0, meaning no row. Rows 6 and 7 both
  // match, and 6 wins.
  AddRow<ShopCsvData>("3,2,coins elsewhere,d,100001|10,100002|1");
  AddRow<ShopCsvData>("4,1,stones,d,100003|10,100002|1");
  EXPECT_EQ(TopBarRules::CoinShopRowId(), 0);
  AddRow<ShopCsvData>("6,1,coins,d,100001|10,100002|1");
  AddRow<ShopCsvData>("7,1,more coins,d,100001|100,100002|9");
  EXPECT_EQ(TopBarRules::CoinShopRowId(), 6);
}

}  // namespace
}  // namespace mainscreen_testing
