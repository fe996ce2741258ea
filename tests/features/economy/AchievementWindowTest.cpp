/*
 * Tests achievements on two levels. The rule tests call AchievementRules directly with a Book of
 * rows and records, so grouping, order and display values are checked without a window. The window
 * tests put similar rows into the real store, open the window from its template and tap through
 * its tabs. There the red points, the lists and the requests must agree with the same rules. Line
 * and Record build the data for both levels.
 */
#include "features/economy/AchievementWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <any>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/StringUtil.h"
#include "data/DataHelperTime.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/economy/AchievementAllElement.h"
#include "features/economy/AchievementElement.h"
#include "features/economy/AchievementRules.h"
#include "features/economy/EconomyClasses.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/equipment/TitleElement.h"
#include "proto/client/Quest.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "support/ListCells.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"

namespace {

namespace pb = com::halcyon::protomsg;
using TaskRows = AchievementRules::Rows;

constexpr int64_t kMarch5 = 1709622000;  // 2024-03-05, mid-day in most zones
constexpr int64_t kMarch9 = 1709967600;  // 2024-03-09

// An achievement row: its group, goal and reward ("" for none).
std::string Line(int32_t id, int32_t group, int32_t total, const std::string& items = "100002|5") {
  // The empty fifth cell and the fixed numbers are the same in every row; only id, goal, reward,
  // texts and group vary. The $ in the text is drawn as a line break, so row 23 reads 成就23, then
  // 第二行 on a new line.
  return std::to_string(id) + ",3,1,5,," + std::to_string(total) + ",0," + items + ",成就" + std::to_string(id) +
         "$第二行,名" + std::to_string(id) + "," + std::to_string(group) + ",组" + std::to_string(group) + ",achieve_1";
}
// A completion time of 0 stands for a task that hasn't been completed.
TaskSvrData Record(int32_t id, int32_t status, int32_t progress, int64_t completed = 0) {
  TaskSvrData record;
  record.Id = id;
  record.Status = status;
  record.progress = progress;
  record.CompleteTime = completed;
  return record;
}

// Rows and records held by the test, looked up as the window looks up the store.
struct Book {
  // The rows are held by pointer so that the addresses Add returns stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<TaskCsvData>> rows;
  std::map<int32_t, TaskSvrData> records;

  const TaskCsvData* Add(const std::string& line) {
    rows.push_back(std::make_unique<TaskCsvData>(CsvCells::Split(line)));
    return rows.back().get();
  }
  // A second record with the same id replaces the first, which lets a test move a task on to its
  // next status.
  void Hold(const TaskSvrData& record) { records[record.Id] = record; }
  // The lookup captures this, so the book must outlive it, and records held later are seen by a
  // lookup made earlier. A null result means the task has no record, which the rules treat as a
  // state of its own.
  [[nodiscard]] AchievementRules::RecordOf Lookup() const {
    return [this](int32_t id) -> const TaskSvrData* {
      const auto found = records.find(id);
      return found == records.end() ? nullptr : &found->second;
    };
  }
  // The order of adding serves as the table order on which the sorting and the tabs depend.
  [[nodiscard]] TaskRows All() const {
    TaskRows all;
    for (const auto& row : rows) all.push_back(row.get());
    return all;
  }
};

std::vector<int32_t> Ids(const TaskRows& rows) {
  std::vector<int32_t> ids;
  for (const TaskCsvData* row : rows) ids.push_back(row->Id);
  return ids;
}

TEST(AchievementRulesTest, TabsFollowFirstAppearanceAndRedPointsFollowGroupNumbersWithTheOverviewOff) {
  Book book;
  // Group 2 appears before group 1 here, so names sorted by number would fail the tab check.
  book.Add(Line(1, 2, 10));
  book.Add(Line(2, 1, 10));
  book.Add(Line(3, 2, 10));
  book.Add(Line(4, 3, 10, ""));
  book.Add(Line(5, 3, 10));
  book.Hold(Record(1, TaskSvrData::kStatusFinished, 10));  // group 2 waits with a reward
  book.Hold(Record(4, TaskSvrData::kStatusFinished, 10));  // no reward cells: never lit
  book.Hold(Record(5, TaskSvrData::kStatusDone, 10));      // taken: nothing waits
  const AchievementRules::Groups groups = AchievementRules::GetAchieveTask(book.All(), book.Lookup());
  EXPECT_EQ(groups.tabNames, (std::vector<std::string>{"总览", "组2", "组1", "组3"}));
  // The flags are indexed by group number and the names by appearance: group 2 is lit at index 2,
  // while its name stands at index 1. Index 0 belongs to the overview, which is never lit.
  EXPECT_EQ(groups.redPoints, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Ids(groups.dicAchieveTask.at(2)), (std::vector<int32_t>{1, 3}));

  // Without any rows the overview tab remains as the only entry, so neither list is empty.
  const AchievementRules::Groups none = AchievementRules::GetAchieveTask({}, book.Lookup());
  EXPECT_EQ(none.tabNames, std::vector<std::string>{"总览"});
  EXPECT_EQ(none.redPoints, std::vector<bool>{false});
}

TEST(AchievementRulesTest, RowsWithARecordComeFirstByStatusThenByIdAndEqualKeysKeepTableOrder) {
  Book book;
  // The ids are added out of order, so neither the table order nor a plain sort by id gives the
  // expected list.
  for (const int32_t id : {7, 3, 9, 5, 1, 8, 2}) book.Add(Line(id, 1, 10));
  // Claimable tasks come first, then those in progress, then the taken ones, and last those
  // without a record. Row 9 is added before row 8 but comes after it, because the id decides
  // between equal statuses.
  book.Hold(Record(7, TaskSvrData::kStatusDone, 10));
  book.Hold(Record(3, TaskSvrData::kStatusInProgress, 2));
  book.Hold(Record(9, TaskSvrData::kStatusFinished, 10));
  book.Hold(Record(5, TaskSvrData::kStatusInProgress, 1));
  book.Hold(Record(8, TaskSvrData::kStatusFinished, 10));
  // 1 and 2 have no record.
  EXPECT_EQ(Ids(AchievementRules::Ordered(book.All(), book.Lookup())), (std::vector<int32_t>{8, 9, 3, 5, 7, 1, 2}));
}

TEST(AchievementRulesTest, ARowShowsItsProgressClaimAndFinishedPartsByItsRecord) {
  // The rows are built straight from their cells, so this test needs no loaded table.
  const TaskCsvData row(CsvCells::Split(Line(1, 1, 10)));
  const TaskCsvData big(CsvCells::Split(Line(2, 1, 200000)));
  // The expected day comes from the same helper the view uses, so the check doesn't depend on the
  // machine's time zone.
  const std::string day = DataHelper::TransDateTimeToEmailTime(kMarch5, false);
  struct Case {
    const char* what;
    const TaskCsvData* row;
    // An empty value stands for a task without a record and reaches ViewOf as a null pointer.
    std::optional<TaskSvrData> record;
    std::string text;
    float bar;
    std::string fill;
    bool claim, finished, unfinished;
    std::string time;
  };
  // The second argument of Record is the status: 1 is claimable, 2 in progress and 3 taken. A
  // claim needs both status 1 and a reached goal, so 4 of 10 with status 1 shows neither a claim
  // nor the unfinished mark. Progress beyond the goal is capped: 14 of 10 gives a bar of 1, not
  // 1.4.
  const Case cases[] = {
      {"5 of 10 in progress", &row, Record(1, 2, 5), "5/10", 0.5f, AchievementRules::kFillInProgress, false, false,
       true, ""},
      {"10 of 10 claimable", &row, Record(1, 1, 10), "完成", 1, AchievementRules::kFillReached, true, false, false, ""},
      {"taken, with its day", &row, Record(1, 3, 10, kMarch5), "完成", 1, AchievementRules::kFillReached, false, true,
       false, day},
      {"past the goal: a full bar", &row, Record(1, 3, 14, kMarch5), "完成", 1, AchievementRules::kFillReached, false,
       true, false, day},
      {"goal reached yet reported in progress", &row, Record(1, 2, 10), "10/10", 1, AchievementRules::kFillInProgress,
       false, false, true, ""},
      {"claimable below the goal: no claim", &row, Record(1, 1, 4), "4/10", 0.4f, AchievementRules::kFillInProgress,
       false, false, false, ""},
      {"large counts abbreviated", &big, Record(2, 2, 150000), StringUtil::ChangeNumSimStyle(150000) + "/" +
       StringUtil::ChangeNumSimStyle(200000), 0.75f, AchievementRules::kFillInProgress, false, false, true, ""},
      {"no record: no progress and no claim", &row, std::nullopt, "", 0, AchievementRules::kFillInProgress, false,
       false, true, ""},
  };
  for (const Case& c : cases) {
    // The pointer leads into the case array, which outlives the view made from it.
    const AchievementRules::RowView view = AchievementRules::ViewOf(*c.row, c.record ? &*c.record : nullptr);
    EXPECT_EQ(view.progressText, c.text) << c.what;
    EXPECT_FLOAT_EQ(view.bar, c.bar) << c.what;
    EXPECT_EQ(std::string(view.fill), c.fill) << c.what;
    EXPECT_EQ(view.claim, c.claim) << c.what;
    EXPECT_EQ(view.finished, c.finished) << c.what;
    EXPECT_EQ(view.unfinished, c.unfinished) << c.what;
    EXPECT_EQ(view.time, c.time) << c.what;
  }
}

TEST(AchievementRulesTest, AGroupIsDoneWhenEveryRowIsClaimableOrTakenWithTheDayOfTheLatest) {
  Book book;
  // A braced list is evaluated from left to right, so the rows go into the book in the order 1, 2,
  // 3.
  const TaskRows rows{book.Add(Line(1, 1, 10)), book.Add(Line(2, 1, 10)), book.Add(Line(3, 1, 10))};
  book.Hold(Record(1, TaskSvrData::kStatusDone, 10, kMarch9));
  // Progress 12 is past the goal of 10 while the status still says in progress. SummaryOf goes by
  // status and counts only row 1, whereas HeaderOf goes by progress and counts both.
  book.Hold(Record(2, TaskSvrData::kStatusInProgress, 12));
  AchievementRules::SummaryView view = AchievementRules::SummaryOf(rows, book.Lookup());
  EXPECT_EQ(view.share.Text(), "1/3") << "in progress and without a record do not count";
  EXPECT_FALSE(view.done);
  EXPECT_EQ(AchievementRules::HeaderOf(rows, book.Lookup()).Text(), "2/3") << "the header counts a reached goal";

  // Replaces the in-progress record of row 2. Claimable is enough for the group to be done; the
  // reward needn't have been taken.
  book.Hold(Record(2, TaskSvrData::kStatusFinished, 10, kMarch5));
  book.Hold(Record(3, TaskSvrData::kStatusDone, 10, kMarch5));
  view = AchievementRules::SummaryOf(rows, book.Lookup());
  EXPECT_EQ(view.share.Text(), "3/3");
  EXPECT_FLOAT_EQ(view.share.Bar(), 1);
  EXPECT_TRUE(view.done);
  // The latest day belongs to the first row, so taking the time of the last row would fail here.
  EXPECT_EQ(view.time, DataHelper::TransDateTimeToEmailTime(kMarch9, false)) << "the latest completion";

  // A share with nothing in it must give a bar of 0 instead of dividing zero by zero.
  const AchievementRules::Share none;
  EXPECT_EQ(none.Text(), "0/0");
  EXPECT_FLOAT_EQ(none.Bar(), 0);
}

TEST(AchievementRulesTest, TitleGroupsListOwnedTitlesFirstEachInTableOrder) {
  std::vector<std::unique_ptr<TitleCsvData>> rows;
  std::vector<const TitleCsvData*> titles;
  // The ids are out of order, and the owned ones are 500004 and 500003. Owned titles must come out
  // as 4 before 3, the way the table has them, and not sorted by id.
  for (const int32_t id : {500004, 500001, 500003, 500002}) {
    rows.push_back(std::make_unique<TitleCsvData>(CsvCells::Split(std::to_string(id) + ",t,1,2,151,i,d")));
    // The plain pointers stay valid for as long as rows owns the titles.
    titles.push_back(rows.back().get());
  }
  auto groups = AchievementRules::TitleGroups(titles, [](int32_t id) { return id == 500003 || id == 500004; });
  const auto ids = [](const std::vector<const TitleCsvData*>& list) {
    std::vector<int32_t> out;
    for (const TitleCsvData* title : list) out.push_back(title->Id);
    return out;
  };
  EXPECT_EQ(ids(groups[AchievementRules::kTitlesAll]), (std::vector<int32_t>{500004, 500003, 500001, 500002}));
  EXPECT_EQ(ids(groups[AchievementRules::kTitlesOwned]), (std::vector<int32_t>{500004, 500003}));
  EXPECT_EQ(ids(groups[AchievementRules::kTitlesMissing]), (std::vector<int32_t>{500001, 500002}));
}

// The window from its template over a few achievement rows and titles, with
// the help, title attribute and top bar windows replaced by recorders and
// the requests kept.
class AchievementWindowTest : public testsupport::FeatureWindowTest {
 protected:
  AchievementWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    // The title list uses TitleElement from the equipment feature, so its classes are registered
    // too.
    RegisterEquipmentClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::TitleAttributeWindow, WindowID::MainTitleWindow});
    // No task rows are loaded here: a test that wants groups adds them, and the test without
    // groups relies on there being none.
    testsupport::LoadSampleTables({"textConfig", "constant", "item", "title", "attribute"});
  }

  static void Rows3Groups() {
    // Two rows in group 1, three in group 2 and one in group 3 that has no reward. The different
    // sizes make shares such as 1/3 easy to tie to their group.
    for (const auto& line : {Line(11, 1, 10), Line(12, 1, 20), Line(21, 2, 10), Line(22, 2, 10), Line(23, 2, 10),
                             Line(31, 3, 10, "")}) {
      testsupport::AddRow<TaskCsvData>(line);
    }
  }
  static void Hold(const TaskSvrData& record) {
    auto stored = std::make_shared<TaskSvrData>(record);
    // The stored copy is linked to its table row by id, so the row must have been added before its
    // record is held.
    stored->TaskCsv = DataManager::Get<TaskCsvData>(RecordKey::Int(record.Id));
    DataManager::AddOrUpdateSvrData(std::move(stored));
  }
  AchievementWindow& Open(WindowArgs args = {}) {
    auto* window = dynamic_cast<AchievementWindow*>(Manager().OpenWindow(WindowID::AchievementWindow, args));
    // Throws because a function that returns a reference can't use ASSERT.
    if (!window) throw std::runtime_error("the achievement window did not open");
    StepFrames(3);
    return *window;
  }
  void Tap(const std::string& relative) {
    StepFrames();
    // A failed tap ends only this helper. The message carries the path, since the failure is
    // reported here and not at the caller's line.
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::AchievementWindow, relative))) << relative;
    StepFrames(3);
  }
  template <typename Cell>
  static std::vector<Cell*> Cells(const ScrollListView* list) {
    return testsupport::ListCells<Cell>(list);
  }
  // A tab whose text can't be found reads "-", which tells it apart from a tab with an empty
  // label.
  static std::string TabLabel(const Table& tabs, int tab) {
    const engine::Transform* text = tabs.GetGameObject().GetTransform().Find("Tab" + std::to_string(tab) + "/Off/offset/Text");
    return text ? text->GetGameObject().GetComponent<engine::ui::Text>()->GetText() : "-";
  }
  // Tabs are numbered from 1, so the flag of tab n is at index n - 1. A tab without a badge counts
  // as unlit.
  static std::vector<bool> RedPoints(const Table& tabs, int count) {
    std::vector<bool> lit;
    for (int tab = 1; tab <= count; ++tab) {
      const engine::Transform* badge = tabs.GetGameObject().GetTransform().Find("Tab" + std::to_string(tab) + "/RedPoint");
      lit.push_back(badge && badge->GetGameObject().ActiveSelf());
    }
    return lit;
  }
  // Builds the full path by climbing from the object to the root and putting each parent's name in
  // front. This serves list cells, which a test holds as objects and not as paths.
  void TapObject(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent()) {
      path = up->GetGameObject().Name() + "/" + path;
    }
    StepFrames();
    ASSERT_TRUE(input_->Tap(path)) << path;
    StepFrames(3);
  }
  // Writes to the user record directly, as if the server had granted the title; no event is
  // raised, so an open window isn't told.
  void OwnTitle(int32_t id) { user_->dicTitle[id] = {false, kMarch5}; }

  testsupport::RequestsByType requests_;
};

TEST_F(AchievementWindowTest, TheOverviewSummarisesEveryGroupAndAGroupTabListsItsRowsInOrder) {
  Rows3Groups();
  // Group 1 has one task taken and one claimable, so it's done and still has a reward waiting.
  // Group 2 has one claimable, one in progress and one without a record. Group 3 has no records.
  Hold(Record(11, TaskSvrData::kStatusDone, 10, kMarch5));
  Hold(Record(12, TaskSvrData::kStatusFinished, 20, kMarch9));
  Hold(Record(21, TaskSvrData::kStatusInProgress, 5));
  Hold(Record(23, TaskSvrData::kStatusFinished, 10));
  AchievementWindow& window = Open();
  EXPECT_EQ(window.winState, AchievementRules::kAchievementPage);
  EXPECT_EQ(window.txtTitle->GetText(), "成就");
  EXPECT_TRUE(window.listAchievement->ActiveSelf());
  EXPECT_FALSE(window.listTitle->ActiveSelf());
  const Table& tabs = *window.groupTabs;
  EXPECT_EQ((std::vector<std::string>{TabLabel(tabs, 1), TabLabel(tabs, 2), TabLabel(tabs, 3), TabLabel(tabs, 4)}),
            (std::vector<std::string>{"总览", "组1", "组2", "组3"}));
  // Tab 1 is the overview, so groups 1 and 2 light the tabs 2 and 3.
  EXPECT_EQ(RedPoints(tabs, 4), (std::vector<bool>{false, true, true, false}));
  // Three groups and the overview use four tabs; the template's fifth must be switched off.
  EXPECT_FALSE(tabs.GetGameObject().GetTransform().Find("Tab5")->GetGameObject().ActiveSelf());

  ASSERT_EQ(window.listAllAchieve.size(), 3u);
  EXPECT_TRUE(window.listAllAchieve[0]->Done()) << "all claimable or taken";
  EXPECT_EQ(window.listAllAchieve[0]->finishTime->GetText(), DataHelper::TransDateTimeToEmailTime(kMarch9, false));
  EXPECT_FALSE(window.listAllAchieve[1]->Done());
  EXPECT_EQ(window.listAllAchieve[1]->sliderText->GetText(), "1/3");
  EXPECT_FALSE(window.listAllAchieve[1]->receive->ActiveSelf()) << "a summary never claims";
  // The overview counts finished groups, not tasks: only group 1 of the three is done.
  EXPECT_EQ(window.overviewValue->GetText(), "1/3");
  EXPECT_NEAR(window.overviewSlider->Value(), 1.0f / 3, 1e-5);

  // Tab 3 is group 2, since the overview takes the first place.
  Tap("Center/ListAchievement/Btns/Tab3");
  EXPECT_FALSE(window.overview->ActiveSelf());
  const auto rows = Cells<AchievementElement>(window.achieveList.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ((std::vector<int32_t>{rows[0]->taskCsv->Id, rows[1]->taskCsv->Id, rows[2]->taskCsv->Id}),
            (std::vector<int32_t>{23, 21, 22}));
  EXPECT_TRUE(rows[0]->receive->ActiveSelf());
  EXPECT_EQ(rows[0]->sliderText->GetText(), "完成");
  EXPECT_EQ(rows[1]->sliderText->GetText(), "5/10");
  EXPECT_EQ(rows[0]->txtRule->GetText(), "成就23\n第二行");
  EXPECT_EQ(rows[2]->sliderText->GetText(), "") << "no record: no progress";
  EXPECT_FALSE(rows[2]->receive->ActiveSelf());
  EXPECT_EQ(window.groupName->GetText(), "组2");
  // Only task 23 has reached its goal; 21 stands at 5 of 10 and 22 has no record.
  EXPECT_EQ(window.groupValue->GetText(), "1/3");

  TapObject(rows[0]->btnGet->GetGameObject());
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSQuestReward"});
  // The claim names the task by its table id, not by its place in the list.
  EXPECT_EQ(requests_.Body<pb::CSQuestReward>("CSQuestReward").questid(), 23);

  // The claim's reply takes the reward: the group's red point goes out.
  Hold(Record(23, TaskSvrData::kStatusDone, 10, kMarch9));
  NotifierManager::Notify(GameEmailEvents::GetTaskReward);
  StepFrames(3);
  // Group 1 stays lit because the reward of task 12 is still waiting.
  EXPECT_EQ(RedPoints(tabs, 4), (std::vector<bool>{false, true, false, false}));
  // Once taken, task 23 moves behind 21, which is in progress, but stays ahead of 22, which has no
  // record. It is therefore at index 1, where the finished mark is checked next.
  EXPECT_EQ(Cells<AchievementElement>(window.achieveList.Get()).back()->taskCsv->Id, 22) << "redrawn";
  EXPECT_TRUE(Cells<AchievementElement>(window.achieveList.Get())[1]->finish->ActiveSelf());
}

TEST_F(AchievementWindowTest, WithoutGroupsTheOverviewShowsNoneAndATabBeyondTheGroupsDrawsNothing) {
  AchievementWindow& window = Open();
  EXPECT_EQ(window.overviewValue->GetText(), "0/0");
  EXPECT_FLOAT_EQ(window.overviewSlider->Value(), 0);
  EXPECT_TRUE(window.listAllAchieve.empty());
  // The overview occupies the first tab, so the second is the first one that would need a group.
  EXPECT_FALSE(window.groupTabs->GetGameObject().GetTransform().Find("Tab2")->GetGameObject().ActiveSelf());
}

TEST_F(AchievementWindowTest, OpenedWithTwoItShowsTheTitlesOwnedFirstAndAnOwnedTitleIsWornByATap) {
  OwnTitle(500003);
  // The argument 2 selects the title page; without an argument the window opens on the
  // achievements.
  AchievementWindow& window = Open({int32_t{2}});
  EXPECT_EQ(window.winState, AchievementRules::kTitlePage);
  EXPECT_EQ(window.winType, AchievementRules::kTitlesAll);
  EXPECT_EQ(window.txtTitle->GetText(), "称号");
  EXPECT_FALSE(window.listAchievement->ActiveSelf());
  const auto titleIds = [&] {
    std::vector<int32_t> ids;
    for (const TitleElement* row : Cells<TitleElement>(window.titleList.Get())) ids.push_back(row->titleCsvData->Id);
    return ids;
  };
  // 500003 moves to the front because it's owned, and the other two keep their table order.
  EXPECT_EQ(titleIds(), (std::vector<int32_t>{500003, 500001, 500002}));
  EXPECT_EQ(TabLabel(*window.titleTabs, 3), "未获得");

  Tap("Center/ListTitle/Btns/Tab3");
  EXPECT_EQ(titleIds(), (std::vector<int32_t>{500001, 500002}));
  Tap("Center/ListTitle/Btns/Tab2");
  ASSERT_EQ(titleIds(), std::vector<int32_t>{500003});
  // The tap goes to the row itself, not to a button inside it, and asks the server to change the
  // title.
  TapObject(Cells<TitleElement>(window.titleList.Get())[0]->GetGameObject());
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSHumanChangeTitle"});

  // A title gained while open keeps its group until the next opening.
  OwnTitle(500001);
  NotifierManager::Notify(UserInfoEvents::ChangeTitle);
  StepFrames(3);
  // The groups were made at the opening, so the owned tab still lists one title although 500001
  // now belongs to the user too.
  EXPECT_EQ(titleIds(), std::vector<int32_t>{500003});

  Tap("Center/ListTitle/btnAttribute");
  EXPECT_EQ(OpensOf(WindowID::TitleAttributeWindow).size(), 1u);
  Tap("Bottom/Label/Tab1");
  // Changing the page also resets the tab: winType goes from the owned titles back to the
  // overview.
  EXPECT_EQ(window.winState, AchievementRules::kAchievementPage);
  EXPECT_EQ(window.winType, AchievementRules::kOverviewTab);
  EXPECT_TRUE(window.overview->ActiveSelf());
  Tap("Center/btnHelp");
  ASSERT_EQ(OpensOf(WindowID::HelpWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow)[0].at(0)), AchievementWindow::kHelpRow);
  Tap("Bottom/btn_Back");
  // Back closes this window and opens the main title window with the argument 1, which the
  // recorder has kept.
  EXPECT_FALSE(window.IsActive);
  ASSERT_EQ(OpensOf(WindowID::MainTitleWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow)[0].at(0)), 1);
}

}  // namespace
