#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "battle/core/FightManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Text.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace stagetest {

// The dungeon windows over the sample tables: the three kinds' dungeons
// (2001/2002, 3001/3002, 4001/4002; gold-dungeon tickets are item 100011),
// the spread bosses 5001 and 5002, and a player who may hold tickets and
// have cleared adventure stages.
class DungeonWindowTest : public StageWindowTest {
 protected:
  static constexpr int32_t kGoldTicket = 100011;

  DungeonWindowTest() {
    LoadSampleTables({"item", "monster1"});
  }

  static const StageCsvData* Row(int32_t id) { return DataManager::Get<StageCsvData>(RecordKey::Int(id)); }

  // One stack of the item with the count.
  static void Hold(int32_t csvId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = csvId;
    stack->CsvId = csvId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }

  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  static bool Shown(const engine::Component* component) {
    return component && component->GetGameObject().ActiveInHierarchy();
  }

  // The stage ids of the dungeon begin requests sent.
  [[nodiscard]] std::vector<int32_t> DungeonBegins() const {
    std::vector<int32_t> stages;
    for (const auto& [id, body] : requests_.sent) {
      if (id != com::halcyon::protomsg::CS_STAGE_DUNGEON_BEGIN) continue;
      com::halcyon::protomsg::CSStageDungeonBegin begin;
      EXPECT_TRUE(begin.ParseFromString(body));
      EXPECT_EQ(begin.times(), 1) << "a series sends one run at a time";
      stages.push_back(begin.stageid());
    }
    return stages;
  }
  // The runs of the series the battle manager was given.
  static int32_t SeriesRuns() { return FightManager::GetSingleton()->DungeonTotal; }
};

}  // namespace stagetest
