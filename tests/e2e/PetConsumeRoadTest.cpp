#include <memory>
#include <string>

#include "PetRoad.h"
#include "RolePets.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetInfoWindow.h"
#include "features/pets/PetWindow.h"

namespace e2e {
namespace {

using namespace sandbox::StartingPet;

// Fusing, swallowing and freeing pets from the pet window against the local servers,
// with a second pet of the fighter's kind given to the role, and the pet
// detail popup over the bag.
class PetConsumeRoadTest : public PetRoad {
 protected:
  static const PetSvrData* Stored(int32_t id) { return DataManager::Get<PetSvrData>(RecordKey::Int(id)); }

  // The pet window, the role holding pet twin_ of the fighter's kind and
  // pet strong_ of quality 5, both in no team, and three soul stones.
  void EnterWithATwin() {
    EnterThePetWindow([this](sandbox::Role& role) {
      role.items[sandbox::kSoulItem] = kSoulStones;
      const auto& fighter = role.pets.pets.at(kFighter);
      twin_ = sandbox::GivePet(role.pets, fighter.icsvid(), fighter.iquality()).id();
      strong_ = sandbox::GivePet(role.pets, kStrongKind, kStrongQuality).id();
    });
  }

  // A quality-5 pet, which may swallow.
  static constexpr int32_t kStrongKind = 300005;
  static constexpr int32_t kStrongQuality = 5;
  static constexpr int64_t kSoulStones = 3;
  int32_t twin_ = 0;
  int32_t strong_ = 0;
};

// The fusion pays the soul stone of star 1's row and gives the one point of
// star experience it needs: the star rises, and the panel shows star 2's.
TEST_F(PetConsumeRoadTest, AFusionConsumesTheTwinAndItsSoulStoneForAPointOfStarExperience) {
  EnterWithATwin();
  ASSERT_FALSE(HasFatalFailure());
  auto* pets = dynamic_cast<PetWindow*>(Windows().GetWindow(WindowID::PetWindow));
  ASSERT_NE(pets->PetSvr, nullptr);
  ASSERT_EQ(pets->PetSvr->Id, kFighter) << "the main fighting pet comes first";
  EXPECT_EQ(TextAt(WindowID::PetWindow, "Center/Info/Limit/Value"), "5/300");

  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Smelt");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->State().winType, 2);
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/grid_Icons/Right/btn_None");
  input_->StepFrames(2);
  Shot("pet_develop_fusion_choice");
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  ASSERT_NE(Develop()->State().choosePet, nullptr) << "the only candidate is the twin";
  EXPECT_EQ(Develop()->State().choosePet->Id, twin_);
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Result/Content/Range"), "+1");
  Shot("pet_develop_fusion");

  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Cost/Value"), "1");
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/btn_Done");
  ASSERT_TRUE(FramesUntil([&] { return Stored(twin_) == nullptr; }));
  Settle();
  Shot("pet_develop_fused");
  EXPECT_EQ(Stored(twin_), nullptr) << "the material is gone";
  EXPECT_EQ(Held(sandbox::kSoulItem), kSoulStones - 1) << "star 1's row costs one soul stone";
  EXPECT_EQ(Stored(kFighter)->Star, 1);
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Result/Content/Value"), "0/2");
  EXPECT_TRUE(IsOpen(WindowID::PetDevelopWindow)) << "below the highest star the panel stays";
  EXPECT_EQ(Develop()->State().choosePet, nullptr);
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Panel/btn_Close");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetWindow)) << "closing goes back to the pet window";
  EXPECT_EQ(TextAt(WindowID::PetWindow, "Center/Info/Limit/Value"), "4/300");

  // The detail popup over the bag, closed by its mask.
  ASSERT_NE(Windows().OpenWindow(WindowID::PetInfoWindow, {std::make_shared<PetSvrData>(*Stored(kFighter))}), nullptr);
  Settle();
  Shot("pet_info_popup");
  // A tap on the mask above the panel.
  const auto centre = engine::ui::ScriptedInput::ScreenPointOf(PathIn(WindowID::PetInfoWindow, "img_Mask"));
  ASSERT_TRUE(centre);
  input_->TapAt({centre->x, centre->y * 0.15f});
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::PetInfoWindow));

  Tap(WindowID::PetWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::PetWindow));
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the road";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

TEST_F(PetConsumeRoadTest, FreeingAPetGivesItsRewardAndReturnsToTheBag) {
  EnterWithATwin();
  ASSERT_FALSE(HasFatalFailure());
  auto* pets = dynamic_cast<PetWindow*>(Windows().GetWindow(WindowID::PetWindow));
  pets->ChooseTarget(nullptr, std::make_shared<PetSvrData>(*Stored(twin_)));
  Settle();
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Free");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->State().winType, 4);
  Shot("pet_develop_free");
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PopupWindow)) << "the confirmation";
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([&] { return Stored(twin_) == nullptr; }));
  Settle();
  EXPECT_FALSE(IsOpen(WindowID::PetDevelopWindow)) << "freeing ends the window";
  EXPECT_TRUE(IsOpen(WindowID::PetWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

TEST_F(PetConsumeRoadTest, ASwallowRaisesTheGrowthAndTellsByHowMuch) {
  EnterWithATwin();
  ASSERT_FALSE(HasFatalFailure());
  // The bag: the two team pets, then the quality-5 pet first of the rest.
  Tap(WindowID::PetWindow, "Center/List/scroll_PetElement/Viewport/Content/2/quill2");
  auto* pets = dynamic_cast<PetWindow*>(Windows().GetWindow(WindowID::PetWindow));
  ASSERT_NE(pets->PetSvr, nullptr);
  ASSERT_EQ(pets->PetSvr->Id, strong_);
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Swallow");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->State().winType, 3);
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/grid_Icons/Right/btn_None");
  input_->StepFrames(2);
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  ASSERT_NE(Develop()->State().choosePet, nullptr);
  Shot("pet_develop_swallow");
  const int32_t growth = Stored(strong_)->GrowthVal;
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/btn_Done");
  ASSERT_TRUE(FramesUntil([&] { return Stored(strong_)->GrowthVal > growth; }));
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Result/Content/Value"),
            std::to_string(Stored(strong_)->GrowthVal) + "/100");
  Tap(WindowID::PetDevelopWindow, "Center/SmeltSwallow/Panel/btn_Close");
  input_->StepFrames();
  EXPECT_TRUE(IsOpen(WindowID::PetWindow)) << "closing goes back to the pet window";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e
