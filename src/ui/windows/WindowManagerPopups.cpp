/*
 * Turns dialog requests into one call to OpenWindow and one call to a Show method of the popup.
 * The popup type chooses the view, and the Show method fills it with the content and callbacks.
 * Several shortcuts share a type, so there the Show method or its first argument tells them apart.
 * Callbacks arrive by value and are moved into the popup; if it cannot be opened they are dropped
 * without being called.
 */
#include <utility>

#include "ui/dialogs/PopupWindow.h"
#include "ui/windows/WindowManager.h"

// The type travels as the first window argument. A failed open gives nullptr, which dynamic_cast
// passes through, and a window of another class also becomes nullptr, so callers need just one
// test.
PopupWindow* WindowManager::OpenPopup(ePopupType type) {
  return dynamic_cast<PopupWindow*>(OpenWindow(WindowID::PopupWindow, {static_cast<int32_t>(type)}));
}

void WindowManager::OpenOneBtnPopup(const std::string& content, Action btnSure) {
  if (PopupWindow* popup = OpenPopup(ePopupType::OneBtnText)) popup->ShowOneBtnText(content, std::move(btnSure));
}

void WindowManager::OpenTwoBtnPopup(const std::string& content, Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::TwoBtnDesc)) {
    popup->ShowTwoBtnText(content, std::move(btnSure), std::move(btnNo));
  }
}

void WindowManager::OpenGetProp(const RewardRows& dicReward) {
  if (PopupWindow* popup = OpenPopup(ePopupType::GetProp)) popup->ShowGetProp(dicReward);
}

void WindowManager::OpenDecomposition(DecomposeCallback callBack) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Decomposition)) popup->ShowDecomposition(std::move(callBack));
}

// Uses the same popup type as OpenDecomposition; the Show method makes the difference.
void WindowManager::OpenAutoDecomposition(DecomposeCallback callBack) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Decomposition)) popup->ShowAutoDecomposition(std::move(callBack));
}

void WindowManager::OpenNewStage(const StageCsvData& stageCsvData) {
  if (PopupWindow* popup = OpenPopup(ePopupType::NewStage)) popup->ShowNewStage(stageCsvData);
}

void WindowManager::OpenReborn(Action btnSure, Action btnNo) {
  // Reborn serves four shortcuts, told apart by the number passed to ShowTowerReborn: 1 here, 2
  // for reset, 3 for task reset, 4 for boss reborn.
  if (PopupWindow* popup = OpenPopup(ePopupType::Reborn))
    popup->ShowTowerReborn(1, std::move(btnSure), std::move(btnNo));
}

void WindowManager::OpenReset(Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Reborn))
    popup->ShowTowerReborn(2, std::move(btnSure), std::move(btnNo));
}

void WindowManager::OpenResetTask(Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Reborn))
    popup->ShowTowerReborn(3, std::move(btnSure), std::move(btnNo));
}

void WindowManager::OpenBossReborn(Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Reborn))
    popup->ShowTowerReborn(4, std::move(btnSure), std::move(btnNo));
}

void WindowManager::OpenAdventure(int32_t Type, const std::string& title, Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Adventure)) {
    popup->ShowAdventure(Type, title, std::move(btnSure), std::move(btnNo));
  }
}

void WindowManager::OpenWildBossBuy(const std::string& title, const std::string& Desc, Action btnSure, Action btnNo) {
  if (PopupWindow* popup = OpenPopup(ePopupType::Adventure)) {
    popup->ShowWildBossBuy(title, Desc, std::move(btnSure), std::move(btnNo));
  }
}

void WindowManager::OpenEquipHole(const EquipSvrData& equipSvr, int32_t index) {
  // The Adventure type is shared with OpenAdventure and OpenWildBossBuy, and this use takes no
  // button callbacks.
  if (PopupWindow* popup = OpenPopup(ePopupType::Adventure)) popup->ShowEquipHole(equipSvr, index);
}

void WindowManager::OpenGetAchieve(const TaskCsvData& taskCsv) {
  if (PopupWindow* popup = OpenPopup(ePopupType::GetAchievement)) popup->ShowGetAchievement(taskCsv);
}

void WindowManager::OpenGetTitle(const TitleCsvData& titleCsv) {
  if (PopupWindow* popup = OpenPopup(ePopupType::GetTitle)) popup->ShowGetTitle(titleCsv);
}

// Bypasses OpenPopup: the text itself is the window argument.
void WindowManager::ShowTips(const std::string& content) { OpenWindow(WindowID::TipWindow, {content}); }
