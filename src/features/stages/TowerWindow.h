#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "battle/result/RewardIconPool.h"
#include "data/records/StageSvrData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "features/stages/TowerRules.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class StageCsvData;

// The abyss tower (window 40): the best and the current layer, the current
// layer's monster, pass reward and drop preview, and the challenge, reset
// and sweep of the climb, all drawn from the tower record. Challenge sends
// the tower's begin request; its reply opens the battle with the record.
// The sweep and reset replies redraw it. Made once by the window manager and
// kept; opened by the main screen and by the result screen after a tower
// fight. Main thread only.
class TowerWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 1;
  static constexpr int32_t kResetsConstant = 8;
  static constexpr int32_t kNoGoldText = 10029;
  static constexpr const char* kMonsterPictureFolder = "Art/Handbook/";

  // The record drawn: the stored one, or a fresh one while none is stored.
  StageSvrData stageSvr;
  int32_t challengeStage = TowerRules::kFirstLayer;
  RewardIconPool listProp{"TowerWindow"};
  RewardIconPool listDrop{"TowerWindow"};

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnReset;
  engine::Handle<engine::ui::Button> btnChallenge;
  engine::Handle<engine::ui::Button> btnSweep;
  engine::Handle<engine::ui::Button> btnReward;
  engine::Handle<engine::ui::Text> maxLevel;
  engine::Handle<engine::ui::Text> curLevel;
  engine::Handle<engine::ui::Text> leftReset;
  engine::Handle<engine::ui::Text> sweepLabel;
  engine::Handle<engine::ui::Image> monsterIcon;
  engine::Handle<engine::RectTransform> propGrid;
  engine::Handle<engine::RectTransform> dropGrid;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  // Redraws from the record after a reset or a sweep; never reports the
  // event handled.
  bool StageAbyssReset(const std::string& code, const NotifierManager::Args& args);
  // Opens the battle on the tower record after the begin reply.
  bool StageAbyssBegin(const std::string& code, int32_t stageId);

 private:
  void OnReset();
  void OnChallenge();
  // The resets a day; nothing (logged) without the constant.
  [[nodiscard]] static std::optional<int32_t> AllowedResets();
  void ShowLayer(const StageCsvData* layer);

  engine::Handle<engine::GameObject> resetGroup_;
};
