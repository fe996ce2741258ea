#pragma once

#include <string>

#include "app/NotifierManager.h"
#include "features/economy/PagedList.h"
#include "features/economy/VipElement.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui
class VipCsvData;

// The VIP window (window 59): the player's VIP level with the experience
// bar towards the next level, and one page per VIP level with its
// privileges and its one-time gift, claimed once reached. The charge
// listener's "ChargeGift" redraws. Opening and closing put the list on the
// player's own level. Made once by the window manager and kept; opened by
// the recharge window. Main thread only.
class VipWindow : public Window {
 public:
  static constexpr const char* kVipTemplate = "UI/Element/c_VipElement";

  class VipQLAdpater final : public RowPagesAdapter<VipCsvData, VipElement> {
   public:
    explicit VipQLAdpater(std::vector<VipCsvData*> rows) : RowPagesAdapter(std::move(rows), kVipTemplate, "VipWindow") {}

   protected:
    void Fill(VipElement& cell, const VipCsvData& row) override { cell.ShowVipData(row); }
  };

  PagedList pages;
  engine::Handle<engine::ui::Text> vipLv;
  engine::Handle<engine::ui::Slider> vipExp;
  engine::Handle<engine::ui::Text> vipExpVal;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowVipInfo();
  void ShowCurVip();
  bool ChargeSuccess(const std::string& code, const NotifierManager::Args& args);
};
