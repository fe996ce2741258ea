/*
 * Runs the pet bag window against sample tables and checks what it shows, which windows it opens
 * and which requests it sends. A test stores pet and team records in DataManager, opens the
 * window, then acts on it by tapping object paths or by sending the notifications that follow a
 * server reply. Results are read from the object tree, the recorded openings and tips, and
 * requests_. A record has to be stored before the opening or notification that makes the window
 * read it, because the notifications carry no pet or team data.
 */
#include "features/pets/PetWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/pets/PetClasses.h"
#include "features/pets/PetElement.h"
#include "PetRecords.h"
#include "proto/client/Pet.pb.h"
#include "support/AnyClips.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/WindowPaths.h"

namespace pet_testing {
namespace {

// The pet bag from its template over the sample pet tables (pets open at
// level 20, their adventures at 25; pets reach at most level 50), with the
// windows it opens replaced by recorders and a player of level 30.
class PetWindowTest : public testsupport::FeatureWindowTest {
 protected:
  PetWindowTest() : FeatureWindowTest(requests_) {
    RegisterEquipmentClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<testsupport::AnyClips>());
    StandIn({WindowID::TipWindow, WindowID::PetDevelopWindow, WindowID::MainTitleWindow,
             WindowID::CompetitionWindow, WindowID::HelpWindow});
    testsupport::LoadSampleTables(
        {"textConfig", "pet", "petlevel", "petsysconfig", "player", "attribute", "buff4", "SoundConfig"});
    // Level 30 passes both gates, so a test of the adventure gate first has to lower the level to
    // 24.
    user_->level = 30;
  }

  // The fixed Exp 30 and GrowthVal 40 are what the detail test expects as "30/" and "40/100".
  // Calling it again with the same id plays the part of a server update. The stored pointer is
  // also returned, so a test can still set further fields before it notifies the window.
  static std::shared_ptr<PetSvrData> AddPet(int32_t id, int32_t csvId, int32_t quality, int32_t level = 2) {
    std::shared_ptr<PetSvrData> pet(MakePet(id, csvId, quality, 0, level));
    pet->Exp = 30;
    pet->GrowthVal = 40;
    DataManager::AddOrUpdateSvrData(pet);
    return pet;
  }
  PetWindow& Open(WindowArgs args = {}) {
    auto* window = dynamic_cast<PetWindow*>(Manager().OpenWindow(WindowID::PetWindow, std::move(args)));
    // A failed cast covers both no window and a window of another class. It throws because gtest's
    // ASSERT macros only work in functions returning void.
    if (!window) throw std::runtime_error("the pet window did not open");
    StepFrames(2);
    return *window;
  }
  static engine::GameObject* Object(const std::string& path) {
    return engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::PetWindow, path));
  }
  // A path that finds nothing counts as hidden, so a negative check also passes when the template
  // renames the object. Keep the paths in step with the template.
  static bool Shown(const std::string& path) {
    const engine::GameObject* object = Object(path);
    return object && object->ActiveInHierarchy();
  }
  static std::string TextAt(const std::string& path) {
    const engine::GameObject* object = Object(path);
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    // The marker keeps a missing object or text component apart from a text that is really empty.
    return text ? text->GetText() : "<none>";
  }
  void Tap(const std::string& path) {
    StepFrames();
    // A failed ASSERT leaves only this helper; the calling test goes on, and the path in the
    // message tells which tap was missed.
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PetWindow, path))) << path;
  }
  // The modes the development window was opened with.
  [[nodiscard]] std::vector<int32_t> DevelopModes() const {
    std::vector<int32_t> modes;
    for (const WindowArgs& args : OpensOf(WindowID::PetDevelopWindow)) {
      // An opening without arguments is listed as mode 0. A first argument of any type other than
      // int32_t makes the any_cast throw.
      modes.push_back(args.empty() ? 0 : std::any_cast<int32_t>(args.front()));
    }
    return modes;
  }
  static void Team(int32_t catchCount) {
    auto team = std::make_shared<PetTeamData>();
    team->CatchCount = catchCount;
    DataManager::AddOrUpdateSvrData(team);
  }
  static bool Playing(const GridExecuteEffect& effect) { return effect.Effect() && effect.Effect()->ActiveSelf(); }
  static float PlayLength(const GridExecuteEffect& effect) {
    // The clip is looked for on the effect's first child, not on the effect itself. Any missing
    // link gives 0, which the caller rejects before it steps time by this length.
    engine::Transform* child = effect.Effect() ? effect.Effect()->GetTransform().GetChild(0) : nullptr;
    const auto* animator = child ? child->GetGameObject().GetComponent<engine::ui::Animator>() : nullptr;
    return animator && !animator->Clips().empty() ? animator->Clips().front().length : 0.0f;
  }

  static constexpr const char* kBattleTab = "Bottom/grid_Btns/btn_Battle";
  static constexpr const char* kExploreTab = "Bottom/grid_Btns/btn_Explore";
  static constexpr const char* kCatchTab = "Bottom/grid_Btns/btn_Catch";
  static constexpr const char* kCatchDot = "Bottom/grid_Btns/btn_Catch/Animator/RedPoint";

  testsupport::RequestsByType requests_;
};

TEST_F(PetWindowTest, AnEmptyBagShowsTheCountAndTheEmptyTextAndItsTabsAskForAPetBehindTheExploreGate) {
  Open();
  EXPECT_EQ(TextAt("Center/Info/Limit/Value"), "0/300");
  EXPECT_TRUE(Shown("Center/List/txt_Tip"));
  for (const char* group : {"Center/Info/btn_Lock", "Center/Info/Icon", "Center/Info/Attribute", "Center/Info/grid_Btns"}) {
    EXPECT_FALSE(Shown(group)) << group;
  }
  Tap(kBattleTab);
  // The level gate comes before the question for a pet: at 24 the same tap on the empty bag
  // reports the gate, at 25 it asks for a pet.
  user_->level = 24;
  Tap(kExploreTab);
  user_->level = 25;
  Tap(kExploreTab);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"请选择出战宠物", "25级开启", "请选择探险宠物"}));
  EXPECT_TRUE(DevelopModes().empty());

  // The catch tab needs no pet.
  Tap(kCatchTab);
  EXPECT_EQ(DevelopModes(), std::vector<int32_t>{7});
}

TEST_F(PetWindowTest, WithAPetTheTabsOpenTheTeamsAndTheAdventureStillWaitsForItsLevel) {
  AddPet(1, 300003, 3);
  PetWindow& window = Open();
  EXPECT_TRUE(Shown("Center/Info/Icon"));
  EXPECT_FALSE(Shown("Center/List/txt_Tip"));
  Tap(kBattleTab);
  // The battle tab is state 2 and opens mode 5; the adventure tab is state 3 and opens mode 6. The
  // refused tap at level 24 must add no mode, so the final list has just these two.
  EXPECT_EQ(window.BtnState, 2);
  user_->level = 24;
  Tap(kExploreTab);
  EXPECT_EQ(Tips(), std::vector<std::string>{"25级开启"});
  EXPECT_EQ(window.BtnState, 2) << "the gate keeps the tab";
  user_->level = 25;
  Tap(kExploreTab);
  EXPECT_EQ(window.BtnState, 3);
  EXPECT_EQ(DevelopModes(), (std::vector<int32_t>{5, 6}));
}

TEST_F(PetWindowTest, TheCatchTabsDotShowsWhileCatchesAreLeftAndFollowsACatch) {
  struct Case {
    const char* what;
    int32_t catches;  // -1: no team record
    bool dot;
  };
  for (const Case& c : {Case{"no team record", -1, true}, Case{"none left", 0, false}, Case{"three left", 3, true}}) {
    // Clears the team left by the previous case; otherwise the case without a record would still
    // see a count. No record counts as catches left, unlike a record of 0.
    DataManager::RemoveTable<PetTeamData>();
    if (c.catches >= 0) Team(c.catches);
    Open();
    EXPECT_EQ(Shown(kCatchDot), c.dot) << c.what;
    Manager().CloseWindow(WindowID::PetWindow);
  }
  Team(0);
  Open();
  ASSERT_FALSE(Shown(kCatchDot));
  Team(2);
  // The new count is stored first, so the handler finds 2 when it redraws the dot. The argument
  // types are spelled out so that the literal travels as a std::string.
  NotifierManager::Notify<int32_t, int32_t, std::string>(GamePetEvents::PetCatch, 1, 1, "");
  EXPECT_TRUE(Shown(kCatchDot));
}

TEST_F(PetWindowTest, TheDetailShowsFullExperienceAtTheTopLevelAndEvolutionFromQualitySeven) {
  struct Case {
    const char* what;
    int32_t csvId;
    int32_t quality;
    int32_t level;
    std::string exp;
    bool feed;
    std::string growth;
  };
  const Case cases[] = {
      {"below the top level", 300006, 6, 2, "30/", true, "40/100"},
      {"at the top level", 300006, 6, 50, "满级", false, "40/100"},
      {"quality seven", 300007, 7, 50, "满级", false, "进化成功"},
  };
  for (const Case& c : cases) {
    DataManager::RemoveTable<PetSvrData>();
    AddPet(1, c.csvId, c.quality, c.level);
    Open();
    const std::string exp = TextAt("Center/Info/Icon/slider_Exp/txt_ExpVal");
    // Only the beginning is compared, since the amount after "30/" depends on the level table. For
    // a pet at the top level the prefix is the whole word.
    EXPECT_EQ(exp.substr(0, c.exp.size()), c.exp) << c.what;
    EXPECT_EQ(Shown("Center/Info/grid_Btns/btn_Feed"), c.feed) << c.what;
    EXPECT_EQ(TextAt("Center/Info/Attribute/Base/GrowUp/Value"), c.growth) << c.what;
    // The cases without the feed button are those at level 50, where the bar must be full although
    // the record still holds 30 experience.
    if (!c.feed) {
      const auto* bar = Object("Center/Info/Icon/slider_Exp")->GetComponent<engine::ui::Slider>();
      EXPECT_FLOAT_EQ(bar->Value(), 1) << c.what;
    }
    Manager().CloseWindow(WindowID::PetWindow);
  }
}

TEST_F(PetWindowTest, TheLockToggleAsksForTheOppositeAndTheReplyRedrawsTheCellAndTheToggle) {
  AddPet(7, 300003, 3);
  PetWindow& window = Open();
  ASSERT_TRUE(window.last);
  EXPECT_TRUE(Shown("Center/Info/btn_Lock/Animator/img_off"));
  Tap("Center/Info/btn_Lock");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSPetLock"});
  const auto lock = requests_.Body<com::halcyon::protomsg::CSPetLock>("CSPetLock");
  // Operator 1 asks to lock and 2, checked at the end, asks to unlock. The value is derived from
  // the pet's present state, so the second tap differs only because the record changed.
  EXPECT_EQ(lock.ioperator(), 1);
  EXPECT_EQ(lock.ipetid(), 7);
  EXPECT_FALSE(Shown("Center/Info/btn_Lock/Animator/img_on")) << "nothing changes before the reply";

  // The flag is set on the updated record before the notification, which itself carries nothing
  // about the pet.
  AddPet(7, 300003, 3)->isLock = true;
  NotifierManager::Notify(GamePetEvents::PetLock);
  EXPECT_TRUE(Shown("Center/Info/btn_Lock/Animator/img_on"));
  EXPECT_FALSE(Shown("Center/Info/btn_Lock/Animator/img_off"));
  EXPECT_TRUE(window.last->Lock && window.last->Lock->ActiveSelf()) << "the chosen cell shows the lock";

  Tap("Center/Info/btn_Lock");
  EXPECT_EQ(requests_.Body<com::halcyon::protomsg::CSPetLock>("CSPetLock", 1).ioperator(), 2);
}

TEST_F(PetWindowTest, AnUpgradeAlwaysTellsItAndALevelGainedPlaysTheEffectUntilItsClipEndsOrTheWindowCloses) {
  AddPet(1, 300003, 3);
  PetWindow& window = Open();
  NotifierManager::Notify<bool>(GamePetEvents::PetUpgrade, false);
  EXPECT_EQ(Tips(), std::vector<std::string>{"喂养成功"});
  EXPECT_FALSE(Playing(window.EquipEffect)) << "no level, no effect";

  NotifierManager::Notify<bool>(GamePetEvents::PetUpgrade, true);
  EXPECT_EQ(Tips().size(), 2u);
  ASSERT_TRUE(Playing(window.EquipEffect));
  const engine::GameObject* effect = window.EquipEffect.Effect();
  EXPECT_EQ(effect->GetTransform().Parent(), &Object("Center/Info/Icon/IconRoot")->GetTransform())
      << "under the detail icon's parent";
  const float length = PlayLength(window.EquipEffect);
  ASSERT_GT(length, 0);
  // Stops 0.1 seconds before the end of the clip, then steps 0.2, which lands 0.1 past it. The
  // margins keep the check independent of the exact frame on which the effect is switched off.
  input_->StepSeconds(length - 0.1);
  EXPECT_TRUE(Playing(window.EquipEffect));
  input_->StepSeconds(0.2);
  EXPECT_FALSE(Playing(window.EquipEffect));

  NotifierManager::Notify<bool>(GamePetEvents::PetUpgrade, true);
  ASSERT_TRUE(Playing(window.EquipEffect));
  EXPECT_EQ(window.EquipEffect.Effect(), effect) << "made once";
  // Closes while the effect is running, so here the closing has to stop it and not the clip's end.
  // The window object is still read afterwards.
  Manager().CloseWindow(WindowID::PetWindow);
  EXPECT_FALSE(Playing(window.EquipEffect));
}

TEST_F(PetWindowTest, ClosingReturnsToTheArenaOnlyWhenOpenedFromThereByTheLastOpening) {
  Open({int32_t{2}});
  Tap("Bottom/btn_Back");
  Open({int32_t{2}});
  // This opening has no arguments and must wipe the origin 2 set just before. The two closings
  // together therefore give one arena opening, with 2, and one MainTitleWindow opening, with 1.
  Open();  // as the development window reopens it
  Manager().CloseWindow(WindowID::PetWindow);
  const auto arena = OpensOf(WindowID::CompetitionWindow);
  ASSERT_EQ(arena.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(arena[0].at(0)), 2);
  const auto bar = OpensOf(WindowID::MainTitleWindow);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(bar[0].at(0)), 1);
}

}  // namespace
}  // namespace pet_testing
