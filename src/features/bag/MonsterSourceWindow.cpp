/*
 * Turns the item id it is opened with into a table row, asks DropSourceRules for that item's stage
 * and monster pairs, and fills one pooled row per pair.
 */
#include "features/bag/MonsterSourceWindow.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "features/bag/DropSourceRules.h"
#include "features/bag/MonsterSourceElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

void MonsterSourceWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Center/Window/Panel/btnClose");
  gridRT = Bind<engine::RectTransform>("Center/Window/Scroll_CharpterElement/Viewport/Content");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void MonsterSourceWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  if (args.empty()) {
    Close();
    return;
  }
  const int32_t itemId = ControlSteps::FirstInt(args, 0);
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  if (!itemCsvData) engine::Log::Warning("MonsterSourceWindow: no item row " + std::to_string(itemId));
  // Runs even when no item row was found, because the window is kept between opens and the rows of
  // the item shown before must be hidden.
  ShowSource();
}

void MonsterSourceWindow::ShowSource() {
  // Has to come before the early returns, so that each of them leaves an empty list.
  ElementFactory::HideAll(listSource);
  if (!itemCsvData) return;
  engine::RectTransform* grid = gridRT.Get();
  if (!grid) return;
  const auto sources = DropSourceRules::SourcesOf(*itemCsvData);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    MonsterSourceElement* row =
        ElementFactory::TakePooled(listSource, i, MonsterSourceElement::kTemplatePath, *grid, "MonsterSourceWindow");
    // Without a row to fill, the loop ends here; the sources already drawn stay visible.
    if (!row) return;
    row->GetGameObject().SetActive(true);
    row->ShowSource(sources[i].stageId, sources[i].monsterId);
  }
}
