/*
 * Shows one of three leaderboards at a time, chosen by tab. A tab change sets winType and runs
 * ShowWinData, which empties the list and then either draws the stored rows or asks the server.
 * The reply arrives as the GameRankUpdate event, whose handler draws from the store through the
 * same ShowRankList. The three request times live as long as the window, so closing and reopening
 * it does not bring a new request forward.
 */
#include "features/bosses/RankWindow.h"

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/RankInfoData.h"
#include "data/records/UserInfoData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/RankElement.h"
#include "features/bosses/RankRules.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kResetHook = "RankWindow";
constexpr int32_t kLevelBoard = 0;
constexpr int32_t kTowerBoard = 1;

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

}  // namespace

void RankWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  table = Bind<Table>("Center/Btns");
  myRank = Bind<engine::ui::Text>("Bottom/txt_RankValue");
  rankList = Bind<ScrollListView>("Center/Rank/scroll_RankElement");
  rankVal = Bind<engine::ui::Text>("Center/Rank/Rank1/Title/txt_Title3");
  listRect = Bind<engine::RectTransform>("Center/Rank");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  GrowWithScreen(listRect.Get());
  // A new login asks every board afresh; the hook outlives no window.
  DataManager::AddResetHook(kResetHook, [window = engine::Handle<RankWindow>(this)] {
    // The handle is checked first, because the hook is kept by the data manager and not by the
    // window.
    if (RankWindow* shown = window.Get()) shown->ResetTime();
  });
}

void RankWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::GameRankUpdate, this, &RankWindow::GameRankUpdate);
  Observers().Add(UserInfoEvents::RankDetailFail, this, &RankWindow::RankDetailFail);
  // Makes ChangeTab see a change for tabs 1 to 3, so that reopening on the board shown last still
  // draws it again.
  winType = -1;
  const int32_t tab = ControlSteps::FirstInt(args, kLevelBoard) + 1;
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    // Without the tab strip nothing would call ChangeTab, so the board is chosen directly.
    ChangeTab(tab);
  }
}

void RankWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void RankWindow::ResetTime() {
  rankLvTime = DateTime::MinValue();
  rankTowerTime = DateTime::MinValue();
  rankAchieveTime = DateTime::MinValue();
}

void RankWindow::ChangeTab(int32_t index) {
  // Tabs count from 1 and winType from 0: tab 2 is winType 1. Choosing the current tab again
  // neither redraws nor asks.
  if (index == winType + 1) return;
  winType = index - 1;
  ShowWinData();
}

// Returns a reference, because ShowWinData writes the new request time through it.
DateTime& RankWindow::RequestTime() {
  if (winType == kLevelBoard) return rankLvTime;
  if (winType == kTowerBoard) return rankTowerTime;
  return rankAchieveTime;
}

void RankWindow::ShowWinData() {
  ControlSteps::SetText(rankVal.Get(), RankRules::ColumnTitle(winType));
  // Stays in place unless ShowRankList finds a row of the player's own.
  ControlSteps::SetText(myRank.Get(), "未上榜");
  listRankData.clear();
  // Binds an empty list at once, so the previous board's rows do not stay under the new column
  // title while the reply is on its way.
  ShowRows();
  DateTime& asked = RequestTime();
  const DateTime now = TimeManager::Instance()->GetServerNowTime();
  if (!RankRules::RequestDue(asked, now)) {
    ShowRankList();
    return;
  }
  // Set on sending: a reply that never comes is not asked for again at once.
  asked = now;
  NetAPI::RankInfo(winType);
}

// Filters by the winType of this moment. A reply that comes after a tab change therefore draws the
// board now selected, with whatever the store holds for it.
void RankWindow::ShowRankList() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  listRankData.clear();
  if (const auto stored = DataManager::GetList<RankInfoData>()) {
    for (const RankInfoData* row : *stored) {
      if (!RankRules::OnBoard(row->Id, winType)) continue;
      listRankData.push_back(*row);
      // Either sign is enough: the row's own flag, or a role id equal to the user's when the user
      // record exists.
      if (row->IsSelf || (user && row->roleId == user->roleId)) {
        ControlSteps::SetText(myRank.Get(), std::to_string(RankRules::PlaceOf(row->Id)));
      }
    }
  }
  ShowRows();
}

void RankWindow::ShowRows() {
  ScrollListView* list = rankList.Get();
  if (!list) return;
  // The row callback reads listRankData by index, while the count is fixed here. Any change to the
  // vector's size must be followed by this call, or the list could ask for a row that is gone. The
  // type is captured by value, so rows keep the format of the board they were bound for.
  list->BindAdapter(std::make_shared<RowAdapter<RankElement>>(
      static_cast<int>(listRankData.size()), kRowSize, kRowTemplate, "RankWindow",
      [this, type = winType](RankElement& row, int index) {
        row.ShowRank(listRankData[static_cast<std::size_t>(index)], type);
      }));
}

bool RankWindow::GameRankUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowRankList();
  return false;
}

bool RankWindow::RankDetailFail(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  Windows().ShowTips(Localization::GetText(kNoDetailText, ""));
  return false;
}
