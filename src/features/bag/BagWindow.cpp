/*
 * Fills one scrolling list with either the equipment or the item records and refills it whenever
 * the store reports a change. Opening or choosing a tab goes through ChangeTab, which sets winType
 * and then picks a first fill or a refresh. Both take their records from GetTypeData and finish in
 * ShowTabParts, and all three read winType, so it must be set before any of them runs.
 * Decomposition only sends a request from here; the list changes when the matching event arrives.
 */
#include "features/bag/BagWindow.h"

#include <unordered_map>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagListAdpater.h"
#include "features/bag/BagRules.h"
#include "net/NetAPI.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"

namespace {

// The top bar's argument that shows the main buttons again.
constexpr int32_t kTopBarMain = 1;
constexpr int32_t kNothingToDecomposeText = 10060;
constexpr int32_t kItemUsedText = 10061;

}  // namespace

// The controls are bound before anything is wired, because the wiring below reads the handles.
void BagWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  List = Bind<engine::RectTransform>("Center/List");
  Btns = Bind<Table>("Center/List/Btns");
  Scroll_PropElement = Bind<ScrollListView>("Center/List/Scroll_PropElement");
  Content = Bind<engine::RectTransform>("Center/List/Scroll_PropElement/Viewport/Content");
  btn_Back = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnDecompose = Bind<engine::ui::Button>("Bottom/btnDecompose");
  capacityValue = Bind<engine::ui::Text>("Bottom/Capacity/Value");
  capacity = BindObject("Bottom/Capacity");
  if (Table* tabs = Btns.Get()) tabs->changeTab = [this](int32_t tab) { ChangeTab(tab); };
  ControlSteps::Wire(btn_Back.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnDecompose.Get(), *this, eSEType::ui_Button01, [this] {
    // The dialog answers later, when this window may be gone. The callback therefore holds a
    // handle and drops the answer if the handle no longer yields a window.
    engine::Handle<BagWindow> self(this);
    Windows().OpenDecomposition([self](const DecomposeFlags& choose) {
      if (BagWindow* window = self.Get()) window->DecomposeEquip(choose);
    });
  });
  // A taller screen shows more rows.
  GrowWithScreen(List.Get());
}

void BagWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // These nine events share one handler because each can change a piece's place in the order or
  // whether it is listed at all.
  for (const char* code : {GameEquipEvents::EquipEnchant, GameEquipEvents::EquipRecast, GameEquipEvents::EquipRefine,
                           GameEquipEvents::EquipResetStar, GameEquipEvents::EquipUpStar,
                           GameEquipEvents::EquipStrength, GameEquipEvents::EquipWear, GameEquipEvents::EquipDown,
                           GameEquipEvents::EquipLock}) {
    Observers().Add(code, this, &BagWindow::EquipUpdate);
  }
  Observers().Add(GameEquipEvents::EquipGemDown, this, &BagWindow::EquipGem);
  Observers().Add(GameEquipEvents::EquipGemUp, this, &BagWindow::EquipGem);
  Observers().Add(GameEquipEvents::EquipHole, this, &BagWindow::EquipHole);
  Observers().Add(GameEquipEvents::EquipDecompose, this, &BagWindow::EquipDecompose);
  Observers().Add(GameItemEvents::GameItemUse, this, &BagWindow::GameItemUse);
  Observers().Add(GameItemEvents::GameItemSell, this, &BagWindow::GameItemSell);
  // An item update needs the same plain refresh as a sale, so it uses that handler; using an item
  // has its own because it also shows a tip.
  Observers().Add(GameItemEvents::GameItemUpdate, this, &BagWindow::GameItemSell);
  // Reset first, so the requested tab is always drawn afresh.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, BagRules::kEquipTab);
  // Without a tab bar nothing would call changeTab, so the window switches the tab itself and the
  // list is still filled.
  if (Table* tabs = Btns.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    ChangeTab(tab);
  }
}

void BagWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
}

// The new tab is stored before the fill, since the records and the visible parts both depend on
// it. A list that already has cells is refreshed over them; one without cells, or a missing list,
// takes the first-fill path.
void BagWindow::ChangeTab(int32_t tab) {
  if (tab == winType) return;
  winType = tab;
  // Ends any scrolling still under way, so that it does not carry over into the other tab's
  // records.
  if (ScrollListView* list = Scroll_PropElement.Get()) list->StopMovement();
  const ScrollListView* list = Scroll_PropElement.Get();
  if (list && list->SlotCount() > 0) {
    ShowAfterBag();
  } else {
    ShowWinData();
  }
}

void BagWindow::ShowWinData() {
  listdatas = GetTypeData();
  bagListAdpater = std::make_shared<BagListAdpater>(listdatas);
  if (ScrollListView* list = Scroll_PropElement.Get()) {
    // The old adapter is detached before the new one is set, so the list starts from an unbound
    // state.
    list->SetAdapter(nullptr);
    list->SetAdapter(bagListAdpater);
  }
  ShowTabParts();
}

// Every event handler ends up here. The records are fetched and sorted anew instead of patching
// one cell, because a single change can move, add or remove an entry. Each call builds a new
// adapter over the new list.
void BagWindow::ShowAfterBag() {
  listdatas = GetTypeData();
  bagListAdpater = std::make_shared<BagListAdpater>(listdatas);
  if (ScrollListView* list = Scroll_PropElement.Get()) list->RefreshView(bagListAdpater);
  ShowTabParts();
}

void BagWindow::ShowTabParts() {
  ControlSteps::SetActive(btnDecompose ? &btnDecompose->GetGameObject() : nullptr, winType != BagRules::kItemTab);
  ControlSteps::SetActive(capacity.Get(), winType == BagRules::kEquipTab);
  // Only the vertical offset returns to 0; the horizontal one is kept as it was.
  if (engine::RectTransform* content = Content.Get()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
}

namespace {

// The listed records in their order, shared with the store rather than
// copied (a thousand pieces are a thousand copies otherwise).
template <typename T>
std::vector<std::shared_ptr<QuillData>> SharedInOrder(const std::vector<const T*>& listed) {
  // The rules return plain pointers in display order while the cells need shared ownership.
  // Indexing the owners by address makes each match a hash lookup instead of a search through the
  // whole store.
  std::unordered_map<const T*, std::shared_ptr<T>> stored;
  // Passing get() beside std::move is fine: the pointer is read before emplace moves the owner
  // into the map.
  for (std::shared_ptr<T>& record : DataManager::GetSharedList<T>()) stored.emplace(record.get(), std::move(record));
  std::vector<std::shared_ptr<QuillData>> records;
  records.reserve(listed.size());
  for (const T* record : listed) {
    // A record with no owner in the map is skipped, so the result can be shorter than the list
    // passed in but never holds a null entry.
    if (auto it = stored.find(record); it != stored.end()) records.push_back(it->second);
  }
  return records;
}

}  // namespace

// Any tab other than the two known ones gives an empty list. The capacity line is written only for
// equipment and counts the records actually returned, so it agrees with what the grid shows.
std::vector<std::shared_ptr<QuillData>> BagWindow::GetTypeData() {
  std::vector<std::shared_ptr<QuillData>> records;
  if (winType == BagRules::kItemTab) {
    records = SharedInOrder(BagRules::ItemList());
  } else if (winType == BagRules::kEquipTab) {
    records = SharedInOrder(BagRules::EquipList());
    ControlSteps::SetText(capacityValue.Get(), BagRules::CapacityText(records.size()));
  }
  return records;
}

// The pieces are picked from the store when the dialog answers, with the level filter saved by
// then, so changes made while it was open are taken into account. An empty choice shows a tip and
// sends nothing.
void BagWindow::DecomposeEquip(const DecomposeFlags& choose) {
  const std::vector<int32_t> ids = BagRules::DecomposeIds(choose, BagRules::SavedLevelFilter());
  if (ids.empty()) {
    Windows().ShowTips(kNothingToDecomposeText);
    return;
  }
  NetAPI::DecomposeEquip(ids);
}

// The id of the changed piece is ignored, as the whole tab is rebuilt, even when the item tab is
// the one shown.
bool BagWindow::EquipUpdate(const std::string&, int32_t) {
  ShowAfterBag();
  return false;
}

bool BagWindow::EquipGem(const std::string&, int32_t) {
  ShowAfterBag();
  return false;
}

bool BagWindow::EquipHole(const std::string&, int32_t) {
  ShowAfterBag();
  return false;
}

bool BagWindow::EquipDecompose(const std::string&, const std::vector<std::any>&) {
  ShowAfterBag();
  return false;
}

bool BagWindow::GameItemUse(const std::string&, const std::vector<std::any>&) {
  Windows().ShowTips(kItemUsedText);
  ShowAfterBag();
  return false;
}

bool BagWindow::GameItemSell(const std::string&, const std::vector<std::any>&) {
  ShowAfterBag();
  return false;
}
