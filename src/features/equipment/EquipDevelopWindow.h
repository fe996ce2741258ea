#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/equipment/EquipDevelopFrame.h"
#include "features/equipment/EquipDevelopRules.h"
#include "features/equipment/EquipDevelopState.h"
#include "features/equipment/EquipEnchantPanel.h"
#include "features/equipment/EquipRecastPanel.h"
#include "features/equipment/EquipRefinePanel.h"
#include "features/equipment/EquipStrengthPanel.h"
#include "features/equipment/GridExecuteEffect.h"
#include "features/equipment/SingleDataElement.h"
#include "ui/windows/Window.h"

class EquipSvrData;

// The equipment development window (20): develops one owned piece in one of
// four modes, its developType: 1 recast, 2 strengthen, 3 enchant, 4 refine.
// Opened by the detail panel with [piece (std::shared_ptr<EquipSvrData>),
// mode (int32_t)]; without arguments it closes at once. Each press sends one
// request and hides its button until the equipment listener's reply event,
// then the effect plays on the icon for its clip's length, the result tip
// follows and the mode redraws (a strengthening that reached the last level
// closes the window instead). A refused request gets no event, so its button
// stays hidden until the window opens again. The enchant and refine lines
// report a choice through IAttributeChooser. The window keeps the piece and
// the mode (EquipDevelopState), the observers and the result routine; the
// frame every view draws on (EquipDevelopFrame) and one view per mode
// (EquipStrengthPanel, EquipRecastPanel, EquipEnchantPanel,
// EquipRefinePanel) each bind and own their controls. Made once by the
// window manager and kept; main thread.
class EquipDevelopWindow : public Window, public IAttributeChooser {
 public:
  GridExecuteEffect EquipEffect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Draws the current mode.
  void ShowEquipDevelop();
  void StrengthEquip() { strength_.Show(); }
  void RecastEquip() { recast_.Show(); }
  void EnchantEquip() { enchant_.Show(); }
  void RefineEquip() { refine_.Show(); }
  // Clears the marks of every enchant and refine line but the given one.
  void ChooseOneData(SingleDataElement* line) override;

  bool EquipStrength(const std::string& code, int32_t id);
  bool EquipRecast(const std::string& code, int32_t id);
  bool EquipEnchant(const std::string& code, int32_t id);
  bool EquipRefine(const std::string& code, int32_t id);
  // The effect on the icon, then the tip, then the redraw or the close.
  void ShowResult(const std::string& text);

  // The piece, the frame and the views, as the window's tests look at them.
  [[nodiscard]] EquipDevelopState& State() { return state_; }
  [[nodiscard]] const EquipDevelopState& State() const { return state_; }
  [[nodiscard]] const EquipDevelopFrame& Frame() const { return frame_; }
  [[nodiscard]] const EquipStrengthPanel& Strength() const { return strength_; }
  [[nodiscard]] const EquipRecastPanel& Recast() const { return recast_; }
  [[nodiscard]] const EquipEnchantPanel& Enchant() const { return enchant_; }
  [[nodiscard]] const EquipRefinePanel& Refine() const { return refine_; }

 private:
  bool ReadArguments(const WindowArgs& args);
  // The store's record of the id becomes the shown piece; false (and the
  // piece kept) when the id names none.
  bool TakeStored(int32_t id);
  // The tip of the result text, or of a refusal.
  void ResultOf(int32_t id, EquipDevelopRules::ResultTexts texts);
  engine::Routine PlayResult(std::string text);

  EquipDevelopState state_;
  EquipDevelopFrame frame_{*this};
  EquipStrengthPanel strength_{*this, state_, frame_};
  EquipRecastPanel recast_{*this, state_, frame_};
  EquipEnchantPanel enchant_{*this, state_, frame_};
  EquipRefinePanel refine_{*this, state_, frame_};
};
