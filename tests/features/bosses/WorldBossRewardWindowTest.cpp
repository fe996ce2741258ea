/*
 * Checks how the world boss reward window turns table rows into a limited set of text lines, and
 * how it closes. Bands replaces the reward table before an opening, and ShownTexts reads back only
 * the lines whose holder is active. The window draws from the tables when it opens, so a test
 * changes them first and then opens it.
 */
#include "features/bosses/WorldBossRewardWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BossWindowFixture.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/WorldBossRewardCsvData.h"
#include "engine/ui/Text.h"
#include "support/StoreRows.h"

namespace bosstest {
namespace {

constexpr WindowID kWorldBossReward = WindowID::WorldBossRewardWindow;

class WorldBossRewardWindowTest : public BossWindowTest {
 protected:
  WorldBossRewardWindow& Open() {
    auto* window = dynamic_cast<WorldBossRewardWindow*>(Manager().OpenWindow(kWorldBossReward));
    if (!window) throw std::runtime_error("the reward window did not open");
    StepFrames();
    return *window;
  }
  // The old table is removed first, so a test sees only its own rows and not those loaded before.
  static void Bands(const std::vector<std::string>& rows) {
    static_cast<void>(DataManager::RemoveTable<WorldBossRewardCsvData>());
    for (const std::string& row : rows) testsupport::AddRow<WorldBossRewardCsvData>(row);
  }
  // A line is hidden by switching off the parent of its text, so the parent is what gets asked. An
  // empty handle counts as hidden.
  static bool Holds(const engine::Handle<engine::ui::Text>& text) {
    return text && text->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf();
  }
  // The size is a template parameter because the window's text arrays differ in length. Hidden
  // lines are skipped, so a position in the result need not match the index in the array.
  template <std::size_t N>
  static std::vector<std::string> ShownTexts(const std::array<engine::Handle<engine::ui::Text>, N>& texts) {
    std::vector<std::string> shown;
    for (const auto& text : texts) {
      if (Holds(text)) shown.push_back(text->GetText());
    }
    return shown;
  }
};

TEST_F(WorldBossRewardWindowTest, RankBandsAreTitledByTheirEnds) {
  // The second column is the lower end of a band and the third its upper end, so "2,3,2" reads
  // 2-3. Equal ends give a single number. A lower end of 1000 is still written out, as 500-1000,
  // while 1001 makes the band open and gives 500及以下.
  Bands({"1,1,1,100002|500", "2,3,2,100002|300;100020|5", "3,99999,11,100002|50", "4,1000,1000,",
         "5,1000,500,100002|10", "6,1001,500,100002|5"});
  WorldBossRewardWindow& window = Open();
  EXPECT_EQ(ShownTexts(window.listRank),
            (std::vector<std::string>{"1", "2-3", "11及以下", "1000", "500-1000", "500及以下"}));
  // Six bands leave the seventh line unused, and it must be off.
  EXPECT_FALSE(Holds(window.listRank[6]));
  EXPECT_EQ(Text(window.listVal1[1]), "300");
  EXPECT_TRUE(Holds(window.listVal2[1]));
  EXPECT_EQ(Text(window.listVal2[1]), "5");
  EXPECT_FALSE(Holds(window.listVal2[0])) << "one reward entry: no second line";
  EXPECT_FALSE(Holds(window.listVal1[3])) << "no reward: the title only";
}

TEST_F(WorldBossRewardWindowTest, AtMostThreeSlotsAndSevenBandsAreDrawn) {
  // Row 24 feeds the join rewards and has four entries for three slots, so the fourth is dropped.
  // Row 23 is empty, which leaves all kill slots hidden.
  testsupport::AddRow<ConstantCsvData>("24,c,100001|1;100002|2;100016|3;100020|4,");
  testsupport::AddRow<ConstantCsvData>("23,c,,");
  std::vector<std::string> rows;
  // Nine bands are two more than the window has lines for.
  for (int i = 1; i <= 9; ++i) {
    const std::string rank = std::to_string(i);
    rows.push_back(rank + "," + rank + "," + rank + ",100002|1");
  }
  Bands(rows);
  WorldBossRewardWindow& window = Open();
  EXPECT_EQ(ShownTexts(window.joinVal), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(ShownTexts(window.killval).empty());
  EXPECT_EQ(ShownTexts(window.listRank).size(), 7u);

  // A shorter table on the next opening hides the rows it no longer has.
  Manager().CloseWindow(kWorldBossReward);
  Bands({"1,1,1,100002|500", "2,3,2,100002|300", "3,10,4,100002|200"});
  // The result is ignored because the reference from the first opening is read again.
  Open();
  EXPECT_EQ(ShownTexts(window.listRank), (std::vector<std::string>{"1", "2-3", "4-10"}));
}

TEST_F(WorldBossRewardWindowTest, TheMaskAndTheCloseButtonCloseIt) {
  Open();
  Tap(kWorldBossReward, "Center/WorldBossReward/Panel/btnClose");
  EXPECT_FALSE(testsupport::IsWindowOpen(kWorldBossReward));
  Open();
  TapOver(kWorldBossReward, "Center/WorldBossReward/Panel/Title");
  EXPECT_TRUE(testsupport::IsWindowOpen(kWorldBossReward)) << "a tap on the panel keeps it";
  // The close button sits 300 to the right of the centre; the panel's edge
  // at 340 and the screen's at 375.
  const auto pointOf = [](const std::string& relative) {
    return engine::ui::ScriptedInput::ScreenPointOf(testsupport::WindowObjectPath(kWorldBossReward, relative));
  };
  const auto centre = pointOf("Mask");
  const auto close = pointOf("Center/WorldBossReward/Panel/btnClose");
  // Either point is empty if its object can't be found, and both are dereferenced next.
  ASSERT_TRUE(centre && close);
  // The measured distance to the button stands for 300 layout units, so scaling it by 360 / 300
  // gives a point 360 units from the centre at any screen scale. That lies between the panel's
  // edge and the screen's, where only the mask can take the tap.
  input_->TapAt({centre->x + (close->x - centre->x) * 360 / 300, centre->y});
  StepFrames();
  EXPECT_FALSE(testsupport::IsWindowOpen(kWorldBossReward));
}

}  // namespace
}  // namespace bosstest
