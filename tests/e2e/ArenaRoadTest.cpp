/*
 * Plays two roads from the main screen through the client's own windows against the local server:
 * one climbs the arena ladder by beating a rival, the other looks up a rival from the level board.
 * Both tests start from the fixture's entry step, which raises the role and opens the main screen
 * and top bar. After that a step taps an object by its path, waits for the window it should open
 * or close, and then reads the labels from the window's fields. Both end by checking that the
 * server refused no request, which catches a failed call that left the screens looking right.
 */
#include <string>

#include "StagePlayRoad.h"
#include "battle/core/FightManager.h"
#include "data/records/ArenaKingData.h"
#include "data/records/RankDetailData.h"
#include "engine/ui/Text.h"
#include "features/bosses/CompetitionElement.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/CompetitionWindow.h"
#include "features/bosses/RankElement.h"
#include "features/bosses/RankInfoWindow.h"
#include "features/bosses/RankWindow.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/MessageType.pb.h"
#include "ui/lists/ShownCells.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;
// Above the level the arena opens at (30), strong enough to beat the
// weakest rival before a fight's time runs out.
constexpr int32_t kArenaLevel = 60;

class ArenaRoadTest : public StagePlayRoadTest {
 protected:
  // A failed ASSERT here returns only from this helper, not from the test. That is why it checks
  // HasFatalFailure() after its own steps, and why each test must do the same after calling it.
  void EnterAtArenaLevel() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    MoveRoleOn([](sandbox::Role& role) { role.level = kArenaLevel; });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
    // A popup still open after the windows settle is closed, so that the tests tap the main screen
    // and not something lying over it.
    if (IsOpen(WindowID::PopupWindow)) Windows().CloseWindow(WindowID::PopupWindow);
  }
  [[nodiscard]] static CompetitionWindow* Arena() {
    // Gives null when the window is absent or of another type, so the test waits for IsOpen before
    // it dereferences the result.
    return dynamic_cast<CompetitionWindow*>(Windows().GetWindow(WindowID::CompetitionWindow));
  }
  [[nodiscard]] static std::string Text(const engine::Handle<engine::ui::Text>& text) {
    return text ? text->GetText() : "<none>";
  }
};

// From the main screen's arena button: the ranks with the king, then the
// challengers; the weakest one is challenged, the confirmation taken, the
// fight won and reported, the result shows the new rank and leads back to
// the challengers, and the back button to the main screen.
TEST_F(ArenaRoadTest, AChallengerIsBeatenAndThePlayerClimbsTheLadder) {
  EnterAtArenaLevel();
  ASSERT_FALSE(HasFatalFailure());
  // The space at the end is part of the path and must stay.
  Tap(WindowID::MainWindow, "Btns/btn_Competition ");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CompetitionWindow); }));
  UntilNothingWaits();
  Settle();
  Shot("arena-ranks");
  CompetitionWindow& arena = *Arena();
  EXPECT_EQ(Text(arena.firstName), "凌霄剑主");
  EXPECT_EQ(Text(arena.leftTimes), "3");
  EXPECT_EQ(FightManager::Instance()->PVPRank, -1) << "a new player is below the listed places";
  ASSERT_NE(DataManager::Get<ArenaKingData>(), nullptr);

  Tap(WindowID::CompetitionWindow, "Bottom/Label/Tab2");
  UntilNothingWaits();
  Settle();
  Shot("arena-challengers");
  ASSERT_EQ(arena.listChallenger.size(), 3u);
  // The label says "not on the list", the screen's side of the PVPRank of -1 checked above.
  EXPECT_EQ(Text(arena.myName), "未上榜");
  // The last challenger is taken as the weakest. Its place, 10, is the one the player should hold
  // after the win, so the same "10" is expected in the result window and in myName.
  const CompetitionElement& weakest = *arena.listChallenger.back();
  EXPECT_EQ(Text(weakest.Rank), "10");

  // The path is built from the cell's actual object name, so it does not depend on how the list
  // names its cells.
  Tap(WindowID::CompetitionWindow, "Center/LabelChallenge/ChallengeObject/scroll_CompetitionElement/Viewport/Content/" +
                                       weakest.GetGameObject().Name() + "/offset/Challenge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no confirmation";
  EXPECT_EQ(PopupText("TwoBtnDesc"), "确定要挑战该玩家吗？");
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  FightUntilReported(pb::CS_ARENA_FIGHT_END, 1);
  ASSERT_FALSE(HasFatalFailure());
  // Parsed from the bytes the client sent, so result() is what the client claimed, not what the
  // server replied.
  pb::CSArenaFightEnd reported;
  ASSERT_TRUE(reported.ParseFromString(requests_.Bodies(pb::CS_ARENA_FIGHT_END).front()));
  EXPECT_TRUE(reported.result()) << "only a won fight is reported";

  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
  Settle();
  Shot("arena-result");
  const engine::GameObject* now = engine::GameObject::Find(
      PathIn(WindowID::FightResultWindow, "Center/CompetitionWin/RankingResult/Text/Value"));
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetComponent<engine::ui::Text>()->GetText(), "10");
  Tap(WindowID::FightResultWindow, "Center/CompetitionWin/btnCloseWin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CompetitionWindow); })) << "not back in the arena";
  UntilNothingWaits();
  Settle();
  EXPECT_EQ(arena.winType, CompetitionWindow::kChallengeTab);
  // The win moves the player from unlisted to the rival's 10, and the one fight takes the attempts
  // left from 3 to 2.
  EXPECT_EQ(Text(arena.myName), "10");
  EXPECT_EQ(Text(arena.leftTimes), "2");
  Shot("arena-after-win");

  Tap(WindowID::CompetitionWindow, "Bottom/btn_Back");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::CompetitionWindow); }));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// From the main screen's leaderboard button: the level board, a rival's row
// opens that player's details, which close back onto the board.
TEST_F(ArenaRoadTest, ALeaderboardRowOpensThatPlayersDetails) {
  EnterAtArenaLevel();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "grid_Btns/btn_Rank");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RankWindow); }));
  UntilNothingWaits();
  Settle();
  Shot("leaderboards");
  auto& board = *dynamic_cast<RankWindow*>(Windows().GetWindow(WindowID::RankWindow));
  const std::vector<RankElement*> rows = ShownCells<RankElement>(board.rankList.Get());
  // Guards rows.front() below, which must not be called on an empty list.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(Text(board.myRank), "未上榜") << "the player is on the level board";
  const RankElement& first = *rows.front();
  EXPECT_EQ(Text(first.Other.rankVal), "神3");

  // Cell 0 must be the row held in rows.front(), as the name expected in the details is that first
  // player's.
  Tap(WindowID::RankWindow, "Center/Rank/scroll_RankElement/Viewport/Content/0/quill0");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RankInfoWindow); })) << "no player details";
  Settle();
  Shot("player-detail");
  auto& detail = *dynamic_cast<RankInfoWindow*>(Windows().GetWindow(WindowID::RankInfoWindow));
  EXPECT_EQ(Text(detail.roleName), "凌霄剑主");
  EXPECT_EQ(Text(detail.levelTitle), "封神：");
  EXPECT_EQ(detail.dicEquip.size(), 1u) << "the rival wears a piece";
  EXPECT_NE(Text(detail.Score), "0") << "a rival's piece scores as the player's own";

  Tap(WindowID::RankInfoWindow, "Center/RankInfo/Panel/btnClose");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::RankInfoWindow); }));
  EXPECT_TRUE(IsOpen(WindowID::RankWindow));
  Tap(WindowID::RankWindow, "Bottom/btn_Back");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::RankWindow); }));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e
