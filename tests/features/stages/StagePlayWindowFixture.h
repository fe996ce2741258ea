#pragma once

#include <memory>
#include <string>

#include "DungeonWindowFixture.h"
#include "data/tables/ConstantCsvData.h"
#include "app/EventNames.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "support/ObjectCentre.h"
#include "support/WindowPaths.h"

namespace stagetest {

// The treasure, practice and boss windows: the dungeon fixture with taps on
// a window's objects by path or on an object itself (pooled cells share
// their names), and a constant row replaced or removed.
class StagePlayWindowTest : public DungeonWindowTest {
 protected:
  void TapIn(WindowID id, const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(id, relative))) << relative;
    StepFrames();
  }
  void TapObject(const engine::GameObject& object) {
    StepFrames();
    input_->TapAt(testsupport::CentreOf(object));
    StepFrames();
  }
  // The confirm-with-cost popup's accept (ok true) or cancel.
  void AnswerPopup(bool ok) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(std::string("UIRoot/UIWin/Dialog/p_PopupWindow/Center/Adventure/btnGrid/") +
                            (ok ? "btnOk" : "btnNo")));
    StepFrames();
  }
  static void DropConstant(int32_t id) {
    static_cast<void>(DataManager::Remove<ConstantCsvData>(RecordKey::Int(id)));
  }
  static bool ShownObject(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
};

}  // namespace stagetest
