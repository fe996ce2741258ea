/*
 * Drives the skill window with taps and events and checks what the player sees, hears and sends. A
 * test puts the player's level and slots into user_, opens the window, taps objects by path and
 * reads back rows, slots, tips and recorded requests. A tap on an equip toggle leads to a request
 * or a tip; the test then plays the server through Answer, which changes the slot in user_ and
 * raises the event the window redraws on. Open has to run before RowPath is used, because it gives
 * the rows the names those paths contain.
 */
#include "features/equipment/SkillWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/GlobalData.h"
#include "data/tables/SkillCsvData.h"
#include "engine/ui/Toggle.h"
#include "features/equipment/SkillElement.h"
#include "features/equipment/SkillIconElement.h"
#include "proto/client/Skill.pb.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// The skill window from its template over the sample skill table: player
// skills 1 to 12 (levels 1, 5, 8, 10, 12, 15, ...), 4 and 6 exclude each
// other. The top bar and the help window are recorders.
class SkillWindowTest : public EquipFixture {
 protected:
  // At level 10 the skills 1 to 4 are open and skill 5, at level 12, is locked. The value 0 marks
  // an empty slot.
  SkillWindowTest() {
    stagetest::LoadSampleTables({"skill"});
    StandIn({WindowID::MainTitleWindow, WindowID::HelpWindow});
    user_->level = 10;
    user_->dicSkillPos = {{0, 0}, {1, 0}, {2, 0}};
  }

  // Names each row after its skill id once the frames have run, so that skill 3 is found as
  // "Row3". A row without table data would break the loop.
  SkillWindow& Open(const WindowArgs& args = {}) {
    Window* window = Manager().OpenWindow(WindowID::SkillWindow, args);
    EXPECT_NE(window, nullptr);
    StepFrames();
    auto& skills = *static_cast<SkillWindow*>(window);
    for (std::size_t i = 0; i < skills.listSkills.size(); ++i) {
      skills.listSkills[i]->GetGameObject().SetName("Row" + std::to_string(skills.listSkills[i]->skillCsvData->Id));
    }
    return skills;
  }
  [[nodiscard]] static std::string RowPath(int32_t skillId, const std::string& part = "") {
    return testsupport::WindowObjectPath(WindowID::SkillWindow, "Center/List/Viewport/Content/Row" +
                                                                     std::to_string(skillId) + part);
  }
  // Searches by skill id at each call, so it doesn't depend on the rows' order or names. After a
  // failed search it returns the first row only to have a valid reference, which needs a list that
  // isn't empty.
  [[nodiscard]] static SkillElement& Row(SkillWindow& window, int32_t skillId) {
    for (const auto& row : window.listSkills) {
      if (row && row->skillCsvData && row->skillCsvData->Id == skillId) return *row;
    }
    ADD_FAILURE() << "no row of skill " << skillId;
    return *window.listSkills.front();
  }
  // Tests the whole chain of parents, so an object under a hidden parent counts as not shown.
  [[nodiscard]] static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  [[nodiscard]] static bool HasNewMark(SkillWindow& window, int32_t skillId) {
    return Shown(Row(window, skillId).SkillIcon->New.Get());
  }
  // The slot contents, by skill id.
  [[nodiscard]] static std::vector<int32_t> Slots(const SkillWindow& window) {
    std::vector<int32_t> slots;
    for (const auto& node : window.listSkillPos) {
      const auto* icon = node->GetGameObject().GetComponentInChildren<SkillIconElement>(true);
      // A slot without an icon or without a skill reads as 0, the same mark that dicSkillPos uses
      // for an empty slot.
      slots.push_back(icon && icon->skillCsvData ? icon->skillCsvData->Id : 0);
    }
    return slots;
  }
  // The server's answer to a slot change.
  void Answer(int32_t slot, int32_t skillId) {
    // The slot is written before the event goes out, because an observer that reads the slots
    // during the event must find the new skill.
    user_->dicSkillPos[slot] = skillId;
    NotifierManager::Notify(UserInfoEvents::ChangeSkill);
    StepFrames();
  }
  // Decodes the sent requests into pairs of slot and skill id, where skill id 0 takes the skill
  // out. A request of another type fails the check here, so the callers needn't look for strays.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Changes() const {
    std::vector<std::pair<int32_t, int32_t>> changes;
    for (const auto& request : requests_.sent) {
      pb::CSHumanChangeSkill body;
      EXPECT_EQ(request.type, "CSHumanChangeSkill");
      EXPECT_TRUE(body.ParseFromArray(request.body.data(), static_cast<int>(request.body.size())));
      changes.emplace_back(body.index(), body.skillid());
    }
    return changes;
  }
};

TEST_F(SkillWindowTest, ALockedRowIgnoresTapsAndAnOpenOnePutsItsSkillIntoTheFirstFreeSlot) {
  // Slot 0 is taken, so the first free slot is 1 and equipping skill 3 has to send {1, 3}.
  user_->dicSkillPos = {{0, 1}, {1, 0}, {2, 0}};
  SkillWindow& window = Open();
  EXPECT_EQ(window.listSkills.size(), 12u) << "only the player's skills";
  EXPECT_TRUE(Shown(Row(window, 5).Lock.Get())) << "level 12 is above the player's 10";
  EXPECT_FALSE(Shown(Row(window, 4).Lock.Get()));
  EXPECT_TRUE(Row(window, 1).ChangePos->IsOn());
  EXPECT_EQ(Row(window, 1).Pos, 0);
  EXPECT_EQ(Slots(window), (std::vector<int32_t>{1, 0, 0}));

  Tap(RowPath(5));
  Tap(RowPath(5, "/offset/tog_Equip"));
  EXPECT_FALSE(GlobalData::GetSkillState(5)) << "the lock mark covers the row and its toggle";
  EXPECT_FALSE(Row(window, 5).ChangePos->IsOn());
  EXPECT_TRUE(requests_.sent.empty());

  Tap(RowPath(3, "/offset/tog_Equip"));
  EXPECT_EQ(Changes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ui_EquipUp"});
  Answer(1, 3);
  EXPECT_EQ(Slots(window), (std::vector<int32_t>{1, 3, 0}));
  EXPECT_EQ(Row(window, 3).Pos, 1);
}

TEST_F(SkillWindowTest, RefusedPlacementsTipAndRedrawTheToggleOff) {
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> slots;
    int32_t text;
  };
  // Both cases try skill 4, which excludes 6. Skills 1, 2 and 3 fill the slots without a conflict
  // and give text 10038; skill 6 in slot 0 gives 10037 although slots 1 and 2 are free.
  for (const Case& c : {Case{"three full slots", {{0, 1}, {1, 2}, {2, 3}}, 10038},
                        Case{"an excluded skill with a slot free", {{0, 6}, {1, 0}, {2, 0}}, 10037}}) {
    SCOPED_TRACE(c.name);
    user_->dicSkillPos = c.slots;
    SkillWindow& window = Open();
    Tap(RowPath(4, "/offset/tog_Equip"));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), Text(c.text));
    EXPECT_FALSE(Row(window, 4).ChangePos->IsOn()) << "opened again from the stored slots";
    EXPECT_TRUE(requests_.sent.empty());
    // Closes the window so that the next case opens it from its own slots. The tips aren't cleared
    // between the cases, hence back() above and the total of two below.
    Tap(testsupport::WindowObjectPath(WindowID::SkillWindow, "Top/btnBack"));
  }
  EXPECT_EQ(Tips().size(), 2u);
}

TEST_F(SkillWindowTest, TakingOutFromTheSlotAndFromTheRowSendTheSameRequest) {
  user_->dicSkillPos = {{0, 0}, {1, 2}, {2, 0}};
  SkillWindow& window = Open();
  const auto& slot = *window.listSkillPos[1]->GetGameObject().GetComponentInChildren<SkillIconElement>(true);
  EXPECT_TRUE(Shown(&slot.btnDown->GetGameObject()));
  EXPECT_FALSE(Shown(&window.listSkillPos[0]->GetGameObject().GetComponentInChildren<SkillIconElement>(true)
                          ->btnDown->GetGameObject()))
      << "an empty slot has nothing to take out";
  // The slot objects are numbered from 1, so listSkillPos[1] lies under img_Skill2.
  Tap(testsupport::WindowObjectPath(WindowID::SkillWindow, "EquipSkill/equipSkill/grid/img_Skill2/" +
                                                               slot.GetGameObject().Name() + "/offset/btn_Close"));
  // No answer has come yet, so slot 1 still holds skill 2 and the row's toggle is still on. That
  // is why this tap asks for {1, 0} a second time, with the row's own sound.
  Tap(RowPath(2, "/offset/tog_Equip"));
  EXPECT_EQ(Changes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {1, 0}}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_EquipUpgrade", "ui_EquipDown"}));
  Answer(1, 0);
  EXPECT_EQ(Slots(window), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(Row(window, 2).ChangePos->IsOn());
}

TEST_F(SkillWindowTest, TheNewMarkShowsOnlyAtThePlayersLevelPerUserUntilTouched) {
  // Level 5 is exactly the level of skill 2, so its neighbours at 1 and 8 test both sides.
  user_->level = 5;
  SkillWindow& window = Open();
  EXPECT_FALSE(HasNewMark(window, 1)) << "level 1 is below the player's";
  EXPECT_TRUE(HasNewMark(window, 2));
  EXPECT_FALSE(HasNewMark(window, 3)) << "level 8 is above";
  Tap(RowPath(2));
  EXPECT_FALSE(HasNewMark(window, 2)) << "a tap on the row";
  EXPECT_TRUE(requests_.sent.empty());

  // The mark is remembered by user id: 4712 sees it although it was touched before, and going back
  // to 4711 must not bring it back. ShowWinData redraws the rows for the id just set.
  user_->userId = 4712;
  window.ShowWinData();
  EXPECT_TRUE(HasNewMark(window, 2)) << "another user on the device has not seen it";
  Tap(RowPath(2, "/offset/tog_Equip"));
  EXPECT_FALSE(HasNewMark(window, 2)) << "a tap on the toggle";
  user_->userId = 4711;
  window.ShowWinData();
  EXPECT_FALSE(HasNewMark(window, 2));
}

TEST_F(SkillWindowTest, OpenedFromTheArenaItClosesToNowhereAndAfterARefusalToTheTopBar) {
  Open({int32_t{2}});
  Tap(testsupport::WindowObjectPath(WindowID::SkillWindow, "Top/btnBack"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::SkillWindow));
  EXPECT_TRUE(OpensOf(WindowID::MainTitleWindow).empty());

  user_->dicSkillPos = {{0, 1}, {1, 2}, {2, 3}};
  // The refusal opens the window again without the argument's effect, so closing it now leads to
  // the top bar. The opens are counted from the start of the test, so one open means the first
  // close added none.
  Open({int32_t{2}});
  Tap(RowPath(4, "/offset/tog_Equip"));
  Tap(testsupport::WindowObjectPath(WindowID::SkillWindow, "Top/btnBack"));
  ASSERT_EQ(OpensOf(WindowID::MainTitleWindow).size(), 1u);
  // any_cast throws unless the argument was stored as exactly int32_t, so this checks its type as
  // well as its value.
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow).front().front()), 1);

  Open();
  Tap(testsupport::WindowObjectPath(WindowID::SkillWindow, "Top/btnHelp"));
  ASSERT_EQ(OpensOf(WindowID::HelpWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow).front().front()), 5);
}

}  // namespace
}  // namespace equiptest
