#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "ui/dialogs/PopupAdventureView.h"
#include "ui/dialogs/PopupDecompositionView.h"
#include "ui/dialogs/PopupFrame.h"
#include "ui/dialogs/PopupOfflineView.h"
#include "ui/dialogs/PopupQuizView.h"
#include "ui/dialogs/PopupRebornView.h"
#include "ui/dialogs/PopupRewardViews.h"
#include "ui/dialogs/PopupState.h"
#include "ui/dialogs/PopupTextViews.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/Window.h"

class EquipSvrData;
class StageCsvData;
class TaskCsvData;
class TitleCsvData;

// The one shared dialog of the client (window 24): one child view per
// ePopupType under "Center", exactly one shown at a time. Features reach it
// through the window manager's shortcuts, which open it with the view type
// and then call the view's fill operation; the offline-reward and quiz views
// fill themselves on open. Every fill rewires the buttons it uses, so a
// popup opened again drops the earlier dialog's callbacks uncalled. The
// window reads the view into its state (PopupState) and hands each fill to
// the view class that binds and owns its controls: the frame of view nodes
// and mask (PopupFrame), the text dialogs, the reward views, the
// decomposition choice, the second chance, the priced question, the
// offline reward and the quiz. Made once by the window manager and kept for
// the run; main thread only.
class PopupWindow : public Window {
 public:
  void OnCreate(const WindowArgs& args) override;
  // The first argument is the view (an ePopupType, or its number boxed as
  // int32_t); none shows the one-button text.
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void SetWinType();

  void ShowOneBtnText(const std::string& mess, Action btnSure) { text_.ShowOneBtnText(mess, std::move(btnSure)); }
  void ShowTwoBtnText(const std::string& mess, Action btnSure, Action btnCancle) {
    text_.ShowTwoBtnText(mess, std::move(btnSure), std::move(btnCancle));
  }
  void ShowGetProp(const RewardRows& dicGet) { rewards_.ShowGetProp(dicGet); }
  void ShowNewStage(const StageCsvData& stageCsvData) { rewards_.ShowNewStage(stageCsvData); }
  void ShowGetAchievement(const TaskCsvData& taskCsvData) { rewards_.ShowGetAchievement(taskCsvData); }
  void ShowGetTitle(const TitleCsvData& titleCsvData) { rewards_.ShowGetTitle(titleCsvData); }

  void ShowDecomposition(DecomposeCallback callBack) { decomposition_.ShowDecomposition(std::move(callBack)); }
  void ShowAutoDecomposition(DecomposeCallback callBack) {
    decomposition_.ShowAutoDecomposition(std::move(callBack));
  }
  // Type 1 abyss revive, 2 abyss reset, 3 daily-task reset, 4 world-boss
  // revive.
  void ShowTowerReborn(int32_t Type, Action btnSure, Action btnCancle) {
    reborn_.ShowTowerReborn(Type, std::move(btnSure), std::move(btnCancle));
  }
  // Type 1 to 5, or an exchange row id from 101 to 399.
  void ShowAdventure(int32_t Type, const std::string& titleName, Action btnSure, Action btnCancle) {
    adventure_.ShowAdventure(Type, titleName, std::move(btnSure), std::move(btnCancle));
  }
  void ShowWildBossBuy(const std::string& titleName, const std::string& Desc, Action btnSure, Action btnCancle) {
    adventure_.ShowWildBossBuy(titleName, Desc, std::move(btnSure), std::move(btnCancle));
  }
  // index: the socket to open, passed on to the server.
  void ShowEquipHole(const EquipSvrData& equipSvr, int32_t index) { adventure_.ShowEquipHole(equipSvr, index); }

  void ShowOfflineReward() { offline_.ShowOfflineReward(); }
  void ShowQuestion() { quiz_.ShowQuestion(); }

  // The state and the views, as the popup's tests look at them.
  [[nodiscard]] PopupState& State() { return state_; }
  [[nodiscard]] const PopupState& State() const { return state_; }
  [[nodiscard]] const PopupFrame& Frame() const { return frame_; }
  [[nodiscard]] const PopupRewardViews& Rewards() const { return rewards_; }

 private:
  PopupState state_;
  PopupFrame frame_{*this};
  PopupTextViews text_{*this};
  PopupRewardViews rewards_{*this, state_, frame_};
  PopupDecompositionView decomposition_{*this};
  PopupRebornView reborn_{*this};
  PopupAdventureView adventure_{*this};
  PopupOfflineView offline_{*this};
  PopupQuizView quiz_{*this, state_};
};
