/*
 * Drives the leaderboard window through its tabs, its rows and its request limit. Row puts entries
 * into the store as if a reply had arrived, and GameRankUpdate tells the window to draw them.
 * Asked then reads which boards were requested, and ShownValues reads what is on screen. The time
 * between requests is measured on the server clock, which moves only when a test calls At.
 */
#include "features/bosses/RankWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/records/RankInfoData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossClasses.h"
#include "features/bosses/RankElement.h"
#include "features/pets/PetClasses.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Rank.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "ui/lists/ShownCells.h"
#include "ui/widgets/Table.h"

namespace {

namespace pb = com::halcyon::protomsg;
// The signed-in user and the conversion in Row share this id; a row that carries it is the
// player's own.
constexpr int64_t kRankedRoleId = 100001;
// A test appends the index of a row and the name of its child to get a path it can tap.
const std::string kRankRows = "Normal/p_RankWindow/Center/Rank/scroll_RankElement/Viewport/Content/";

// The leaderboards from their template over rows of the store, on a server
// clock the test sets; the windows it opens are recorders and the requests
// are kept.
class RankWindowTest : public testsupport::FeatureWindowTest {
 protected:
  RankWindowTest() : FeatureWindowTest(requests_) {
    RegisterBossClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"textConfig"});
    user_->roleId = kRankedRoleId;
    // The wire name of this role would be 玩家100001, so finding 现名 in a row shows that the own row
    // is drawn from the live user and not from the stored entry.
    user_->Name = "现名";
    user_->viplv = 4;
    // The clock belongs to a singleton, so it gets a known start here instead of keeping whatever
    // it held.
    At(0);
  }

  // The server clock, seconds after the test's start.
  static void At(double seconds) {
    TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(2024, 3, 10, 12, 0, 0).AddSeconds(seconds);
  }
  // A row as the role listener stores it from the wire.
  static void Row(int32_t type, int32_t rank, int64_t roleId, int64_t score, int32_t deify = 0) {
    pb::HumanRankInfoPB entry;
    entry.mutable_baseinfo()->set_id(roleId);
    entry.mutable_baseinfo()->set_name("玩家" + std::to_string(roleId));
    entry.mutable_baseinfo()->set_serveruid(2);
    entry.set_rank(rank);
    entry.set_score(score);
    entry.set_score2(deify);
    auto row = RankInfoData::FromLeaderboard(entry, type, -1, kRankedRoleId);
    // A failed ASSERT leaves only this helper, not the calling test, which would go on without the
    // row.
    ASSERT_TRUE(row.has_value());
    DataManager::AddOrUpdateSvrData(std::make_shared<RankInfoData>(*row));
  }
  RankWindow& Open() {
    auto* window = dynamic_cast<RankWindow*>(Manager().OpenWindow(WindowID::RankWindow));
    // ASSERT macros need a void function, so a missing window is reported by throwing, which
    // GoogleTest records as a failure of the test.
    if (!window) throw std::runtime_error("the leaderboards did not open");
    return *window;
  }
  // The rank types asked for, in order.
  std::vector<int32_t> Asked() const {
    std::vector<int32_t> types;
    // The index runs over all kept requests, so this suits only moments when nothing but
    // CSRankHuman has been sent since the last clear.
    for (std::size_t i = 0; i < requests_.sent.size(); ++i) {
      types.push_back(requests_.Body<pb::CSRankHuman>("CSRankHuman", i).type());
    }
    return types;
  }
  // The rows on screen, in list order; the list binds its views in its
  // next frame.
  std::vector<RankElement*> Shown(const RankWindow& window) {
    StepFrames();
    return ShownCells<RankElement>(window.rankList.Get());
  }
  std::vector<std::string> ShownValues(const RankWindow& window) {
    std::vector<std::string> values;
    for (const RankElement* row : Shown(window)) {
      const RankElement::RowView& view = row->rankInfoData->IsSelf ? row->Mine : row->Other;
      // An empty VIP text still leaves its separators, hence the two spaces in expected values
      // such as "玩家900001  神3".
      values.push_back(view.name->GetText() + " " + view.vip->GetText() + " " + view.rankVal->GetText());
    }
    return values;
  }

  testsupport::RequestsByType requests_;
};

TEST_F(RankWindowTest, TheFirstOpeningAsksForLevelsAndDrawsItsBoardWithTheOwnRowAsThePlayerIsNow) {
  // Ranks are stored from 0 and shown from 1, so the own row with rank 1 reads "2" further down.
  // The first row has deify level 3 and shows 神3 in place of its score of 48. The row of type 1
  // must not turn up on this board.
  Row(0, 0, 900001, 48, 3);
  Row(0, 1, kRankedRoleId, 30);
  Row(0, 2, 900002, 45);
  Row(1, 0, 900001, 20086);
  RankWindow& window = Open();
  EXPECT_EQ(Asked(), std::vector<int32_t>{0});
  EXPECT_EQ(window.rankVal->GetText(), "等级");
  EXPECT_EQ(window.myRank->GetText(), "未上榜") << "nothing drawn before the reply";
  NotifierManager::Notify(UserInfoEvents::GameRankUpdate);
  EXPECT_EQ(ShownValues(window),
            (std::vector<std::string>{"玩家900001  神3", "现名 特权4 30", "玩家900002  45"}));
  EXPECT_EQ(window.myRank->GetText(), "2");
  EXPECT_TRUE(Shown(window).at(1)->Mine.root->ActiveSelf());

  // Dropping the opening's request lets the next check prove that the tap on the own row sent
  // nothing.
  requests_.sent.clear();
  StepFrames(2);
  ASSERT_TRUE(input_->Tap("UIRoot/UIWin/" + kRankRows + "1/quill1"));
  EXPECT_TRUE(requests_.Types().empty()) << "the own row takes no tap";
  ASSERT_TRUE(input_->Tap("UIRoot/UIWin/" + kRankRows + "2/quill2"));
  // Both fields come from the tapped row: Row gave it role id 900002 and server 2.
  const auto ask = requests_.Body<pb::CSHumanOfflineDetail>("CSHumanOfflineDetail");
  EXPECT_EQ(ask.id(), 900002);
  EXPECT_EQ(ask.serveruid(), 2);

  NotifierManager::Notify(UserInfoEvents::RankDetailFail);
  EXPECT_EQ(Tips(), std::vector<std::string>{"暂无该玩家的详细信息"});
}

TEST_F(RankWindowTest, EachBoardIsAskedForAtMostOnceInTwoMinutesAndAfterAResetAgain) {
  Row(0, 0, 900001, 48, 3);
  Row(1, 0, 900001, 20086);
  Row(1, 1, kRankedRoleId, 10012);
  RankWindow& window = Open();
  Table& tabs = *window.table;
  // Tabs count from 1 and rank types from 0, so tab 2 asks for type 1.
  tabs.SetTabIndex(2, false);
  EXPECT_EQ(Asked(), (std::vector<int32_t>{0, 1}));
  NotifierManager::Notify(UserInfoEvents::GameRankUpdate);
  // Only the end of the stored tower score is shown: 20086 gives 86 and 10012 gives 12.
  EXPECT_EQ(ShownValues(window), (std::vector<std::string>{"玩家900001  86", "现名 特权4 12"}))
      << "the tower's layer, no deify level";
  EXPECT_EQ(window.rankVal->GetText(), "层数");

  // Board 0 was asked for at second 0. At 120 the limit is reached but not passed, so the stored
  // rows are drawn without a request or an event.
  At(120);
  tabs.SetTabIndex(1, false);
  EXPECT_EQ(Asked(), (std::vector<int32_t>{0, 1})) << "exactly two minutes: the stored rows";
  EXPECT_EQ(ShownValues(window), std::vector<std::string>{"玩家900001  神3"});
  EXPECT_EQ(window.myRank->GetText(), "未上榜");
  // One second later tab 3 asks for type 2 for the first time, and tab 1 asks for type 0 again
  // because 121 seconds have passed.
  At(121);
  tabs.SetTabIndex(3, false);
  tabs.SetTabIndex(1, false);
  EXPECT_EQ(Asked(), (std::vector<int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(window.rankVal->GetText(), "等级");

  // Closed and opened again within the time: the stored rows.
  window.Close();
  requests_.sent.clear();
  Open();
  EXPECT_TRUE(requests_.sent.empty());
  // A new login drops the server records and the times with them.
  DataManager::ResetStore();
  // The reset dropped the user record as well, so it goes back into the store before the window
  // opens again.
  DataManager::AddOrUpdateSvrData(user_);
  window.Close();
  Open();
  EXPECT_EQ(Asked(), std::vector<int32_t>{0});
}

}  // namespace
