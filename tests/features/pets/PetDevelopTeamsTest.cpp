/*
 * Drives the fight team, mode 5, and the adventure team, mode 6, of the pet development window. A
 * tap on a slot remembers its position and opens the pet list, and a tap on a row sends the whole
 * team with the new pet in that slot. The window leaves the stored team alone; the tests play the
 * server's reply by changing team_ where needed and then raising the notification that redraws the
 * panel. The adventure clock is tested by moving the server time and stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PetDevelopFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "engine/Time.h"
#include "features/pets/PetDevelopWindow.h"
#include "proto/client/Pet.pb.h"
#include "support/StoreRows.h"

namespace {

namespace pb = com::halcyon::protomsg;
using PetDevelopTeamsTest = pet_testing::PetDevelopTest;

TEST_F(PetDevelopTeamsTest, FillingFightPositionThreeSendsTheWholeTeamAndTheReplyRedraws) {
  AddPet(1, 300001, 1);
  AddPet(2, 300002, 2);
  AddPet(3, 300003, 3);  // adventuring
  AddPet(4, 300005, 5, 1);
  AddPet(5, 300006, 6);
  AddPet(6, 300004, 5, 3);
  // Position 0 is the main pet and 1 to 4 are the assistants; a position missing from the map is
  // empty.
  team_->dicFightTeam[0] = 1;
  team_->dicFightTeam[1] = 2;
  team_->dicAdventureTeam[1] = 3;
  PetDevelopWindow& window = Open(5);
  EXPECT_TRUE(Shown("Center/Battle"));
  EXPECT_FALSE(Shown("Center/Explore"));
  // Fatal, because the cell is dereferenced two lines on.
  ASSERT_NE(Cell("Center/Battle/IconMain"), nullptr);
  EXPECT_TRUE(Shown("Center/Battle/IconMain/c_PetElement"));
  EXPECT_EQ(Cell("Center/Battle/IconMain")->petSvrData->Id, 1);
  EXPECT_TRUE(Shown("Center/Battle/grid_IconAssistant/1/c_PetElement"));
  for (const char* empty : {"2", "3", "4"}) {
    EXPECT_FALSE(Shown(std::string("Center/Battle/grid_IconAssistant/") + empty + "/c_PetElement")) << empty;
  }

  Tap("Center/Battle/grid_IconAssistant/3/btn_None");
  EXPECT_EQ(window.State().choosePos, 3);
  ASSERT_TRUE(Shown("Center/PetBag"));
  EXPECT_EQ(TextAt("Center/PetBag/Panel/Title/txt_Title"), "选择宠物");
  // The list is read only after some frames, once its rows are in place.
  StepFrames(2);
  // Pets 1 and 2 fight and 3 is adventuring. Pet 5 leads with quality 6; pets 6 and 4 both have
  // quality 5, and three stars go before one.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{5, 6, 4})) << "neither team's pets, by quality then star";
  Tap("Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSPetFightTeam"});
  // Each position goes out, not just the changed one: pets 1 and 2 stay at 0 and 1, pet 5 lands on
  // 3, and the empty positions are 0.
  const pb::PetFightPB sent = requests_.Body<pb::CSPetFightTeam>("CSPetFightTeam").petfightteam();
  EXPECT_EQ((std::vector<int32_t>{sent.imainpos(), sent.ipos1(), sent.ipos2(), sent.ipos3(), sent.ipos4()}),
            (std::vector<int32_t>{1, 2, 0, 5, 0}));
  EXPECT_TRUE(Shown("Center/PetBag")) << "open until the reply";
  EXPECT_EQ(team_->dicFightTeam.size(), 2u) << "the teams change only through the reply";

  // The record has to change before the notification, since the redraw it sets off reads the
  // record.
  team_->dicFightTeam[3] = 5;
  NotifierManager::Notify(GamePetEvents::PetFightTeam);
  EXPECT_FALSE(Shown("Center/PetBag"));
  EXPECT_TRUE(Shown("Center/Battle/grid_IconAssistant/3/c_PetElement"));

  // The main pet's cell chooses a new main pet, never one of either team.
  Tap("Center/Battle/IconMain/c_PetElement");
  EXPECT_EQ(window.State().choosePos, 0);
  StepFrames(2);
  // Pet 5 is on the team by now and has left the list.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{6, 4}));
}

TEST_F(PetDevelopTeamsTest, AdventureSumsTimeAndTheStartAndEndButton) {
  AddPet(1, 300001, 1);
  AddPet(2, 300006, 6);
  AddPet(3, 300002, 2);  // fighting
  AddPet(4, 300003, 3);
  team_->dicAdventureTeam[1] = 1;
  team_->dicAdventureTeam[4] = 2;
  team_->dicAdventureTeam[2] = 4242;  // no longer stored
  team_->dicFightTeam[0] = 3;
  PetDevelopWindow& window = Open(6);
  EXPECT_TRUE(Shown("Center/Explore"));
  std::vector<std::string> sums;
  for (const char* k : {"1", "2", "3", "4"}) sums.push_back(TextAt(std::string("Center/Explore/grid_Attribute/") + k + "/Value"));
  // Pets 1 and 2 add up to 10+60, 5+30, 3+18 and 0+5; the unknown 4242 in slot 2 adds nothing.
  EXPECT_EQ(sums, (std::vector<std::string>{"70", "35", "21", "5"}));
  EXPECT_FALSE(Shown("Center/Explore/Time")) << "no adventure runs";
  EXPECT_EQ(TextAt("Center/Explore/btn_Done/Animator/Text"), "开始");
  EXPECT_TRUE(Shown("Center/Explore/grid_Icons/2/c_PetElement")) << "an unknown pet is an empty cell";
  EXPECT_EQ(Cell("Center/Explore/grid_Icons/2")->petSvrData, nullptr);
  EXPECT_TRUE(Shown("Center/Explore/grid_Icons/1/c_PetElement/offset/btn_Del"));

  Tap("Center/Explore/grid_Icons/3/btn_None");
  StepFrames(2);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{4})) << "the fight team's pet is no candidate";
  Tap("Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  // The id 4242 is sent along unchanged although no such pet is stored, so filling slot 3 does not
  // clear slot 2.
  const pb::CSPetAdventureTeam team = requests_.Body<pb::CSPetAdventureTeam>("CSPetAdventureTeam");
  EXPECT_EQ((std::vector<int32_t>{team.ipos1id(), team.ipos2id(), team.ipos3id(), team.ipos4id()}),
            (std::vector<int32_t>{1, 4242, 4, 2}));
  // Raised without touching team_: it closes the list but leaves slot 3 empty, which the check of
  // its button further down relies on.
  NotifierManager::Notify(GamePetEvents::PetAdventureTeam);
  EXPECT_FALSE(Shown("Center/PetBag"));

  Tap("Center/Explore/btn_Done");
  EXPECT_EQ(requests_.Body<pb::CSPetAdventure>("CSPetAdventure").ioperator(), 1);

  // A start time other than zero marks a running adventure. 200 minutes are past the cap of 120.
  team_->AdventureStartTime = MinutesAgo(200);
  NotifierManager::Notify(GamePetEvents::PetAdventure);
  EXPECT_TRUE(Shown("Center/Explore/Time"));
  EXPECT_EQ(TextAt("Center/Explore/Time/Value"), "120分钟") << "capped at maxtime";
  EXPECT_EQ(TextAt("Center/Explore/btn_Done/Animator/Text"), "结束");
  EXPECT_FALSE(Shown("Center/Explore/grid_Icons/1/c_PetElement/offset/btn_Del")) << "fixed while away";
  EXPECT_TRUE(Shown("Center/Explore/grid_Icons/3/btn_None")) << "an empty slot may still be filled";
  Tap("Center/Explore/btn_Done");
  // The same button sends 1 to start and 2 to end; index 1 picks the second of the two requests.
  EXPECT_EQ(requests_.Body<pb::CSPetAdventure>("CSPetAdventure", 1).ioperator(), 2);
  EXPECT_TRUE(Tips().empty());
  static_cast<void>(window);
}

TEST_F(PetDevelopTeamsTest, AnAdventureTeamWithoutStrengthIsToldAndSendsNothing) {
  AddPet(1, 300001, 1);
  // A pet row without any explore power. Pet 1 has some but is not on the team, so owning a strong
  // pet does not help.
  testsupport::AddRow<PetCsvData>("300009,石头,res,icon,1,1|100,0,0,0,,0,0,0,0");
  AddPet(2, 300009, 1);
  team_->dicAdventureTeam[1] = 2;
  Open(6);
  Tap("Center/Explore/btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"探险队伍没有探险力"});
  EXPECT_TRUE(requests_.Types().empty());
}

TEST_F(PetDevelopTeamsTest, TheClockRedrawsTheMinutesOnceTheTimeScalesSumPastSixty) {
  AddPet(1, 300001, 1);
  team_->dicAdventureTeam[1] = 1;
  team_->AdventureStartTime = MinutesAgo(59 + 59.0 / 60);
  // It runs in every mode, the adventure panel hidden.
  PetDevelopWindow& window = Open(5);
  // Fills the adventure texts although the panel is hidden; TextAt reads hidden objects as well.
  window.ShowExplore();
  EXPECT_EQ(TextAt("Center/Explore/Time/Value"), "59分钟") << "whole minutes, truncated";
  struct Case {
    float scale;
    int frames;
    const char* shown;
  };
  // The redraw needs a sum above 60, not 60 itself: 60 frames at scale 1 and 30 at scale 2 both
  // stop at exactly 60, and one more frame gives 61 or 62.
  for (const Case c : {Case{1, 60, "59分钟"}, Case{1, 61, "69分钟"}, Case{2, 30, "59分钟"}, Case{2, 31, "69分钟"}}) {
    TimeManager::GetSingleton()->gameSeverTime = kNow;
    // Puts 59分钟 back first. The clock then jumps 590 seconds, making 3599 + 590 = 4189, or 69
    // minutes 49 seconds; the two seconds of frames do not reach minute 70.
    window.ShowExplore();
    // The server clock runs on with the frames, two seconds at most here.
    TimeManager::GetSingleton()->gameSeverTime = kNow.AddSeconds(10 * 60 - 10);
    // Empties the sum, so that frames of the previous case do not count towards this one.
    window.State().intenval = 0;
    engine::Time::SetTimeScale(c.scale);
    StepFrames(c.frames);
    EXPECT_EQ(TextAt("Center/Explore/Time/Value"), c.shown) << c.frames << " frames at scale " << c.scale;
  }
}

TEST_F(PetDevelopTeamsTest, WithoutTheTeamRecordBothTeamsAreEmptyAndTheClockIsStill) {
  AddPet(1, 300001, 1);
  static_cast<void>(DataManager::RemoveTable<PetTeamData>());
  PetDevelopWindow& window = Open(6);
  EXPECT_FALSE(Shown("Center/Explore/grid_Icons/1/c_PetElement"));
  EXPECT_FALSE(Shown("Center/Explore/Time"));
  // Enough frames to pass the redraw limit, so the clock's work is reached without a team record.
  StepFrames(61);
  Tap("Center/Explore/grid_Icons/1/btn_None");
  StepFrames(2);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1}));
  Tap("Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  const pb::CSPetAdventureTeam team = requests_.Body<pb::CSPetAdventureTeam>("CSPetAdventureTeam");
  EXPECT_EQ(team.ipos1id(), 1);
  window.ShowBattle();
  EXPECT_FALSE(Shown("Center/Battle/IconMain/c_PetElement"));
}

}  // namespace
