/*
 * Plays the catch mode of the pet development window, mode 7, from the tap on its button to the
 * end of the story that tells the result. The tap sends CSPetCatch and hides the button; the tests
 * then answer with a PetCatch notification and step frames to move the story along. The panel
 * reads pets, souls and the team's CatchCount from the data store, so each test sets them before
 * the step that needs them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "PetDevelopFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetEventCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "features/pets/PetDevelopWindow.h"
#include "proto/client/Pet.pb.h"
#include "support/StoreRows.h"

namespace {

namespace pb = com::halcyon::protomsg;

// Event 1 of the sample tells three lines naming the pet; 9 only one.
class PetDevelopCatchTest : public pet_testing::PetDevelopTest {
 protected:
  // The blanks after the first text leave this story at one line. The panel takes the {0} out of
  // the title and shows the pet's name beside it, so the line reads as 远处传来的叫声 and 雷豹.
  PetDevelopCatchTest() { testsupport::AddRow<PetEventCsvData>("9,远处传来{0}的叫声,,,1,1,1,,,,"); }

  static engine::ui::Toggle& Toggle() { return *Object("Center/Catch/Cost/Toggle")->GetComponent<engine::ui::Toggle>(); }
  // Counts from 1. A hidden line reads as a dash even if its texts are still filled, so leftovers
  // of an earlier story do not pass for told lines.
  static std::string Line(int k) {
    const std::string line = "Center/Catch/grid_CatchElement/c_CatchElement" + std::to_string(k);
    if (!Shown(line)) return "-";
    return TextAt(line + "/offest/txt_Title") + "|" + TextAt(line + "/offest/txt_Value");
  }
  static std::vector<std::string> Story() { return {Line(1), Line(2), Line(3), Line(4)}; }
  // Plays the server's answer. The explicit template arguments fix the payload as two int32_t and
  // a string; with result 1 the tests pass a pet id as content, with result 2 items as id|count
  // pairs joined by semicolons.
  static void Caught(int32_t eventId, int32_t result, const std::string& content) {
    NotifierManager::Notify<int32_t, int32_t, std::string>(GamePetEvents::PetCatch, eventId, result, content);
  }
  [[nodiscard]] size_t DetailOpens() const { return OpensOf(WindowID::PetInfoWindow).size(); }
  // 0.8 s at 30 frames a second, the story's step.
  static constexpr int kStep = 24;
};

TEST_F(PetDevelopCatchTest, CatchesLeftComeFromTheTeamOrTheDailyCatchesAndRefusalsSendNothing) {
  // The fixture has already stored a team record, which would otherwise supply the count instead
  // of the daily 10.
  static_cast<void>(DataManager::RemoveTable<PetTeamData>());
  // One pet short of the limit: with 299 the catch is still sent, with the 300th added below it is
  // refused.
  for (int32_t id = 1; id <= 299; ++id) AddPet(id, 300001, 1);
  Open(7);
  EXPECT_TRUE(Shown("Center/Catch"));
  EXPECT_EQ(TextAt("Center/Catch/Cost/Times/Value"), "10") << "no team record: the daily catches";
  Tap("Center/Catch/btn_Done");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSPetCatch"}) << "299 pets";
  EXPECT_FALSE(Shown("Center/Catch/btn_Done")) << "busy until the result";
  Manager().CloseWindow(WindowID::PetDevelopWindow);

  AddPet(300, 300001, 1);
  Open(7);
  EXPECT_TRUE(Shown("Center/Catch/btn_Done")) << "a redraw ends the busy state";
  Tap("Center/Catch/btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"宠物数量已达上限"});
  Manager().CloseWindow(WindowID::PetDevelopWindow);

  // A new record, since the fixture's own was removed above. The store still holds 300 pets, so
  // both refusals apply here and the tip shows that the spent catches are checked first.
  auto team = std::make_shared<PetTeamData>();
  team->CatchCount = 0;
  DataManager::AddOrUpdateSvrData(team);
  Open(7);
  EXPECT_EQ(TextAt("Center/Catch/Cost/Times/Value"), "0");
  Tap("Center/Catch/btn_Done");
  EXPECT_EQ(Tips().back(), "今日捕捉次数已用完");
  EXPECT_EQ(requests_.Types().size(), 1u);
}

TEST_F(PetDevelopCatchTest, TheSoulToggleSpendsOnlyWhatIsHeld) {
  team_->CatchCount = 3;
  Open(7);
  EXPECT_EQ(TextAt("Center/Catch/Cost/Tools/Value"), "<color=#E93F48>0</color>/1");
  EXPECT_FALSE(Toggle().IsOn());
  Tap("Center/Catch/Cost/Toggle");
  EXPECT_FALSE(Toggle().IsOn()) << "switched back off: none held";
  EXPECT_EQ(GlobalData::GetUseJinghun(), 0);
  EXPECT_EQ(Tips(), std::vector<std::string>{"魂石不足"});

  // The held count comes before the needed one and is cut to whole units of 10000, so 12000 reads
  // as 1万.
  HoldSouls(12000);
  Tap("Center/Catch/Cost/Toggle");
  EXPECT_TRUE(Toggle().IsOn());
  EXPECT_EQ(GlobalData::GetUseJinghun(), 1);
  EXPECT_EQ(TextAt("Center/Catch/Cost/Tools/Value"), "<color=#4CFF51>1万</color>/1");
  EXPECT_EQ(Tips().back(), "捕捉时将消耗魂石");
  Tap("Center/Catch/btn_Done");
  EXPECT_EQ(requests_.Body<pb::CSPetCatch>("CSPetCatch").isusejinhun(), 1);
  // A one-line story is over after one step and brings the button back, which the second catch
  // below needs.
  Caught(9, 0, "");
  StepFrames(kStep);
  Tap("Center/Catch/Cost/Toggle");
  EXPECT_EQ(GlobalData::GetUseJinghun(), 0);
  EXPECT_EQ(Tips().back(), "捕捉时不消耗魂石");

  // Wanted but gone by the catch: switched off and caught without.
  Tap("Center/Catch/Cost/Toggle");
  ASSERT_TRUE(Toggle().IsOn());
  // Takes the souls away behind the toggle's back, so the catch itself has to notice the shortage.
  static_cast<void>(DataManager::RemoveTable<ItemSvrData>());
  Tap("Center/Catch/btn_Done");
  EXPECT_FALSE(Toggle().IsOn());
  EXPECT_EQ(Tips().back(), "魂石不足");
  // Index 1 is the second catch; the first one carried the soul flag.
  EXPECT_EQ(requests_.Body<pb::CSPetCatch>("CSPetCatch", 1).isusejinhun(), 0);
}

TEST_F(PetDevelopCatchTest, TheStoryTellsALineEveryStepAndTheDetailFollowsTheThird) {
  team_->CatchCount = 3;
  // The result names the pet only by its id, so pet 7 has to be stored before it arrives.
  AddPet(7, 300006, 6);
  Open(7);
  Tap("Center/Catch/btn_Done");
  team_->CatchCount = 2;
  Caught(1, 1, "7");
  const std::string name = "<color=#E93F48>雷豹</color>";
  EXPECT_EQ(Story(), (std::vector<std::string>{"草丛中窜出了|" + name, "-", "-", "-"}));
  EXPECT_FALSE(Shown("Center/Catch/btn_Done"));
  // Counted from the result, the second line comes on frame 24, the third on 48, and the detail
  // and the button on 72.
  StepFrames(kStep - 1);
  EXPECT_EQ(Line(2), "-") << "not before 0.8 s";
  StepFrames(1);
  EXPECT_EQ(Line(2), "警惕地看着你|" + name);
  StepFrames(kStep);
  EXPECT_EQ(Line(3), "被你收服了|" + name);
  EXPECT_EQ(DetailOpens(), 0u) << "only after the third line";
  EXPECT_EQ(Line(4), "-");
  StepFrames(kStep);
  ASSERT_EQ(DetailOpens(), 1u);
  // Kept in a local because the any_cast below yields a pointer into its first argument.
  const std::vector<WindowArgs> opens = OpensOf(WindowID::PetInfoWindow);
  ASSERT_FALSE(opens[0].empty());
  const auto* pet = std::any_cast<std::shared_ptr<PetSvrData>>(&opens[0][0]);
  ASSERT_TRUE(pet && *pet);
  EXPECT_EQ((*pet)->Id, 7);
  EXPECT_TRUE(Shown("Center/Catch/btn_Done"));
  EXPECT_EQ(TextAt("Center/Catch/Cost/Times/Value"), "2");
}

TEST_F(PetDevelopCatchTest, ShortStoriesItemsAndUnknownEvents) {
  team_->CatchCount = 3;
  AddPet(7, 300006, 6);
  Open(7);
  Caught(9, 1, "7");
  EXPECT_EQ(Story(), (std::vector<std::string>{"远处传来的叫声|<color=#E93F48>雷豹</color>", "-", "-", "-"}));
  StepFrames(3 * kStep);
  EXPECT_EQ(DetailOpens(), 0u) << "a one-line story opens no detail";
  EXPECT_TRUE(Shown("Center/Catch/btn_Done"));

  // Two items are won, but the third line names only the first, 100001, and without its count.
  Caught(3, 2, "100001|5;100002|1");
  StepFrames(2 * kStep);
  EXPECT_EQ(Line(1), "天边飞来了|");
  EXPECT_EQ(Line(3), "成为了你的伙伴|" + DataManager::Get<ItemCsvData>(RecordKey::Int(100001))->Name);
  StepFrames(kStep);
  EXPECT_EQ(DetailOpens(), 0u);

  // No story starts for this id, so there is no last step to bring the button back.
  Caught(4242, 0, "");
  EXPECT_EQ(Tips(), std::vector<std::string>{"捕捉事件不存在"});
  StepFrames(3 * kStep);
  EXPECT_FALSE(Shown("Center/Catch/btn_Done")) << "busy until drawn again";
}

TEST_F(PetDevelopCatchTest, AStoryCutShortByClosingEndsOnTheHiddenPanel) {
  team_->CatchCount = 3;
  AddPet(7, 300006, 6);
  Open(7);
  Caught(1, 1, "7");
  Manager().CloseWindow(WindowID::PetDevelopWindow);
  StepFrames(3 * kStep);
  EXPECT_EQ(Line(3), "-") << "hidden";
  // ActiveSelf looks at the button's own switch; Shown would be false here whatever the story did,
  // because the closed window hides everything below it.
  EXPECT_TRUE(Object("Center/Catch/btn_Done")->ActiveSelf()) << "the story went on to its end";
}

}  // namespace
