/*
 * Runs one scroll check over a table of list windows. Each case puts its rows into the data store
 * and returns the keys expected on screen, then its window is opened and, where needed, the
 * notification that a server reply would cause is raised by hand. The test moves the content from
 * top to end, reading from each held cell the key of the record it shows and comparing it with the
 * window's own list where there is one. The fixture supplies the sample world, a sender that drops
 * requests, and the bound on row views that the counts are held to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "client/GameBoot.h"
#include "data/DataManager.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/EmailSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/RankInfoData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/HandBookCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Text.h"
#include "features/bag/BagWindow.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/CompetitionWindow.h"
#include "features/bosses/FieldBossHistoryElement.h"
#include "features/bosses/RankElement.h"
#include "features/bosses/RankWindow.h"
#include "features/bosses/WorldBossWindow.h"
#include "features/economy/AchievementElement.h"
#include "features/economy/AchievementWindow.h"
#include "features/economy/EmailElement.h"
#include "features/economy/EmailWindow.h"
#include "features/economy/ShopWindow.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskWindow.h"
#include "features/equipment/TitleElement.h"
#include "features/pets/HandbookElement.h"
#include "features/pets/HandbookWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetWindow.h"
#include "features/pets/PetWindowList.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "support/SamplePlayer.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"

namespace {

// Every list window of the game over thousands of its rows: while a scroll
// goes from the top of the list to its end, the list never holds more row
// views than a screenful, each row shown is the one its place says, and
// every row is shown in turn.
constexpr int kRows = 2000;

using Keys = std::set<std::string>;

// One line of the test's table. The test calls `fill` before the window opens and `afterOpen` a
// frame later; `cellKey` and `itemKey` then run for each held row at each scroll position. Both
// must build the key the same way as `fill`, since the results are compared as strings.
// `afterOpen` and `itemKey` may be null and are tested before use; the other functions must be
// set.
struct ListWindowCase {
  const char* name;
  WindowID id;
  WindowArgs args;
  // Puts the rows into the store; the keys of the rows the list must show.
  std::function<Keys(int rows)> fill;
  // What the window waits for once open (the server's reply), if anything.
  std::function<void(Window&)> afterOpen;
  // The list, by its path below the window.
  const char* listPath;
  // The row a cell shows, from the data the cell keeps.
  std::function<std::string(engine::Component& cell)> cellKey;
  // The row at an index as the window lists it; none where the window keeps
  // no list of its own.
  std::function<std::string(Window& window, int index)> itemKey;
};

// Casting to a reference makes a wrong window type throw std::bad_cast, so a case paired with the
// wrong window stops there instead of reading a foreign object.
template <typename W>
W& As(Window& window) {
  return dynamic_cast<W&>(window);
}

// The same checked cast for the cell component: a row built from another element class throws
// rather than yielding a key.
template <typename C>
C& Cell(engine::Component& cell) {
  return dynamic_cast<C&>(cell);
}

// Keys are decimal text, so sets order them as strings, "10" before "2". That is harmless here
// because the expected and the seen keys are sorted by the same rule.
std::string Key(int64_t id) { return std::to_string(id); }

// Returns the first equipment row whose position is 1 or more, as a reference into the table's own
// row, so the table must outlive its use. A missing table and a table without such a row both
// throw, which ends the test with a message.
const EquipCsvData& AnyPieceRow() {
  const auto rows = DataManager::GetList<EquipCsvData>();
  if (!rows) throw std::runtime_error("no equipment table");
  for (const EquipCsvData* row : *rows) {
    if (row->position >= 1) return *row;
  }
  throw std::runtime_error("no equipment row");
}

// A wild boss of the sample world with as many ranking and history entries.
std::shared_ptr<WildBossData> WildBoss(int rows, Keys& keys) {
  // The boss needs a table row to point at, and its Id is taken from that same row, so record and
  // table agree.
  const auto kinds = DataManager::GetList<GodSlainCsvData>();
  if (!kinds || kinds->empty()) throw std::runtime_error("no wild boss table");
  auto boss = std::make_shared<WildBossData>();
  boss->Id = kinds->front()->Id;
  boss->godSlainCsvData = kinds->front();
  boss->curHp = 1'000'000;
  boss->status = 1;
  // The same row goes into the ranking and the history, which lets two cases share this helper
  // with one set of keys. Ids run from 1 to `rows`, and rankVal falls by one per row, so no two
  // rows tie.
  for (int i = 0; i < rows; ++i) {
    RankInfoData row;
    row.Id = i + 1;
    row.roleId = 900'000 + i;
    row.Name = "猎手" + std::to_string(i);
    row.rankVal = 1'700'000'000 - i;
    boss->listRank.push_back(row);
    boss->listHistory.push_back(row);
    keys.insert(Key(row.Id));
  }
  // Both wild boss cases store a boss under the same Id, the first table row's, so the second call
  // addresses the record the first one left.
  DataManager::AddOrUpdateSvrData(boss);
  return boss;
}

std::vector<ListWindowCase> Cases() {
  return {
      {"mail", WindowID::EmailWindow, {},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           auto mail = std::make_shared<EmailSvrData>();
           mail->Id = 1'000'000 + i;
           mail->Title = "邮件" + std::to_string(i);
           // Each mail is one second older than the one before it, so send times are distinct and
           // a sort by time has no ties.
           mail->SendTime = 1'700'000'000 - i;
           keys.insert(Key(mail->Id));
           DataManager::AddOrUpdateSvrData(std::move(mail));
         }
         return keys;
       },
       [](Window&) { NotifierManager::Notify(GameEmailEvents::GetEmailList); },
       "Email/List/scroll_EmailElement",
       [](engine::Component& c) { return Key(Cell<EmailElement>(c).emailSvrData->Id); },
       [](Window& w, int i) { return Key(As<EmailWindow>(w).listEmailData.at(static_cast<size_t>(i)).Id); }},
      {"leaderboard", WindowID::RankWindow, {},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           auto row = std::make_shared<RankInfoData>();
           row->Id = i + 1;
           row->roleId = 900'000 + i;
           row->Name = "玩家" + std::to_string(i);
           // Integer division gives a hundred rows in a row the same value: 100 for i = 0 to 99,
           // 99 for 100 to 199, down to 81 for the last hundred of 2000. The rows stay
           // distinguishable by Id, which is what the keys use.
           row->rankVal = 100 - i / 100;
           keys.insert(Key(row->Id));
           DataManager::AddOrUpdateSvrData(std::move(row));
         }
         return keys;
       },
       [](Window&) { NotifierManager::Notify(UserInfoEvents::GameRankUpdate); },
       "Center/Rank/scroll_RankElement",
       [](engine::Component& c) { return Key(Cell<RankElement>(c).rankInfoData->Id); },
       [](Window& w, int i) { return Key(As<RankWindow>(w).listRankData.at(static_cast<size_t>(i)).Id); }},
      {"arena ranking", WindowID::CompetitionWindow, {},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           auto row = std::make_shared<ArenaRankInfoData>();
           row->Id = i + 1;
           row->roleId = 900'000 + i;
           row->Name = "对手" + std::to_string(i);
           keys.insert(Key(row->Id));
           DataManager::AddOrUpdateSvrData(std::move(row));
         }
         return keys;
       },
       nullptr, "Center/LabelRank/Rank/scroll_CompetitionRankElement",
       [](engine::Component& c) { return Key(Cell<CompetitionRankElement>(c).ArenaRankInfo->Id); },
       [](Window& w, int i) { return Key(As<CompetitionWindow>(w).listRankerData.at(static_cast<size_t>(i)).Id); }},
      {"world boss ranking", WindowID::WorldBossWindow, {},
       [](int rows) {
         // The ranking lives inside this single boss record, so the keys come from the Ids of its
         // rows and not from records in the store.
         auto boss = std::make_shared<WorldBossData>();
         boss->Id = WorldBossData::kUpdatedKey;
         boss->BossLv = 1;
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           RankInfoData row;
           row.Id = i + 1;
           row.roleId = 900'000 + i;
           row.Name = "勇者" + std::to_string(i);
           boss->listRank.push_back(row);
           keys.insert(Key(row.Id));
         }
         DataManager::AddOrUpdateSvrData(std::move(boss));
         return keys;
       },
       [](Window&) { NotifierManager::Notify(GameStageEvents::WorldBossPanel); },
       "Center/Rank/scroll_CompetitionRankElement",
       [](engine::Component& c) { return Key(Cell<CompetitionRankElement>(c).rankInfoData->Id); },
       [](Window& w, int i) { return Key(As<WorldBossWindow>(w).listRankData.at(static_cast<size_t>(i)).Id); }},
      {"wild boss ranking", WindowID::FieldBossWindow, {},
       [](int rows) {
         Keys keys;
         // The returned boss is not needed here: the helper has already stored it and filled
         // `keys` through the reference.
         WildBoss(rows, keys);
         return keys;
       },
       [](Window&) {
         // Two notifications stand in for replies, the boss panel's first and then the ranking's,
         // both before the test's next frame.
         NotifierManager::Notify(GameStageEvents::WildBossPanel);
         NotifierManager::Notify(GameStageEvents::WildBossRank);
       },
       "Center/PopupRank/Rank/scroll_CompetitionRankElement",
       [](engine::Component& c) { return Key(Cell<CompetitionRankElement>(c).rankInfoData->Id); }, nullptr},
      {"wild boss history", WindowID::FieldBossWindow, {},
       [](int rows) {
         Keys keys;
         WildBoss(rows, keys);
         return keys;
       },
       [](Window&) {
         // Same opening as the ranking case, but the second notification is the history's, and the
         // list path below leads to the other popup.
         NotifierManager::Notify(GameStageEvents::WildBossPanel);
         NotifierManager::Notify(GameStageEvents::WildBossHistory);
       },
       "Center/PopupHistory/Rank/scroll_CompetitionRankElement",
       [](engine::Component& c) { return Key(Cell<FieldBossHistoryElement>(c).rankInfoData.Id); }, nullptr},
      {"bag", WindowID::BagWindow, {},
       [](int rows) {
         // All pieces share this one table row and point at it; Id tells them apart, and Level
         // varies.
         const EquipCsvData& template_ = AnyPieceRow();
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           auto piece = std::make_shared<EquipSvrData>();
           piece->Id = 10'000 + i;
           piece->CsvId = template_.Id;
           piece->EquipCsv = &template_;
           // Levels cycle through 1 to 50: i = 49 gives 50 and i = 50 gives 1 again.
           piece->Level = 1 + i % 50;
           piece->quality = template_.quality;
           keys.insert(Key(piece->Id));
           DataManager::AddOrUpdateSvrData(std::move(piece));
         }
         return keys;
       },
       nullptr, "Center/List/Scroll_PropElement",
       [](engine::Component& c) { return Key(Cell<PropElement>(c).equipSvrData->Id); },
       [](Window& w, int i) {
         // The bag's list holds records through their base class, so the equipment type has to be
         // recovered before an Id can be compared.
         const QuillData* record = As<BagWindow>(w).listdatas.at(static_cast<size_t>(i)).get();
         const auto* piece = dynamic_cast<const EquipSvrData*>(record);
         // A record that is not equipment yields "?", which no decimal key can equal, so the
         // comparison reports a mismatch instead of following a null pointer.
         return piece ? Key(piece->Id) : std::string("?");
       }},
      {"pets", WindowID::PetWindow, {},
       [](int rows) {
         const PetCsvData* kind = DataManager::GetList<PetCsvData>()->front();
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           auto pet = std::make_shared<PetSvrData>();
           pet->Id = 20'000 + i;
           pet->PetCsv = kind;
           // Quality cycles through 1 to 6 and Level through 1 to 80, so i = 6 is back at quality
           // 1 while its level is 7. Neighbouring rows therefore differ in what they show.
           pet->Quality = 1 + i % 6;
           pet->Level = 1 + i % 80;
           keys.insert(Key(pet->Id));
           DataManager::AddOrUpdateSvrData(std::move(pet));
         }
         return keys;
       },
       nullptr, "Center/List/scroll_PetElement",
       [](engine::Component& c) { return Key(Cell<PetElement>(c).petSvrData->Id); },
       [](Window& w, int i) { return Key(As<PetWindow>(w).bagListAdpater->list.at(static_cast<size_t>(i))->Id); }},
      {"shop", WindowID::ShopWindow, {int32_t{3}},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           const int32_t id = 50'000 + i;
           // Shop rows are table rows and not server records, so they are added as a line of
           // comma-separated text whose first column is the id used as key.
           testsupport::AddRow<ShopCsvData>(std::to_string(id) + ",3,货物" + std::to_string(i) +
                                            ",一件,100010|1,100001|10");
           keys.insert(Key(id));
         }
         return keys;
       },
       nullptr, "Center/List/scroll_PropElement",
       [](engine::Component& c) { return Key(Cell<PropElement>(c).shopCsvData->Id); },
       [](Window& w, int i) { return Key(As<ShopWindow>(w).listShopData.at(static_cast<size_t>(i))->Id); }},
      {"tasks", WindowID::TaskWindow, {},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           const int32_t id = 60'000 + i;
           // The table row is made first because the task record below keeps a pointer to it; both
           // carry the same id.
           const TaskCsvData* row = testsupport::AddRow<TaskCsvData>(
               std::to_string(id) + ",1,1,2,10101,5,0,100002|5,任务" + std::to_string(i) + ",n,0,,");
           auto task = std::make_shared<TaskSvrData>();
           task->Id = id;
           task->TaskCsv = row;
           // Status runs 1, 2, 3 and starts over, so the long list mixes all three values.
           task->Status = 1 + i % 3;
           keys.insert(Key(id));
           DataManager::AddOrUpdateSvrData(std::move(task));
         }
         return keys;
       },
       nullptr, "Center/List/scroll_TaskElement",
       [](engine::Component& c) { return Key(Cell<TaskElement>(c).TaskSvr->Id); },
       [](Window& w, int i) { return Key(As<TaskWindow>(w).listTaskData.at(static_cast<size_t>(i))->Id); }},
      {"achievements", WindowID::AchievementWindow, {},
       [](int rows) {
         // A group after the sample's: its tab is the last one.
         int32_t group = 0;
         // Finds the highest group number among the achievement rows. Without a table, or without
         // such rows, it stays 0 and the new group becomes 1.
         if (const auto table = DataManager::GetList<TaskCsvData>()) {
           for (const TaskCsvData* row : *table) {
             if (row->taskType == TaskSvrData::kTaskTypeAchievement) group = std::max(group, row->achieveType);
           }
         }
         // One past the highest number found keeps the new rows apart from the sample's: if the
         // sample went up to 4, these rows would form group 5.
         ++group;
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           const int32_t id = 70'000 + i;
           testsupport::AddRow<TaskCsvData>(std::to_string(id) + ",3,1,5,,10,0,100002|5,成就" + std::to_string(i) +
                                            "$第二行,名" + std::to_string(i) + "," + std::to_string(group) +
                                            ",长列,achieve_1");
           keys.insert(Key(id));
         }
         return keys;
       },
       // The long group's tab: the one after its number.
       [](Window& w) {
         // A failed ASSERT leaves just this lambda, not the test, but it does keep rbegin() below
         // from being read on an empty container.
         auto& window = As<AchievementWindow>(w);
         ASSERT_FALSE(window.dicAchieveTask.empty());
         // The last key belongs to the group added by `fill`, the highest number; a group 5 is
         // thus opened by tab index 6.
         window.groupTabs->SetTabIndex(window.dicAchieveTask.rbegin()->first + 1, false);
       },
       "Center/ListAchievement/scroll_AchievementElement",
       [](engine::Component& c) { return Key(Cell<AchievementElement>(c).taskCsv->Id); }, nullptr},
      {"titles", WindowID::AchievementWindow, {int32_t{2}},
       [](int rows) {
         Keys keys;
         for (int i = 0; i < rows; ++i) {
           const int32_t id = 510'000 + i;
           // Titles too are plain table rows. This case opens the same window class as the
           // achievements, with an argument, and reads a different list in it.
           testsupport::AddRow<TitleCsvData>(std::to_string(id) + ",称号" + std::to_string(i) + ",1,1,11,tt_hero,desc");
           keys.insert(Key(id));
         }
         return keys;
       },
       nullptr, "Center/ListTitle/scroll_TitleElement",
       [](engine::Component& c) { return Key(Cell<TitleElement>(c).titleCsvData->Id); }, nullptr},
      {"handbook: rows of three heights", WindowID::HandbookWindow, {int32_t{1}},
       [](int rows) {
         Keys keys;
         // The id runs on across groups so that no two entries share one: group 0 takes 80000,
         // group 1 takes 80001 to 80005, group 2 takes 80006 to 80014, and group 3 starts at
         // 80015.
         int32_t id = 80'000;
         for (int group = 0; group < rows; ++group) {
           const std::string name = "图鉴" + std::to_string(group);
           // 1, 5 or 9 entries: one, two or three lines of icons.
           for (int entry = 0; entry < 1 + 4 * (group % 3); ++entry) {
             testsupport::AddRow<HandBookCsvData>(std::to_string(id++) + ",1," + std::to_string(1000 + group) +
                                                  ",200103,x,描述," + name);
           }
           // One key per group, not per entry: a list row shows a whole group, and its cell is
           // recognised by the name text it displays.
           keys.insert(name);
         }
         return keys;
       },
       nullptr, "Center/List/scroll_HandbookElement",
       [](engine::Component& c) { return Cell<HandbookElement>(c).suitName->GetText(); }, nullptr},
  };
}

// The game's classes over the whole sample world and a new player, drawn
// by the null renderer, requests going nowhere.
class ListWindowsTest : public ui_testing::WindowTest {
 protected:
  // The store is emptied before the sample world is loaded, so rows left by an earlier test cannot
  // enter the lists; the player is added on top of that world. The sender is in place before the
  // data is loaded and before a window can send a request.
  ListWindowsTest() {
    GameBoot::RegisterClasses(*engine_);
    NetAPI::SetSender(&sender_);
    DataManager::ReleaseStore();
    testsupport::LoadWholeSampleWorld();
    testsupport::AddNewPlayer("长列表");
  }
  // The order matters. NetAPI holds a pointer to a member of this fixture, so it is cleared first.
  // The input goes before the engine, and the engine with its windows before the store whose
  // records the cells refer to. Leaving the resets to the base class would destroy the engine
  // after the store was released.
  ~ListWindowsTest() override {
    NetAPI::SetSender(nullptr);
    input_.reset();
    engine_.reset();
    DataManager::ReleaseStore();
  }

  // The most items whose places meet a box as high as the list: the rows
  // that fit, one more cut at each end, times the items of a row.
  static int Screenful(const ScrollListView& list) {
    // The places must come in order from the top, with y growing downwards, for the differences
    // taken below to be positive.
    const float height = list.GetRectTransform()->GetRect().height;
    // Infinity means no second row has been met yet; the NaN in rowTop likewise marks that there
    // is no previous slot to measure from.
    float pitch = INFINITY;
    int columns = 0;
    float rowTop = NAN;
    for (int i = 0; i < list.SlotCount(); ++i) {
      const float top = list.PlaceOf(i)->position.y;
      // Slots level with the first one make up the first row, so their count is the number of
      // columns.
      if (top == list.PlaceOf(0)->position.y) ++columns;
      // The smallest distance between successive rows is kept. With rows of unequal height this
      // gives the largest count that could fit, so the bound holds wherever the list stands.
      if (!std::isnan(rowTop) && top != rowTop) pitch = std::min(pitch, top - rowTop);
      rowTop = top;
    }
    // A list 600 high with rows 100 apart gives 6 + 2 = 8 rows, and with 4 columns 32 items. If
    // all slots lie in one row, the pitch is still infinite and the answer is one row.
    const int rows = std::isinf(pitch) ? 1 : static_cast<int>(std::floor(height / pitch)) + 2;
    return rows * std::max(1, columns);
  }

 private:
  // Reports each request as sent and drops it. No reply ever follows, which is why some cases
  // raise the reply's notification themselves.
  class NoSender final : public INetSender {
   public:
    bool Send(int32_t, int32_t, std::span<const uint8_t>) override { return true; }
  };
  NoSender sender_;
};

// All cases run in one test on one store, which is not emptied between them, so rows of earlier
// cases stay. An ASSERT that fails in this body ends the whole run, including the cases still to
// come; SCOPED_TRACE names the case in the message.
TEST_F(ListWindowsTest, EachKeepsAScreenfulOfRowViewsWhileAScrollShowsEveryRowInTurn) {
  for (const ListWindowCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The rows must be in the store before the window opens, since cases without `afterOpen` have
    // nothing later to make the window list them.
    const Keys expected = c.fill(kRows);
    Manager().CloseAllWindow();
    Window* window = Manager().OpenWindow(c.id, c.args);
    ASSERT_NE(window, nullptr);
    // One frame passes before the notification and one after it, so the opened window can set
    // itself up first and then lay out the rows it received.
    StepFrames();
    if (c.afterOpen) c.afterOpen(*window);
    StepFrames();
    engine::Transform* node = window->GetTransform().Find(c.listPath);
    ScrollListView* list = node ? node->GetGameObject().GetComponent<ScrollListView>() : nullptr;
    ASSERT_NE(list, nullptr) << c.listPath;
    // At least as many, not exactly as many: the sample world can contribute rows of its own
    // beside the ones added by the case.
    ASSERT_GE(list->SlotCount(), static_cast<int>(expected.size())) << "every row is listed";
    const int screenful = Screenful(*list);
    // Keeps the bound meaningful. A pitch measured far too small would inflate the screenful until
    // the limits below could no longer fail against 2000 rows.
    ASSERT_LT(screenful, 100);

    engine::RectTransform& content = *list->Content();
    const float view = list->GetRectTransform()->GetRect().height;
    // Content shorter than the view gives 0, and the loop below then runs exactly once.
    const float end = std::max(0.0f, content.GetRect().height - view);
    Keys seen;
    // Places are tracked apart from keys: `shown` proves that each index was visited, `seen` that
    // each record appeared. A list repeating one record everywhere would pass the first check and
    // fail the second.
    std::vector<bool> shown(static_cast<size_t>(list->SlotCount()), false);
    size_t mostHeld = 0;
    // Steps of half a view overlap, so no row can slip between two stops, and the last step is cut
    // to land on the end. With a view of 600 and an end of 1000 the stops are 0, 300, 600, 900 and
    // 1000.
    for (float y = 0;; y = std::min(end, y + view / 2)) {
      content.SetAnchoredPosition({content.AnchoredPosition().x, y});
      StepFrames();
      // Taken after the frame, once the list has reacted to the new position; the peak over all
      // stops is what counts.
      mostHeld = std::max(mostHeld, list->Containers().size());
      for (const VirtualListView::ItemContainer* held : list->Containers()) {
        ASSERT_NE(held->view, nullptr);
        engine::Component* cell = held->view->Tag.Get();
        ASSERT_NE(cell, nullptr);
        const std::string key = c.cellKey(*cell);
        // Windows that keep no list of their own skip this comparison and rely on the final check
        // of the keys seen.
        if (c.itemKey) {
          ASSERT_EQ(key, c.itemKey(*window, held->index)) << "item " << held->index;
        }
        seen.insert(key);
        shown[static_cast<size_t>(held->index)] = true;
      }
      // The exit comes after the checks, so the end position itself is examined as well.
      if (y >= end) break;
    }
    EXPECT_LE(mostHeld, static_cast<size_t>(screenful));
    // These two are totals over the scroll, unlike the peak above. A list that made a new
    // container or view for each row instead of reusing them would hold few at once and still
    // exceed these limits.
    EXPECT_LE(list->ContainersMade(), static_cast<size_t>(screenful)) << "containers made";
    EXPECT_LE(list->PoolSize(), static_cast<size_t>(screenful)) << "row views made";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0) << "items never shown";
    // std::includes needs both ranges sorted alike, which the two sets guarantee. It accepts
    // additional keys in `seen`, such as those of sample rows.
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), expected.begin(), expected.end())) << "rows never shown";
    Manager().CloseAllWindow();
  }
}

}  // namespace
