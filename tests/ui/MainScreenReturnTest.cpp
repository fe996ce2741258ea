// Every road from the main screen into a window and back, and every road
// from a fight's result screen into the window of the play and back, ends
// on the main screen whole: the top bar in its main mode with its bottom
// buttons showing and taking taps, and nothing else open. The roads are the
// player's taps on the real templates over the whole sample world.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "battle/core/FightManager.h"
#include "data/records/LoginInfoData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/tables/GodSlainCsvData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "support/WindowPaths.h"
#include "ui/EveryWindowFixture.h"

namespace ui_testing {
namespace {

// One step of a road: a tap on a control of a window (on "img_Mask": where
// the mask shows around the window's panel), or an event raised as its
// reply would raise it.
struct ReturnStep {
  // Stays None in a step that raises an event. Go chooses by whether event is empty, so this value
  // is not what marks such a step.
  WindowID window = WindowID::None;
  std::string control;
  // When this is not empty, Go raises it and reads neither window nor control.
  std::string event;
};

ReturnStep ReturnTap(WindowID window, std::string control) { return {window, std::move(control), {}}; }
ReturnStep ReturnRaise(std::string event) { return {WindowID::None, {}, std::move(event)}; }

// A road: from the main screen, or from a result screen opened with
// the arguments (scene PVE unless PVP), through the steps.
struct ReturnRoad {
  std::string label;
  // Empty means that the road starts on the main screen. Walk decides by this alone, so a road
  // from a result screen needs at least one argument.
  WindowArgs result;
  std::vector<ReturnStep> steps;
  // Read only for a road with result arguments; a road from the main screen leaves the fight
  // manager's scene as it finds it until the end.
  eFightScene scene = eFightScene::PVE;
};

// Control paths are relative to their window; Go has WindowObjectPath join them to the window's
// own place in the scene.
constexpr const char* kReturnStageCell = "Center/Scroll View/Viewport/gridRT/c_StageElement(Clone)/btnClick";
// Ends in a slash so that a shortcut's name can be joined on, as in ".../Content/" and "Bowl".
constexpr const char* kReturnShortcuts = "Assistant/List/Scroll View/Viewport/Content/";
constexpr const char* kReturnBarButtons = "MainBtn/grid_Btn/";
constexpr auto kReturnMain = WindowID::MainWindow;
constexpr auto kReturnBar = WindowID::MainTitleWindow;

// Each road ends with the last window's own way out, and Go demands that a step's window is open
// before tapping in it. The chapters road therefore also checks the way through: StageWindow opens
// CharpterWindow, and closing that must leave StageWindow open for the last tap. Control names go
// to the lookup unchanged, the trailing space of "btn_Competition " included.
std::vector<ReturnRoad> MainScreenReturnRoads() {
  using W = WindowID;
  // Builds the common road of two steps, one tap to open and one to leave. The start defaults to
  // the main screen, so only the top bar's roads name it. The shortcut roads are written out
  // instead because their joined path is a std::string and this takes a const char*.
  const auto there = [](const char* button, W window, const char* leave, W from = kReturnMain) {
    return std::vector<ReturnStep>{ReturnTap(from, button), ReturnTap(window, leave)};
  };
  return {
      {"settings", {}, there("grid_Btns/btn_Setting", W::SetWindow, "Center/btnBack")},
      {"notices", {}, there("grid_Btns/btn_Notice", W::AnnouncementWindow, "List/btnClose")},
      {"mail", {}, there("grid_Btns/btn_Mail", W::EmailWindow, "Email/Panel/btn_Close")},
      {"tasks", {}, there("grid_Btns/btn_Task", W::TaskWindow, "Bottom/btn_Back")},
      {"achievements", {}, there("grid_Btns/btn_Achievement", W::AchievementWindow, "Bottom/btn_Back")},
      {"exchange", {}, there("grid_Btns/btn_Exchange", W::ExchangeWindow, "Bottom/btn_Back")},
      {"recharge", {}, there("grid_Btns/btn_Recharge", W::RechargeWindow, "Bottom/btn_Back")},
      {"sign-in", {}, there("grid_Btns/btn_Signin", W::SigninWindow, "Sign/Panel/btn_Close")},
      {"rankings", {}, there("grid_Btns/btn_Rank", W::RankWindow, "Bottom/btn_Back")},
      {"handbook", {}, there("grid_Btns/btn_Handbook", W::HandbookWindow, "Bottom/btn_Back")},
      {"chapters",
       {},
       {ReturnTap(kReturnMain, "Btns/btn_Stroy"), ReturnTap(W::StageWindow, kReturnStageCell),
        ReturnTap(W::CharpterWindow, "Center/Title/btnClose"), ReturnTap(W::StageWindow, "Top/btnBack")}},
      {"dungeons", {}, there("Btns/btn_World", W::InstanceWindow, "Center/Title/btnClose")},
      {"wild bosses", {}, there("Btns/btn_Practice", W::FieldBossWindow, "Bottom/btn_Back")},
      {"world boss", {}, there("Btns/btn_Demon", W::WorldBossWindow, "Bottom/btn_Back")},
      {"tower", {}, there("Btns/btn_Tower", W::TowerWindow, "Center/Title/btnBack")},
      {"arena", {}, there("Btns/btn_Competition ", W::CompetitionWindow, "Bottom/btn_Back")},
      {"treasure hunt", {}, there("Btns/btn_TreasureMap", W::TreasureHuntWindow, "Center/btnCloseBag")},
      {"practice", {}, there("Btns/btn_Experiment", W::ExperimentWindow, "Center/btnClose")},
      {"bosses", {}, there("Btns/btn_Boss", W::BossWindow, "Center/Title/btnClose")},
      {"gold basin", {}, {ReturnTap(kReturnMain, std::string(kReturnShortcuts) + "Bowl"), ReturnTap(W::BowlWindow, "Bowl/Panel/btnClose")}},
      {"offline tracks", {}, {ReturnTap(kReturnMain, std::string(kReturnShortcuts) + "Offline"), ReturnTap(W::OfflineWindow, "Center/btnClose")}},
      {"month card", {}, {ReturnTap(kReturnMain, std::string(kReturnShortcuts) + "Month"), ReturnTap(W::CardWindow, "img_Mask")}},
      {"year card", {}, {ReturnTap(kReturnMain, std::string(kReturnShortcuts) + "Year"), ReturnTap(W::CardWindow, "img_Mask")}},
      {"bar: recharge", {}, there("Property/btn_Money", W::RechargeWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: coin shop", {}, there("Property/btn_Silver", W::ShopWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: character", {}, there("MainBtn/grid_Btn/btn_Char", W::PlayerWindow, "Top/btnBack", kReturnBar)},
      {"bar: synthesis", {}, there("MainBtn/grid_Btn/btn_Build", W::SynthetiseWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: smelting", {}, there("MainBtn/grid_Btn/btn_Smelt", W::SmeltWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: skills", {}, there("MainBtn/grid_Btn/btn_Skill", W::SkillWindow, "Top/btnBack", kReturnBar)},
      {"bar: bag", {}, there("MainBtn/grid_Btn/btn_Bag", W::BagWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: shop", {}, there("MainBtn/grid_Btn/btn_Shop", W::ShopWindow, "Bottom/btn_Back", kReturnBar)},
      {"bar: pets", {}, there("MainBtn/grid_Btn/btn_Pet", W::PetWindow, "Bottom/btn_Back", kReturnBar)},
  };
}

// The first step leaves the result screen and the second needs the window of that play. A road
// thus fails in Go if the result leads elsewhere: after stage 2001, for example, InstanceWindow
// must be open before its close button is tapped.
std::vector<ReturnRoad> ResultReturnRoads() {
  using W = WindowID;
  // The second argument is 1 on every road here but "practice lost", which passes 2. The world
  // boss and the arena pass lists of their own, since their first argument is no stage.
  const auto won = [](int32_t stage) { return WindowArgs{stage, int32_t{1}, std::string()}; };
  // Shared by the six roads that are left through the FightWin panel. The others name the button
  // of their own panel, so the tap also shows that the result screen chose that panel.
  const ReturnStep winButton = ReturnTap(W::FightResultWindow, "Center/FightWin/btnCloseWin");
  // Stage 11101 appears with the same won arguments twice: once left by the back button, once by
  // raising the event in place of any tap on the result screen.
  return {
      {"adventure",
       won(1001),
       {winButton, ReturnTap(W::CharpterWindow, "Center/Title/btnClose"), ReturnTap(W::StageWindow, "Top/btnBack")}},
      {"dungeon", won(2001), {winButton, ReturnTap(W::InstanceWindow, "Center/Title/btnClose")}},
      {"tower", won(10001), {winButton, ReturnTap(W::TowerWindow, "Center/Title/btnBack")}},
      {"demon boss", won(9001), {winButton, ReturnTap(W::BossWindow, "Center/Title/btnClose")}},
      {"spread boss", won(5001), {winButton, ReturnTap(W::BossWindow, "Center/Title/btnClose")}},
      {"treasure hunt", won(2000), {winButton, ReturnTap(W::TreasureHuntWindow, "Center/btnCloseBag")}},
      {"world boss",
       {int32_t{1}, int32_t{1}},
       {ReturnTap(W::FightResultWindow, "Center/WorldBossWin/btnCloseWin"), ReturnTap(W::WorldBossWindow, "Bottom/btn_Back")}},
      {"wild boss",
       won(81001),
       {ReturnTap(W::FightResultWindow, "Center/WildBossWin/btnCloseWin"), ReturnTap(W::FieldBossWindow, "Bottom/btn_Back")}},
      {"arena",
       {int32_t{0}, int32_t{1}, int32_t{40}},
       {ReturnTap(W::FightResultWindow, "Center/CompetitionWin/btnCloseWin"),
        ReturnTap(W::CompetitionWindow, "Bottom/btn_Back")},
       eFightScene::PVP},
      {"practice wave, back",
       won(11101),
       {ReturnTap(W::FightResultWindow, "Center/ExperimentStop/Btns/btnBack"), ReturnTap(W::ExperimentWindow, "Center/btnClose")}},
      {"practice wave, settled there",
       won(11101),
       {ReturnRaise(GameStageEvents::StagePracticeFinish), ReturnTap(W::ExperimentWindow, "Center/btnClose")}},
      {"practice lost",
       {int32_t{11101}, int32_t{2}},
       {ReturnTap(W::FightResultWindow, "Center/ExperimentEnd/btnCloseWin"), ReturnTap(W::ExperimentWindow, "Center/btnClose")}},
  };
}

// Walks roads over the sample world. Walk sets the starting screen, Go performs each step, and
// ExpectMainScreenWhole judges the end. The steps run in order on one window manager, so each
// depends on the windows that the step before left open.
class MainScreenReturnTest : public EveryWindowTest {
 protected:
  // Base constructors run first, so the sample world's user record is already there to be copied.
  // The records are set here, before a test body opens its first window.
  MainScreenReturnTest() {
    // Every feature of the main screen shown and open, a practice run open,
    // a wild boss up.
    auto version = std::make_shared<LoginInfoData>();
    version->id = 1;
    version->type = 0;
    DataManager::AddOrUpdateSvrData(std::move(version));
    // Copies the present record and changes the level alone, so the rest of the sample player
    // stays as it was. The record must exist, since it is dereferenced unchecked.
    auto user = std::make_shared<UserInfoData>(*DataManager::Get<UserInfoData>());
    user->level = 60;
    DataManager::AddOrUpdateSvrData(std::move(user));
    auto practice = std::make_shared<StageSvrData>();
    practice->Id = StageSvrData::EST_Practice;
    practice->Status = 1;
    practice->Diff = 1;
    // The same stage as the practice result roads pass, so the open run and the result shown
    // belong together.
    practice->StageId = 11101;
    practice->curStageId = 11102;
    DataManager::AddOrUpdateSvrData(std::move(practice));
    auto boss = std::make_shared<WildBossData>();
    boss->Id = 1;
    // Takes row 1 of the table, matching the boss's Id.
    boss->godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(1));
    boss->curHp = 1000;
    DataManager::AddOrUpdateSvrData(std::move(boss));
  }

  // Closes everything first, so a window left open by the road before cannot be counted against
  // this one.
  void OpenMainScreen() {
    Manager().CloseAllWindow();
    Manager().OpenWindow(kReturnMain);
    Manager().OpenWindow(kReturnBar, {int32_t{1}});
    StepFrames(3);
  }

  // The assertions here return from Go only, so a caller must check HasFatalFailure before it
  // takes the next step.
  void Go(const ReturnStep& step) {
    if (!step.event.empty()) {
      NotifierManager::Notify(step.event);
    } else {
      // Checked before the tap, so that a road gone astray reports which window was expected and
      // which ones are open instead.
      ASSERT_TRUE(testsupport::IsWindowOpen(step.window)) << WindowIDName(step.window) << " is not open; open: " << OthersOpen();
      const std::string path = testsupport::WindowObjectPath(step.window, step.control);
      // A tap on an object normally goes to its centre, which for the mask lies behind the
      // window's panel. A point where the mask itself is in front has to be searched for.
      if (step.control == "img_Mask") {
        const auto point = PointTakenBy(path);
        ASSERT_TRUE(point) << "the mask shows nowhere";
        input_->TapAt(*point);
      } else {
        ASSERT_TRUE(input_->Tap(path)) << step.control;
      }
    }
    // Raised events get these frames as well as taps, so the next step looks at the windows after
    // they have had time to react.
    StepFrames(2);
  }

  // The windows of the normal and dialog layers that show, but the main screen and its bar.
  std::string OthersOpen() {
    std::string open;
    for (WindowID id : AllWindowIDs()) {
      const Window* window = Manager().GetWindow(id);
      if (id == kReturnMain || id == kReturnBar || !window || !window->IsActive) continue;
      // Windows of other layers are not listed, so one that is still up there does not fail a
      // road.
      if (window->layer() == eWindowLayer::Normal || window->layer() == eWindowLayer::Dialog) {
        // Nothing open gives an empty string, which is what ExpectMainScreenWhole compares with.
        open += std::string(WindowIDName(id)) + " ";
      }
    }
    return open;
  }

  // The control that a tap at the centre of the object reaches.
  static const engine::GameObject* TapTaker(const std::string& path) {
    const auto centre = engine::ui::ScriptedInput::ScreenPointOf(path);
    if (!centre) return nullptr;
    const auto hits = engine::ui::EventSystem::Current()->RaycastAll(*centre);
    // The first hit is the one in front. Its click handler is asked for, not the hit object
    // itself, because the graphic that is hit need not be the button. No hit gives null, which the
    // caller reports as a button that takes no tap.
    return hits.empty() ? nullptr
                        : engine::ui::EventSystem::GetEventHandler<engine::ui::IPointerClickHandler>(
                              hits.front().gameObject.Get());
  }

  // A point of the screen where a tap reaches the object.
  std::optional<engine::Vector2> PointTakenBy(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    // Points are tried at 20, 60, 100 and so on in both directions. A visible strip narrower than
    // 40 pixels can fall between them.
    constexpr int kStep = 40;
    // A missing object ends the loop before its first turn, and the result is then empty.
    for (int y = kStep / 2; object && y < engine_->ScreenHeight(); y += kStep) {
      for (int x = kStep / 2; x < engine_->ScreenWidth(); x += kStep) {
        const engine::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
        const auto hits = engine::ui::EventSystem::Current()->RaycastAll(point);
        // Compares the front hit with the object itself, so a point where something else covers it
        // does not count.
        if (!hits.empty() && hits.front().gameObject.Get() == object) return point;
      }
    }
    return std::nullopt;
  }

  void ExpectMainScreenWhole() {
    EXPECT_TRUE(testsupport::IsWindowOpen(kReturnMain)) << "no main screen";
    const auto* bar = dynamic_cast<MainTitleWindow*>(Manager().GetWindow(kReturnBar));
    // Fatal, because the bar is dereferenced in the next check.
    ASSERT_TRUE(bar && bar->IsActive) << "no top bar";
    EXPECT_EQ(bar->mainTitle, eMainTitle::Main);
    // Comparing the names, not a count, makes a failure print the windows that were left open.
    EXPECT_EQ(OthersOpen(), "");
    for (const char* button : {"btn_Char", "btn_Build", "btn_Smelt", "btn_Skill", "btn_Bag", "btn_Shop", "btn_Pet"}) {
      const std::string path = testsupport::WindowObjectPath(kReturnBar, std::string(kReturnBarButtons) + button);
      const engine::GameObject* taker = TapTaker(path);
      // Anything lying over the bar would make another object, or none, take the tap, so the name
      // must be that of the button itself.
      EXPECT_TRUE(taker && taker->Name() == button) << button << " takes no tap";
    }
  }

  // Walks one road from its start to the final check. The trace adds the road's label to each
  // failure on the way.
  void Walk(const ReturnRoad& road) {
    SCOPED_TRACE(road.label);
    if (road.result.empty()) {
      OpenMainScreen();
    } else {
      // Only the result screen is opened here. The main screen and its bar must come back through
      // the road's own steps, or the final check fails.
      Manager().CloseAllWindow();
      // The scene is state shared through the singleton, so it is set before the result screen
      // opens and put back to PVE after the road.
      FightManager::Instance()->FightScene = road.scene;
      // The last fight of a dungeon series.
      FightManager::Instance()->DungeonTimes = 0;
      Manager().OpenWindow(WindowID::FightResultWindow, road.result);
      StepFrames(3);
    }
    for (const ReturnStep& step : road.steps) {
      Go(step);
      // A failed assertion in Go does not stop this loop by itself. The flag holds for the whole
      // test, so with several failures the first road that failed is the one to read.
      if (HasFatalFailure()) return;
    }
    ExpectMainScreenWhole();
    FightManager::Instance()->FightScene = eFightScene::PVE;
  }
};

TEST_F(MainScreenReturnTest, EveryWindowOfTheMainScreenAndTheTopBarClosesBackToTheMainScreenWhole) {
  for (const ReturnRoad& road : MainScreenReturnRoads()) Walk(road);
}

TEST_F(MainScreenReturnTest, EveryRoadFromAResultScreenClosesBackToTheMainScreenWhole) {
  for (const ReturnRoad& road : ResultReturnRoads()) Walk(road);
}

}  // namespace
}  // namespace ui_testing
