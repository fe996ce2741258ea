/*
 * Drives the pet window and the development window it opens by taps, against the local servers.
 * EnterThePetWindow first changes the stored role and then enters the game, so the client's first
 * view already holds the given items. After that the tests compare up to three places: the text on
 * screen, the client's DataManager records and the server's own role. Steps inside a test build on
 * one another, since item counts, list positions and the open window come from the step before.
 * StepFrames follows taps that act within the client, while FramesUntil waits for a server reply.
 */
#include <memory>
#include <string>

#include "RolePets.h"
#include "PetRoad.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetWindow.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kPetFood;
using testsupport::kCoin;

// The pet window as a player reaches it from the top bar, against the local
// servers: taming with a soul item, feeding an experience item chosen
// through the item popup, and every way back.
class PetRoadTest : public PetRoad {
 protected:
  static PetWindow* Pets() { return dynamic_cast<PetWindow*>(Windows().GetWindow(WindowID::PetWindow)); }
  // Assigning sets the counts rather than adding to them, so whatever a new role starts with,
  // texts such as "1/2" can be compared exactly. A fatal failure inside this helper only returns
  // from the helper, which is why callers check HasFatalFailure before they touch the window.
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
  // A new role has three pets. PetConsumeRoadTest gives two more and reads 5/300 at the same
  // place.
  EXPECT_EQ(TextAt(WindowID::PetWindow, "Center/Info/Limit/Value"), "3/300");
  Shot("pet_window");

  // Taming: one soul item a press, the window stays open.
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Train");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->State().winType, 1);
  // Cost first, then the number held: one soul item out of the two given. After one taming the
  // same text reads "1/1".
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/txt_Tip"), "1/2");
  // The number is copied before the tap, so the wait below compares against the old value even if
  // the reply changes the record in place.
  const int32_t loyalty = DataManager::Get<PetSvrData>(RecordKey::Int(petId))->iFidelityValue;
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  // The record is looked up again on every frame, so the wait does not depend on the reply keeping
  // the same object.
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
  EXPECT_EQ(Develop()->State().winType, 8);
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  EXPECT_TRUE(IsOpen(WindowID::PetDevelopWindow)) << "nothing chosen: a tip, nothing sent";
  // This also sets the baseline of zero upgrade requests, so the count of one further down can
  // only come from the second press.
  EXPECT_TRUE(requests_.Bodies(pb::CS_PET_UPGRADE).empty());
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/btn_None");
  input_->StepFrames(2);
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "the food cell opens the item popup";
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::BagPopupWindow));
  ASSERT_NE(Develop()->State().feedItem, nullptr);
  // The lookup goes from the table id to the stack in the bag, whose own Id is what the request
  // has to carry.
  const ItemSvrData* food = DataAPI::GetCsvItemId(kPetFood);
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(Develop()->State().feedItem->Id, food->Id);
  Shot("pet_develop_feed");
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/btn_Done");
  // Checked before waiting for the reply: the request must be recorded by the time Tap returns,
  // and exactly once.
  ASSERT_EQ(requests_.Bodies(pb::CS_PET_UPGRADE).size(), 1u);
  pb::CSPetUpgrade sent;
  ASSERT_TRUE(sent.ParseFromString(requests_.Bodies(pb::CS_PET_UPGRADE)[0]));
  EXPECT_EQ(sent.costs().id(), food->Id) << "the stack's id, not the table id";
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::PetDevelopWindow); })) << "the reply closes the window";
  Settle();
  EXPECT_TRUE(IsOpen(WindowID::PetWindow));
  // The food gave a level: the grid effect plays on the detail icon for its clip.
  const engine::GameObject* effect = Pets()->EquipEffect.Effect();
  // Stops the test when there is no effect, because the pointer is used again after the clip. The
  // object therefore has to be switched off at the clip's end, not destroyed.
  ASSERT_TRUE(effect && effect->ActiveSelf()) << "a level gained plays the effect";
  Shot("pet_window_level_up");
  Seconds(2);
  EXPECT_FALSE(effect->ActiveSelf());

  Tap(WindowID::PetWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::PetWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the road";
  // Counts refusals on the server's side, so a refused request fails the test even when the client
  // showed nothing.
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// The fight team, the adventure and a catch from the pet window's tabs: a new
// role fights with its first pet, adventures with its second and keeps its
// third in no team.
TEST_F(PetRoadTest, AFightTeamSetAnAdventureRunAndACatchOnTheLocalServer) {
  EnterWithItems();
  ASSERT_FALSE(HasFatalFailure());
  // False for a closed window and a missing node as well as for a hidden one, and a hidden parent
  // counts too. A wait for "not shown" would thus also end if the window closed, so a positive
  // check on the same window should follow it.
  const auto shown = [](const std::string& path) {
    const Window* window = Windows().GetWindow(WindowID::PetDevelopWindow);
    engine::Transform* node = window ? window->GetGameObject().GetTransform().Find(path) : nullptr;
    return node && node->GetGameObject().ActiveInHierarchy();
  };
  // The development window's way back, to the pet window.
  const auto closeDevelop = [this](const std::string& panel) {
    // Each panel has its own close button, so the caller must name the panel now showing: "Battle"
    // gives Center/Battle/Panel/btn_Close.
    Tap(WindowID::PetDevelopWindow, "Center/" + panel + "/Panel/btn_Close");
    input_->StepFrames();
    EXPECT_FALSE(IsOpen(WindowID::PetDevelopWindow));
    EXPECT_TRUE(IsOpen(WindowID::PetWindow));
  };
  const int32_t userId = DataManager::Get<UserInfoData>()->userId;
  // Reads the server's role by copying it out of an Update that changes nothing. Each call is a
  // fresh snapshot, so it has to be made after the reply it is meant to check.
  const auto role = [this, userId] {
    sandbox::Role copy;
    EXPECT_TRUE(server_->Roles().Update(userId, [&copy](sandbox::Role& stored) { copy = stored; }));
    return copy;
  };

  // The fight team: the free pet joins as the first assistant.
  Tap(WindowID::PetWindow, "Bottom/grid_Btns/btn_Battle");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_TRUE(shown("Center/Battle/IconMain/c_PetElement"));
  Shot("pet_develop_battle");
  Tap(WindowID::PetDevelopWindow, "Center/Battle/grid_IconAssistant/1/btn_None");
  input_->StepFrames(2);
  ASSERT_TRUE(shown("Center/PetBag"));
  Shot("pet_develop_battle_choose");
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  ASSERT_TRUE(FramesUntil([&shown] { return !shown("Center/PetBag"); })) << "the reply hides the list";
  Settle();
  // The server's role and the client's record are checked separately, as either could miss the
  // change. Index 1 is the same slot as the "1" in the tapped node's path.
  EXPECT_EQ(role().pets.fightTeam[1], sandbox::StartingPet::kFree);
  EXPECT_EQ(DataManager::Get<PetTeamData>()->dicFightTeam[1], sandbox::StartingPet::kFree);
  EXPECT_TRUE(shown("Center/Battle/grid_IconAssistant/1/c_PetElement"));
  Shot("pet_develop_battle_set");
  closeDevelop("Battle");

  // The adventure, started and ended with its rewards.
  Tap(WindowID::PetWindow, "Bottom/grid_Btns/btn_Explore");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(Develop()->State().winType, 6);
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Explore/grid_Attribute/1/Value"), "20") << "the adventurer's strength";
  Tap(WindowID::PetDevelopWindow, "Center/Explore/btn_Done");
  // A start time other than 0 marks a running adventure; ending it sets the field back to 0, as
  // checked below.
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<PetTeamData>()->AdventureStartTime != 0; }));
  Settle();
  EXPECT_TRUE(shown("Center/Explore/Time"));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Explore/Time/Value"), "0分钟");
  // One button both starts and ends the adventure, and its label tells which comes next: "结束" is
  // end, "开始" is start.
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Explore/btn_Done/Animator/Text"), "结束");
  Shot("pet_develop_explore");
  // Read after the start and before the end, so that the gain measured is the reward's.
  const int64_t coins = Held(kCoin);
  Tap(WindowID::PetDevelopWindow, "Center/Explore/btn_Done");
  // The popup appears only with the reply, so Popup() may still be null on the first frames and is
  // tested before its state.
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; })) << "no rewards";
  Settle();
  EXPECT_EQ(DataManager::Get<PetTeamData>()->AdventureStartTime, 0);
  EXPECT_GT(Held(kCoin), coins);
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Explore/btn_Done/Animator/Text"), "开始");
  Shot("pet_develop_explore_rewards");
  // The reward popup uses the same window id as an error popup; left open, it would fail the check
  // at the end of the test.
  Windows().CloseWindow(WindowID::PopupWindow);
  closeDevelop("Explore");

  // A catch, told line by line: the role's dice draw the first event, a
  // pet of quality 1.
  ASSERT_TRUE(server_->Roles().Update(userId_, [](sandbox::Role& role) { role.dice.Fix({0}); }));
  const size_t petsBefore = DataManager::GetList<PetSvrData>()->size();
  Tap(WindowID::PetWindow, "Bottom/grid_Btns/btn_Catch");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Catch/Cost/Times/Value"), std::to_string(testsupport::kDailyCatches));
  Shot("pet_develop_catch");
  Tap(WindowID::PetDevelopWindow, "Center/Catch/btn_Done");
  ASSERT_TRUE(FramesUntil([&shown] { return shown("Center/Catch/grid_CatchElement/c_CatchElement1"); }));
  // The pet is already in the client's list when the first line shows, so it comes with the reply
  // and not at the end of the story.
  EXPECT_EQ(DataManager::GetList<PetSvrData>()->size(), petsBefore + 1);
  Seconds(0.9);
  Shot("pet_develop_catch_story");
  // Together with the 0.9 seconds above this makes 2.9 seconds, by which time the story must be
  // told and the button back.
  Seconds(2);
  EXPECT_TRUE(shown("Center/Catch/btn_Done")) << "ready for the next catch";
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Catch/Cost/Times/Value"), std::to_string(testsupport::kDailyCatches - 1));
  ASSERT_TRUE(IsOpen(WindowID::PetInfoWindow)) << "the caught pet's detail after the third line";
  Shot("pet_develop_catch_detail");
  // Its mask, above the panel, puts it away.
  UntilNothingWaits();
  const auto centre = engine::ui::ScriptedInput::ScreenPointOf(PathIn(WindowID::PetInfoWindow, "img_Mask"));
  ASSERT_TRUE(centre);
  // The mask's centre lies under the panel, so the tap keeps x and goes to 0.15 of the centre's
  // height: a centre at y 384 gives 57.6, near the top edge.
  input_->TapAt({centre->x, centre->y * 0.15f});
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::PetInfoWindow));
  closeDevelop("Catch");

  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the road";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// A new role's bag holds pet food, so the feed mode's list is not empty.
TEST_F(PetRoadTest, TheFeedListOfANewRoleHoldsItsStartingFood) {
  // The change is empty, so only the level is raised and the bag keeps what a new role starts
  // with. EnterWithItems would set the food itself and prove nothing here.
  EnterThePetWindow([](sandbox::Role&) {});
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::PetWindow, "Center/Info/grid_Btns/btn_Feed");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  Tap(WindowID::PetDevelopWindow, "Center/FeedFree/grid_Icons/Right/btn_None");
  input_->StepFrames(2);
  Shot("pet_develop_feed_list");
  // Asserted before the tap, so an empty list fails with its own message and not as a popup that
  // never opened.
  ASSERT_TRUE(Shown(PathIn(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0")))
      << "no food listed";
  Tap(WindowID::PetDevelopWindow, "Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  EXPECT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "the food cell offers the food";
}

}  // namespace
}  // namespace e2e
