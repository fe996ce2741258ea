#include <limits>
#include <set>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kFirstStage;

std::map<int, int64_t> Props(const pb::SCHumanPropLongUpdate& update) {
  std::map<int, int64_t> props;
  for (const auto& prop : update.props()) props[prop.type()] = prop.value();
  return props;
}

class SandboxGameServerTest : public GameServerFixture {
 protected:
  std::optional<pb::SCStageAdventureBegin> Begin(int32_t stageId, int32_t times = 1) {
    pb::CSStageAdventureBegin begin;
    begin.set_stageid(stageId);
    begin.set_diff(pb::EAD_Simple);
    begin.set_times(times);
    probe_->Send(pb::CS_STAGE_ADVENTURE_BEGIN, begin);
    return probe_->Expect<pb::SCStageAdventureBegin>(pb::SC_STAGE_ADVENTURE_BEGIN);
  }

  void SendEnd(int32_t stageId, int64_t randomCode, bool won = true) {
    pb::CSStageAdventureEnd end;
    end.set_stageid(stageId);
    end.set_result(won);
    end.set_randomcode(randomCode);
    probe_->Send(pb::CS_STAGE_ADVENTURE_END, end);
  }

  // Changes the entered user's role on the server.
  void GiveRole(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, change));
  }
};

TEST_F(SandboxGameServerTest, EnterGameNeedsTheTokenOfTheLogin) {
  static_cast<void>(server_->Sessions().Open(kUserId));
  pb::CSEnterGame enter;
  enter.set_userid(kUserId);
  enter.set_token("not-the-token");
  enter.set_serveruid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_ENTER_GAME, enter));
  const auto fail = probe_->Expect<pb::SCEnterGameFail>(pb::SC_ENTER_GAME_FAIL);
  ASSERT_TRUE(fail);
  EXPECT_EQ(fail->id(), sandbox::GameRequests::kEnterExpired);
  // Nothing else is answered on a connection that has not entered.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_ADVENTURE_BEGIN, pb::CSStageAdventureBegin()));
  ExpectPlainFailure();
}

TEST_F(SandboxGameServerTest, TheSnapshotNamesRowsOfTheSampleTables) {
  const auto token = server_->Sessions().Open(kUserId);
  pb::CSEnterGame enter;
  enter.set_userid(kUserId);
  enter.set_token(*token);
  enter.set_serveruid(1);
  ASSERT_TRUE(probe_->Send(pb::CS_ENTER_GAME, enter));
  const auto success = probe_->Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS);
  ASSERT_TRUE(success);
  EXPECT_EQ(success->userid(), kUserId);
  const auto detail = probe_->Expect<pb::SCHumanDetailInfo>(pb::SC_HUMAN_DETAIL_INFO);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->human().userid(), kUserId);
  EXPECT_EQ(detail->human().name(), "") << "a new role is named by its player";
  ASSERT_GE(detail->equips_size(), 1);
  EXPECT_EQ(detail->equips(0).csvid(), 200101);
  ASSERT_EQ(detail->locates_size(), 1);
  EXPECT_EQ(detail->locates(0).locate(), 0) << "a helmet sits in slot 1, sent as 0";
  EXPECT_EQ(detail->locates(0).equipid(), detail->equips(0).id());
  EXPECT_EQ(detail->stage().adventure().id(), 0);
  ASSERT_EQ(detail->skins_size(), 2) << "the first skin worn, the third to change into";
  EXPECT_EQ(detail->skins(0).id(), 400001);
  EXPECT_TRUE(detail->skins(0).isup());
  EXPECT_EQ(detail->skins(1).id(), 400003);
  EXPECT_FALSE(detail->skins(1).isup());
}

TEST_F(SandboxGameServerTest, AnAdventureEndCountsOnlyWithItsOwnToken) {
  Enter();
  GiveRole([](sandbox::Role& role) { role.dice.Fix({9999}); });  // no random drop
  const auto begun = Begin(kFirstStage);
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->stageid(), kFirstStage);
  EXPECT_NE(begun->randomcode(), 0);

  SendEnd(kFirstStage, begun->randomcode() ^ 1);
  ExpectPlainFailure();
  EXPECT_EQ(server_->GameStats().AdventureEnds(), 0);

  SendEnd(kFirstStage, begun->randomcode());
  const auto ended = probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->result());
  EXPECT_EQ(ended->adventure().id(), kFirstStage);
  // The first clear gives the stage's clear reward, 500 coins and 100 experience.
  ASSERT_EQ(ended->views_size(), 2);
  EXPECT_EQ(ended->views(0).csvid(), 100001);
  EXPECT_EQ(ended->views(0).count(), 500);
  const auto items = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->items(0).count(), 50500);
  // And the properties the top bar shows follow at once: the coins with
  // their stack, then the experience.
  const auto coins = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
  ASSERT_TRUE(coins);
  EXPECT_EQ(Props(*coins), (std::map<int, int64_t> {{pb::COIN, 50500}}));
  const auto level = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
  ASSERT_TRUE(level);
  EXPECT_EQ(Props(*level), (std::map<int, int64_t> {{pb::LEVEL, 1}, {pb::EXP, 100}}));

  // A token counts once.
  SendEnd(kFirstStage, begun->randomcode());
  ExpectPlainFailure();
  EXPECT_EQ(server_->GameStats().AdventureEnds(), 1);
}

// Every won run pays the stage row's coin and experience (stage 1001: 100
// and 50), raised by the role's coin and experience rates, the first clear
// its clear reward in that run's place; the reward list names each item
// once, with what was paid in all.
TEST_F(SandboxGameServerTest, AWonFightPaysTheRowsCoinAndExperienceRaisedByTheRoleRates) {
  Enter();
  // Draws past every drop group's chances: the random drops pay nothing.
  GiveRole([](sandbox::Role& role) { role.dice.Fix({9999}); });
  struct Case {
    const char* fight;
    int32_t times;
    int64_t coin;
    int64_t exp;
    int32_t vip = 0;
    // A running buff: its id, uses left and end.
    int32_t buff = 0;
    int32_t buffTimes = 0;
    int64_t buffExpire = 0;
  };
  constexpr int64_t kLongAgo = 1;
  constexpr int64_t kFarAhead = std::numeric_limits<int64_t>::max();
  // The server's running activity (经验周末) doubles the experience: buff
  // 301, +100 %. VIP bonuses (vipconfig moneyrate and exprate) add 5 % at
  // VIP 1 and 15 % at VIP 3; buff 13 (高级招财符) adds 50 % to the coin and
  // buff 23 (一阶招财符) 10 %. Each sum raises the row's amounts, rounded
  // down; the clear reward is paid as it stands.
  for (const Case& c : {
           Case{"first clear of three runs", 3, 500 + 2 * 100, 100 + 2 * 50 * 2},
           Case{"three runs", 3, 300, 300},
           Case{"one run", 1, 100, 100},
           Case{"three runs at VIP 1", 3, 315, 150 * 205 / 100, 1},
           Case{"one run at VIP 3", 1, 115, 50 * 215 / 100, 3},
           Case{"three runs with a coin buff of uses", 3, 450, 300, 0, 13, 10},
           Case{"three runs at VIP 1 with a coin buff of time", 3, 300 * 115 / 100, 150 * 205 / 100, 1, 23, 0,
                kFarAhead},
           Case{"a coin buff whose time is over", 3, 300, 300, 0, 13, 0, kLongAgo},
       }) {
    SCOPED_TRACE(c.fight);
    GiveRole([&c](sandbox::Role& role) {
      role.vipLevel = c.vip;
      role.buffs.clear();
      if (c.buff != 0) role.buffs[c.buff] = {c.buffTimes, c.buffExpire};
    });
    const int64_t coinBefore = server_->Roles().Find(kUserId)->items[100001];
    const auto begun = Begin(kFirstStage, c.times);
    ASSERT_TRUE(begun);
    SendEnd(kFirstStage, begun->randomcode());
    const auto ended = probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END);
    ASSERT_TRUE(ended);
    std::map<int32_t, int64_t> views;
    for (const auto& view : ended->views()) {
      EXPECT_FALSE(views.contains(view.csvid())) << view.csvid() << " listed twice";
      views[view.csvid()] += view.count();
    }
    EXPECT_EQ(views, (std::map<int32_t, int64_t>{{100001, c.coin}, {100003, c.exp}}));
    EXPECT_EQ(server_->Roles().Find(kUserId)->items[100001], coinBefore + c.coin);
    ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    if (c.buffTimes > 0) {
      // Each run's monster (stage 1001 has one) spent a use.
      const auto spent = probe_->Expect<pb::SCBuffUpdate>(pb::SC_HUMAN_BUFF_UPDATE);
      ASSERT_TRUE(spent);
      EXPECT_EQ(spent->buff().id(), c.buff);
      EXPECT_EQ(spent->buff().times(), c.buffTimes - c.times);
      EXPECT_EQ(server_->Roles().Find(kUserId)->buffs.at(c.buff).times, c.buffTimes - c.times);
    }
  }
}

// A buff counted in uses lasts as many monsters of won fights as it has
// uses; spent, it stops (the client is told 0), and the fight after it is
// paid without it.
TEST_F(SandboxGameServerTest, ABuffOfUsesStopsWhenItsMonstersAreSpent) {
  Enter();
  GiveRole([](sandbox::Role& role) {
    role.dice.Fix({9999});
    role.clearedStage = kFirstStage;
    role.buffs.clear();
    role.buffs[13] = {2, 0};
  });
  struct Case {
    const char* fight;
    int64_t coin;
  };
  for (const Case& c : {Case{"the last two uses, three runs", 3 * 100 * 150 / 100}, Case{"without the buff", 300}}) {
    SCOPED_TRACE(c.fight);
    const auto begun = Begin(kFirstStage, 3);
    ASSERT_TRUE(begun);
    SendEnd(kFirstStage, begun->randomcode());
    const auto ended = probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END);
    ASSERT_TRUE(ended);
    int64_t coin = 0;
    for (const auto& view : ended->views()) coin += view.csvid() == 100001 ? view.count() : 0;
    EXPECT_EQ(coin, c.coin);
    ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    if (c.coin != 300) {
      const auto spent = probe_->Expect<pb::SCBuffUpdate>(pb::SC_HUMAN_BUFF_UPDATE);
      ASSERT_TRUE(spent);
      EXPECT_EQ(spent->buff().times(), 0);
      EXPECT_FALSE(server_->Roles().Find(kUserId)->buffs.contains(13));
    }
  }
}

// Each won run draws once in each of the row's random drop groups (stage
// 1001: a strengthening stone at 50 %, a star stone at 10 %, the iron armour
// at 5 %), and what the draws give comes with the coin and experience.
TEST_F(SandboxGameServerTest, EachWonRunPaysWhatItsDrawsInTheRandomDropGroupsGive) {
  Enter();
  GiveRole([](sandbox::Role& role) { role.dice.Fix({9999}); });
  const auto cleared = Begin(kFirstStage);
  ASSERT_TRUE(cleared);
  SendEnd(kFirstStage, cleared->randomcode());
  ASSERT_TRUE(probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END));
  ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  struct Case {
    const char* draws;
    int32_t times;
    std::vector<uint32_t> dice;
    int64_t stones;
    int64_t starStones;
    size_t pieces;
  };
  for (const Case& c : {Case{"every group pays", 1, {0}, 1, 1, 1}, Case{"none pays", 1, {9999}, 0, 0, 0},
                        Case{"just inside and just outside the chances", 1, {4999, 1000, 499}, 1, 0, 1},
                        Case{"each of three runs draws", 3, {0, 9999, 9999, 0, 0, 0, 9999, 9999, 499}, 2, 1, 2}}) {
    SCOPED_TRACE(c.draws);
    const auto begun = Begin(kFirstStage, c.times);
    ASSERT_TRUE(begun);
    const auto before = server_->Roles().Find(kUserId);
    ASSERT_TRUE(before);
    GiveRole([&](sandbox::Role& role) { role.dice.Fix(c.dice); });
    SendEnd(kFirstStage, begun->randomcode());
    const auto ended = probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END);
    ASSERT_TRUE(ended);
    std::map<int32_t, int64_t> views;
    size_t pieceViews = 0;
    for (const auto& view : ended->views()) {
      if (view.csvid() == 200201) {
        ++pieceViews;
        EXPECT_EQ(view.level(), 1);
        EXPECT_EQ(view.quality(), 1);
      } else {
        views[view.csvid()] += view.count();
      }
    }
    // The running activity doubles the experience.
    std::map<int32_t, int64_t> expected{{100001, 100 * c.times}, {100003, 2 * 50 * c.times}};
    if (c.stones > 0) expected[100010] = c.stones;
    if (c.starStones > 0) expected[100016] = c.starStones;
    EXPECT_EQ(views, expected);
    EXPECT_EQ(pieceViews, c.pieces);
    const auto after = server_->Roles().Find(kUserId);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->items.at(100010), before->items.at(100010) + c.stones);
    EXPECT_EQ(after->items.at(100016), before->items.at(100016) + c.starStones);
    EXPECT_EQ(after->equipment.pieces.size(), before->equipment.pieces.size() + c.pieces);
    ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    if (c.pieces > 0) {
      ASSERT_TRUE(probe_->Expect<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE));
    }
    ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  }
}

// Now and then a begin comes with an offer (one in ten, drawn by the role's
// dice): the pet for the event row's 50 gold, taken once, before the next
// begin; taking one no adventure made is refused with its text.
TEST_F(SandboxGameServerTest, AnAdventuresOfferIsTakenOnceForItsPrice) {
  Enter();
  pb::CSStageRandomEventReceive take;
  take.set_eventtype(3);
  probe_->Send(pb::CS_STAGE_RANDOM_EVENT, take);
  ExpectTextCode(sandbox::kNoRandomEvent);

  GiveRole([](sandbox::Role& role) { role.dice.Fix({0}); });
  const auto begun = Begin(kFirstStage);
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->randomeventtype(), 3) << "the pet offer";
  take.set_eventtype(4);
  probe_->Send(pb::CS_STAGE_RANDOM_EVENT, take);
  ExpectTextCode(sandbox::kNoRandomEvent);  // not the offer made

  take.set_eventtype(3);
  probe_->Send(pb::CS_STAGE_RANDOM_EVENT, take);
  const auto paid = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->items(0).count(), 500 - 50);
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  const auto pet = probe_->Expect<pb::SCPetAdd>(pb::SC_PET_ADD);
  ASSERT_TRUE(pet);
  ASSERT_EQ(pet->petinfo_size(), 1);
  EXPECT_EQ(pet->petinfo(0).icsvid(), 300001);
  const auto taken = probe_->Expect<pb::SCStageRandomEventReceive>(pb::SC_STAGE_RANDOM_EVENT);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->eventtype(), 3);
  probe_->Send(pb::CS_STAGE_RANDOM_EVENT, take);
  ExpectTextCode(sandbox::kNoRandomEvent);  // taken once

  GiveRole([](sandbox::Role& role) { role.dice.Fix({1000}); });
  const auto plain = Begin(kFirstStage);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->randomeventtype(), 0) << "nine begins in ten come without";
}

// A role that has reached a VIP level takes that level's wing once.
TEST_F(SandboxGameServerTest, TheWingOfAReachedVipLevelIsTakenOnce) {
  Enter();
  pb::CSChargeBuyWing buy;
  buy.set_viplevel(1);
  probe_->Send(pb::CS_CHARGE_BUY_WING, buy);
  ExpectPlainFailure();  // VIP 0
  GiveRole([](sandbox::Role& role) { role.vipLevel = 1; });
  probe_->Send(pb::CS_CHARGE_BUY_WING, buy);
  const auto piece = probe_->Expect<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE);
  ASSERT_TRUE(piece);
  ASSERT_EQ(piece->equip_size(), 1);
  EXPECT_EQ(piece->equip(0).csvid(), 200901) << "the first wing of the table";
  const auto bought = probe_->Expect<pb::SCChargeBuyWing>(pb::SC_CHARGE_BUY_WING);
  ASSERT_TRUE(bought);
  ASSERT_EQ(bought->items_size(), 1);
  EXPECT_EQ(bought->items(0).csvid(), 200901);
  probe_->Send(pb::CS_CHARGE_BUY_WING, buy);
  ExpectPlainFailure();  // once
}

TEST_F(SandboxGameServerTest, OnlyUnlockedStagesBegin) {
  Enter();
  const int32_t second = kFirstStage + 1;
  ASSERT_FALSE(Begin(second)) << "the second stage is locked before the first is cleared";
  const auto begun = Begin(kFirstStage);
  ASSERT_TRUE(begun);
  SendEnd(kFirstStage, begun->randomcode(), false);
  const auto lost = probe_->Expect<pb::SCStageAdventureEnd>(pb::SC_STAGE_ADVENTURE_END);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->views_size(), 0);
  EXPECT_EQ(lost->adventure().id(), 0);
  EXPECT_FALSE(Begin(second)) << "a lost fight unlocks nothing";
}

TEST_F(SandboxGameServerTest, TheSampleGiftCodeIsRedeemedOncePerRole) {
  Enter();
  const auto use = [this](std::string_view code) {
    pb::CSHumanUseCdk request;
    request.set_cdk(std::string(code));
    ASSERT_TRUE(probe_->Send(pb::CS_HUMAN_USE_CDK, request));
  };
  const auto refusedWith = [this](int32_t expected) {
    const auto code = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->id(), expected);
  };
  // Exactly as typed: a blank makes it another code.
  use(std::string(sandbox::kSampleGiftCode) + " ");
  refusedWith(sandbox::kUnknownGiftCode);

  use(sandbox::kSampleGiftCode);
  const auto gift = probe_->Expect<pb::SCHumanUseCdk>(pb::SC_HUMAN_USE_CDK);
  ASSERT_TRUE(gift);
  ASSERT_EQ(gift->items_size(), 2);
  EXPECT_EQ(gift->items(0).csvid(), 100002);
  EXPECT_EQ(gift->items(0).count(), 100);
  const auto items = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->items_size(), 2);
  // The ingots also change the player's gold property, which the top bar shows.
  const auto props = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
  ASSERT_TRUE(props);
  ASSERT_EQ(props->props_size(), 1);
  EXPECT_EQ(props->props(0).type(), pb::GOLD);
  // And a mail says so, as the server's push.
  const auto notice = probe_->Expect<pb::SCMailAdd>(pb::SC_MAIL_ADD);
  ASSERT_TRUE(notice);
  ASSERT_EQ(notice->mail_size(), 1);
  EXPECT_EQ(notice->mail(0).title(), "兑换成功");

  use(sandbox::kSampleGiftCode);
  refusedWith(sandbox::kUsedGiftCode);
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

// What the client sends on every arrival at the main screen, and its click
// log, get their own replies, empty for a player with nothing there (the
// notices and the marquee have something to say: their test is below; the
// boss panels always show their bosses: SandboxBossTest).
TEST_F(SandboxGameServerTest, TheMainScreenRequestsGetTheirOwnReplies) {
  Enter();
  // None of these requests has a field, so any empty body stands for each.
  const struct {
    int32_t request;
    int32_t reply;
  } cases[] = {
      {pb::CS_CHEAT_LOG, pb::SC_CHEAT_LOG},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.request);
    ASSERT_TRUE(probe_->Send(one.request, pb::CSHeartbeat()));
    const auto reply = probe_->Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, one.reply);
    EXPECT_EQ(reply->body, "") << "nothing to show";
  }
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

TEST_F(SandboxGameServerTest, ATreasureScrollIsFoughtOnceAndUsedUpByItsReport) {
  Enter();
  GiveRole([](sandbox::Role& role) {
    role.treasures[3] = 110001;
    role.treasures[4] = 111001;
  });
  pb::CSStageTreasureEnd early;
  early.set_id(3);
  early.set_result(true);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_END, early));
  ExpectPlainFailure();

  pb::CSStageTreasureBegin begin;
  begin.set_id(3);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_BEGIN, begin));
  const auto begun = probe_->Expect<pb::SCStageTreasureBegin>(pb::SC_TREASURE_BEGIN);
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->id(), 3);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_END, early));
  const auto ended = probe_->Expect<pb::SCStageTreasureEnd>(pb::SC_TREASURE_END);
  ASSERT_TRUE(ended);
  ASSERT_EQ(ended->views_size(), 1) << "the treasure stage's drop";
  EXPECT_EQ(ended->views(0).count(), 3000);
  ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_BEGIN, begin));
  ExpectPlainFailure();

  // The random-event scroll draws a fought event of the player's band.
  pb::CSStageTreasureRandomBegin draw;
  draw.set_id(4);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_RANDOM_BEGIN, draw));
  const auto drawn = probe_->Expect<pb::SCStageTreasureRandomBegin>(pb::SC_TREASURE_RANDOM_BEGIN);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->randomeventtype(), 1);
  pb::CSStageTreasureRandomEnd report;
  report.set_id(4);
  report.set_randomeventtype(drawn->randomeventtype());
  report.set_result(true);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_RANDOM_END, report));
  const auto won = probe_->Expect<pb::SCStageTreasureRandomEnd>(pb::SC_TREASURE_RANDOM_END);
  ASSERT_TRUE(won);
  ASSERT_EQ(won->views_size(), 2);
  EXPECT_EQ(won->views(0).count(), 2000) << "the level-10 band's coins";
  const auto left = server_->Roles().Find(kUserId)->treasures;
  EXPECT_FALSE(left.contains(3) || left.contains(4)) << "both scrolls are used up";
}

TEST_F(SandboxGameServerTest, NoticesAndStandingBroadcastsAnswerTheirRequests) {
  Enter();
  ASSERT_TRUE(probe_->Send(pb::CS_NOTICE_GET, pb::CSNoticeGet()));
  const auto notices = probe_->Expect<pb::SCNoticeGet>(pb::SC_NOTICE_GET);
  ASSERT_TRUE(notices);
  ASSERT_EQ(notices->notices_size(), 3);
  std::set<int64_t> dates;
  for (const pb::Notice& notice : notices->notices()) {
    EXPECT_FALSE(notice.title().empty());
    EXPECT_FALSE(notice.content().empty());
    dates.insert(notice.createtime());
  }
  EXPECT_EQ(dates.size(), 3u) << "each notice has a date of its own";

  ASSERT_TRUE(probe_->Send(pb::CS_MARQUEE, pb::CSMarquee()));
  const auto standing = probe_->Expect<pb::SCMarquee>(pb::SC_MARQUEE);
  ASSERT_TRUE(standing);
  ASSERT_FALSE(standing->marquees().empty());
  for (const pb::Marquee& marquee : standing->marquees()) {
    EXPECT_GT(marquee.id(), 0) << "shown once per player, not at every request";
    EXPECT_GT(marquee.times(), 0);
  }
}

TEST_F(SandboxGameServerTest, APushedBroadcastReachesThePlayersInTheGameOnly) {
  GameClientProbe outside(server_->GamePort(), config_.bodyKey);
  ASSERT_TRUE(outside.Connected());
  Enter();
  const int32_t id = server_->Broadcast("全服广播", 2);
  const auto pushed = probe_->Expect<pb::SCMarquee>(pb::SC_MARQUEE);
  ASSERT_TRUE(pushed);
  ASSERT_EQ(pushed->marquees_size(), 1);
  EXPECT_EQ(pushed->marquees(0).id(), id);
  EXPECT_EQ(pushed->marquees(0).content(), "全服广播");
  EXPECT_EQ(pushed->marquees(0).times(), 2);
  EXPECT_NE(server_->Broadcast("下一条", 1), id) << "every push has an id of its own";

  // What a connection that has not entered gets first is its own reply.
  ASSERT_TRUE(outside.Send(pb::CS_HEART_BEAT, pb::CSHeartbeat()));
  const auto first = outside.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, pb::SC_HEART_BEAT);
}

TEST_F(SandboxGameServerTest, UnansweredRequestsGetThePlainFailureAndALogLine) {
  Enter();
  // The game-master command, which the client never sends.
  ASSERT_TRUE(probe_->Send(pb::CS_HUMAN_GM, pb::CSHumanGM()));
  ExpectPlainFailure();
  EXPECT_EQ(server_->GameStats().Unanswered(), 1);
  EXPECT_TRUE(ServerLogged("CSHumanGM"));
  // The connection stays usable.
  ASSERT_TRUE(probe_->Send(pb::CS_HEART_BEAT, pb::CSHeartbeat()));
  EXPECT_TRUE(probe_->Next());
}

}  // namespace
}  // namespace e2e
