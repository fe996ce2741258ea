/*
 * Plays the trial stages and scroll events against the local game server over its client protocol.
 * A fight begins with a message whose reply carries a random code, and the end message must bring
 * that code back. Between messages the tests read the role book, or change it directly to reach
 * states such as a used-up day. Payments and rewards arrive as separate item and property messages
 * around the main reply, which the tests read in a set order. The entry snapshot in detail_
 * supplies the ids of bosses and scrolls.
 */
#include <cstdint>
#include <functional>
#include <map>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// Items that pay for a fight. The tests compare the stack left after the payment.
constexpr int32_t kDemonTicket = 100167;
constexpr int32_t kSpreadTicket = 100015;
using testsupport::kGold;
using testsupport::kSkinStone;

// The practice stages, the demon and spread bosses and the random-event
// offers of the local game server, asked as the client asks them.
class SandboxTrialsTest : public GameServerFixture {
 protected:
  // Changes the role in the server's book without a message, so the client is not told. The
  // assertion leaves only this helper; the calling test goes on after a failure.
  void ChangeRole(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, change));
  }
  // Returns a copy, so a later change shows only in a new call. The role must already exist, as
  // the result of Find is not checked.
  sandbox::Role Role() { return *server_->Roles().Find(kUserId); }

  bool SendBegin(int32_t stageId, int32_t diff) {
    pb::CSStagePracticeBegin begin;
    begin.set_stageid(stageId);
    begin.set_diff(static_cast<pb::EAdventureDiff>(diff));
    return probe_->Send(pb::CS_STAGE_PRACTICE_BEGIN, begin);
  }
  std::optional<pb::SCStagePracticeBegin> BeginPractice(int32_t stageId, int32_t diff) {
    // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
    // nothing. Without a reply the result is empty, which callers check before using it.
    EXPECT_TRUE(SendBegin(stageId, diff));
    return probe_->Expect<pb::SCStagePracticeBegin>(pb::SC_STAGE_PRACTICE_BEGIN);
  }
  // A begin the server refuses.
  void RefusedBegin(int32_t stageId, int32_t diff) {
    ASSERT_TRUE(SendBegin(stageId, diff));
    ExpectPlainFailure();
  }
  // The code has to be the one from the reply to the begin of this stage; the time of 20 seconds
  // is the same for each run.
  std::optional<pb::SCStagePracticeEnd> EndPractice(int32_t stageId, int64_t code, bool won) {
    pb::CSStagePracticeEnd end;
    end.set_stageid(stageId);
    end.set_result(won);
    end.set_seconds(20);
    end.set_randomcode(code);
    EXPECT_TRUE(probe_->Send(pb::CS_STAGE_PRACTICE_END, end));
    return probe_->Expect<pb::SCStagePracticeEnd>(pb::SC_STAGE_PRACTICE_END);
  }
  // Draws the random event of scroll 5, of the type the role's draws reach.
  int32_t Draw() {
    pb::CSStageTreasureRandomBegin draw;
    draw.set_id(5);
    EXPECT_TRUE(probe_->Send(pb::CS_TREASURE_RANDOM_BEGIN, draw));
    const auto drawn = probe_->Expect<pb::SCStageTreasureRandomBegin>(pb::SC_TREASURE_RANDOM_BEGIN);
    return drawn ? drawn->randomeventtype() : 0;
  }
  // Answers the drawn event, with false to decline it. The return value says only that the message
  // was sent; whether the server took it shows in the replies that the caller reads.
  bool Accept(int32_t type, bool result = true) {
    pb::CSStageTreasureRandomEnd end;
    end.set_id(5);
    end.set_randomeventtype(type);
    end.set_result(result);
    return probe_->Send(pb::CS_TREASURE_RANDOM_END, end);
  }
};

TEST_F(SandboxTrialsTest, ADemonFightCostsATicketAndOneOfTheDaysFights) {
  Enter();
  pb::CSStageDemonBegin begin;
  begin.set_stageid(9001);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DEMON_BEGIN, begin));
  EXPECT_EQ(ExpectStacks()[kDemonTicket], 4);
  const auto begun = probe_->Expect<pb::SCStageDemonBegin>(pb::SC_STAGE_DEMON_BEGIN);
  ASSERT_TRUE(begun);

  pb::CSStageDemonEnd end;
  end.set_stageid(9001);
  end.set_result(true);
  // A wrong code is refused but leaves the fight open: the same message with the right code is
  // accepted just after.
  end.set_randomcode(begun->randomcode() + 1);
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DEMON_END, end));
  ExpectPlainFailure();
  end.set_randomcode(begun->randomcode());
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DEMON_END, end));
  const auto ended = probe_->Expect<pb::SCStageDemonEnd>(pb::SC_STAGE_DEMON_END);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->dungeon().type(), pb::EST_Demon);
  EXPECT_EQ(ended->dungeon().num(), 1);
  EXPECT_EQ(ended->views_size(), 3) << "the row's drop: coins, a deify stone and a star stone";
  EXPECT_EQ(ExpectStacks().count(100001), 1u);
  ExpectProps();

  // The day's ten fights are the constant's.
  ChangeRole([](sandbox::Role& role) { role.trials.demonUsed = 10; });
  // Four tickets are left, so it is the day's count that refuses this begin and not the price.
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_DEMON_BEGIN, begin));
  ExpectPlainFailure();
}

TEST_F(SandboxTrialsTest, ASpreadBossIsHandedOutAtEntryAndFoughtOnce) {
  Enter();
  ASSERT_EQ(detail_.stage().spread_size(), 2);
  EXPECT_EQ(detail_.stage().spread(0).stageid(), 5001);
  EXPECT_EQ(detail_.stage().spread(0).star(), 2);
  EXPECT_EQ(detail_.stage().spread(1).star(), 3);

  pb::CSStageSpreadBegin begin;
  // The boss is named by the id handed out at entry, not by its stage, and that id is spent with
  // the fight.
  begin.set_id(detail_.stage().spread(1).id());
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_SPREAD_BEGIN, begin));
  EXPECT_EQ(ExpectStacks()[kSpreadTicket], 2);
  const auto begun = probe_->Expect<pb::SCStageSpreadBegin>(pb::SC_STAGE_SPREAD_BEGIN);
  ASSERT_TRUE(begun);
  pb::CSStageSpreadEnd end;
  end.set_id(begin.id());
  end.set_result(false);
  end.set_randomcode(begun->randomcode());
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_SPREAD_END, end));
  const auto ended = probe_->Expect<pb::SCStageSpreadEnd>(pb::SC_STAGE_SPREAD_END);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->dungeon().type(), pb::EST_Spread);
  // The lost fight counts towards the day just as a won one would.
  EXPECT_EQ(ended->dungeon().num(), 1);
  EXPECT_EQ(Role().trials.spreadBosses.size(), 1u) << "a lost fight takes the boss away too";
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_SPREAD_BEGIN, begin));
  ExpectPlainFailure();
}

TEST_F(SandboxTrialsTest, APracticeRunGoesStageByStageInItsDifficultyUntilSettled) {
  Enter();
  EXPECT_FALSE(detail_.stage().has_practice()) << "a new role has no practice record";
  RefusedBegin(11102, 1);  // a run begins on its first stage

  const auto first = BeginPractice(11101, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->practice().status(), 1);
  const auto won = EndPractice(11101, first->randomcode(), true);
  ASSERT_TRUE(won);
  EXPECT_EQ(won->practice().id(), 11101);
  EXPECT_EQ(won->practice().score(), 200) << "the stage's experience";

  RefusedBegin(11201, 2);  // another difficulty while a run is open
  const auto second = BeginPractice(11102, 1);
  ASSERT_TRUE(second);
  ASSERT_TRUE(EndPractice(11102, second->randomcode(), true));

  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_PRACTICE_FINISH, pb::CSStagePracticeFinish()));
  const auto settled = probe_->Expect<pb::SCStagePracticeFinish>(pb::SC_STAGE_PRACTICE_FINISH);
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->practice().status(), 0);
  // Settling keeps the last stage reached, while the status goes from 1 during the run back to 0.
  EXPECT_EQ(settled->practice().id(), 11102);
  ASSERT_EQ(settled->practice().maxscore_size(), 1);
  // The score adds up over the run: 200 after the first stage and 600 after the second, which
  // therefore gave 400. At ten coins a point this makes the 6000 below.
  EXPECT_EQ(settled->practice().maxscore(0).maxscore(), 600);
  ASSERT_EQ(settled->views_size(), 1);
  EXPECT_EQ(settled->views(0).count(), 6000) << "ten coins a point";
  ExpectStacks();
  ExpectProps();

  // The third run of the day leaves none.
  ChangeRole([](sandbox::Role& role) { role.trials.practice.runsToday = 2; });
  const auto third = BeginPractice(11301, 3);
  ASSERT_TRUE(third);
  ASSERT_TRUE(EndPractice(11301, third->randomcode(), false));
  ASSERT_TRUE(probe_->Send(pb::CS_STAGE_PRACTICE_FINISH, pb::CSStagePracticeFinish()));
  const auto last = probe_->Expect<pb::SCStagePracticeFinish>(pb::SC_STAGE_PRACTICE_FINISH);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->practice().status(), 2);
  RefusedBegin(11101, 1);

  // The next game day has its runs again, in the entry's snapshot and at a begin.
  ChangeRole([](sandbox::Role& role) { --role.gameDay; });
  Enter();
  EXPECT_EQ(detail_.stage().practice().status(), 0);
  // Once more, this time with no entry in between, so the begin itself has to notice the new day.
  // The count of 1 below shows that a run is counted when it begins, not when it is settled.
  ChangeRole([](sandbox::Role& role) { --role.gameDay; });
  ASSERT_TRUE(BeginPractice(11201, 2));
  EXPECT_EQ(Role().trials.practice.runsToday, 1);
}

TEST_F(SandboxTrialsTest, AScrollIsThrownAwayOnceAndNotInTheMiddleOfItsEvent) {
  Enter();
  ASSERT_EQ(detail_.treasure_size(), 2) << "a new role's two scrolls";
  pb::CSStageTreasureDiscard discard;
  discard.set_id(detail_.treasure(0).id());
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_DISCARD, discard));
  const auto dropped = probe_->Expect<pb::SCStageTreasureDiscard>(pb::SC_TREASURE_DISCARD);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->id(), discard.id());
  // The same id again: the scroll is gone, so there is nothing left to throw away.
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_DISCARD, discard));
  ExpectPlainFailure();

  ChangeRole([](sandbox::Role& role) { role.treasures = {{5, 111001}}; });
  // The draw opens the scroll's event, and until that is answered the scroll cannot be discarded.
  ASSERT_NE(Draw(), 0);
  discard.set_id(5);
  ASSERT_TRUE(probe_->Send(pb::CS_TREASURE_DISCARD, discard));
  ExpectPlainFailure();
}

TEST_F(SandboxTrialsTest, TheRandomEventOffersSellAPetAndRaiseTheWornSkin) {
  Enter();
  ChangeRole([](sandbox::Role& role) {
    role.treasures = {{5, 111001}};
    // The type drawn follows from how many events the role has drawn. Starting at 1, the three
    // draws of this test give the types 3, 4 and 2 in turn, so the order of the sections below
    // cannot be changed freely.
    role.trials.eventsDrawn = 1;
  });
  const size_t pets = Role().pets.pets.size();
  ASSERT_EQ(Draw(), 3);
  ASSERT_TRUE(Accept(3));
  EXPECT_EQ(ExpectStacks()[kGold], 450) << "the pet's 50 gold";
  ExpectProps();
  const auto added = probe_->Expect<pb::SCPetAdd>(pb::SC_PET_ADD);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->petinfo_size(), 1);
  const auto bought = probe_->Expect<pb::SCStageTreasureRandomEnd>(pb::SC_TREASURE_RANDOM_END);
  ASSERT_TRUE(bought);
  // 0 after buying the pet; after the skin event further down, the same field holds the skin's new
  // level, 2.
  EXPECT_EQ(bought->shengjianglv(), 0);
  EXPECT_EQ(Role().pets.pets.size(), pets + 1);
  EXPECT_TRUE(Role().treasures.empty());

  // The skin event: the level-1 row asks one stone and 100 gold.
  ChangeRole([](sandbox::Role& role) { role.treasures = {{5, 111001}}; });
  ASSERT_EQ(Draw(), 4);
  // The role has gold enough but no stone yet. The message is sent, so this is true, and the
  // refusal comes as the answer.
  ASSERT_TRUE(Accept(4));
  ExpectPlainFailure();
  EXPECT_FALSE(Role().treasures.empty()) << "a refused purchase leaves the scroll";
  ChangeRole([](sandbox::Role& role) { role.items[kSkinStone] = 1; });
  // Accepted without a new draw, so the refusal left the event open as well as the scroll.
  ASSERT_TRUE(Accept(4));
  const auto stacks = ExpectStacks();
  // A stack that is used up is still reported, with a count of 0; at() would throw if it were
  // missing. The gold goes from 450 to 350.
  EXPECT_EQ(stacks.at(kSkinStone), 0);
  EXPECT_EQ(stacks.at(kGold), 350);
  ExpectProps();
  const auto skin = probe_->Expect<pb::SCSkinUpdate>(pb::SC_HUMAN_SKIN_UPDATE);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->skin().level(), 2);
  const auto raised = probe_->Expect<pb::SCStageTreasureRandomEnd>(pb::SC_TREASURE_RANDOM_END);
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->shengjianglv(), 2);

  // Declined, the scroll is used and nothing is paid.
  ChangeRole([](sandbox::Role& role) { role.treasures = {{5, 111001}}; });
  ASSERT_EQ(Draw(), 2);
  // The scroll is used up by the answer itself, whether the offer is taken or not.
  ASSERT_TRUE(Accept(2, false));
  ASSERT_TRUE(probe_->Expect<pb::SCStageTreasureRandomEnd>(pb::SC_TREASURE_RANDOM_END));
  EXPECT_TRUE(Role().treasures.empty());
}

}  // namespace
}  // namespace e2e
