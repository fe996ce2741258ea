#include <memory>
#include <string>

#include "RolePets.h"
#include "PetRoad.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/PetSvrData.h"
#include "engine/ui/Text.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetWindow.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kPetFood = 100180;

// The pet window as a player reaches it from the top bar, against the local
// servers: taming with a soul item, feeding an experience item chosen
// through the item popup, and every way back.
class PetRoadTest : public PetRoad {
 protected:
  static PetWindow* Pets() { return dynamic_cast<PetWindow*>(Windows().GetWindow(WindowID::PetWindow)); }
  void EnterWithItems() {
    EnterThePetWindow([](sandbox::Role& role) {
      role.items[sandbox::kSoulItem] = 2;
      role.items[kPetFood] = 3;
    });
  }
};

TEST_F(PetRoadTest, TamingAndFeedingOnTheLocalServerAndBackToTheTopBar) {
  EnterWithItems();
  ASSERT_FALSE(HasFatalFailure());
  PetWindow& pets = *Pets();
  ASSERT_NE(pets.PetSvr, nullptr) << "the first pet is chosen";
  const int32_t petId = pets.PetSvr->Id;
  EXPECT_EQ(TextAt(WindowID::PetWindow, "Center/Info/Limit/Value"), "3/300");
  Shot("pet_window");

  // Taming: one soul item a press, the window stays open.
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Train");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->winType, 1);
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/txt_Tip"), "1/2");
  const int32_t loyalty = DataManager::Get<PetSvrData>(RecordKey::Int(petId))->iFidelityValue;
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  ASSERT_TRUE(FramesUntil([&] { return DataManager::Get<PetSvrData>(RecordKey::Int(petId))->iFidelityValue > loyalty; }));
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/txt_Tip"), "1/1")
      << "the reply redraws from the store";
  Shot("pet_develop_tame");
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/Panel/btn_Close");
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::PetDevelopWindow));
  ASSERT_TRUE(IsOpen(WindowID::PetWindow)) << "closing goes back to the pet window";

  // Feeding: the item popup chooses how many of the food to feed.
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Feed");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->winType, 8);
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  EXPECT_TRUE(IsOpen(WindowID::PetDevelopWindow)) << "nothing chosen: a tip, nothing sent";
  EXPECT_TRUE(requests_.Bodies(pb::CS_PET_UPGRADE).empty());
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/btn_None");
  input_->StepFrames(2);
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "the food cell opens the item popup";
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::BagPopupWindow));
  ASSERT_NE(Develop()->feedItem, nullptr);
  const ItemSvrData* food = DataAPI::GetCsvItemId(kPetFood);
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(Develop()->feedItem->Id, food->Id);
  Shot("pet_develop_feed");
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  ASSERT_EQ(requests_.Bodies(pb::CS_PET_UPGRADE).size(), 1u);
  pb::CSPetUpgrade sent;
  ASSERT_TRUE(sent.ParseFromString(requests_.Bodies(pb::CS_PET_UPGRADE)[0]));
  EXPECT_EQ(sent.costs().id(), food->Id) << "the stack's id, not the table id";
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::PetDevelopWindow); })) << "the reply closes the window";
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::PetWindow));

  Tap(WindowID::PetWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::PetWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the road";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e
