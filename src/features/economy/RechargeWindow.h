#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class GiftElement;
class RechargeElement;
class Table;

// The recharge window (window 34): tab 1 the recharge offers, tab 2 the
// limited gifts (packs below 2000, offered for a fixed time after the role
// was made, with the time left counted down once a second), tab 3 the other
// packs (above 2000, while one of them was never bought). An offer's tap
// starts the payment; the charge listener's events redraw. It leads to the
// VIP window, with a red dot while a reached VIP gift waits. Made once by
// the window manager and kept; opened by the main screen, the top bar and
// the shop. Main thread only.
class RechargeWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 10;
  static constexpr const char* kRechargeTemplate = "UI/Element/c_RechargeElement";
  static constexpr const char* kGiftTemplate = "UI/Element/c_GiftElement";

  engine::Handle<Table> table;
  // 1 recharge list, 2 limited gifts, 3 other packs; 0 while opening.
  int32_t winType = 1;
  int32_t leftTime = 0;
  std::vector<engine::Handle<RechargeElement>> listCharge;
  std::vector<engine::Handle<GiftElement>> listGift;
  engine::Handle<engine::GameObject> rechargeObj;
  engine::Handle<engine::RectTransform> rechargeGrid;
  engine::Handle<engine::GameObject> giftObj;
  engine::Handle<engine::RectTransform> giftGrid;
  engine::Handle<engine::RectTransform> listRect;
  engine::Handle<engine::ui::Text> rechargeTime;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnVip;
  engine::Handle<engine::GameObject> vipRedPoint;
  engine::Handle<engine::ui::Text> txtContact;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void SetState();
  void ShowWinData();
  bool ChargeSuccess(const std::string& code, const NotifierManager::Args& args);
  bool ChargeGift(const std::string& code, const NotifierManager::Args& args);

 private:
  // Once a second of real time while open: the limited gifts' time left.
  void CountDown();
  void ChangeTab(int32_t index);
  void SelectTab(int32_t index);
  void ShowTabShown(int32_t tab, bool shown);
  void ShowCharge();
  void ShowGift();
  void ShowOther();
  void ShowPacks(bool limited);
};
