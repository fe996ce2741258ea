// The sample world's growth roads go on past the goods a new role starts
// with: every item that a growth step costs can be had again and again from
// what the local servers pay, read from the sample tables themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetEventCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SlotCostCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/StarWeightCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "StageDrops.h"
#include "support/SampleTables.h"

namespace e2e {
namespace {

using Groups = std::vector<std::vector<int32_t>>;

constexpr int32_t kDailyTask = 1;
constexpr int32_t kWeeklyTask = 2;
constexpr int32_t kItemsEvent = 2;
constexpr int32_t kDeifyUnlockConstant = 12;
// Materials the equipment and pet windows name themselves, not a table.
constexpr int32_t kEnchantStone = 100171;
constexpr int32_t kRefineStone = 100175;
constexpr int32_t kSoulStone = 100163;

template <typename Row, typename Visit>
void EachRow(Visit&& visit) {
  if (const auto rows = DataManager::GetList<Row>()) {
    for (const Row* row : *rows) visit(*row);
  }
}

class SampleWorldSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::ReleaseStore();
    testsupport::LoadWholeSampleWorld();
  }
  void TearDown() override { DataManager::ReleaseStore(); }

  // Item id -> what pays it, each time again: shop goods, daily and weekly
  // task rewards, the fixed drop of every stage (an adventure fight won
  // again, a dungeon, a tower layer, a demon or spread boss), the items of
  // a catch, sign-in rewards, exchange goods, what freeing a pet gives,
  // decomposing equipment, smelting and synthesis.
  static std::map<int32_t, std::string> RepeatableSources() {
    std::map<int32_t, std::string> sources;
    const auto add = [&sources](int32_t item, const std::string& what) {
      if (item > 0) sources.try_emplace(item, what);
    };
    const auto addGroups = [&add](const Groups& groups, const std::string& what) {
      for (const auto& group : groups) {
        if (!group.empty()) add(group[0], what);
      }
    };
    EachRow<ShopCsvData>([&](const ShopCsvData& row) {
      if (!row.goods.empty()) add(row.goods[0], "shop " + std::to_string(row.Id));
    });
    EachRow<TaskCsvData>([&](const TaskCsvData& row) {
      if (row.taskType == kDailyTask || row.taskType == kWeeklyTask) addGroups(row.items, "task " + std::to_string(row.Id));
    });
    EachRow<StageCsvData>([&](const StageCsvData& row) { addGroups(row.unchangeddrop, "stage " + std::to_string(row.Id)); });
    EachRow<PetEventCsvData>([&](const PetEventCsvData& row) {
      if (row.droptype == kItemsEvent) addGroups(row.drop1, "catch " + std::to_string(row.Id));
    });
    EachRow<SignInCsvData>([&](const SignInCsvData& row) {
      if (!row.Item.empty()) add(row.Item[0], "sign-in");
    });
    EachRow<ExchangeCsvData>([&](const ExchangeCsvData& row) { addGroups(row.goods, "exchange"); });
    EachRow<PetCultivateCsvData>([&](const PetCultivateCsvData& row) {
      if (!row.FreeGet.empty()) add(row.FreeGet[0], "freeing");
    });
    EachRow<EquipCsvData>([&](const EquipCsvData& row) { addGroups(row.decompose, "decomposing"); });
    EachRow<SmeltCsvData>([&](const SmeltCsvData& row) {
      add(row.Result, "smelting");
      add(row.Products, "smelting");
    });
    EachRow<SynthesisCsvData>([&](const SynthesisCsvData& row) { add(row.resultId, "synthesis"); });
    return sources;
  }

  // Item id -> the growth steps that cost it.
  static std::map<int32_t, std::set<std::string>> GrowthCosts() {
    std::map<int32_t, std::set<std::string>> costs;
    const auto add = [&costs](const std::vector<int32_t>& pair, const std::string& what) {
      if (!pair.empty() && pair[0] > 0) costs[pair[0]].insert(what);
    };
    const auto addGroups = [&add](const Groups& groups, const std::string& what) {
      for (const auto& group : groups) add(group, what);
    };
    EachRow<StrengthenCsvData>([&](const StrengthenCsvData& row) {
      add(row.cost1, "strengthening");
      add(row.cost2, "strengthening");
    });
    EachRow<StarWeightCsvData>([&](const StarWeightCsvData& row) {
      addGroups(row.UpCost, "artifact star");
      addGroups(row.ResetCost, "artifact star reset");
    });
    EachRow<SlotCostCsvData>([&](const SlotCostCsvData& row) { addGroups(row.cost, "gem hole"); });
    EachRow<PetReconcileCsvData>([&](const PetReconcileCsvData& row) { add(row.Cost, "pet fusion"); });
    EachRow<PetCultivateCsvData>([&](const PetCultivateCsvData& row) { add(row.CostDia, "pet swallow"); });
    if (const auto* unlock = DataManager::Get<ConstantCsvData>(RecordKey::Int(kDeifyUnlockConstant))) {
      addGroups(DataHelper::TranStringToIntArrayArray(unlock->content), "deify unlock");
    }
    EachRow<AlchemyCostCsvData>([&](const AlchemyCostCsvData& row) { addGroups(row.Cost, "alchemy"); });
    EachRow<AlchemyAdvanceCsvData>([&](const AlchemyAdvanceCsvData& row) { addGroups(row.cost, "alchemy advance"); });
    EachRow<MedalenhanceCsvData>([&](const MedalenhanceCsvData& row) { addGroups(row.cost, "medal level"); });
    EachRow<WingenhanceCsvData>([&](const WingenhanceCsvData& row) { addGroups(row.cost, "wing level"); });
    EachRow<SkinCsvData>([&](const SkinCsvData& row) { addGroups(row.Cost, "skin level"); });
    EachRow<EquipCsvData>([&](const EquipCsvData& row) { addGroups(row.recastcost, "recast"); });
    EachRow<StageCsvData>([&](const StageCsvData& row) { add(row.cost, "ticket of stage " + std::to_string(row.Id)); });
    add({kEnchantStone}, "enchanting");
    add({kRefineStone}, "refining");
    add({kSoulStone}, "taming");
    return costs;
  }
};

TEST_F(SampleWorldSourcesTest, EveryItemAGrowthStepCostsIsPaidAgainByTheLocalServers) {
  const auto sources = RepeatableSources();
  const auto costs = GrowthCosts();
  ASSERT_GT(costs.size(), 10u) << "the sample growth tables are read";
  for (const auto& [item, steps] : costs) {
    std::string named;
    for (const std::string& step : steps) named += (named.empty() ? "" : ", ") + step;
    EXPECT_TRUE(sources.contains(item)) << "item " << item << " (" << named << ") has no source but a new role's stock";
  }
}

// The stage windows show a row's drop preview, and a won fight pays what it
// shows: a dungeon or boss its fixed drop; an adventure stage its coin and
// experience and what its random drop groups may give; a practice stage,
// whose settle pays ten coins a point of the run, the coin; a tower layer
// its fixed drop, and its pass reward panel what its first clear pays. None
// of these windows is left with an empty preview or pass reward.
TEST_F(SampleWorldSourcesTest, EveryStagePreviewShowsOnlyWhatAWinPays) {
  constexpr int32_t kAdventure = 1;
  constexpr int32_t kFirstDungeon = 2;
  constexpr int32_t kLastDungeon = 4;
  constexpr int32_t kTower = 5;
  constexpr int32_t kDeifyAdventure = 7;
  constexpr int32_t kDemon = 9;
  constexpr int32_t kSpread = 10;
  constexpr int32_t kPractice = 11;
  constexpr int32_t kCoin = 100001;
  constexpr int32_t kExp = 100003;
  std::map<int32_t, int32_t> rowsOfKind;
  EachRow<StageCsvData>([&](const StageCsvData& row) {
    std::set<int32_t> paid;
    if ((row.Type >= kFirstDungeon && row.Type <= kLastDungeon) || row.Type == kTower || row.Type == kDemon ||
        row.Type == kSpread) {
      for (const auto& group : row.unchangeddrop) {
        if (!group.empty()) paid.insert(group[0]);
      }
    } else if (row.Type == kAdventure || row.Type == kDeifyAdventure) {
      if (row.gold > 0) paid.insert(kCoin);
      if (row.exp > 0) paid.insert(kExp);
      for (const Groups* drops : {&row.changeddrop1, &row.changeddrop2, &row.changeddrop3, &row.changeddrop4,
                                  &row.changeddrop5, &row.changeddrop6}) {
        for (const auto& group : *drops) {
          const sandbox::StageDrops::Entry entry = sandbox::StageDrops::EntryOf(group);
          if (entry.chance > 0) paid.insert(entry.reward.front());
        }
      }
    } else if (row.Type == kPractice) {
      paid.insert(kCoin);
    } else {
      return;
    }
    ++rowsOfKind[row.Type];
    EXPECT_FALSE(row.droppreview.empty()) << "stage " << row.Id << " previews nothing";
    if (row.Type == kTower) {
      EXPECT_FALSE(row.clearbonus.empty()) << "tower layer " << row.Id << " shows no pass reward";
    }
    for (const int32_t item : row.droppreview) {
      EXPECT_TRUE(paid.contains(item)) << "stage " << row.Id << " previews item " << item << " that no win pays";
    }
  });
  for (const int32_t kind : {kAdventure, kFirstDungeon, kTower, kDeifyAdventure, kDemon, kSpread, kPractice}) {
    EXPECT_GT(rowsOfKind[kind], 0) << "stage kind " << kind;
  }
}

// A title is earned only as a task's reward, so every title of the sample
// tables is the reward of some task.
TEST_F(SampleWorldSourcesTest, EveryTitleIsTheRewardOfATask) {
  std::set<int32_t> rewarded;
  EachRow<TaskCsvData>([&](const TaskCsvData& row) {
    for (const auto& group : row.items) {
      if (!group.empty()) rewarded.insert(group[0]);
    }
  });
  int32_t titles = 0;
  EachRow<TitleCsvData>([&](const TitleCsvData& row) {
    ++titles;
    EXPECT_TRUE(rewarded.contains(row.Id)) << "title " << row.Id << " " << row.TitleName << " is earned by no task";
  });
  EXPECT_GT(titles, 0);
}

}  // namespace
}  // namespace e2e
