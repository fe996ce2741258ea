// The arena panel: the player's model in the worn skin, the new rank and its
// change, and the way back to the arena.
#include <string>

#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultRules.h"
#include "data/DataManager.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kArenaTab = 2;

}  // namespace

void FightResultWindow::ShowCompetitionResult(bool win, int32_t now) {
  ShowArenaModel();
  if (resultNow) resultNow->SetText(now == -1 ? "未上榜" : std::to_string(now));
  if (resultChan) resultChan->SetText(ResultRules::RankChangeText(now, FightManager::Instance()->PVPRank));
  if (resultImg) {
    resultImg->SetOverrideSprite(
        ResourceManager::GetSingleton()->GetSprite("main", win ? "ui_main_finish_success01" : "ui_main_finish_fail01"));
  }
  Wire(btncloseCompetition, [this, now] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    FightManager::Instance()->PVPRank = now;
    OnClose();
    OpenMain(2);
    WindowManager::Instance()->OpenWindow(WindowID::CompetitionWindow, {kArenaTab});
  });
}

void FightResultWindow::ShowArenaModel() {
  const auto skins = DataManager::GetList<SkinSvrData>();
  if (!skins) return;
  const SkinSvrData* worn = nullptr;
  for (const SkinSvrData* skin : *skins) {
    if (skin->isWear) {
      worn = skin;
      break;
    }
  }
  if (!worn || !worn->SkinCsv) return;
  const std::string& resource = worn->SkinCsv->resource;
  const size_t slash = resource.find('/');
  const std::string model = slash == std::string::npos ? "" : resource.substr(slash + 1, resource.find('/', slash + 1) - slash - 1);
  if (model.empty()) {
    engine::Log::Warning("FightResultWindow: the skin resource \"" + resource + "\" names no model; the model stays");
    return;
  }
  if (engine::GameObject* current = playerModel.Get(); current && current->Name() == model) return;
  engine::GameObject* holder = playerIcon_;
  const std::string path = "Art/Char/" + resource + "/" + model + "_front_idle";
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(path);
  if (!holder || !source) {
    engine::Log::Error("FightResultWindow: no arena model at \"" + path + "\"; the model stays");
    return;
  }
  if (engine::GameObject* old = playerModel.Get()) engine::Destroy(*old);
  engine::GameObject& created = engine::Instantiate(*source);
  created.SetName(model);
  created.GetTransform().SetParent(&holder->GetTransform(), false);
  created.GetTransform().SetLocalPosition({0, 0, 0});
  created.GetTransform().SetLocalScale({1, 1, 1});
  playerModel = &created;
}
