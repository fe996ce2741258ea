/*
 * Prepares everything a test of the pet development window needs and gives it short helpers to
 * drive the window. The constructor fills the tables, the clock and the team record before the
 * test body runs; the body then adds pets, opens a mode, taps by path and reads the panel back.
 * Requests collect in requests_, while team_ is the very record the store holds, so a change
 * through it is seen at the next redraw.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "features/pets/PetClasses.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "PetDevelopLookups.h"
#include "PetRecords.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"

namespace pet_testing {

// The development window from its template, with pets of the sample pet
// rows (300001 explores (10, 5, 3, 0), 300006 (60, 30, 18, 5)), the sample
// items and catch events, adventures of at most 120 minutes, 10 catches a
// day, a server clock at 2026-01-01 08:00, and the tips, the pet window and
// the pet detail popup as recorders.
class PetDevelopTest : public testsupport::FeatureWindowTest {
 protected:
  PetDevelopTest() : FeatureWindowTest(requests_) {
    RegisterPetClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::PetWindow, WindowID::PetInfoWindow});
    testsupport::LoadSampleTables({"textConfig", "pet", "petevent", "item"});
    // The 120 is the cap on adventure minutes and the 10 the daily catches, both of which the
    // tests expect as text.
    testsupport::AddRow<PetSysconfigCsvData>("1,20,25,120,60,10,60,50,100,100,0,5");
    TimeManager::GetSingleton()->gameSeverTime = kNow;
    team_ = std::make_shared<PetTeamData>();
    DataManager::AddOrUpdateSvrData(team_);
  }
  // The time scale is global and would otherwise carry over into the next test.
  ~PetDevelopTest() override { engine::Time::SetTimeScale(1); }

  inline static const DateTime kNow = DateTime::Create(2026, 1, 1, 8, 0, 0);

  // Quality comes before star and level: AddPet(4, 300005, 5, 1) is quality 5 with one star at
  // level 1.
  static void AddPet(int32_t id, int32_t csvId, int32_t quality, int32_t star = 0, int32_t level = 1) {
    DataManager::AddOrUpdateSvrData(std::shared_ptr<PetSvrData>(MakePet(id, csvId, quality, star, level)));
  }
  static void HoldSouls(int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = 100163;
    stack->CsvId = 100163;
    stack->Count = count;
    // Looks up the sample item table, so the constructor must have loaded it first.
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(100163));
    DataManager::AddOrUpdateSvrData(stack);
  }
  PetDevelopWindow& Open(int32_t mode) {
    auto* window = dynamic_cast<PetDevelopWindow*>(Manager().OpenWindow(WindowID::PetDevelopWindow, {mode}));
    if (!window) throw std::runtime_error("the development window did not open");
    StepFrames();
    return *window;
  }
  // Steps before the tap so that it meets the current screen, but not after it; a test that reads
  // a freshly filled list steps on by itself. The ASSERT ends only this helper, not the calling
  // test.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PetDevelopWindow, path))) << path;
  }
  static engine::GameObject* Object(const std::string& path) { return DevelopObject(path); }
  static bool Shown(const std::string& path) { return DevelopShown(path); }
  static std::string TextAt(const std::string& path) { return DevelopText(path); }
  // Finds hidden cells too, so a result does not mean that the cell is shown. Null if the slot or
  // its cell is missing.
  static PetElement* Cell(const std::string& slot) {
    engine::GameObject* object = Object(slot + "/c_PetElement");
    return object ? object->GetComponent<PetElement>() : nullptr;
  }
  // The pet ids of the overlay's list, in its order.
  static std::vector<int32_t> Listed() {
    std::vector<int32_t> ids;
    engine::GameObject* content = Object("Center/PetBag/scroll_PetElement/Viewport/Content");
    if (!content) return ids;
    for (int i = 0; i < content->GetTransform().ChildCount(); ++i) {
      const engine::GameObject& row = content->GetTransform().GetChild(i)->GetGameObject();
      // Rows that are switched off and cells without a pet do not count as listed.
      const auto* cell = row.ActiveInHierarchy() ? row.GetComponentInChildren<PetElement>() : nullptr;
      if (cell && cell->petSvrData) ids.push_back(cell->petSvrData->Id);
    }
    return ids;
  }
  // Takes fractions: 59 + 59/60 minutes is 3599 seconds, which gives a start at 07:00:01.
  static int64_t MinutesAgo(double minutes) {
    return DataHelper::TransDateTimeToTimeSpan(kNow.AddSeconds(-minutes * 60));
  }

  testsupport::RequestsByType requests_;
  std::shared_ptr<PetTeamData> team_;
};

}  // namespace pet_testing
