/*
 * Shows one piece in three tabs and sends its star reset and star up requests. OnOpen stores the
 * piece and picks a tab; ChangeTab leads to ShowWinData, which draws either the holes or the cost
 * and wires the shared button to match. A tap checks the rules and sends a request without
 * touching the screen. The reply events re-read the piece from the store and redraw, after the
 * effect has played in the case of a star. The piece, winType and materialFull are the state these
 * steps share.
 */
#include "features/equipment/ArtifactWindow.h"

#include <any>
#include <cstddef>
#include <utility>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/StarWeightCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/ArtifactRules.h"
#include "features/equipment/EquipHeader.h"
#include "features/equipment/EquipHoleElement.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

using namespace ArtifactRules;

namespace {

constexpr const char* kBox = "Dialog/";
constexpr const char* kResetLabel = "洗星";
constexpr const char* kUpLabel = "升星";

const StarWeightCsvData* StarRow(int32_t star) {
  return DataManager::Get<StarWeightCsvData>(RecordKey::Int(star));
}

// Groups with fewer than two numbers are dropped, so {{101, 3}, {102}} yields the single pair
// (101, 3). This keeps the reads of group[0] and group[1] in bounds.
MaterialCells::Materials Pairs(const std::vector<std::vector<int32_t>>& cost) {
  MaterialCells::Materials pairs;
  for (const auto& group : cost) {
    if (group.size() >= 2) pairs.emplace_back(group[0], group[1]);
  }
  return pairs;
}

}  // namespace

void ArtifactWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  if (engine::GameObject* holder = BindObject(kBox + std::string("equipIcon"))) {
    EquipIcon =
        ElementFactory::Make<PropElement>(PropElement::kTemplatePath, holder->GetTransform(), "ArtifactWindow");
  }
  equipName = Bind<engine::ui::Text>(kBox + std::string("equipName"));
  equipType = Bind<engine::ui::Text>(kBox + std::string("equipType"));
  table = Bind<Table>(kBox + std::string("Table"));
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t tab) { ChangeTab(tab); };
  BindStarView();
  Inlay = BindObject(kBox + std::string("Inlay"));
  // Object names count from 1 while listHole counts from 0, so hole1 is entry 0, the key ShowHoles
  // uses.
  for (int32_t k = 1; k <= kHoles; ++k) {
    listHole.emplace_back(Bind<EquipHoleElement>(kBox + std::string("Inlay/hole") + std::to_string(k)));
  }
  ControlSteps::Wire(Bind<engine::ui::Button>(kBox + std::string("btnClose")), *this, eSEType::ui_Button03,
                     [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void ArtifactWindow::BindStarView() {
  const std::string view = kBox + std::string("Recast/");
  Recast = BindObject(kBox + std::string("Recast"));
  equipAdd = Bind<engine::ui::Text>(view + "equipAdd");
  // The cells have to be in the grid before the loop below binds them by name.
  MaterialCells::Make(BindObject(view + "Cost/grid"), kMaterialCells);
  for (int32_t k = 1; k <= kMaterialCells; ++k) {
    listMaterial.cells.emplace_back(Bind<PropElement>(view + "Cost/grid/c_PropElement" + std::to_string(k)));
    listMaterial.texts.emplace_back(Bind<engine::ui::Text>(view + "Cost/gridNum/txt_Num" + std::to_string(k)));
  }
  btnRecast = Bind<engine::ui::Button>(view + "btnRecast");
  recastLabel_ = Bind<engine::ui::Text>(view + "btnRecast/Animator/Text");
}

void ArtifactWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const auto piece = ControlSteps::ArgumentAt<std::shared_ptr<EquipSvrData>>(args, 0);
  // Closing here leaves before the observers are added and before a missing piece could be stored.
  if (!piece || !*piece) return Close();
  equipSvrData = *piece;
  const auto tab = ControlSteps::ArgumentAt<int32_t>(args, 1);
  Observers().Add(GameEquipEvents::EquipUpStar, this, &ArtifactWindow::OnStar);
  Observers().Add(GameEquipEvents::EquipResetStar, this, &ArtifactWindow::OnStar);
  Observers().Add(GameEquipEvents::EquipGemUp, this, &ArtifactWindow::OnGem);
  Observers().Add(GameEquipEvents::EquipGemDown, this, &ArtifactWindow::OnGem);
  Observers().Add(GameEquipEvents::EquipHole, this, &ArtifactWindow::OnHole);
  // The window is kept between openings, and ChangeTab ignores the tab already in winType. Zero
  // matches no tab, so reopening on the same tab still draws the new piece.
  winType = 0;
  const int32_t chosen = tab ? *tab : kTabReset;
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(chosen, false);
  } else {
    // Without a tab control nothing else would call ChangeTab, so the first drawing is started
    // here.
    ChangeTab(chosen);
  }
}

void ArtifactWindow::OnClose() {
  // A pending ShowResult would otherwise show its tip and redraw after the close. Since it can
  // then no longer hide the effect, that is done here.
  StopAllRoutines();
  EquipEffect.Hide();
  Window::OnClose();
}

void ArtifactWindow::ChangeTab(int32_t tab) {
  if (tab == winType) return;
  winType = tab;
  ShowWinData();
}

void ArtifactWindow::ShowWinData() {
  if (!equipSvrData) return;
  const EquipSvrData& piece = *equipSvrData;
  engine::GameObject* button = btnRecast ? &btnRecast->GetGameObject() : nullptr;
  // OnStar hides the button while the effect plays, and this redraw brings it back.
  ControlSteps::SetActive(button, true);
  EquipHeader::Show(piece, EquipIcon.Get(), equipName.Get(), equipType.Get());
  ControlSteps::SetText(equipAdd.Get(), LatestStarText(piece));
  listMaterial.Hide();
  // ShowCost wires the real action further down. The gems tab returns before that, so the empty
  // action is the last one wired there.
  ControlSteps::Wire(btnRecast.Get(), *this, std::nullopt, [] {});
  ControlSteps::SetActive(Recast.Get(), winType != kTabGems);
  ControlSteps::SetActive(Inlay.Get(), winType == kTabGems);
  if (winType == kTabGems) return ShowHoles();
  ControlSteps::SetText(recastLabel_.Get(), winType == kTabUp ? kUpLabel : kResetLabel);
  ShowCost();
}

// Works in two passes: each cell is first drawn with -1, then the entries of dicHole are drawn
// over it with their values. A hole without an entry therefore keeps the -1 drawing instead of the
// previous piece's content.
void ArtifactWindow::ShowHoles() {
  const EquipSvrData& piece = *equipSvrData;
  for (std::size_t k = 0; k < listHole.size(); ++k) {
    if (EquipHoleElement* cell = listHole[k].Get()) cell->ShowHoleInfo(piece, static_cast<int32_t>(k), -1);
  }
  for (const auto& [hole, value] : piece.dicHole) {
    // The sign is tested before the cast, as a negative key would turn into a huge index. With
    // three holes the keys 0 to 2 pass.
    if (hole < 0 || static_cast<std::size_t>(hole) >= listHole.size()) continue;
    if (EquipHoleElement* cell = listHole[static_cast<std::size_t>(hole)].Get()) cell->ShowHoleInfo(piece, hole, value);
  }
}

// A missing row or an empty cost leaves materialFull true. On the star up tab that lets TapUp
// report the last star rather than short materials.
void ArtifactWindow::ShowCost() {
  materialFull = true;
  const StarWeightCsvData* row = StarRow(equipSvrData->star);
  const auto* cost = row ? (winType == kTabUp ? &row->UpCost : &row->ResetCost) : nullptr;
  if (cost && !cost->empty()) materialFull = listMaterial.Show(Pairs(*cost), false);
  const bool up = winType == kTabUp;
  // The tab is captured by value, so the action stays the one that matches the cost drawn here.
  ControlSteps::Wire(btnRecast.Get(), *this, eSEType::ui_Button01, [this, up] { up ? TapUp() : TapReset(); });
}

void ArtifactWindow::TapReset() {
  const EquipSvrData& piece = *equipSvrData;
  const StarCheck check = ResetCheck(piece, materialFull);
  if (check != StarCheck::Send) return Windows().ShowTips(RefusalText(check));
  // Send implies HasGainedStar, so the buff list has a last entry to name in the request.
  NetAPI::ResetEquipStar(piece.Id, piece.artifactBuffId().back());
}

void ArtifactWindow::TapUp() {
  // The row is looked up again from the current star; having no row and having an empty UpCost
  // both count as the last star.
  const StarWeightCsvData* row = StarRow(equipSvrData->star);
  const StarCheck check = UpCheck(row && !row->UpCost.empty(), materialFull);
  if (check != StarCheck::Send) return Windows().ShowTips(RefusalText(check));
  NetAPI::UpEquipStar(equipSvrData->Id);
}

void ArtifactWindow::Reread() {
  if (!equipSvrData) return;
  if (const auto* stored = DataManager::Get<EquipSvrData>(RecordKey::Int(equipSvrData->Id))) {
    // The window takes its own copy and swaps the pointer, leaving the object it was opened with
    // unchanged. If the store has no such piece, the old one stays on screen.
    equipSvrData = std::make_shared<EquipSvrData>(*stored);
  }
}

bool ArtifactWindow::OnStar(const std::string& code, int32_t) {
  Reread();
  // Hidden until ShowWinData runs, so a second request cannot be tapped during the effect.
  ControlSteps::SetActive(btnRecast ? &btnRecast->GetGameObject() : nullptr, false);
  const int32_t text = code == GameEquipEvents::EquipUpStar ? kUpResultText : kResetResultText;
  // Without an effect to wait for, the result shows at once.
  const float wait = EquipIcon ? EquipEffect.Play(EquipIcon->GetTransform()) : 0.0f;
  // StartRoutine is reached only with a positive wait. If it returns 0, the steps of ShowResult
  // are done here at once, otherwise the button would stay hidden.
  if (wait <= 0 || StartRoutine(ShowResult(text, wait)) == 0) {
    EquipEffect.Hide();
    Windows().ShowTips(text);
    ShowWinData();
  }
  return false;
}

// The parameters are taken by value because they are read after the wait, when OnStar has long
// returned.
engine::Routine ArtifactWindow::ShowResult(int32_t text, float wait) {
  co_await engine::WaitForSeconds(wait);
  EquipEffect.Hide();
  Windows().ShowTips(text);
  ShowWinData();
}

bool ArtifactWindow::OnGem(const std::string&, int32_t) {
  Reread();
  ShowWinData();
  return false;
}

bool ArtifactWindow::OnHole(const std::string&, int32_t) {
  Windows().ShowTips(kHoleText);
  Reread();
  ShowWinData();
  return false;
}
