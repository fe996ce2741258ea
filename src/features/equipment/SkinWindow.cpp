/*
 * Shows the wardrobe as a pooled list and moves it to the worn skin. OnOpen registers one handler
 * for three skin events, and each of them leads to ShowSkinList, which rebuilds the whole list
 * from the stored data.
 */
#include "features/equipment/SkinWindow.h"

#include "app/EventNames.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/ui/Selectable.h"
#include "features/equipment/SkinElement.h"
#include "features/equipment/SkinRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

void SkinWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  skinGrid = Bind<engine::RectTransform>("Center/Scroll View/Viewport/skinGrid");
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void SkinWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  for (const char* code : {UserInfoEvents::SkinUpdate, UserInfoEvents::SkinUpgrade, UserInfoEvents::ChangeSkin}) {
    Observers().Add(code, this, &SkinWindow::SkinUpdate);
  }
  ShowSkinList();
}

bool SkinWindow::SkinUpdate(const std::string&, const std::vector<std::any>&) {
  ShowSkinList();
  return false;
}

void SkinWindow::ShowSkinList() {
  const std::vector<const SkinCsvData*> list = DataHelper::GetSkinShowList();
  // Rows are reused by index, so all are hidden first; otherwise a shorter list would leave old
  // rows at its end.
  for (const auto& row : listSkinObj) {
    if (SkinElement* shown = row.Get()) shown->GetGameObject().SetActive(false);
  }
  engine::RectTransform* grid = skinGrid.Get();
  if (!grid) return;
  for (std::size_t j = 0; j < list.size(); ++j) {
    SkinElement* row = ElementFactory::TakePooled(listSkinObj, j, SkinElement::kTemplatePath, *grid, "SkinWindow");
    if (!row) return;
    // Activated before it is filled, because a new row binds its controls when it is first active.
    row->GetGameObject().SetActive(true);
    row->ShowSkin(*list[j]);
    const SkinSvrData* owned = DataManager::Get<SkinSvrData>(RecordKey::Int(list[j]->SkinId));
    // The third row, j = 2, gives 185 - 355 * 2 = -525, and the first gives 0. With no skin worn
    // the list stays where it was.
    if (owned && owned->isWear) grid->SetAnchoredPosition({SkinRules::ListX(j), grid->AnchoredPosition().y});
  }
}
