#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PropElement;
class SynthesisCsvData;
class Table;

// Synthesis (window 29): a tab per product category, the recipes of the tab
// (tickets only once their stage is reached) and the selected recipe's
// product, materials with owned and needed counts, and coin cost. Equipment
// recipes (tabs 1 to 3) are made one at a time by a direct request; others
// open the item popup's synthesis mode with the largest count the materials
// and coin allow. The reply ("GameSynthesis") shows a success tip and redraws
// with the selection kept. Opened by the top bar with no arguments or [tab];
// the Store button opens the shop; closing brings back the top bar. Made once
// by the window manager and kept; main thread.
class SynthetiseWindow : public Window, public IPropTargetChooser {
 public:
  static constexpr std::size_t kMaterialSlots = 6;

  int32_t winType = 1;
  std::vector<engine::Handle<PropElement>> listTarget;
  engine::Handle<PropElement> last;
  std::array<engine::Handle<engine::GameObject>, kMaterialSlots> listMaterialObj;
  std::array<engine::Handle<PropElement>, kMaterialSlots> listMaterial;
  std::array<engine::Handle<engine::ui::Text>, kMaterialSlots> listMaterialNum;
  bool materialFull = false;
  bool moneyFull = false;
  int32_t materialFullNum = 0;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnStore;
  engine::Handle<engine::ui::Button> btnSynthetise;
  engine::Handle<Table> table;
  engine::Handle<engine::RectTransform> listGrid;
  engine::Handle<PropElement> DetailIcon;
  engine::Handle<engine::ui::Text> noSyn;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> itemDesc;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::ui::Image> costIcon;
  engine::Handle<engine::RectTransform> listRect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  [[nodiscard]] std::vector<const SynthesisCsvData*> GetTypeSynthesis() const;
  void ChooseTarget(PropElement* propElement) override;
  bool GameSynthesis(const std::string& code, const NotifierManager::Args& args);
  void SetTeamBtnState() {}

 private:
  void ChangeTab(int32_t index);
  void ShowMaterials(const SynthesisCsvData& recipe);
  void ShowProduct(const SynthesisCsvData& recipe);
  // Shows the tip of what is short (materials before coin); true when something is.
  [[nodiscard]] bool ShowShortfall(bool enoughMaterials) const;
  void SynthesiseOne(const SynthesisCsvData& recipe);
  void SynthesiseBatch(const SynthesisCsvData& recipe);
  [[nodiscard]] static int64_t CostAmount(const SynthesisCsvData& recipe);
};
