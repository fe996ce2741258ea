/*
 * Runs one window in two shapes: a single piece in the detail panel, or, in the change mode, a
 * list of candidates to compare with it. Opening copies the piece out of the arguments, then
 * ShowWinData fills the pooled cells and hands over to ShowEquipInfoData, which decides which
 * panels are visible. A tap on a cell comes back through ShowChooseEquip and redraws the panels
 * only. The held piece is a snapshot, so the develop, gem and lock handlers fetch a new copy from
 * the store.
 */
#include "features/equipment/EquipInfoWindow.h"

#include <algorithm>
#include <any>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Selectable.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoRules.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

int32_t PlayerLevel() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->level : 0;
}

// The store's piece of the id as a copy the window keeps; nothing when none.
std::shared_ptr<EquipSvrData> StoredPiece(int32_t equipId) {
  const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(equipId));
  return piece ? std::make_shared<EquipSvrData>(*piece) : nullptr;
}

// Asks the hierarchy and not the panel's own switch, because the window hides a panel by switching
// off the area around it, which leaves the panel itself active.
bool Visible(const EquipInfoElement* panel) { return panel && panel->GetGameObject().ActiveInHierarchy(); }

}  // namespace

// Makes only the panel for the held piece; ShowEquipInfoData makes the second one when a candidate
// is first chosen. The outer mask closes the window, while the one inside the detail area goes
// through TapDetailMask.
void EquipInfoWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  EquipBag = BindObject("Center/EquipBag");
  bagGrid = Bind<engine::RectTransform>("Center/EquipBag/Scroll View/Viewport/bagGrid");
  btnClose = Bind<engine::ui::Button>("Center/EquipBag/btnClose");
  noEquip = BindObject("Center/EquipBag/noEquip");
  equipInfo = BindObject("Center/EquipInfo");
  curEquip = Bind<engine::RectTransform>("Center/EquipInfo/Equips/curEquip");
  otherEquip = Bind<engine::RectTransform>("Center/EquipInfo/Equips/otherEquip");
  if (engine::RectTransform* area = curEquip.Get()) {
    curEquipInfo = ElementFactory::Make<EquipInfoElement>(EquipInfoElement::kTemplatePath, *area, "EquipInfoWindow");
  }
  ControlSteps::SetActive(noEquip.Get(), false);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::WireMask(BindObject("Center/EquipInfo/img_Mask"), [this] { TapDetailMask(); });
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
}

void EquipInfoWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  for (const char* code : {GameEquipEvents::EquipStrength, GameEquipEvents::EquipRecast, GameEquipEvents::EquipEnchant,
                           GameEquipEvents::EquipRefine, GameEquipEvents::EquipUpStar,
                           GameEquipEvents::EquipResetStar}) {
    Observers().Add(code, this, &EquipInfoWindow::OnDevelop);
  }
  for (const char* code : {GameEquipEvents::EquipGemUp, GameEquipEvents::EquipGemDown, GameEquipEvents::EquipHole}) {
    Observers().Add(code, this, &EquipInfoWindow::OnGemChange);
  }
  Observers().Add(GameEquipEvents::EquipWear, this, &EquipInfoWindow::OnWear);
  Observers().Add(GameEquipEvents::EquipDown, this, &EquipInfoWindow::OnDown);
  Observers().Add(GameEquipEvents::EquipLock, this, &EquipInfoWindow::OnLock);
  Observers().Add(GameEquipEvents::EquipDecompose, this, &EquipInfoWindow::OnDecompose);
  Observers().Add(GameChargeEvents::BuyWing, this, &EquipInfoWindow::OnBuyWing);
  // The window is kept between openings, so the mode and the choice are reset before the arguments
  // are read; otherwise an opening without a mode would take over the last one's.
  winType = EquipInfoRules::kModeOwn;
  last = nullptr;
  if (!ReadArguments(args)) return Close();
  ShowWinData();
}

bool EquipInfoWindow::ReadArguments(const WindowArgs& args) {
  if (args.empty()) return false;
  const auto piece = ControlSteps::ArgumentAt<std::shared_ptr<EquipSvrData>>(args, 0);
  // Copies the piece, so that later changes to the caller's object do not reach the window. An
  // absent or empty pointer leaves equipSvr empty, and just then the slot argument is read.
  equipSvr = piece && *piece ? std::make_shared<EquipSvrData>(**piece) : nullptr;
  winType = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(winType);
  if (!equipSvr) m_EquipPos = ControlSteps::ArgumentAt<int32_t>(args, 2).value_or(m_EquipPos);
  return true;
}

void EquipInfoWindow::OnClose() {
  Window::OnClose();
  // Puts the list back to its origin, so that a scroll made in this opening does not carry over to
  // the next.
  if (engine::RectTransform* grid = bagGrid.Get()) grid->SetLocalPosition({0, 0, 0});
}

void EquipInfoWindow::ShowWinData() {
  const bool change = winType == EquipInfoRules::kModeChange;
  ControlSteps::SetActive(EquipBag.Get(), change);
  if (!change) return ShowEquipInfoData();
  // Cells are reused for other pieces below, so a choice kept from the last draw could point at a
  // cell that now shows something else. With it cleared, a redraw in the change mode ends with the
  // detail area hidden.
  last = nullptr;
  if (equipSvr) m_EquipPos = equipSvr->EquipCsv ? equipSvr->EquipCsv->position : -1;
  // Hides the whole pool first, since the loop below only turns on what it needs: with 5 cells and
  // 3 candidates, cells 0 to 2 come back and cells 3 and 4 stay hidden.
  for (const auto& cell : listBagEquip) {
    if (PropElement* shown = cell.Get()) shown->GetGameObject().SetActive(false);
  }
  const int32_t level = PlayerLevel();
  const std::vector<const EquipSvrData*> candidates = EquipInfoRules::ChangeCandidates(m_EquipPos, level);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    PropElement* cell = TakeCell(i);
    if (!cell) break;
    cell->GetGameObject().SetActive(true);
    cell->ShowChangeEquip(*candidates[i]);
  }
  // The better mark is decided here for the first cell alone, against the held piece, which may be
  // null.
  if (!candidates.empty() && !listBagEquip.empty()) {
    if (PropElement* first = listBagEquip.front().Get()) {
      ControlSteps::SetActive(first->Good, EquipInfoRules::IsBetter(*candidates.front(), equipSvr.get(), level));
    }
  }
  ShowEquipInfoData();
  ControlSteps::SetActive(noEquip.Get(), candidates.empty());
}

PropElement* EquipInfoWindow::TakeCell(std::size_t index) {
  engine::RectTransform* grid = bagGrid.Get();
  if (!grid) return nullptr;
  return ElementFactory::TakePooled(listBagEquip, index, PropElement::kTemplatePath, *grid, "EquipInfoWindow");
}

// The change mode has three outcomes: no chosen cell hides the whole detail area, a candidate
// without a held piece shows only the other panel, and both together show two panels of equal
// height. In the other modes the held piece alone decides.
void EquipInfoWindow::ShowEquipInfoData() {
  EquipInfoElement* other = otherEquipInfo.Get();
  if (winType != EquipInfoRules::kModeChange) {
    ControlSteps::SetActive(equipInfo.Get(), equipSvr != nullptr);
    ControlSteps::SetActive(curEquip ? &curEquip->GetGameObject() : nullptr, equipSvr != nullptr);
    ControlSteps::SetActive(otherEquip ? &otherEquip->GetGameObject() : nullptr, false);
    if (equipSvr && curEquipInfo) curEquipInfo->ShowEquipInfo(*equipSvr, winType);
    return;
  }
  PropElement* chosen = last.Get();
  const std::shared_ptr<EquipSvrData> candidate = chosen ? chosen->GetEquipSvrData() : nullptr;
  ControlSteps::SetActive(equipInfo.Get(), candidate != nullptr);
  const bool both = candidate && equipSvr;
  ControlSteps::SetActive(curEquip ? &curEquip->GetGameObject() : nullptr, both);
  if (both && curEquipInfo) curEquipInfo->ShowEquipInfo(*equipSvr, EquipInfoRules::kModeChange);
  if (candidate && !other && otherEquip) {
    other = ElementFactory::Make<EquipInfoElement>(EquipInfoElement::kTemplatePath, *otherEquip, "EquipInfoWindow");
    otherEquipInfo = other;
  }
  ControlSteps::SetActive(otherEquip ? &otherEquip->GetGameObject() : nullptr, candidate != nullptr);
  if (candidate && other) other->ShowEquipInfo(*candidate, EquipInfoRules::kModeChange);
  if (both) MatchHeights();
}

// Runs after both panels are drawn, as their heights depend on what they show. Heights of 240 and
// 300 give 300 for both, and each parent area gets the same size as its panel.
void EquipInfoWindow::MatchHeights() {
  EquipInfoElement* mine = curEquipInfo.Get();
  EquipInfoElement* other = otherEquipInfo.Get();
  if (!mine || !other) return;
  const float height = std::max(mine->PanelHeight(), other->PanelHeight());
  for (EquipInfoElement* panel : {mine, other}) {
    const engine::Vector2 size{EquipInfoElement::sizex2, height};
    if (engine::RectTransform* rect = panel->GetRectTransform()) rect->SetSizeDelta(size);
    if (auto* area = dynamic_cast<engine::RectTransform*>(panel->GetTransform().Parent())) area->SetSizeDelta(size);
  }
}

void EquipInfoWindow::ShowChooseEquip(PropElement* choose) {
  if (!choose) return;
  // The old cell is cleared before the new one is marked; the other way round, tapping the chosen
  // cell again would leave it unmarked.
  if (PropElement* previous = last.Get()) previous->SetSelect(false);
  last = choose;
  choose->SetSelect(true);
  ShowEquipInfoData();
}

bool EquipInfoWindow::CompareEquip(const EquipSvrData& a, const EquipSvrData& b) {
  return EquipInfoRules::CandidateBefore(a, b, PlayerLevel());
}

void EquipInfoWindow::ForgetChoice() {
  if (PropElement* chosen = last.Get()) chosen->SetSelect(false);
  last = nullptr;
}

// In the change mode the tap drops the choice and hides the detail area, its mask included, which
// leaves the list open for another choice. The other modes have no list to go back to, so the
// window closes.
void EquipInfoWindow::TapDetailMask() {
  if (winType != EquipInfoRules::kModeChange) return Close();
  ForgetChoice();
  ControlSteps::SetActive(equipInfo.Get(), false);
}

// An id of 0 or less, or one the store does not have, keeps the held copy; the window is redrawn
// either way.
bool EquipInfoWindow::OnDevelop(const std::string&, int32_t equipId) {
  if (equipId > 0 && equipSvr) {
    if (auto stored = StoredPiece(equipId)) equipSvr = std::move(stored);
  }
  ShowWinData();
  return false;
}

bool EquipInfoWindow::OnGemChange(const std::string&, int32_t equipId) {
  if (auto stored = StoredPiece(equipId)) equipSvr = std::move(stored);
  ShowWinData();
  return false;
}

bool EquipInfoWindow::OnWear(const std::string&, int32_t) {
  ControlSteps::PlaySE(eSEType::ui_EquipUp);
  Close();
  return false;
}

bool EquipInfoWindow::OnDown(const std::string&, int32_t) {
  ControlSteps::PlaySE(eSEType::ui_EquipDown);
  Close();
  return false;
}

// Updates the lock in place instead of calling ShowWinData, which would drop the choice and hide
// the detail area in the change mode.
bool EquipInfoWindow::OnLock(const std::string&, int32_t equipId) {
  const std::shared_ptr<EquipSvrData> record = StoredPiece(equipId);
  if (!record) return false;
  // The opened piece follows, so that a later redraw keeps the new lock.
  if (equipSvr && equipSvr->Id == equipId) equipSvr = std::make_shared<EquipSvrData>(*record);
  EquipInfoElement* mine = curEquipInfo.Get();
  EquipInfoElement* other = otherEquipInfo.Get();
  // A hidden panel may still hold an earlier piece, so a matching id counts only while the panel
  // is visible.
  const auto shows = [equipId](const EquipInfoElement* panel) {
    return Visible(panel) && panel->equipSvrData && panel->equipSvrData->Id == equipId;
  };
  if (shows(mine)) {
    mine->ShowLock(*record);
  } else if (shows(other)) {
    other->ShowLock(*record);
  }
  if (winType != EquipInfoRules::kModeChange) return false;
  for (const auto& handle : listBagEquip) {
    PropElement* cell = handle.Get();
    if (!cell || !cell->GetGameObject().ActiveSelf() || !cell->GetEquipSvrData()) continue;
    if (cell->GetEquipSvrData()->Id != equipId) continue;
    // The redraw clears the cell's marks; the choice and the better mark stay.
    const bool better = cell->Good && cell->Good->ActiveSelf();
    cell->ShowChangeEquip(*record);
    ControlSteps::SetActive(cell->Good, better);
    if (cell == last.Get()) cell->SetSelect(true);
    break;
  }
  return false;
}

bool EquipInfoWindow::OnDecompose(const std::string&, const std::vector<std::any>&) {
  Close();
  return false;
}

bool EquipInfoWindow::OnBuyWing(const std::string&, const std::vector<std::any>&) {
  ShowWinData();
  return false;
}
