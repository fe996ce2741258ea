#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/Window.h"

class EquipSvrData;
class PropElement;
class StageCsvData;
class TaskCsvData;
class TitleCsvData;

// The one shared dialog of the client (window 24): one child view per
// ePopupType under "Center", exactly one shown at a time. Features reach it
// through the window manager's shortcuts, which open it with the view type
// and then call the view's fill operation; the offline-reward and quiz views
// fill themselves on open. Every fill rewires the buttons it uses, so a
// popup opened again drops the earlier dialog's callbacks uncalled. Made
// once by the window manager and kept for the run; main thread only.
class PopupWindow : public Window {
 public:
  // Wrong answers after which the quiz sends the player back to login.
  static constexpr int32_t kQuizWrongLimitConstant = 34;

  engine::Handle<engine::GameObject> TwoBtnDesc;
  engine::Handle<engine::GameObject> GetProp;
  engine::Handle<engine::GameObject> OneBtnText;
  engine::Handle<engine::GameObject> Decomposition;
  engine::Handle<engine::GameObject> NewStage;
  engine::Handle<engine::GameObject> Reborn;
  engine::Handle<engine::GameObject> Adventure;
  engine::Handle<engine::GameObject> GetAchievement;
  engine::Handle<engine::GameObject> GetTitle;
  engine::Handle<engine::GameObject> Offline;
  engine::Handle<engine::GameObject> Question;
  // The got-items icons, grown on demand and never shrunk.
  std::vector<engine::Handle<PropElement>> listPropIcons;
  // The title met in the current got-items list; 0 for none.
  int32_t TitleId = 0;
  ePopupType popupType = ePopupType::OneBtnText;
  // 1-based index of the question asked last, 0 before the first; kept across
  // openings so two quizzes in a row never start with the same question.
  int32_t questionRand = 0;
  int32_t questionWrong = 0;

  void OnCreate(const WindowArgs& args) override;
  // The first argument is the view (an ePopupType, or its number boxed as
  // int32_t); none shows the one-button text.
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void SetWinType();

  void ShowOneBtnText(const std::string& mess, Action btnSure);
  void ShowTwoBtnText(const std::string& mess, Action btnSure, Action btnCancle);
  void ShowGetProp(const RewardRows& dicGet);
  void ShowNewStage(const StageCsvData& stageCsvData);
  void ShowGetAchievement(const TaskCsvData& taskCsvData);
  void ShowGetTitle(const TitleCsvData& titleCsvData);

  void ShowDecomposition(DecomposeCallback callBack);
  void ShowAutoDecomposition(DecomposeCallback callBack);
  // Type 1 abyss revive, 2 abyss reset, 3 daily-task reset, 4 world-boss
  // revive.
  void ShowTowerReborn(int32_t Type, Action btnSure, Action btnCancle);
  // Type 1 to 5, or an exchange row id from 101 to 399.
  void ShowAdventure(int32_t Type, const std::string& titleName, Action btnSure, Action btnCancle);
  void ShowWildBossBuy(const std::string& titleName, const std::string& Desc, Action btnSure, Action btnCancle);
  // index: the socket to open, passed on to the server.
  void ShowEquipHole(const EquipSvrData& equipSvr, int32_t index);

  void ShowOfflineReward();
  void ShowQuestion();

 private:
  void BindViews();
  [[nodiscard]] PopupViews::Buttons BindButtons(const std::string& view, bool withCancel, bool withCaptions);
  [[nodiscard]] PopupViews::PriceLine BindPriceLine(const std::string& line, bool withTitle);
  [[nodiscard]] PopupViews::Card BindCard(const std::string& view);
  [[nodiscard]] engine::GameObject* ViewNode(ePopupType type) const;

  // Confirm: the confirming sound, close, then the action. Cancel: the
  // cancelling sound, the action, then close.
  void WireConfirm(const engine::Handle<engine::ui::Button>& button, Action action);
  void WireCancel(const engine::Handle<engine::ui::Button>& button, Action action);
  // The mask's tap handler; an empty one makes taps beside the dialog do
  // nothing.
  void SetMaskTap(std::function<void()> onTap);
  // Hides the reward and settings views, then closes.
  void MaskClose();
  void ShowTitleCard();
  [[nodiscard]] PropElement* TakeIcon(size_t index);
  void ShowLevelFilter(int32_t index);
  void WireDecompositionDone(DecomposeCallback callBack, bool save);
  void ResetSecondPriceLine(bool showIcon, const std::string& title);
  void DealAnswers(const std::vector<std::string>& answers);
  void Answer(bool right);

  // The level filter's entry of GlobalData::DecomposeLevel on show.
  int32_t decomposeLevel_ = 0;
  engine::Handle<engine::GameObject> mask_;
  PopupViews::TextDialog oneBtn_;
  PopupViews::TextDialog twoBtn_;
  PopupViews::GotItems gotItems_;
  PopupViews::Decomposition decomposition_;
  engine::Handle<engine::GameObject> stageCell_;
  PopupViews::Reborn reborn_;
  PopupViews::Adventure adventure_;
  PopupViews::Card achievement_;
  PopupViews::Card title_;
  PopupViews::Offline offline_;
  PopupViews::Question question_;
};
