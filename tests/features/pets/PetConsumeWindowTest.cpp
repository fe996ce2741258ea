/*
 * Drives fusion, swallowing and freeing of pets through the development window: taps and ChoosePet
 * calls go in, and panel texts, tips, opened windows and recorded requests are checked. After a
 * fusion or swallow request the test plays the server's part, first changing the pets in the store
 * and then raising the matching GamePetEvents notification, because the window redraws from the
 * store when notified. Pets and the team record are shared with the store, so a later change
 * through Stored or team_ reaches the window. Modes 2, 3 and 4 open fusion, swallowing and
 * freeing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/pets/PetClasses.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "PetDevelopLookups.h"
#include "proto/client/Pet.pb.h"
#include "support/AnyClips.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/WindowPaths.h"

namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kFox = 300001;     // quality 1 in the sample table
constexpr int32_t kRabbit = 300003;  // quality 3
constexpr int32_t kDeveloped = 1;

// The development window's fusion, swallowing and freeing modes from the
// real template over the sample pet tables, with the pet window and the tip
// window as recorders, the real two-button popup and the requests recorded.
class PetConsumeWindowTest : public testsupport::FeatureWindowTest {
 protected:
  PetConsumeWindowTest() : FeatureWindowTest(requests_) {
    RegisterEquipmentClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<testsupport::AnyClips>());
    StandIn({WindowID::TipWindow, WindowID::PetWindow});
    testsupport::LoadSampleTables({"pet", "petreconcile", "petcultivate", "petsysconfig", "petlevel", "item",
                                   "attribute", "textConfig", "SoundConfig"});
    // The store shares this object, so a test can put a pet into a team later just by writing to
    // team_.
    team_ = std::make_shared<PetTeamData>();
    DataManager::AddOrUpdateSvrData(team_);
  }

  // Quality comes from the pet's table row, or is 1 when there is no such row. Growth starts at
  // 40, the source of the 40/100 seen later. The returned pointer is the stored object, so Own(5,
  // kFox)->isLock = true locks the pet the window will see.
  static std::shared_ptr<PetSvrData> Own(int32_t id, int32_t csvId, int32_t star = 0, int32_t level = 1) {
    auto pet = std::make_shared<PetSvrData>();
    pet->Id = id;
    pet->PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(csvId));
    pet->Quality = pet->PetCsv ? pet->PetCsv->quality : 1;
    pet->Star = star;
    pet->Level = level;
    pet->GrowthVal = 40;
    DataManager::AddOrUpdateSvrData(pet);
    return pet;
  }
  // Only for ids that Own has stored and that have not been removed since, as the result is
  // dereferenced at once.
  static PetSvrData& Stored(int32_t id) { return *DataManager::Get<PetSvrData>(RecordKey::Int(id)); }

  // The window receives a copy of the pet, which later writes through Stored do not touch. New
  // numbers can therefore appear in the panel only if the window reads the store again. The pet
  // must be stored before this call.
  PetDevelopWindow& Open(int32_t mode, int32_t petId = kDeveloped) {
    auto* window = dynamic_cast<PetDevelopWindow*>(Manager().OpenWindow(
        WindowID::PetDevelopWindow, {mode, std::make_shared<PetSvrData>(Stored(petId))}));
    if (!window) throw std::runtime_error("the development window did not open");
    StepFrames();
    return *window;
  }
  // Frames run on both sides of the tap, so earlier changes are processed before the path is hit
  // and the tap's effects before the caller checks them.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PetDevelopWindow, path))) << path;
    StepFrames();
  }
  // The path is fixed to the two-button layout, so a popup using another layout fails here.
  void TapPopup(const std::string& button) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/" + button)));
    StepFrames();
  }
  static const engine::GameObject* Object(const std::string& path) { return pet_testing::DevelopObject(path); }
  static std::string TextAt(const std::string& path) { return pet_testing::DevelopText(path); }
  static bool Shown(const std::string& path) { return pet_testing::DevelopShown(path); }
  // The result line and cost of the SmeltSwallow panel.
  static std::vector<std::string> Line() {
    const std::string p = "Center/SmeltSwallow/";
    // The order is title, progress, promised gain and cost, as in 星级经验：, 1/2, +1, 1. Without a
    // material the gain is empty and the cost 0.
    return {TextAt(p + "Result/Content/Title"), TextAt(p + "Result/Content/Value"),
            TextAt(p + "Result/Content/Range"), TextAt(p + "Cost/Value")};
  }
  // The pets of the overlay's list, in order.
  static std::vector<int32_t> Listed() {
    std::vector<int32_t> ids;
    const engine::GameObject* content = Object("Center/PetBag/scroll_PetElement/Viewport/Content");
    // A closed overlay counts as an empty list even if its cells still exist, so an empty result
    // means either closed or without candidates.
    if (!content || !Shown("Center/PetBag")) return ids;
    for (const PetElement* cell : content->GetComponentsInChildren<PetElement>()) {
      if (cell->petSvrData) ids.push_back(cell->petSvrData->Id);
    }
    return ids;
  }
  // Counts by type name, so other requests do not disturb the check and a request that was not
  // sent gives 0.
  size_t Sent(const std::string& type) const {
    const auto types = requests_.Types();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
  }

  testsupport::RequestsByType requests_;
  std::shared_ptr<PetTeamData> team_;
};

TEST_F(PetConsumeWindowTest, FusionPicksAMaterialOfTheSameKindAndSendsBothIds) {
  // Only pets 2 and 3 can serve as material: 4 is of another kind, 5 is locked and 6 is put into
  // the fight team below. One point of star experience against the 2 needed for the next star
  // gives 1/2.
  Own(kDeveloped, kFox, 1);
  Own(2, kFox, 2, 1);
  Own(3, kFox, 1, 30);
  Own(4, kRabbit);
  Own(5, kFox)->isLock = true;
  Own(6, kFox);
  team_->dicFightTeam[0] = 6;
  Stored(1).StarExp = 1;
  PetDevelopWindow& window = Open(2);
  EXPECT_EQ(TextAt("Center/SmeltSwallow/Panel/Title/txt_Title"), "融合");
  EXPECT_EQ(TextAt("Center/SmeltSwallow/grid_Icons/Right/txt_Tip"), "被融合");
  EXPECT_FALSE(Shown("Center/SmeltSwallow/Result/Tips"));
  EXPECT_EQ(Line(), (std::vector<std::string>{"星级经验：", "1/2", "", "0"}));

  // Without a material the button only shows a tip and no request goes out.
  Tap("Center/SmeltSwallow/btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"请选择要融合的宠物"});
  EXPECT_EQ(Sent("CSPetFusion"), 0u);

  Tap("Center/SmeltSwallow/grid_Icons/Right/btn_None");
  EXPECT_EQ(TextAt("Center/PetBag/Panel/Title/txt_Title"), "选择宠物");
  ASSERT_EQ(Listed(), (std::vector<int32_t>{3, 2})) << "1 star at level 30 before 2 stars at level 1";
  // Cell 0 is the first pet listed, 3. Choosing it closes the overlay and fills the right slot.
  Tap("Center/PetBag/scroll_PetElement/Viewport/Content/0/quill0");
  EXPECT_FALSE(Shown("Center/PetBag"));
  ASSERT_NE(window.State().choosePet, nullptr);
  EXPECT_EQ(window.State().choosePet->Id, 3);
  EXPECT_TRUE(Shown("Center/SmeltSwallow/grid_Icons/Right/c_PetElement"));
  EXPECT_EQ(Line(), (std::vector<std::string>{"星级经验：", "1/2", "+1", "1"}));

  Tap("Center/SmeltSwallow/btn_Done");
  ASSERT_EQ(Sent("CSPetFusion"), 1u);
  const auto sent = requests_.Body<pb::CSPetFusion>("CSPetFusion");
  EXPECT_EQ(sent.ipetid(), kDeveloped);
  EXPECT_EQ(sent.ibepetid(), 3);

  // The reply as the listener leaves the store: a star more, the material gone.
  Stored(1).Star = 2;
  Stored(1).StarExp = 0;
  DataManager::Remove<PetSvrData>(RecordKey::Int(3));
  // Raised only after the store has changed, since the redraw reads it. Star 2 now looks to the
  // row for star 3, which needs 3, hence 0/3, and the used material leaves the slot.
  NotifierManager::Notify(GamePetEvents::PetFusion);
  StepFrames();
  EXPECT_TRUE(window.IsActive) << "below the highest star the panel stays";
  EXPECT_EQ(window.State().choosePet, nullptr);
  EXPECT_FALSE(Shown("Center/SmeltSwallow/grid_Icons/Right/c_PetElement"));
  EXPECT_EQ(Line(), (std::vector<std::string>{"星级经验：", "0/3", "", "0"}));

  // The same notification now finds the pet at the highest star, and the window closes instead of
  // redrawing.
  Stored(1).Star = 5;
  NotifierManager::Notify(GamePetEvents::PetFusion);
  StepFrames();
  EXPECT_FALSE(window.IsActive) << "the highest star closes the window";
  EXPECT_EQ(OpensOf(WindowID::PetWindow).size(), 1u) << "back to the pet window";
}

TEST_F(PetConsumeWindowTest, FusionAtTheHighestStarIsRefusedAndAMissingRowShowsSix) {
  Own(kDeveloped, kFox, 5);
  Own(2, kFox);
  PetDevelopWindow& window = Open(2);
  EXPECT_EQ(Line(), (std::vector<std::string>{"星级经验：", "0/6", "", "0"})) << "no row for star 6";
  // Sets the material directly, without the overlay. The missing row leaves the need at 6 and the
  // cost at 0, yet +1 is still promised: the refusal comes only when the button is tapped.
  window.ChoosePet(std::make_shared<PetSvrData>(Stored(2)));
  StepFrames();
  EXPECT_EQ(Line(), (std::vector<std::string>{"星级经验：", "0/6", "+1", "0"}));
  Tap("Center/SmeltSwallow/btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"已达到最高星级"});
  EXPECT_EQ(Sent("CSPetFusion"), 0u);
}

TEST_F(PetConsumeWindowTest, SwallowShowsTheGainTellsTheOutcomeAndClosesAtTheTop) {
  Own(kDeveloped, 300005);  // quality 5
  Own(2, kRabbit, 5, 50);
  Own(3, kFox, 0, 1);
  Own(4, 300006);           // in the adventure team
  team_->dicAdventureTeam[1] = 4;
  PetDevelopWindow& window = Open(3);
  EXPECT_EQ(TextAt("Center/SmeltSwallow/Panel/Title/txt_Title"), "吞噬");
  EXPECT_EQ(TextAt("Center/SmeltSwallow/btn_Done/Animator/Text"), "吞噬");
  EXPECT_EQ(TextAt("Center/SmeltSwallow/grid_Icons/Right/txt_Tip"), "被吞噬");
  EXPECT_TRUE(Shown("Center/SmeltSwallow/Result/Tips"));
  EXPECT_EQ(Line(), (std::vector<std::string>{"成长值：", "40/100", "", "0"}));
  Tap("Center/SmeltSwallow/btn_Done");
  EXPECT_EQ(Tips(), std::vector<std::string>{"请选择要吞噬的宠物"});

  Tap("Center/SmeltSwallow/grid_Icons/Right/btn_None");
  ASSERT_EQ(Listed(), (std::vector<int32_t>{3, 2})) << "quality 1 before quality 3 whatever the stars";
  // Cell 1 is pet 2. Its own quality 3 selects the row with gain 15 and cost 30, not the quality 5
  // of the pet being developed.
  Tap("Center/PetBag/scroll_PetElement/Viewport/Content/1/quill1");
  EXPECT_EQ(Line(), (std::vector<std::string>{"成长值：", "40/100", "+15", "30"})) << "the quality-3 row";

  // The material's remove button empties the slot again.
  Tap("Center/SmeltSwallow/grid_Icons/Right/c_PetElement/offset/btn_Del");
  EXPECT_EQ(window.State().choosePet, nullptr);
  EXPECT_FALSE(Shown("Center/SmeltSwallow/grid_Icons/Right/c_PetElement"));
  EXPECT_EQ(Line(), (std::vector<std::string>{"成长值：", "40/100", "", "0"}));

  window.ChoosePet(std::make_shared<PetSvrData>(Stored(2)));
  Tap("Center/SmeltSwallow/btn_Done");
  ASSERT_EQ(Sent("CSPetSwallow"), 1u);
  const auto sent = requests_.Body<pb::CSPetSwallow>("CSPetSwallow");
  EXPECT_EQ(sent.ipetid(), kDeveloped);
  EXPECT_EQ(sent.ibepetid(), 2);

  // The tip must say 55 - 40 = 15, so the window has to know the growth from before the swallow,
  // which the store no longer holds.
  Stored(1).GrowthVal = 55;
  DataManager::Remove<PetSvrData>(RecordKey::Int(2));
  NotifierManager::Notify(GamePetEvents::PetSwallow);
  StepFrames();
  EXPECT_EQ(Tips().back(), "成长值提升15");
  EXPECT_TRUE(window.IsActive);
  EXPECT_EQ(Line(), (std::vector<std::string>{"成长值：", "55/100", "", "0"}));

  // Taken before the second notification, so that closing can be shown to add no tip.
  const size_t tips = Tips().size();
  Stored(1).Quality = 6;
  Stored(1).GrowthVal = 100;
  NotifierManager::Notify(GamePetEvents::PetSwallow);
  StepFrames();
  EXPECT_FALSE(window.IsActive) << "quality 6 with growth 100 closes";
  EXPECT_EQ(Tips().size(), tips) << "without a tip";
}

TEST_F(PetConsumeWindowTest, FreeingAsksFirstAndACancelSendsNothing) {
  // The rabbit's quality 3 decides the reward shown in the right slot.
  Own(kDeveloped, kRabbit);
  PetDevelopWindow& window = Open(4);
  EXPECT_EQ(TextAt("Center/FeedFree/Panel/Title/txt_Title"), "放生");
  EXPECT_EQ(TextAt("Center/FeedFree/btn_Done/Animator/Text"), "放生");
  EXPECT_TRUE(Shown("Center/FeedFree/grid_Icons/Middle/img_ArrowR"));
  EXPECT_FALSE(Shown("Center/FeedFree/grid_Icons/Middle/img_Arrow"));
  EXPECT_EQ(TextAt("Center/FeedFree/Result/Content/Title"), "");
  EXPECT_EQ(TextAt("Center/FeedFree/Result/Content/Value"), "放生后不可找回\n确定要放生吗？");
  ASSERT_TRUE(Shown("Center/FeedFree/grid_Icons/Right/c_PropElement")) << "the reward of quality 3";

  // This tap only opens the question. The count of 0 after btnNo covers both the tap and the
  // cancel.
  Tap("Center/FeedFree/btn_Done");
  ASSERT_TRUE(Manager().IsWindowOpen(WindowID::PopupWindow));
  EXPECT_EQ(engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"))
                ->GetComponent<engine::ui::Text>()
                ->GetText(),
            "放生后不可找回，确定要放生吗？");
  TapPopup("btnNo");
  EXPECT_EQ(Sent("CSPetFree"), 0u);
  EXPECT_TRUE(window.IsActive);

  // A cancel leaves the window usable, so the same button asks again, and the request goes out
  // once btnOk is tapped.
  Tap("Center/FeedFree/btn_Done");
  TapPopup("btnOk");
  ASSERT_EQ(Sent("CSPetFree"), 1u);
  const auto sent = requests_.Body<pb::CSPetFree>("CSPetFree");
  EXPECT_EQ(sent.ipetid(), kDeveloped);
  // The pet is still in the store here: the notification alone is enough to close the window and
  // lead back to the pet window.
  NotifierManager::Notify(GamePetEvents::PetFree);
  StepFrames();
  EXPECT_FALSE(window.IsActive);
  EXPECT_EQ(OpensOf(WindowID::PetWindow).size(), 1u);
}

}  // namespace
