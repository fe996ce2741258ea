/*
 * Lists the adventure chapters in a scrolling grid and reuses the cells between openings. OnCreate
 * binds and wires the controls once, OnOpen starts the music and fills the list, and OnClose
 * brings back the top bar and rewinds the grid. Cell i in listStage shows row i of listStageCsv.
 */
#include "features/stages/StageWindow.h"

#include "assets/SoundManager.h"
#include "data/DataAPI.h"
#include "data/records/StageSvrData.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "features/stages/StageElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// The top bar's argument that shows the main buttons again.
constexpr int32_t kTopBarMain = 1;

}  // namespace

void StageWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  gridRT = Bind<engine::RectTransform>("Center/Scroll View/Viewport/gridRT");
  listRect = Bind<engine::RectTransform>("Center/Scroll View");
  btnBack = Bind<engine::ui::Button>("Top/btnBack");
  btnHelp = Bind<engine::ui::Button>("Top/btnHelp");
  // A taller screen shows more chapters.
  GrowWithScreen(listRect.Get());
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                       [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
}

void StageWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  SoundManager::GetSingleton()->PlayWindowBGM(eBgmType::bgm_ui_InExplorer);
  ShowStageList();
}

void StageWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
  // The window is kept, so the list is moved back to its top for the next opening; x stays as it
  // was.
  if (engine::RectTransform* grid = gridRT.Get()) grid->SetAnchoredPosition({grid->AnchoredPosition().x, 0});
}

void StageWindow::ShowStageList() {
  listStageCsv = DataAPI::GetStageTypeShowList(StageSvrData::EST_Adventure);
  // All cells are hidden before filling: with five pooled cells and three chapters, the last two
  // stay hidden.
  for (const auto& cell : listStage) {
    if (StageElement* element = cell.Get()) element->GetGameObject().SetActive(false);
  }
  const auto* source = engine::Resources::Load<engine::Template>(kCellTemplate);
  for (std::size_t i = 0; i < listStageCsv.size(); ++i) {
    // Each pass either finds cell i or appends it, so the pool's size never falls behind i and one
    // new cell is enough.
    if (listStage.size() == i) {
      if (!source || !gridRT) return;
      engine::GameObject& made = engine::Instantiate(*source, gridRT.Get());
      made.GetTransform().SetLocalScale({1, 1, 1});
      StageElement* element = made.GetComponent<StageElement>();
      // The component is added when the template does not bring one.
      if (!element) element = &made.AddComponent<StageElement>();
      listStage.emplace_back(element);
    }
    StageElement* cell = listStage[i].Get();
    // A handle that yields nothing keeps its slot, so the other chapters stay matched to their
    // index.
    if (!cell) continue;
    cell->GetGameObject().SetActive(true);
    cell->ShowStage(*listStageCsv[i]);
  }
}
