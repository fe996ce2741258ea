/*
 * Lists the dungeons of one kind at a time, chosen by tab. Opening selects a tab, the table
 * reports it to ChangeTab, and an accepted change stores winType and redraws through ShowWinData.
 * winType then decides both the daily count and the rows, so it must be set before either is
 * drawn. The sort toggle redraws the list alone, with its setting kept in GlobalData.
 */
#include "features/stages/InstanceWindow.h"

#include <optional>
#include <string>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/stages/InstanceAdpater.h"
#include "features/stages/InstanceRules.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"

namespace {


}  // namespace

void InstanceWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Center/Title/btnClose");
  btnHelp = Bind<engine::ui::Button>("Center/Title/btnHelp");
  tabs = Bind<Table>("Center/Tabs");
  SortUse = Bind<engine::ui::Toggle>("Center/Bar/SortUse");
  bossTime = Bind<engine::ui::Text>("Center/Bar/bossTime");
  Ticket = Bind<engine::ui::Text>("Center/Bar/Ticket");
  listView = Bind<ScrollListView>("Center/Scroll View");

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  if (engine::ui::Toggle* sort = SortUse.Get()) {
    sort->OnValueChanged().AddListener(
        [this](bool on) {
          // Saved before the redraw, so that the next ShowWinData puts the toggle back to the same
          // state.
          GlobalData::SetInstanceSort(on ? 1 : 0);
          ShowList();
        },
        engine::Handle<engine::Object>(this));
  }
  if (Table* table = tabs.Get()) table->changeTab = [this](int32_t index) { ChangeTab(index); };
  // Taller screens than the reference get a longer list.
  if (ScrollListView* list = listView.Get()) GrowWithScreen(list->GetGameObject().GetRectTransform());
}

void InstanceWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // No tab has index 0, so the first ChangeTab after opening is not dropped as a repeat of the tab
  // shown last time, and the window is drawn anew.
  winType = 0;
  if (Table* table = tabs.Get()) table->SetTabIndex(ControlSteps::FirstInt(args, 1), false);
}

// Closing leads back to the main title and leaves the list at its top.
void InstanceWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
  ScrollToTop();
}

// Tabs count from 1, and an index outside 1 to 3 is ignored. The first tab has no level gate; the
// later ones need the level at which their system opens, and a missing user record counts as too
// low.
void InstanceWindow::ChangeTab(int32_t index) {
  if (index < 1 || index > InstanceRules::kTabCount) return;
  if (index > 1) {
    const int32_t level = DataHelper::GetSystemOpenLevel(index + kTabFeatureOffset);
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    if (!user || user->level < level) {
      Windows().ShowTips(kLockedTabText, {std::to_string(level)});
      // Puts the selection back on the tab still shown. If the table reports this change too, the
      // call ends at the test against winType below and draws nothing.
      if (Table* table = tabs.Get()) table->SetTabIndex(winType, false);
      return;
    }
  }
  if (index == winType) return;
  winType = index;
  // Done before the redraw, so the new tab doesn't begin at the old one's scroll position.
  ScrollToTop();
  ShowWinData();
}

void InstanceWindow::ShowWinData() {
  // The toggle must be set before ShowList, which takes the order from it. A notification here
  // would run the sort listener and build the list twice.
  if (engine::ui::Toggle* sort = SortUse.Get()) sort->SetIsOnWithoutNotify(GlobalData::GetInstanceSort());
  ShowDailyCount();
  ShowList();
  if (Ticket) ControlSteps::SetActive(&Ticket->GetGameObject(), false);
}

// The count appears only on the tab of the daily kind, and only if its limit is in the table;
// otherwise the control is hidden, since it may still hold text from an earlier drawing.
void InstanceWindow::ShowDailyCount() {
  engine::GameObject* count = bossTime ? &bossTime->GetGameObject() : nullptr;
  const bool daily = InstanceRules::KindOfTab(winType) == StageSvrData::EST_DungeonDaily;
  const std::optional<int32_t> limit = daily ? DialogData::ConstantInt(kDailyConstant) : std::nullopt;
  if (daily && !limit) {
    engine::Log::Error("InstanceWindow: constant 9 (daily dungeon entries) is missing; no count is shown");
  }
  ControlSteps::SetActive(count, limit.has_value());
  if (!limit) return;
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_DungeonDaily));
  ControlSteps::SetText(bossTime.Get(),
                        InstanceRules::DailyCountText(*limit, DialogData::ConstantText(kDailyConstant).value_or(""),
                                                      record));
}

void InstanceWindow::ShowList() {
  const bool sort = SortUse && SortUse->IsOn();
  // Tab and kind differ by one, so tab 1 asks for kind 2. Without the toggle the rows come
  // unsorted.
  auto adapter = std::make_shared<InstanceAdpater>(DataAPI::GetInstanceList(InstanceRules::KindOfTab(winType), sort));
  ScrollListView* list = listView.Get();
  if (!list) return;
  // The list gets its first adapter by SetAdapter and later ones by RefreshView. adapter_ is
  // replaced only afterwards, so the old adapter stays alive while the list switches over.
  if (!adapter_) {
    list->SetAdapter(adapter);
  } else {
    list->RefreshView(adapter);
  }
  adapter_ = std::move(adapter);
}

// The movement is stopped first, or a fling still running could carry the list away again;
// position 1 is the top.
void InstanceWindow::ScrollToTop() {
  ScrollListView* list = listView.Get();
  if (!list) return;
  list->StopMovement();
  list->SetVerticalNormalizedPosition(1);
}
