/*
 * Drives the offline window through its real template: a test sets the player's track levels,
 * level and gold, opens the window, taps a track, and reads back the texts and visible objects.
 * The fixture adds the offline table to those of the stage fixture, whose recorder keeps outgoing
 * requests so that upgrades can be parsed and counted. Player data has to be set before opening or
 * followed by a notification, since the window draws at those moments.
 */
#include "features/stages/OfflineWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/tables/OfflineCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "support/StoreRows.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kOfflineWindow = "Dialog/p_OfflineWindow/";
constexpr const char* kUpgrade = "Dialog/p_OfflineWindow/Center/Hide/Upgrade/btnUpgrade";

// The sample tracks hold levels 0 to 5; reaching level L costs 50 L gold
// and needs player level 5 (L - 1) + 1.
class OfflineWindowTest : public StageWindowTest {
 protected:
  OfflineWindowTest() { LoadSampleTables({"offlineconfig"}); }

  // A missing window and one of another class both give null from the cast; throwing ends the test
  // before a null reference can be formed.
  OfflineWindow& Open() {
    auto* window = dynamic_cast<OfflineWindow*>(Manager().OpenWindow(WindowID::OfflineWindow));
    if (!window) throw std::runtime_error("the offline window did not open");
    return *window;
  }
  // Tracks count from 1 while the names count from 0, so track 4 taps btnCoin1. The argument must
  // lie in 1 to 6.
  void Choose(int32_t track) {
    const char* names[] = {"btnExp1", "btnExp2", "btnExp3", "btnCoin1", "btnCoin2", "btnCoin3"};
    Tap(std::string(kOfflineWindow) + "Center/Tracks/" + names[track - 1]);
  }
  // The question mark keeps an unbound text handle apart from a bound but empty text, which
  // several tests expect.
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  // Returns the track ids of the upgrade requests in sending order, skipping other message types.
  [[nodiscard]] std::vector<int32_t> Upgrades() const {
    std::vector<int32_t> tracks;
    for (const auto& [id, body] : requests_.sent) {
      if (id != pb::CS_HUMAN_OFFLINE_REWARD_UPGRADE) continue;
      pb::CSOfflineRewardUpgrade upgrade;
      EXPECT_TRUE(upgrade.ParseFromString(body));
      tracks.push_back(upgrade.id());
    }
    return tracks;
  }
};

TEST_F(OfflineWindowTest, EachTrackShowsTheRowOfItsLevelAndATrackWithoutALevelIsAtZero) {
  user_->dicOffline = {{2, 3}, {6, 5}};
  OfflineWindow& window = Open();
  EXPECT_FALSE(Shown(window.Hide.Get())) << "no track is chosen on opening";
  const char* titles[] = {"修炼场", "冥想室", "试炼塔", "金矿", "商铺", "集市"};
  const char* levels[] = {"等级0", "等级3", "等级0", "等级0", "等级0", "等级5"};
  for (size_t i = 0; i < window.tracks.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(TextOf(window.tracks[i].title), titles[i]);
    EXPECT_EQ(TextOf(window.tracks[i].value), levels[i]);
    EXPECT_FALSE(Shown(window.tracks[i].select.Get()));
  }
}

TEST_F(OfflineWindowTest, TheChosenTrackShowsItsNextLevelsCostInFullOrItsMaximum) {
  // Id 303 is track 4 at level 2, the row after the player's level 1, so its cost of 123456 is
  // what the detail must show.
  testsupport::AddRow<OfflineCsvData>("303,4,2,金矿,offline_4,每小时产出金币,1200,123456,1");
  user_->level = 30;
  user_->dicOffline = {{4, 1}, {6, 5}};
  OfflineWindow& window = Open();
  Choose(4);
  EXPECT_TRUE(Shown(window.Hide.Get()));
  EXPECT_TRUE(Shown(window.tracks[3].select.Get()));
  EXPECT_EQ(TextOf(window.chooseName), "金矿");
  EXPECT_EQ(TextOf(window.chooseLv), "等级1");
  EXPECT_EQ(TextOf(window.chooseDesc), DataManager::Get<OfflineCsvData>(RecordKey::Int(302))->Desc)
      << "the current level's row";
  EXPECT_EQ(TextOf(window.CostVal), "123456") << "no 万";
  EXPECT_EQ(TextOf(window.LvRequire), "");
  EXPECT_TRUE(Shown(window.Upgrade.Get()));
  EXPECT_FALSE(Shown(window.Max.Get()));

  // Choosing another track must also clear the first one's mark. Track 6 stands at level 5, the
  // last of the sample, so no next row exists.
  Choose(6);
  EXPECT_FALSE(Shown(window.tracks[3].select.Get()));
  EXPECT_EQ(TextOf(window.chooseLv), "等级5");
  EXPECT_FALSE(Shown(window.Upgrade.Get()));
  EXPECT_TRUE(Shown(window.Max.Get()));
  EXPECT_EQ(TextOf(window.LvRequire), "");
}

// Level 99 of track 1 is row 100, and adding one gives 101, which exists but belongs to another
// track. Finding a row at the next id is therefore not enough to offer an upgrade.
TEST_F(OfflineWindowTest, ATracksLastLevelIsItsMaximumEvenWhenTheNextTracksRowFollows) {
  testsupport::AddRow<OfflineCsvData>("100,1,99,修炼场,offline_1,每小时产出经验,9900,4950,491");
  user_->dicOffline = {{1, 99}};
  OfflineWindow& window = Open();
  Choose(1);
  EXPECT_EQ(TextOf(window.chooseLv), "等级99");
  EXPECT_TRUE(Shown(window.Max.Get())) << "row 101 is track 2's level 0";
}

TEST_F(OfflineWindowTest, AnUpgradeChecksTheLevelBeforeTheGoldAndTheRequirementShowsOnlyBelowIt) {
  struct Case {
    int32_t level;
    int32_t gold;
    const char* require;
    std::vector<std::string> tips;
    bool sent;
  };
  // Track 5 at level 2: level 3 needs player level 11 and 150 gold.
  const Case cases[] = {
      {10, 149, "需要11级", {"等级不足"}, false},
      {10, 5000, "需要11级", {"等级不足"}, false},
      {11, 149, "", {"元宝不足"}, false},
      {11, 150, "", {}, true},
  };
  user_->dicOffline = {{5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.gold));
    // Requests and window opens pile up in the fixture, so both are emptied for each case to see
    // only its own tap.
    requests_.sent.clear();
    opens_.clear();
    user_->level = c.level;
    user_->gold = c.gold;
    OfflineWindow& window = Open();
    Choose(5);
    EXPECT_EQ(TextOf(window.LvRequire), c.require);
    Tap(kUpgrade);
    EXPECT_EQ(Tips(), c.tips);
    EXPECT_EQ(Upgrades(), c.sent ? std::vector<int32_t>{5} : std::vector<int32_t>{});
    Manager().CloseWindow(WindowID::OfflineWindow);
  }
}

TEST_F(OfflineWindowTest, TheUpgradeReplyRedrawsWithTheChosenTrackKeptUntilTheWindowCloses) {
  user_->level = 30;
  user_->gold = 1000;
  OfflineWindow& window = Open();
  Choose(2);
  // The level changes in the player data first and the notification follows, because the redraw
  // reads the data as it stands. At level 1 the cost shown is that of level 2, 100 gold.
  user_->dicOffline[2] = 1;
  NotifierManager::Notify(UserInfoEvents::OfflineUpgrade);
  EXPECT_EQ(window.chooseType, 2);
  EXPECT_EQ(TextOf(window.chooseLv), "等级1");
  EXPECT_EQ(TextOf(window.tracks[1].value), "等级1");
  EXPECT_EQ(TextOf(window.CostVal), "100");

  Manager().CloseWindow(WindowID::OfflineWindow);
  user_->dicOffline[2] = 2;
  NotifierManager::Notify(UserInfoEvents::OfflineUpgrade);
  EXPECT_EQ(TextOf(window.tracks[1].value), "等级1") << "a closed window does not redraw";
  // The reference from the first opening is read again here, so the test relies on reopening the
  // same window object, with its choice reset to 0.
  Open();
  EXPECT_EQ(window.chooseType, 0);
  EXPECT_FALSE(Shown(window.Hide.Get()));
  EXPECT_EQ(TextOf(window.tracks[1].value), "等级2");
}

TEST_F(OfflineWindowTest, AMissingRowLeavesItsTrackEmptyAndItsDetailWithoutAnUpgrade) {
  // Row 201 is track 3 at level 0, the level of a player without an entry, so the window has no
  // current row to draw.
  ASSERT_TRUE(DataManager::Remove<OfflineCsvData>(RecordKey::Int(201)));
  OfflineWindow& window = Open();
  EXPECT_EQ(TextOf(window.tracks[2].title), "");
  EXPECT_EQ(TextOf(window.tracks[2].value), "");
  Choose(3);
  EXPECT_TRUE(Shown(window.Hide.Get()));
  Tap(kUpgrade);
  EXPECT_TRUE(Upgrades().empty());
  EXPECT_TRUE(Tips().empty());
}

}  // namespace
}  // namespace stagetest
