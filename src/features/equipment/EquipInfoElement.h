#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "features/equipment/EquipInfoRules.h"
#include "features/equipment/EquipInfoSections.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui
class EquipSvrData;
class PropElement;

// The full view of one equipment piece: its header (icon, name, slot, score,
// worn mark, lock), its attribute sections and decompose materials, and the
// action buttons the piece offers in the information window's mode. Made
// from "UI/Element/c_EquipInfoElement" by the information window, which
// holds two (the opened piece and a chosen candidate); other windows may
// hold their own. Owned by the scene tree of its window; main thread only.
//
// Use: ShowEquipInfo(piece, mode) draws everything anew and rebinds every
// button for that piece (modes: EquipInfoRules::kModeOwn to kModeViewOnly);
// ShowLock(piece) redraws only the lock after a lock reply. The buttons send
// their requests (EquipActions) or open the development windows; the replies
// reach the owning window as equipment events, never this panel. The panel
// sets its own size and its parent's: 360 wide and as tall as its content.
class EquipInfoElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_EquipInfoElement";
  // The width the panel and its parent get.
  static constexpr float sizex2 = 360;

  engine::Handle<engine::GameObject> inEquip;
  engine::Handle<engine::ui::Button> btnLock;
  engine::Handle<engine::GameObject> imgLockOn;
  engine::Handle<engine::GameObject> imgLockOff;
  engine::Handle<PropElement> equipIcon;
  engine::Handle<engine::ui::Text> equipName;
  engine::Handle<engine::ui::Text> equipType;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::GameObject> scoreRow;
  EquipInfoSections sections;
  engine::Handle<engine::ui::VerticalLayoutGroup> attributeLayout;
  engine::Vector2 decomposePos;
  engine::Handle<engine::GameObject> img_Line;
  engine::Handle<engine::RectTransform> btnBlock;
  // In template order, "Btns/btnType1" to "Btns/btnType11".
  std::array<engine::Handle<engine::ui::Button>, EquipInfoRules::kButtonCount> buttons;
  // The piece shown; a copy, so that later store changes do not show until redrawn.
  std::shared_ptr<EquipSvrData> equipSvrData;

  EquipInfoElement() = default;

  void OnCreate() override;

  void ShowEquipInfo(const EquipSvrData& equipSvr, int32_t winType);
  void ShowLock(const EquipSvrData& svrData);

  // The buttons shown by the last draw.
  [[nodiscard]] const EquipInfoRules::ButtonSet& ShownButtons() const { return shown_; }
  // The panel's height after the last draw.
  [[nodiscard]] float PanelHeight() const { return layout_.panelHeight; }

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 protected:
  // A clone binds its own parts when it is created.
  EquipInfoElement(const EquipInfoElement& other) : Element(other) {}

 private:
  void EnsureBound();
  void MakeIcon();
  void ShowHeader(int32_t winType, bool worn);
  void WireLock();
  void ShowButtons(int32_t winType, bool worn);
  void WireButton(EquipInfoRules::EquipButton button, std::function<void()> action);
  void Layout(float sectionHeights);

  bool bound_ = false;
  EquipInfoRules::ButtonSet shown_{};
  EquipInfoRules::PanelLayout layout_;
};
