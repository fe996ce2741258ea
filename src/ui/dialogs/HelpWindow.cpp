/*
 * Shows one help row and then sizes the scroll content to the text. OnCreate binds the controls,
 * OnOpen picks the row, and ShowWinData writes the texts and starts the delayed FitGrid.
 */
#include "ui/dialogs/HelpWindow.h"

#include <any>

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/tables/SysCNCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

void HelpWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  btnClose = Bind<engine::ui::Button>("Info/Panel/btnClose");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  Title = Bind<engine::ui::Text>("Info/Panel/Title/Text");
  Grid = Bind<engine::RectTransform>("Info/Scroll View/Viewport/Content");
  Content = Bind<engine::ui::Text>("Info/Scroll View/Viewport/Content/txtContent");
}

void HelpWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  sysCnId = ControlSteps::FirstInt(args, 1);
  ShowWinData();
}

void HelpWindow::OnClose() { Window::OnClose(); }

void HelpWindow::ShowWinData() {
  // Cleared first, so an unknown row id shows an empty window and not the previous help.
  ControlSteps::SetText(Content.Get(), "");
  ControlSteps::SetText(Title.Get(), "");
  if (const auto* help = DataManager::Get<SysCNCsvData>(RecordKey::Int(sysCnId))) {
    ControlSteps::SetText(Content.Get(), Localization::ReplaceLineMarks(help->Content));
    ControlSteps::SetText(Title.Get(), help->Title);
  }
  // Ends a fit still waiting from an earlier opening, so that only the newest one sets the height.
  StopAllRoutines();
  StartRoutine(FitGrid());
}

engine::Routine HelpWindow::FitGrid() {
  co_await engine::WaitForSeconds(kGridWaitSeconds);
  engine::RectTransform* grid = Grid.Get();
  const engine::ui::Text* content = Content.Get();
  // Checked after the wait, since the handles may have become empty in the meantime.
  if (!grid || !content) co_return;
  const auto* textRect = content->GetGameObject().GetRectTransform();
  if (!textRect) co_return;
  // Keeps the width and leaves 5 units below the text: a text 120 high gives 125.
  grid->SetSizeDelta({grid->SizeDelta().x, textRect->GetRect().height + 5});
}
