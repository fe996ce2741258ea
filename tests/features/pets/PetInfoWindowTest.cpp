/*
 * Opens the pet detail popup through the window manager with pet records as arguments, lets frames
 * run, then reads the texts and the visibility of its panels. The fixture registers the components
 * and loads the sample tables before a pet is built, because a pet looks up its table row at that
 * moment. Fight positions reach the popup through one team record that the fixture puts in the
 * store and tests edit before opening. Repeated opens work on the same window, so a later open
 * changes what earlier references show.
 */
#include "features/pets/PetInfoWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/PetCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/equipment/SingleDataElement.h"
#include "features/pets/PetClasses.h"
#include "support/AnyClips.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"

namespace {

// The pet detail popup from its template over the sample pet, level,
// attribute and pet-skill tables.
class PetInfoWindowTest : public testsupport::FeatureWindowTest {
 protected:
  PetInfoWindowTest() : FeatureWindowTest(requests_) {
    RegisterEquipmentClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<testsupport::AnyClips>());
    testsupport::LoadSampleTables({"pet", "petlevel", "petsysconfig", "attribute", "buff4", "SoundConfig"});
    // The fixture keeps its own pointer to the stored record, so a test can still fill in team
    // positions after this constructor has run.
    team_ = std::make_shared<PetTeamData>();
    DataManager::AddOrUpdateSvrData(team_);
  }

  // The fixed values feed the expected texts: level 2 and experience 30 give "30/400", growth 40
  // gives "40/100". The row has to be in the store already, since it is looked up here.
  static std::shared_ptr<PetSvrData> Pet(int32_t id, int32_t csvId, int32_t quality, int32_t loyalty = 60) {
    auto pet = std::make_shared<PetSvrData>();
    pet->Id = id;
    pet->PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(csvId));
    pet->Quality = quality;
    pet->Level = 2;
    pet->Exp = 30;
    pet->iFidelityValue = loyalty;
    pet->GrowthVal = 40;
    return pet;
  }
  // The cast gives null both for no window and for one of another type; throwing then fails the
  // test before a null reference can be used. Frames are stepped before returning so that tests
  // read the popup after it has updated.
  PetInfoWindow& Open(WindowArgs args) {
    auto* window = dynamic_cast<PetInfoWindow*>(Manager().OpenWindow(WindowID::PetInfoWindow, std::move(args)));
    if (!window) throw std::runtime_error("the pet detail popup did not open");
    StepFrames();
    return *window;
  }
  static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "<none>"; }
  // An object under an inactive parent counts as hidden, and so does a missing one.
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  // The shown lines of a list as "title：value".
  static std::vector<std::string> Lines(const std::vector<engine::Handle<SingleDataElement>>& lines) {
    std::vector<std::string> shown;
    for (const auto& line : lines) {
      // Unset and inactive entries are skipped, so the size of the result is the number of visible
      // lines.
      if (!line || !line->GetGameObject().ActiveInHierarchy()) continue;
      // The bar is the separator added here; the colon in expected values such as "探险实力：|10"
      // belongs to the title text.
      shown.push_back(Text(line->Title) + "|" + Text(line->Val));
    }
    return shown;
  }

  testsupport::RequestsByType requests_;
  std::shared_ptr<PetTeamData> team_;
};

TEST_F(PetInfoWindowTest, GrowthShowsFromQualityFiveWithoutEvolutionText) {
  struct Case {
    int32_t quality;
    bool growth;
  };
  // The popup is reopened without being closed in between, so the step from quality 4 to 5 also
  // checks that a hidden row comes back.
  for (const Case c : {Case{4, false}, Case{5, true}, Case{7, true}}) {
    const PetInfoWindow& window = Open({Pet(20, 300004, c.quality)});
    EXPECT_EQ(Shown(window.First().growRow.Get()), c.growth) << "quality " << c.quality;
    if (c.growth) {
      EXPECT_EQ(Text(window.First().growVal), "40/100") << "quality " << c.quality;
    }
  }
}

TEST_F(PetInfoWindowTest, APanelShowsExperienceLinesAndTheBonusOfTheFightPosition) {
  // The fox: attack 500, hit 50, defence 20 and crit 10; skills 201 (attack) and 206.
  team_->dicFightTeam[0] = 11;
  // Position 2 is used because its share differs from position 0: 30% against 100%.
  team_->dicFightTeam[2] = 12;
  const PetInfoWindow& main = Open({Pet(11, 300001, 1, 90)});
  const PetInfoWindow::Panel& panel = main.First();
  EXPECT_EQ(Text(panel.petName), "小火狐");
  EXPECT_EQ(Text(panel.petExpVal), "30/400") << "level 2 needs the row's experience";
  EXPECT_EQ(Text(panel.loyalVal), "90(100%)");
  EXPECT_EQ(Text(panel.addVal), "100%(忠诚100%*100%)");
  EXPECT_EQ(Lines(panel.listMainAttri).size(), 8u);
  EXPECT_EQ(Lines(panel.listExplore),
            (std::vector<std::string>{"探险实力：|10", "探险铜钱：|5", "探险物品：|3", "探险元宝：|0"}));
  EXPECT_EQ(Lines(panel.listSkill).size(), 2u) << "skill 0 has no buff row";

  // Loyalty 60 counts as 50% and position 2 as 30%, so 0.5 * 0.3 gives 15%. This open replaces the
  // pet behind panel, so the checks on pet 11 have to come first.
  EXPECT_EQ(Text(Open({Pet(12, 300001, 1, 60)}).First().addVal), "15%(忠诚50%*30%)");
  // Pet 13 holds no fight position, which makes its position share 0%, and level 999 has no level
  // row to supply the needed experience.
  auto stranger = Pet(13, 300001, 1, 60);
  stranger->Level = 999;
  const PetInfoWindow& other = Open({stranger});
  EXPECT_EQ(Text(other.First().addVal), "0%(忠诚50%*0%)") << "outside the own fight team";
  EXPECT_EQ(Text(other.First().petExpVal), "30") << "no level row: the bare experience";
}

TEST_F(PetInfoWindowTest, APreviewPetShowsLevelOneAndFullLoyalty) {
  const auto preview =
      std::make_shared<PetSvrData>(PetSvrData::Preview(*DataManager::Get<PetCsvData>(RecordKey::Int(300002)), 0));
  const PetInfoWindow& window = Open({preview});
  EXPECT_EQ(Text(window.First().petExpVal), "0/100");
  EXPECT_EQ(Text(window.First().loyalVal), "100(100%)");
  // No fight position is set in this test, so even full loyalty yields no bonus.
  EXPECT_EQ(Text(window.First().addVal), "0%(忠诚100%*0%)");
}

TEST_F(PetInfoWindowTest, AttributeTwentyThreeIsAPercentage) {
  // The value 1250 is in hundredths of a percent and is shown as 12.5%. The pet row below refers
  // to this buff by its id 299, and both rows must be stored before the popup opens.
  testsupport::AddRow<BuffCsvData>("299,回春,23,1250,1250,petskill_299,宠物,0,恢复");
  testsupport::AddRow<PetCsvData>("300099,test,res,icon,1,1|1,299,0,0,,0,0,0,0");
  const PetInfoWindow& window = Open({Pet(30, 300099, 1)});
  EXPECT_EQ(Lines(window.First().listSkill), (std::vector<std::string>{"回春：|生命恢复+12.5%"}));
}

TEST_F(PetInfoWindowTest, TwoPetsShowTwoPanelsAndOneHidesTheSecondAgain) {
  PetInfoWindow& window = Open({Pet(11, 300001, 1), Pet(12, 300002, 2)});
  EXPECT_TRUE(Shown(window.Second().root.Get()));
  EXPECT_EQ(Text(window.Second().petName), "灵猫");
  Open({Pet(13, 300003, 3)});
  EXPECT_FALSE(Shown(window.Second().root.Get()));
  EXPECT_EQ(Text(window.First().petName), "雪兔");

  StepFrames();
  // The mask around the panel, well above it.
  const auto centre =
      engine::ui::ScriptedInput::ScreenPointOf(testsupport::WindowObjectPath(WindowID::PetInfoWindow, "img_Mask"));
  // Stops the test here if the mask has no screen point, since the next line dereferences the
  // result.
  ASSERT_TRUE(centre);
  // Only the height changes: a centre at y 360 would be tapped at 54, which misses the panel but
  // still hits the mask.
  input_->TapAt({centre->x, centre->y * 0.15f});
  StepFrames();
  EXPECT_FALSE(window.IsActive) << "the mask closes the popup";
  Open({});
  EXPECT_EQ(Text(window.First().petName), "雪兔") << "no arguments: the previous pet";
}

TEST_F(PetInfoWindowTest, OpenedWithoutAPetItShowsAnEmptyPanel) {
  // The number 7 stands for an argument that is not a pet and must act like none. No pet was shown
  // before in this test, so there is no previous one to fall back on.
  for (WindowArgs args : {WindowArgs{}, WindowArgs{int32_t{7}}}) {
    const PetInfoWindow& window = Open(std::move(args));
    EXPECT_TRUE(window.IsActive);
    EXPECT_EQ(Text(window.First().petName), "");
    EXPECT_EQ(Text(window.First().loyalVal), "");
    EXPECT_FALSE(Shown(window.First().growRow.Get()));
    EXPECT_TRUE(Lines(window.First().listMainAttri).empty());
    EXPECT_FALSE(Shown(window.Second().root.Get()));
  }
}

}  // namespace
