/*
 * Runs a window of two pages, achievements and titles, each with its own strip of tabs. Opening
 * first builds the groups and tab labels, then picks a page; ChangePage picks that page's first
 * tab, ChangeTab records it, and ShowWinData draws whatever the pair of winState and winType
 * selects. The reward and title events redraw through the same ShowWinData, so a page or tab must
 * be stored before it is called. The grouped rows are kept in dicAchieveTask and dicTitle between
 * draws, while task records are looked up afresh at each draw.
 */
#include "features/economy/AchievementWindow.h"

#include <span>

#include "app/EventNames.h"
#include "data/DataManager.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/AchievementAdpaters.h"
#include "features/economy/AchievementAllElement.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/WindowManager.h"

namespace {

// In the order of kTitlesAll, kTitlesOwned and kTitlesMissing, because the tab number is used
// directly as the key into dicTitle.
const std::vector<std::string> kTitleTabNames{"总览", "已获得", "未获得"};

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

const TaskSvrData* RecordOf(int32_t id) { return DataManager::Get<TaskSvrData>(RecordKey::Int(id)); }

engine::RectTransform* RectOf(engine::GameObject* part) {
  return part ? part->GetComponent<engine::RectTransform>() : nullptr;
}

// Anchored position zero is the start of the list, so a list scrolled far down does not open its
// next content halfway.
void ToStart(engine::RectTransform* content) {
  if (content) content->SetAnchoredPosition({0, 0});
}

}  // namespace

void AchievementWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  pageTabs = Bind<Table>("Bottom/Label");
  txtTitle = Bind<engine::ui::Text>("Center/Title/txtTitle");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  listAchievement = BindObject("Center/ListAchievement");
  listTitle = BindObject("Center/ListTitle");
  groupTabs = Bind<Table>("Center/ListAchievement/Btns");
  overview = BindObject("Center/ListAchievement/scroll_AchievementAllElement");
  overviewContent = Bind<engine::RectTransform>("Center/ListAchievement/scroll_AchievementAllElement/Viewport/Content");
  overviewSlider = Bind<engine::ui::Slider>("Center/ListAchievement/scroll_AchievementAllElement/Progress/Slider");
  overviewValue =
      Bind<engine::ui::Text>("Center/ListAchievement/scroll_AchievementAllElement/Progress/Slider/txt_Value");
  achieveList = Bind<ScrollListView>("Center/ListAchievement/scroll_AchievementElement");
  achieveContent = Bind<engine::RectTransform>("Center/ListAchievement/scroll_AchievementElement/Viewport/Content");
  groupName = Bind<engine::ui::Text>("Center/ListAchievement/scroll_AchievementElement/Progress/txt_VipLevel");
  groupSlider = Bind<engine::ui::Slider>("Center/ListAchievement/scroll_AchievementElement/Progress/Slider");
  groupValue = Bind<engine::ui::Text>("Center/ListAchievement/scroll_AchievementElement/Progress/Slider/txt_Value");
  titleTabs = Bind<Table>("Center/ListTitle/Btns");
  titleList = Bind<ScrollListView>("Center/ListTitle/scroll_TitleElement");
  titleContent = Bind<engine::RectTransform>("Center/ListTitle/scroll_TitleElement/Viewport/Content");
  btnAttribute = Bind<engine::ui::Button>("Center/ListTitle/btnAttribute");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnAttribute.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::TitleAttributeWindow, {}); });
  if (Table* tabs = pageTabs.Get()) tabs->changeTab = [this](int32_t page) { ChangePage(page); };
  // Both strips lead to ChangeTab with a bare tab number; winState tells which page's list that
  // number belongs to.
  if (Table* tabs = groupTabs.Get()) tabs->changeTab = [this](int32_t tab) { ChangeTab(tab); };
  if (Table* tabs = titleTabs.Get()) tabs->changeTab = [this](int32_t tab) { ChangeTab(tab); };
  GrowWithScreen(RectOf(listAchievement.Get()));
  GrowWithScreen(RectOf(listTitle.Get()));
}

void AchievementWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // The caller may name the page as the first argument; the achievement page is the fallback.
  const int32_t page = ControlSteps::FirstInt(args, AchievementRules::kAchievementPage);
  // Has to come before a page is picked, since drawing reads the groups and titles filled here.
  SetTeamBtnState();
  MoveListsToStart();
  Observers().Add(GameEmailEvents::GetTaskReward, this, &AchievementWindow::TaskReward);
  Observers().Add(UserInfoEvents::ChangeTitle, this, &AchievementWindow::TitleChanged);
  // No page has number 0, so the equality test in ChangePage lets the first page through even if
  // the window was last closed on that same page. Without the reset it would return early and draw
  // nothing new.
  winState = 0;
  if (Table* tabs = pageTabs.Get()) {
    tabs->SetTabIndex(page, false);
  } else {
    // With no page strip bound, the page is still shown by calling the strip's handler directly.
    ChangePage(page);
  }
}

void AchievementWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

// Rebuilds the groups and the strip's names and red points from the current task records. The row
// pointers stay in dicAchieveTask after the local table handle is gone, so the table's rows must
// stay in place while the window uses them. A missing table leaves only the overview tab.
void AchievementWindow::GetAchieveTask() {
  std::vector<const TaskCsvData*> rows;
  if (const auto table = DataManager::GetList<TaskCsvData>()) {
    for (const TaskCsvData* row : *table) {
      if (row->taskType == TaskSvrData::kTaskTypeAchievement) rows.push_back(row);
    }
  }
  AchievementRules::Groups groups = AchievementRules::GetAchieveTask(rows, RecordOf);
  dicAchieveTask = std::move(groups.dicAchieveTask);
  if (Table* tabs = groupTabs.Get()) {
    // One tab more than there are groups, for the overview in front: four groups make five tabs.
    tabs->SetTabNum(static_cast<int>(dicAchieveTask.size()) + 1);
    tabs->SetTabName(groups.tabNames);
    tabs->SetTabPoint(groups.redPoints);
  }
}

void AchievementWindow::SetTeamBtnState() {
  GetAchieveTask();
  std::vector<const TitleCsvData*> titles;
  if (const auto table = DataManager::GetList<TitleCsvData>()) titles.assign(table->begin(), table->end());
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record no title counts as owned, and they all land in the missing group. The
  // captured pointer is used only during this call.
  dicTitle = AchievementRules::TitleGroups(titles, [user](int32_t id) { return user && user->dicTitle.contains(id); });
  if (Table* tabs = titleTabs.Get()) {
    tabs->SetTabNum(static_cast<int>(kTitleTabNames.size()));
    tabs->SetTabName(kTitleTabNames);
  }
}

void AchievementWindow::ChangePage(int32_t page) {
  // Picking the page already shown changes nothing, neither its tab nor its scroll position.
  if (page == winState) return;
  winState = page;
  MoveListsToStart();
  // Tab numbers start at 1 on both pages, so going from tab 1 of one page to tab 1 of the other
  // would look like no change to ChangeTab. Clearing winType makes the new page's first tab count
  // as a change.
  winType = 0;
  Table* tabs = page == AchievementRules::kAchievementPage ? groupTabs.Get() : titleTabs.Get();
  if (tabs) {
    tabs->SetTabIndex(AchievementRules::kOverviewTab, false);
  } else {
    ChangeTab(AchievementRules::kOverviewTab);
  }
}

// Only a real change of tab scrolls to the start and redraws. The overview and the group list
// scroll separately, so just the content about to be shown is moved; the title tabs share one
// list.
void AchievementWindow::ChangeTab(int32_t tab) {
  if (tab == winType) return;
  winType = tab;
  ToStart(winState == AchievementRules::kAchievementPage
              ? (tab == AchievementRules::kOverviewTab ? overviewContent.Get() : achieveContent.Get())
              : titleContent.Get());
  ShowWinData();
}

void AchievementWindow::MoveListsToStart() {
  ToStart(overviewContent.Get());
  ToStart(achieveContent.Get());
  ToStart(titleContent.Get());
}

// Grouping again re-reads the records, so the red point of a group goes out once its last waiting
// reward is taken. The tab stays as it is, and the redraw puts the rows in their new order.
bool AchievementWindow::TaskReward(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  if (winState == AchievementRules::kAchievementPage) GetAchieveTask();
  ShowWinData();
  return false;
}

// Redraws from the title groups made on opening; the titles are not grouped again here.
bool AchievementWindow::TitleChanged(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}

// Draws the current page and tab without changing either, so it can be called at any time after
// opening. With winState still 0 both lists are hidden and nothing is filled.
void AchievementWindow::ShowWinData() {
  const bool achievements = winState == AchievementRules::kAchievementPage;
  ControlSteps::SetText(txtTitle.Get(), achievements ? "成就" : "称号");
  ControlSteps::SetActive(listAchievement.Get(), achievements);
  ControlSteps::SetActive(listTitle.Get(), winState == AchievementRules::kTitlePage);
  if (winState == AchievementRules::kTitlePage) {
    ShowTitles();
    return;
  }
  // Between ChangePage clearing winType and ChangeTab setting it there is no tab to draw.
  if (!achievements || winType < AchievementRules::kOverviewTab) return;
  const bool overviewTab = winType == AchievementRules::kOverviewTab;
  ControlSteps::SetActive(overview.Get(), overviewTab);
  if (achieveList) ControlSteps::SetActive(&achieveList->GetGameObject(), !overviewTab);
  if (overviewTab) {
    // The last tab is the group count plus one: with four groups, tabs 2 to 5 pass and a 6 leaves
    // the list as it was.
    ShowOverview();
  } else if (winType <= static_cast<int32_t>(dicAchieveTask.size()) + 1) {
    ShowAchieveTask();
  }
}

void AchievementWindow::ShowTitles() {
  // find rather than operator[], so an unknown tab shows an empty list without adding a key to
  // dicTitle.
  const auto found = dicTitle.find(winType);
  titleAdpater_ = std::make_shared<TitleListAdpater>(found == dicTitle.end() ? std::vector<const TitleCsvData*>{}
                                                                              : found->second);
  if (ScrollListView* list = titleList.Get()) list->BindAdapter(titleAdpater_);
}

void AchievementWindow::ShowOverview() {
  // Pooled rows outlive a draw. Hiding them all first keeps rows of an earlier, longer overview
  // from staying visible below the new ones.
  ElementFactory::HideAll(listAllAchieve);
  AchievementRules::Share share;
  share.total = static_cast<int32_t>(dicAchieveTask.size());
  engine::RectTransform* parent = overviewContent.Get();
  std::size_t index = 0;
  for (const auto& [number, rows] : dicAchieveTask) {
    AchievementAllElement* row =
        parent ? ElementFactory::TakePooled(listAllAchieve, index++, AchievementAllElement::kTemplatePath, *parent,
                                            "AchievementWindow")
               : nullptr;
    // Without a content parent no row is taken, and the header still shows the group total with a
    // count of 0.
    if (!row) continue;
    row->GetGameObject().SetActive(true);
    row->ShowAchievement(rows, RecordOf);
    // Done reads what ShowAchievement has just put on the row, so it must follow that call. With
    // one of four groups done the header reads "1/4" and the bar stands at 0.25.
    if (row->Done()) ++share.count;
  }
  if (engine::ui::Slider* bar = overviewSlider.Get()) bar->SetValueWithoutNotify(share.Bar());
  ControlSteps::SetText(overviewValue.Get(), share.Text());
}

void AchievementWindow::ShowAchieveTask() {
  // Tab 1 is the overview, so tab 3 looks up group 2; this relies on groups being numbered from 1
  // without gaps. A number not found gives an empty list, a blank name and "0/0".
  const auto found = dicAchieveTask.find(winType - 1);
  AchievementRules::Rows rows =
      AchievementRules::Ordered(found == dicAchieveTask.end() ? AchievementRules::Rows{} : found->second, RecordOf);
  const AchievementRules::Share share = AchievementRules::HeaderOf(rows, RecordOf);
  ControlSteps::SetText(groupName.Get(), rows.empty() ? std::string() : rows.back()->achieveName);
  if (engine::ui::Slider* bar = groupSlider.Get()) bar->SetValueWithoutNotify(share.Bar());
  ControlSteps::SetText(groupValue.Get(), share.Text());
  // Moving the rows out empties the local list, so the share and the group name have to be taken
  // before this. The sorted order is fixed in the adapter; a later change of status moves rows
  // only through a new draw.
  achieveAdpater_ = std::make_shared<AchieveListAdpater>(std::move(rows));
  if (ScrollListView* list = achieveList.Get()) list->BindAdapter(achieveAdpater_);
}
