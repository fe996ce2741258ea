#include <optional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "battle/result/FightResultWindow.h"
#include "battle/screen/FightWindow.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "engine/ui/Text.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kFirstStage;
using testsupport::kCoinItem;
// The first stage's clear reward gives this many coins.
constexpr int64_t kClearCoins = 500;
template <typename Message>
std::vector<Message> Parsed(const std::vector<std::string>& bodies) {
  std::vector<Message> messages;
  for (const std::string& body : bodies) {
    Message message;
    EXPECT_TRUE(message.ParseFromString(body));
    messages.push_back(message);
  }
  return messages;
}

class AdventureRoadTest : public BootedClientTest {};

// One adventure stage from the chapter window's Challenge to the result
// window, against the local game server.
TEST_F(AdventureRoadTest, TheFirstStageIsFoughtAndReportedWithItsToken) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  const int32_t userId = userId_;
  const ItemSvrData* startCoins = DataManager::Get<ItemSvrData>(RecordKey::Int(kCoinItem));
  ASSERT_NE(startCoins, nullptr);
  const int64_t coinsBefore = startCoins->Count;

  // Challenge: the begin request for the first stage, once, at the default settings.
  ASSERT_NE(Windows().OpenWindow(WindowID::CharpterWindow), nullptr);
  Tap(WindowID::CharpterWindow, "Center/btnChallenge");
  const auto begins = Parsed<pb::CSStageAdventureBegin>(requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN));
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].stageid(), kFirstStage);
  EXPECT_EQ(begins[0].diff(), pb::EAD_Simple);
  EXPECT_EQ(begins[0].times(), 1);

  // The begin reply closes the chapter window and opens the battle window on
  // the stage record the listener stored.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
  EXPECT_FALSE(IsOpen(WindowID::CharpterWindow));
  const std::optional<sandbox::Role> role = server_->Roles().Find(userId);
  ASSERT_TRUE(role && role->fight);
  const int64_t issued = role->fight->randomCode;
  const StageSvrData* begun = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_NE(begun, nullptr);
  EXPECT_EQ(begun->randomCode, issued);
  EXPECT_EQ(begun->curStageId, kFirstStage);
  const auto* fight = dynamic_cast<FightWindow*>(Windows().GetWindow(WindowID::FightWindow));
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->State().curStageId, kFirstStage);
  EXPECT_FALSE(fight->State().MonsterFighter.empty());

  // The replay, four times faster than the player's battle speed, until the
  // end report goes out.
  engine::Time::SetTimeScale(engine::Time::TimeScale() * 4);
  input_->StepSeconds(0.5);
  Shot("battle");
  const auto ended = [&] { return !requests_.Bodies(pb::CS_STAGE_ADVENTURE_END).empty(); };
  ASSERT_TRUE(FramesUntil(ended, kMaxFightTime)) << "the fight never ended";
  const auto ends = Parsed<pb::CSStageAdventureEnd>(requests_.Bodies(pb::CS_STAGE_ADVENTURE_END));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].stageid(), kFirstStage);
  EXPECT_TRUE(ends[0].result()) << "the new player loses the first stage";
  EXPECT_EQ(ends[0].randomcode(), issued) << "the end report must bring back the server's token";

  // The end reply opens the result window with the clear reward.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
  Settle();
  EXPECT_EQ(server_->GameStats().AdventureEnds(), 1);
  EXPECT_EQ(server_->GameStats().Unanswered(), 0) << "every request of the fight was answered";
  const auto* result = dynamic_cast<FightResultWindow*>(Windows().GetWindow(WindowID::FightResultWindow));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->State().StageId, kFirstStage);
  ASSERT_TRUE(result->Stage().Controls().FightWin && result->Stage().Controls().FightLoss);
  EXPECT_TRUE(result->Stage().Controls().FightWin->ActiveInHierarchy());
  EXPECT_FALSE(result->Stage().Controls().FightLoss->ActiveInHierarchy());
  ASSERT_NE(result->Stage().Controls().GetGold, nullptr);
  EXPECT_EQ(result->Stage().Controls().GetGold->GetText(), std::to_string(kClearCoins));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the battle speed is reset for the result";
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the way";
  Shot("result");

  // The store's adventure record advanced as the server said.
  const StageSvrData* after = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->StageId, server_->Roles().Find(userId)->clearedStage);
  EXPECT_EQ(after->StageId, kFirstStage);
  // And the clear reward's coins reached the bag with the item update.
  const ItemSvrData* coins = DataManager::Get<ItemSvrData>(RecordKey::Int(kCoinItem));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Count, coinsBefore + kClearCoins);
}

}  // namespace
}  // namespace e2e
