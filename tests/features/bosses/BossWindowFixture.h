#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "data/records/StageSvrData.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossClasses.h"
#include "features/stages/StageClasses.h"
#include "features/stages/StageTables.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/WindowPaths.h"
#include "ui/lists/ShownCells.h"

namespace bosstest {

// The boss windows from their templates over the sample tables, with a
// logged-in player, a server clock the test sets, and the windows they open
// (tips, help, battle, top bar) replaced by recorders; the confirm popups are
// real. Requests are recorded by type, not sent.
class BossWindowTest : public testsupport::FeatureWindowTest {
 protected:
  static constexpr int64_t kNow = 1'700'000'000;

  BossWindowTest() : FeatureWindowTest(requests_) {
    RegisterBossClasses(engine_->Components());
    RegisterStageClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::FightWindow, WindowID::MainTitleWindow});
    stagetest::LoadSampleTables({"item", "constant", "textConfig", "vipconfig", "godslain", "worldboss",
                                 "worldbossrankreward", "monster"});
    // The clock moves only when the test moves it.
    TimeManager::GetSingleton()->SetEnabled(false);
    SetClock(kNow);
  }

  // The server clock at the stamp, in seconds.
  static void SetClock(int64_t stamp) { TimeManager::GetSingleton()->SetServerNowTime(stamp); }

  // One-second ticks of the windows, the server clock one second further
  // at each, starting from the stamp: each step holds exactly one tick.
  void Seconds(int64_t from, int ticks) {
    for (int s = 1; s <= ticks; ++s) {
      SetClock(from + s);
      StepFrames(31);
    }
  }
  // A tap where another object's centre shows, on whatever lies on top there.
  void TapOver(WindowID id, const std::string& relative) {
    StepFrames();
    const auto point = engine::ui::ScriptedInput::ScreenPointOf(testsupport::WindowObjectPath(id, relative));
    ASSERT_TRUE(point) << relative;
    input_->TapAt(*point);
    StepFrames();
  }

  void Tap(WindowID id, const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(id, relative))) << relative;
    StepFrames();
  }
  [[nodiscard]] static bool Shown(WindowID id, const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(testsupport::WindowObjectPath(id, relative));
    return object && object->ActiveInHierarchy();
  }
  [[nodiscard]] static std::string TextAt(WindowID id, const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(testsupport::WindowObjectPath(id, relative));
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "?";
  }
  static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  [[nodiscard]] std::size_t Count(const std::string& type) const {
    const std::vector<std::string> types = requests_.Types();
    return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
  }
  template <typename T>
  static std::size_t ShownRows(const std::vector<engine::Handle<T>>& pool) {
    return static_cast<std::size_t>(std::count_if(pool.begin(), pool.end(), [](const engine::Handle<T>& row) {
      return row && row->GetGameObject().ActiveSelf();
    }));
  }
  // The rows a list shows, in list order, after its next frame binds them.
  template <typename Row>
  std::vector<Row*> ListRows(const ScrollListView* list) {
    StepFrames();
    return ShownCells<Row>(list);
  }

  // The fight record the battle window was opened with, after the window
  // under test closed itself and every other.
  void ExpectFightOpened(WindowID self, int32_t recordId, ePVEType kind) const {
    ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
    const WindowArgs args = OpensOf(WindowID::FightWindow).front();
    ASSERT_EQ(args.size(), 1u);
    const auto* record = std::any_cast<std::shared_ptr<const StageSvrData>>(&args.front());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((*record)->Id, recordId);
    EXPECT_EQ(FightManager::GetSingleton()->pVEType, kind);
    EXPECT_EQ(FightManager::GetSingleton()->FightScene, eFightScene::PVE);
    EXPECT_FALSE(testsupport::IsWindowOpen(self));
  }

  testsupport::RequestsByType requests_;
};

}  // namespace bosstest
