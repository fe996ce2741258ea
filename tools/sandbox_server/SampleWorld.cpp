#include "SampleWorld.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "data/DataManager.h"
#include "data/RecordTable.h"
#include "data/TableFile.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"

namespace sandbox {
namespace {

constexpr int32_t kAdventureType = 1;
constexpr int32_t kDailyTask = 1;
// Gold coins, ingots, experience and strengthening stones, as far as the
// item table has them.
constexpr std::pair<int32_t, int64_t> kStartItems[] = {{100001, 50000}, {100002, 500}, {100003, 1000}, {100010, 20}};

platform::Result<RecordTable> ReadTable(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& key) {
  using Result = platform::Result<RecordTable>;
  const std::filesystem::path file = folder / (name + ".cb");
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result::Fail("no table file " + file.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const CsvDataType* type = DataManager::TryFindCsvDataType(name);
  if (!type) return Result::Fail("no row type for the table " + name);
  RecordTable table = DataManager::FillCsvData(*type, TableFile::DecodeLines(std::move(bytes), key));
  if (table.Empty()) return Result::Fail("the table " + file.string() + " has no rows (wrong table key?)");
  return Result::Ok(std::move(table));
}

template <typename Row, typename Visit>
void ForEachRow(const RecordTable& table, Visit&& visit) {
  table.ForEach([&](const RecordKey&, QuillData& record) { visit(static_cast<const Row&>(record)); });
}

}  // namespace

platform::Result<SampleWorld> SampleWorld::Load(const std::filesystem::path& rawFolder, const std::string& tableKey) {
  using Result = platform::Result<SampleWorld>;
  std::map<std::string, RecordTable> tables;
  for (const char* name : {"stage", "item", "equip", "skin", "pet", "quest"}) {
    auto table = ReadTable(rawFolder, name, tableKey);
    if (!table) return Result::Fail(table.Error());
    tables.emplace(name, std::move(table).Value());
  }

  SampleWorld world;
  ForEachRow<StageCsvData>(tables.at("stage"), [&](const StageCsvData& row) {
    if (row.Type != kAdventureType) return;
    world.stages_[row.Id] = {row.Id, row.nextStage, row.gold, row.exp, row.clearbonus, row.unchangeddrop};
  });
  if (world.stages_.empty()) return Result::Fail("the stage table has no adventure stage");
  world.firstStage_ = world.stages_.begin()->first;

  for (const auto& [itemId, count] : kStartItems) {
    if (tables.at("item").Contains(RecordKey::Int(itemId))) world.startItems.emplace_back(itemId, count);
  }
  // The first piece of ordinary equipment that any level may wear.
  ForEachRow<EquipCsvData>(tables.at("equip"), [&](const EquipCsvData& row) {
    if (world.equipCsvId == 0 && row.equiptype == 1 && row.lvlimit == 1 && row.position >= 1) {
      world.equipCsvId = row.Id;
      world.equipPosition = row.position;
      world.equipQuality = row.quality;
    }
  });
  ForEachRow<SkinCsvData>(tables.at("skin"), [&](const SkinCsvData& row) {
    if (world.skinId == 0 && row.Level == 1) world.skinId = row.SkinId;
  });
  ForEachRow<PetCsvData>(tables.at("pet"), [&](const PetCsvData& row) {
    if (world.petCsvId == 0) {
      world.petCsvId = row.Id;
      world.petQuality = row.quality;
    }
  });
  ForEachRow<TaskCsvData>(tables.at("quest"), [&](const TaskCsvData& row) {
    if (row.taskType == kDailyTask) world.dailyQuests.push_back(row.Id);
  });
  return Result::Ok(std::move(world));
}

const AdventureStage* SampleWorld::Stage(int32_t id) const {
  const auto found = stages_.find(id);
  return found == stages_.end() ? nullptr : &found->second;
}

}  // namespace sandbox
