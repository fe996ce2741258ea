#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/NullAudioDevice.h"
#include "engine/ui/Animator.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/stages/StageTables.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "ui/icon/IconFixture.h"

namespace equiptest {

// The equipment views over the sample tables, with the real popup window, a
// player of level 20, every sound clip (so the audio device records what
// played), the tip window replaced by a recorder, and the requests recorded
// instead of sent.
class EquipFixture : public testsupport::FeatureWindowTest {
 protected:
  EquipFixture() : FeatureWindowTest(requests_) {
    RegisterEquipmentClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<icon_testing::AnyClips>());
    StandIn({WindowID::TipWindow});
    stagetest::LoadSampleTables({"equip", "attribute", "buff1", "buff2", "buff3", "buff4", "buff5", "suitConfig",
                                 "item", "strengthen", "medalenhance", "wingenhance", "constant", "textConfig",
                                 "SoundConfig"});
    user_->level = 20;
  }

  // A stored piece of the table row at the row's level and quality.
  std::shared_ptr<EquipSvrData> Own(int32_t id, int32_t csvId) {
    auto piece = testsupport::OwnPiece(id, csvId);
    piece->isGet = true;
    piece->recastLv = 1;
    return piece;
  }
  // Stores a changed copy of the piece.
  static void Store(const EquipSvrData& piece) { DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(piece)); }

  // Puts the pieces into their slots of the loadout, made when missing.
  static void Place(int32_t team, bool inUse, std::initializer_list<int32_t> ids) {
    const EquipTeamData* held = DataManager::Get<EquipTeamData>(RecordKey::Int(team));
    auto loadout = held ? std::make_shared<EquipTeamData>(*held) : std::make_shared<EquipTeamData>();
    loadout->Id = team;
    loadout->isUse = inUse;
    for (const int32_t id : ids) {
      const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(id));
      loadout->dicEquipPos[piece && piece->EquipCsv ? piece->EquipCsv->position - 1 : 99] = id;
    }
    loadout->RecountSuits();
    DataManager::AddOrUpdateSvrData(loadout);
  }

  // The sound effects played so far, by clip name.
  [[nodiscard]] std::vector<std::string> Sounds() const {
    std::vector<std::string> sounds;
    for (const auto& played : static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History()) {
      sounds.push_back(played.clipPath.substr(played.clipPath.find_last_of('/') + 1));
    }
    return sounds;
  }
  static std::string Text(int32_t id) { return Localization::GetText(id, ""); }
  // The player's one stack of the item, stored under the item's id.
  static void HoldStack(int32_t csvId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = csvId;
    stack->CsvId = csvId;
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }
  // Whether a development result effect shows, and the seconds it plays.
  [[nodiscard]] static bool Playing(const GridExecuteEffect& effect) {
    return effect.Effect() && effect.Effect()->ActiveSelf();
  }
  [[nodiscard]] static float PlayLength(const GridExecuteEffect& effect) {
    engine::Transform* child = effect.Effect() ? effect.Effect()->GetTransform().GetChild(0) : nullptr;
    const auto* animator = child ? child->GetGameObject().GetComponent<engine::ui::Animator>() : nullptr;
    return animator && !animator->Clips().empty() ? animator->Clips().front().length : 0.0f;
  }
  // Whether the object at the path below the window is shown.
  [[nodiscard]] static bool ShownIn(WindowID id, const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(testsupport::WindowObjectPath(id, relative));
    return object && object->ActiveInHierarchy();
  }

  // A tap on the object at the path below the UI root, after a frame so the
  // opened windows are laid out.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(path)) << path;
  }

  testsupport::RequestsByType requests_;
};

}  // namespace equiptest
