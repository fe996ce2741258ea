/*
 * Runs the allocation of deify points over a pool of attribute rows. ShowWinData starts an
 * allocation: it takes the stored points as the free ones and fills the rows. Taps in a row then
 * reach ChangePoint, which adjusts MaxPoint and redraws the rows in use. Confirming collects the
 * pending levels from the rows and sends them. The server's events end in Filled, which starts
 * again from the stored data.
 */
#include "features/equipment/DeifyWindow.h"

#include <cstddef>
#include <map>
#include <string>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/DeifyElement.h"
#include "features/equipment/DeifyRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kResetTitle = "重置";
// The confirmation popup that shows the reset price.
constexpr int32_t kResetPopup = 3;

// Can be null, so each caller tests it and treats a missing record as no points and nothing
// allocated.
const UserInfoData* User() { return DataManager::Get<UserInfoData>(); }

}  // namespace

void DeifyWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Top/btnBack");
  btnHelp = Bind<engine::ui::Button>("Top/btnHelp");
  btnReset = Bind<engine::ui::Button>("Bottom/btnReset");
  btnCheck = Bind<engine::ui::Button>("Bottom/btnCheck");
  Ticket = Bind<engine::ui::Text>("Bottom/btnReset/Ticket/txtVal");
  Point = Bind<engine::ui::Text>("Top/Point/txtVal");
  listRect = Bind<engine::RectTransform>("listRect");
  // The same node as listRect, bound a second time for its scrolling component.
  scroll_ = Bind<engine::ui::ScrollRect>("listRect");
  GridRt = Bind<engine::RectTransform>("listRect/Viewport/GridRt");
  // Taller screens get a longer list.
  GrowWithScreen(listRect.Get());
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01, [this] {
    Windows().OpenWindow(WindowID::HelpWindow, {DeifyRules::kHelpRow});
  });
  ControlSteps::Wire(btnReset.Get(), *this, eSEType::ui_Button03, [this] { TapReset(); });
}

void DeifyWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::DeifyAttrChange, this, &DeifyWindow::Filled);
  Observers().Add(UserInfoEvents::DeifyAttrReset, this, &DeifyWindow::Filled);
  ControlSteps::SetText(Ticket.Get(), DeifyRules::ResetPrice());
  ShowWinData();
}

void DeifyWindow::OnClose() {
  Window::OnClose();
  if (engine::ui::ScrollRect* list = scroll_.Get()) {
    // Movement is stopped before the position is set, so leftover inertia does not carry the list
    // away again. Position 1 is the top, where the next opening starts.
    list->StopMovement();
    list->SetVerticalNormalizedPosition(1);
  }
}

void DeifyWindow::ShowWinData() {
  // Pooled rows are hidden, not destroyed. Being active is what marks a row as in use for
  // ChangePoint and Allocation, so a surplus row must not stay visible.
  ElementFactory::HideAll(listDeifyElement);
  const UserInfoData* user = User();
  const int32_t deify = user ? user->deify : 0;
  ControlSteps::SetText(Point.Get(), std::to_string(deify));
  // Set before the rows are filled: ShowDeify enables the add buttons by this value, and an old
  // one would leave them wrong.
  MaxPoint = deify;
  // Without a user record the map is empty and each attribute shows level 0.
  const OrderedMap<int32_t, int32_t> stored = user ? user->dicDeify() : OrderedMap<int32_t, int32_t>{};
  const auto rows = DataManager::GetList<DeifyAttributeCsvData>();
  engine::RectTransform* grid = GridRt.Get();
  if (rows && grid) {
    std::size_t index = 0;
    for (const DeifyAttributeCsvData* row : *rows) {
      // The index moves on even when no element could be made, so a failed row does not shift the
      // pool slots of the rows after it.
      DeifyElement* element =
          ElementFactory::TakePooled(listDeifyElement, index++, DeifyElement::kTemplatePath, *grid, "DeifyWindow");
      if (!element) continue;
      element->GetGameObject().SetActive(true);
      element->ShowDeify(*row, DeifyRules::Level(stored, *row));
    }
  }
  ControlSteps::Wire(btnCheck.Get(), *this, eSEType::ui_Button01, [this] { TapCheck(); });
}

void DeifyWindow::ChangePoint(int32_t point) {
  // Negative when a row spends and positive when it gives back: with 25 free points, -10 leaves
  // 15.
  MaxPoint += point;
  // One row's tap can change what the others may do. When the free points fall below 10, the add
  // button has to turn grey in every row in use.
  for (const auto& handle : listDeifyElement) {
    DeifyElement* element = handle.Get();
    if (element && element->GetGameObject().ActiveSelf()) element->Refresh();
  }
}

std::vector<std::pair<int32_t, int32_t>> DeifyWindow::Allocation() const {
  std::vector<std::pair<int32_t, int32_t>> change;
  for (const auto& handle : listDeifyElement) {
    const DeifyElement* element = handle.Get();
    // Hidden rows are skipped because they may still hold levels from an earlier filling.
    if (!element || !element->GetGameObject().ActiveSelf() || element->changeNum <= 0) continue;
    if (element->deifyAttributeCsvData) change.emplace_back(element->deifyAttributeCsvData->AttributeId, element->changeNum);
  }
  return change;
}

void DeifyWindow::TapCheck() {
  const UserInfoData* user = User();
  const auto change = Allocation();
  IWindowManager& windows = Windows();
  // Decide gets the stored points, not MaxPoint. A player with 20 points who has allocated two
  // levels has a MaxPoint of 0 and would otherwise be refused for lack of points.
  switch (DeifyRules::Decide(user ? user->deify : 0, change)) {
    case DeifyRules::Confirm::NoPoints:
      return windows.ShowTips(DeifyRules::kNoPoints);
    case DeifyRules::Confirm::NothingAllocated:
      return windows.ShowTips(DeifyRules::kNothingAllocated);
    case DeifyRules::Confirm::Send:
      break;
  }
  // The levels go to the server, not the points.
  NetAPI::DeifyAttrChange(change);
}

void DeifyWindow::TapReset() {
  const UserInfoData* user = User();
  IWindowManager& windows = Windows();
  // This looks at stored attributes only; levels still pending in the rows do not count as
  // something to reset.
  if (!user || user->dicDeify().empty()) return windows.ShowTips(DeifyRules::kNothingToReset);
  // The server checks the gold.
  windows.OpenAdventure(kResetPopup, kResetTitle, [] { NetAPI::DeifyAttrReset(); }, nullptr);
}

bool DeifyWindow::Filled(const std::string& code, const std::vector<std::any>&) {
  // Both events arrive here and the code tells them apart: a reset takes its tip from the
  // localized texts, an allocation from a constant.
  Windows().ShowTips(code == UserInfoEvents::DeifyAttrReset
                                              ? Localization::GetText(DeifyRules::kResetDoneText, "")
                                              : std::string(DeifyRules::kAllocated));
  // Reads the user's data again, which resets the free points and clears changeNum in the rows it
  // fills.
  ShowWinData();
  return false;
}
