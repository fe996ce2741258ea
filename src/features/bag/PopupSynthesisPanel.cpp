/*
 * Draws a recipe's product with a quantity chooser and sends the chosen count through NetAPI. Bind
 * looks up the controls and hands them to the card and the chooser, so it comes before any
 * drawing. ShowSynthetise resets the count and the confirm button, then starts the chooser only
 * when both recipe and product are found. The chooser's callback writes the count into the shared
 * popup state, where the confirm button reads it.
 */
#include "features/bag/PopupSynthesisPanel.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupState.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

void PopupSynthesisPanel::Bind(PanelBinder panel) {
  parts_.PropSyn = panel.BindObject("");
  parts_.btnCloseSyn = panel.Bind<engine::ui::Button>("Panel/btn_Close");
  parts_.synTitle = panel.Bind<engine::ui::Text>("Panel/Title/txt_Title");
  parts_.PropIconSyn = PopupItemCard::MakeIcon(panel);
  parts_.propNameSyn = panel.Bind<engine::ui::Text>("Public/Info/Name");
  parts_.propTypeSyn = panel.Bind<engine::ui::Text>("Public/Info/Type/Value");
  parts_.synNum = panel.Bind<engine::ui::Text>("PropSyn/Main/Num/txtNum");
  parts_.synSb = panel.Bind<engine::ui::Scrollbar>("PropSyn/Main/Choose/Scrollbar");
  parts_.btnCutsyn = panel.Bind<engine::ui::Button>("PropSyn/Main/Choose/btnCut1");
  parts_.btnAddsyn = panel.Bind<engine::ui::Button>("PropSyn/Main/Choose/btnAdd1");
  parts_.btnSynthetise = panel.Bind<engine::ui::Button>("PropSyn/btnSyn");
  parts_.btnSynthetiseLabel = panel.Bind<engine::ui::Text>("PropSyn/btnSyn/Animator/Text");
  card_.Bind({parts_.PropIconSyn.Get(), parts_.propNameSyn.Get(), parts_.propTypeSyn.Get()});
  chooser_.Bind({parts_.synSb.Get(), parts_.btnCutsyn.Get(), parts_.btnAddsyn.Get(), parts_.synNum.Get()});
}

void PopupSynthesisPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.PropSyn.Get(), shown); }

void PopupSynthesisPanel::ShowFrame(const char* title, const char* confirm) {
  ControlSteps::SetText(parts_.synTitle.Get(), title);
  ControlSteps::SetText(parts_.btnSynthetiseLabel.Get(), confirm);
  ControlSteps::Wire(parts_.btnCloseSyn.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
}

void PopupSynthesisPanel::ShowSynthetise() {
  // Count, chooser and confirm button are reset before the look-ups, so that a missing row leaves
  // nothing of an earlier recipe to confirm.
  state_.sellCount = 1;
  chooser_.Clear(1);
  ControlSteps::Wire(parts_.btnSynthetise.Get(), owner_, std::nullopt, {});
  // The state's item id is a recipe id here; the item drawn is the recipe's resultId.
  const auto* recipe = DataManager::Get<SynthesisCsvData>(RecordKey::Int(state_.itemCsvId));
  const auto* product = recipe ? DataManager::Get<ItemCsvData>(RecordKey::Int(recipe->resultId)) : nullptr;
  if (!product) {
    engine::Log::Error("BagPopupWindow: the recipe " + std::to_string(state_.itemCsvId) +
                       " or its product has no row; the synthesis panel is not drawn");
    return;
  }
  if (PropElement* icon = card_.Icon()) icon->ShowGetDrop(product->Id, 0, 0);
  card_.ShowName(product->Name, product->quality);
  card_.ShowType(std::string(GlobalData::ItemTypeStrOf(product->Type)));
  chooser_.Start(owner_, state_.synCount, state_.sellCount, true, [this](int32_t count) { state_.sellCount = count; });
  // The recipe id is copied into the handler, while the count is read at the press and so follows
  // the chooser. With a count of 0 nothing is sent, but the popup still closes.
  ControlSteps::Wire(parts_.btnSynthetise.Get(), owner_, eSEType::ui_Button01, [this, id = recipe->Id] {
    if (state_.sellCount > 0) NetAPI::SynthesisItem(id, state_.sellCount);
    owner_.Close();
  });
}
