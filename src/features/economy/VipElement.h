#pragma once

#include <array>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PropElement;
class VipCsvData;

// One VIP level's page of the VIP window ("UI/Element/c_VipElement"): its
// privileges, up to four gift icons, and once the level is reached either
// the claim button or the claimed mark. Made by the VIP list's adapter into
// a page; main thread only.
class VipElement final : public Element {
 public:
  static constexpr std::size_t kRewardCells = 4;

  engine::Handle<engine::ui::Text> vipLv;
  engine::Handle<engine::ui::Text> vipDesc;
  engine::Handle<engine::GameObject> hadGot;
  engine::Handle<engine::ui::Button> btnGet;
  std::array<engine::Handle<PropElement>, kRewardCells> listReward;
  const VipCsvData* vipCsv = nullptr;

  VipElement() = default;
  VipElement(const VipElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowVipData(const VipCsvData& row);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<VipElement>(*this);
  }

 private:
  void FindControls();
  bool found_ = false;
};
