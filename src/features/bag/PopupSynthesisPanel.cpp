#include "features/bag/PopupSynthesisPanel.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

void PopupSynthesisPanel::Bind() {
  BagPopupWindow& popup = owner_;
  card_.Bind({popup.PropIconSyn.Get(), popup.propNameSyn.Get(), popup.propTypeSyn.Get()});
  chooser_.Bind({popup.synSb.Get(), popup.btnCutsyn.Get(), popup.btnAddsyn.Get(), popup.synNum.Get()});
}

void PopupSynthesisPanel::ShowFrame(const char* title, const char* confirm) {
  BagPopupWindow& popup = owner_;
  ControlSteps::SetText(popup.synTitle.Get(), title);
  ControlSteps::SetText(popup.btnSynthetiseLabel.Get(), confirm);
  ControlSteps::Wire(popup.btnCloseSyn.Get(), popup, eSEType::ui_Button03, [&popup] { popup.Close(); });
}

void PopupSynthesisPanel::ShowSynthetise() {
  BagPopupWindow& popup = owner_;
  popup.sellCount = 1;
  chooser_.Clear(1);
  ControlSteps::Wire(popup.btnSynthetise.Get(), popup, std::nullopt, {});
  const auto* recipe = DataManager::Get<SynthesisCsvData>(RecordKey::Int(popup.itemCsvId));
  const auto* product = recipe ? DataManager::Get<ItemCsvData>(RecordKey::Int(recipe->resultId)) : nullptr;
  if (!product) {
    engine::Log::Error("BagPopupWindow: the recipe " + std::to_string(popup.itemCsvId) +
                       " or its product has no row; the synthesis panel is not drawn");
    return;
  }
  if (PropElement* icon = card_.Icon()) icon->ShowGetDrop(product->Id, 0, 0);
  card_.ShowName(product->Name, product->quality);
  card_.ShowType(std::string(GlobalData::ItemTypeStrOf(product->Type)));
  chooser_.Start(popup, popup.synCount, popup.sellCount, true, [&popup](int32_t count) { popup.sellCount = count; });
  ControlSteps::Wire(popup.btnSynthetise.Get(), popup, eSEType::ui_Button01, [&popup, id = recipe->Id] {
    if (popup.sellCount > 0) NetAPI::SynthesisItem(id, popup.sellCount);
    popup.Close();
  });
}
