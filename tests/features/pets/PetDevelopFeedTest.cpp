// The development window's taming and feeding modes: what the panel says
// with and without the item, and what its button sends or refuses.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PetDevelopFixture.h"
#include "proto/client/Pet.pb.h"

namespace pet_testing {
namespace {

namespace pb = com::halcyon::protomsg;

// Taming and feeding draw on the same panel. The closing slash is part of the prefix, so paths are
// appended as they are.
constexpr const char* kPanel = "Center/FeedFree/";

class PetDevelopFeedTest : public PetDevelopTest {
 protected:
  // Adds the level table to those the base constructor loads; it holds the experience a level
  // needs, the 400 in 30/400.
  PetDevelopFeedTest() { testsupport::LoadSampleTables({"petlevel"}); }

  // Opens the mode on a stored pet of level 2 with 30 experience and a
  // loyalty of 60.
  PetDevelopWindow& OpenOn(int32_t mode) {
    AddPet(5, 300001, 2, 0, 2);
    // AddPet has no parameters for experience and loyalty, so a copy of the stored pet gets them
    // and replaces it.
    auto pet = std::make_shared<PetSvrData>(*DataManager::Get<PetSvrData>(RecordKey::Int(5)));
    pet->Exp = 30;
    pet->iFidelityValue = 60;
    DataManager::AddOrUpdateSvrData(pet);
    // The window is handed a pet object of its own, apart from the stored record.
    auto* window = dynamic_cast<PetDevelopWindow*>(
        Manager().OpenWindow(WindowID::PetDevelopWindow, {mode, std::make_shared<PetSvrData>(*pet)}));
    // A gtest ASSERT needs a function returning void, so a helper that returns a reference throws
    // instead.
    if (!window) throw std::runtime_error("the development window did not open");
    StepFrames();
    return *window;
  }
  static std::string Panel(const std::string& path) { return TextAt(kPanel + path); }
  // Caption, value and increase of the result line.
  static std::vector<std::string> Result() {
    return {Panel("Result/Content/Title"), Panel("Result/Content/Value"), Panel("Result/Content/Range")};
  }
};

TEST_F(PetDevelopFeedTest, TamingWithoutASoulStoneShowsTheShortfallInRedAndRefusesWithItsTip) {
  OpenOn(1);
  EXPECT_EQ(Panel("Panel/Title/txt_Title"), "驯服");
  EXPECT_EQ(Panel("btn_Done/Animator/Text"), "驯服");
  // Needed comes before held on this panel, the other way round than on the catch panel.
  EXPECT_EQ(Panel("grid_Icons/Right/txt_Tip"), "<color=#E93F48>1</color>/0");
  EXPECT_EQ(Result(), (std::vector<std::string>{"忠诚：", "60/100", ""}));
  Tap(std::string(kPanel) + "btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"魂石不足"});
  EXPECT_TRUE(requests_.sent.empty());
}

TEST_F(PetDevelopFeedTest, TamingWithSoulStonesShowsOneOfThemAndAPointOfLoyaltyAndSendsOne) {
  // Has to come before OpenOn, since the panel is read right after opening. Three are held, yet
  // one tap offers and sends just one.
  HoldSouls(3);
  OpenOn(1);
  EXPECT_EQ(Panel("grid_Icons/Right/txt_Tip"), "1/3");
  EXPECT_EQ(Result(), (std::vector<std::string>{"忠诚：", "60/100", " +1"}));
  Tap(std::string(kPanel) + "btn_Done");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSPetFeed"});
  const auto feed = requests_.Body<pb::CSPetFeed>("CSPetFeed");
  EXPECT_EQ(feed.ipetid(), 5);
  EXPECT_EQ(feed.jinghuncount(), 1);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(PetDevelopFeedTest, FeedingWithoutAChosenItemShowsTheLevelsNeedAndRefusesWithItsTip) {
  OpenOn(8);
  EXPECT_EQ(Panel("Panel/Title/txt_Title"), "喂养");
  EXPECT_EQ(Result(), (std::vector<std::string>{"经验：", "30/400", ""}));
  EXPECT_FALSE(Shown(std::string(kPanel) + "grid_Icons/Right/c_PropElement"));
  Tap(std::string(kPanel) + "btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"请选择道具"});
  EXPECT_TRUE(requests_.sent.empty());
}

TEST_F(PetDevelopFeedTest, FeedingTheChosenItemsPreviewsTheGainAndSendsTheStackAndCount) {
  auto stack = std::make_shared<ItemSvrData>();
  // The stack id differs from the table id 100179, so the request below proves that the stack is
  // what gets sent.
  stack->Id = 77;
  stack->CsvId = 100179;
  stack->Count = 9;
  stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(100179));
  DataManager::AddOrUpdateSvrData(stack);
  PetDevelopWindow& window = OpenOn(8);
  // A copy, so that choosing 2 leaves the stored stack at 9; the tip shows both as 2/9.
  auto chosen = std::make_shared<ItemSvrData>(*stack);
  chosen->Count = 2;
  // Called directly in place of a choice made in an item window.
  window.ChoosePetExpItem(chosen);
  EXPECT_EQ(Panel("grid_Icons/Right/txt_Tip"), "2/9");
  // Two items of 100 experience each; the gain stands apart and is not yet added to the 30.
  EXPECT_EQ(Result(), (std::vector<std::string>{"经验：", "30/400", "+200"}));
  Tap(std::string(kPanel) + "btn_Done");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSPetUpgrade"});
  const auto upgrade = requests_.Body<pb::CSPetUpgrade>("CSPetUpgrade");
  EXPECT_EQ(upgrade.ipetid(), 5);
  EXPECT_EQ(upgrade.costs().id(), 77);
  EXPECT_EQ(upgrade.costs().count(), 2);
}

}  // namespace
}  // namespace pet_testing
