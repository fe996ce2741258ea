/*
 * Reads the packed tables of a folder and turns their rows into the lookup structures of a
 * SampleWorld. Load first decodes the tables it lists into a map by name, then fills the world
 * from that map in one pass, handing the map to some catalogs and the folder and key to others. A
 * refused table, a refused catalog or a stage table without an adventure stage ends it with an
 * error, so a half-filled world is not returned. The const lookups at the end only search the
 * finished maps and report an unknown id by a null pointer, a zero or a fallback value.
 */
#include "SampleWorld.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "SampleTables.h"
#include "data/DataManager.h"
#include "data/RecordTable.h"
#include "data/TableFile.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "data/tables/AlchemyCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetEventCsvData.h"
#include "data/tables/PetLevelCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TreasureStageCsvData.h"
#include "data/tables/VipCsvData.h"

namespace sandbox {
namespace {

constexpr int32_t kAdventureType = 1;
constexpr int32_t kWingType = 4;
// Gold coins, ingots, strengthening stones and alchemy herbs, as far as the
// item table has them; experience is a property, not a stack.
constexpr std::pair<int32_t, int64_t> kStartItems[] = {{100001, 50000}, {100002, 500}, {100010, 20}, {100021, 5}};
// Things to use from the bag: a stack for the quantity chooser, one above
// the chooser's 99, a single piece, a level-gated pack, a timed buff and a
// buff item used one at a time.
constexpr std::pair<int32_t, int64_t> kStartUsables[] = {
    {100200, 5}, {100202, 150}, {100201, 1}, {100205, 1}, {100211, 2}, {100228, 3}};
// Dungeon tickets of the three kinds, spread-boss tickets and the demon-boss
// tickets the boss window counts.
constexpr std::pair<int32_t, int64_t> kStartTickets[] = {
    {100011, 10}, {100012, 10}, {100013, 10}, {100015, 3}, {100167, 5}};
// Soul stones for taming, catching and the first fusions, and pet food, so
// the feed list of a new role is not empty.
constexpr std::pair<int32_t, int64_t> kStartPetGoods[] = {{100163, 5}, {100180, 6}};
// Star stones, medal essence, wing feathers and deify stones, enough for a
// few medal, wing and star steps and the deify unlock.
constexpr std::pair<int32_t, int64_t> kStartGrowth[] = {{100016, 10}, {100018, 10}, {100019, 10}, {100020, 10}};
// Materials of equipment development: recast, enchant and refine stones,
// hole drills and two gems to set.
constexpr std::pair<int32_t, int64_t> kStartDevelop[] = {
    {100023, 10}, {100171, 5}, {100175, 5}, {100017, 5}, {100301, 2}};
// Score to spend in the exchange, and gems of two more kinds for the gem holes.
constexpr std::pair<int32_t, int64_t> kStartExchange[] = {{100005, 1000}, {100302, 2}, {100304, 1}};
// Id of the constant row whose content is the number of daily purchases before a VIP level's extra
// is added.
constexpr int32_t kDailyShopConstant = 5;
// Random events of these types are fought.
constexpr int32_t kFirstFightEvent = 1;
constexpr int32_t kLastFightEvent = 2;
// Pet food: the items above the first and up to the second, each worth the
// experience of its third argument.
constexpr int32_t kLastNotPetFood = 100178;
constexpr int32_t kLastPetFood = 100182;

}  // namespace

// The name is used twice: as the file's stem in the folder and as the key for finding the row
// type. The bytes are decoded with the key and then parsed as rows of that type. An empty table
// counts as a failure, so a successful result has at least one row.
platform::Result<RecordTable> ReadSampleTable(const std::filesystem::path& folder, const std::string& name,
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

// The order matters in two places: the tables are decoded before they are looked up, and the world
// is moved out only at the end, after each part that can fail has been checked.
platform::Result<SampleWorld> SampleWorld::Load(const std::filesystem::path& rawFolder, const std::string& tableKey) {
  using Result = platform::Result<SampleWorld>;
  std::map<std::string, RecordTable> tables;
  // The lookups below use at(), which throws for a name missing from the map, so a table used
  // further down must also be listed here. The first table that cannot be read ends the load with
  // its error.
  for (const char* name : {"stage", "item", "equip", "skin", "pet", "quest", "shop", "constant", "vipconfig", "player",
                           "treasurehunt", "randomevent", "offlineconfig", "petevent", "petlevel", "petcultivate",
                           "petsysconfig", "petreconcile", "alchemy", "alchemycost", "alchemyadvance", "chargeshop", "chargepackage",
                           "chargepackageIndefinite", "chargecard", "treasureBowl", "signinconfig", "medalenhance",
                           "wingenhance", "starweight", "deifyattribute", "worldboss", "godslain", "exchange", "synthesis",
                           "materialmelting"}) {
    auto table = ReadSampleTable(rawFolder, name, tableKey);
    if (!table) return Result::Fail(table.Error());
    tables.emplace(name, std::move(table).Value());
  }

  SampleWorld world;
  ForEachRow<StageCsvData>(tables.at("stage"), [&](const StageCsvData& row) {
    // Filled by position, so the values must stay in the order of AdventureStage's fields. The six
    // drop columns become six entries of randomDrops, and an empty column keeps its place as an
    // empty entry.
    world.stages_[row.Id] = {row.Id,
                             row.Type,
                             row.nextStage,
                             row.gold,
                             row.exp,
                             row.clearbonus,
                             row.unchangeddrop,
                             row.monster,
                             {row.changeddrop1, row.changeddrop2, row.changeddrop3, row.changeddrop4,
                              row.changeddrop5, row.changeddrop6}};
    // Finds the lowest adventure id whatever the row order, with 0 standing for none found yet:
    // ids 7, 3 and 9 give 7, then 3, and 3 stays.
    if (row.Type == kAdventureType && (world.firstStage_ == 0 || row.Id < world.firstStage_)) world.firstStage_ = row.Id;
  });
  if (world.firstStage_ == 0) return Result::Fail("the stage table has no adventure stage");
  world.plays = StagePlays::From(tables.at("stage"), tables.at("constant"), tables.at("offlineconfig"));

  using Starts = std::span<const std::pair<int32_t, int64_t>>;
  // Keeps the order of the lists, with pet goods last, and leaves out ids the item table lacks, so
  // a new player is not given a stack without an item row.
  for (const Starts starts : {Starts(kStartItems), Starts(kStartUsables), Starts(kStartTickets), Starts(kStartGrowth),
                             Starts(kStartDevelop), Starts(kStartExchange), Starts(kStartPetGoods)}) {
    for (const auto& [itemId, count] : starts) {
      if (tables.at("item").Contains(RecordKey::Int(itemId))) world.startItems.emplace_back(itemId, count);
    }
  }
  ForEachRow<ItemCsvData>(tables.at("item"), [&](const ItemCsvData& row) {
    ItemFacts& facts = world.items_[row.Id];
    // This assigns the whole struct and resets petExp to 0, so it has to come before the parse
    // below.
    facts = {row.Id, row.Type, row.subType, row.arg1, row.arg2, row.sellitem, row.upperLimit};
    // The lower bound is exclusive and the upper inclusive, which makes 100179 to 100182 pet food.
    // If the third argument does not start with a number, from_chars leaves petExp at 0.
    if (row.Id > kLastNotPetFood && row.Id <= kLastPetFood) {
      std::from_chars(row.arg3.data(), row.arg3.data() + row.arg3.size(), facts.petExp);
    }
  });
  ForEachRow<ExchangeCsvData>(tables.at("exchange"), [&](const ExchangeCsvData& row) {
    // A price is an item id followed by an amount. An offer with a shorter price is left out,
    // because reading both entries would run past its end; a lookup by its id then finds nothing.
    if (row.Price.size() < 2) return;
    world.exchange[row.Id] = {row.Id, row.Type, row.goods, row.Price[0], row.Price[1]};
  });
  ForEachRow<SynthesisCsvData>(tables.at("synthesis"), [&](const SynthesisCsvData& row) {
    // As with the offers, a recipe whose cost is not at least an item id and an amount is left
    // out.
    if (row.cost.size() < 2) return;
    world.recipes[row.Id] = {row.Id, row.Type, row.resultId, row.material, row.cost[0], row.cost[1]};
  });
  ForEachRow<SmeltCsvData>(tables.at("materialmelting"), [&](const SmeltCsvData& row) {
    world.smelting[row.Id] = {row.Scale, row.Prob, row.Result, row.Products};
  });
  ForEachRow<ShopCsvData>(tables.at("shop"), [&](const ShopCsvData& row) {
    // Both lists are read as id and count, so a row is dropped when either has fewer than two
    // entries. Goods then returns null for its id.
    if (row.goods.size() < 2 || row.price.size() < 2) return;
    world.shop_[row.Id] = {row.Id, row.Type, row.goods[0], row.goods[1], row.price[0], row.price[1]};
  });
  // If the row is absent or its content does not start with a number, the base stays 0 and the
  // daily limit consists of the VIP extra alone. Content "10" gives a base of 10.
  if (const auto* base = static_cast<const ConstantCsvData*>(
          tables.at("constant").Find(RecordKey::Int(kDailyShopConstant)))) {
    std::from_chars(base->content.data(), base->content.data() + base->content.size(), world.dailyShopBase_);
  }
  ForEachRow<VipCsvData>(tables.at("vipconfig"), [&](const VipCsvData& row) {
    // The -1 for unlimited is stored as it stands; DailyShopLimit has to test for it before
    // adding.
    world.vipShopTimes_[row.Id] = row.ShopTimes;
  });
  world.charge = ChargeCatalog::FromTables(tables);
  world.growth = GrowthFacts::FromTables(tables);
  // This catalog and the next two take the folder and key instead of the decoded map, and each can
  // fail. Their errors are passed on unchanged.
  auto develop = DevelopFacts::Load(rawFolder, tableKey);
  if (!develop) return Result::Fail(develop.Error());
  world.develop = std::move(develop).Value();
  auto panels = PanelCatalog::Read(rawFolder, tableKey);
  if (!panels) return Result::Fail(panels.Error());
  world.panels = std::move(panels).Value();
  auto rates = RateFacts::Read(rawFolder, tableKey);
  if (!rates) return Result::Fail(rates.Error());
  world.rates = std::move(rates).Value();
  ForEachRow<EquipCsvData>(tables.at("equip"), [&](const EquipCsvData& row) {
    EquipFacts& facts = world.equips_[row.Id];
    facts.equiptype = row.equiptype;
    facts.position = row.position;
    facts.level = row.level;
    facts.quality = row.quality;
    facts.lvlimit = row.lvlimit;
    facts.decompose = row.decompose;
    // Only the first attribute group is taken, and only if it holds both an id and a value;
    // otherwise mainAttribute and mainValue stay 0.
    if (!row.baseattribute.empty() && row.baseattribute.front().size() >= 2) {
      facts.mainAttribute = row.baseattribute.front()[0];
      facts.mainValue = row.baseattribute.front()[1];
    }
    facts.qualityBuffs = row.qualityID;
    // Wings are appended in the order the rows are visited. Their position in the list stands for
    // a VIP level, so that order must be the id order.
    if (row.equiptype == kWingType) world.wingIds.push_back(row.Id);
    // A zero equipCsvId means no piece has been chosen, so the first matching row wins and later
    // ones are ignored. If no row matches, id, position and quality all stay 0.
    if (world.equipCsvId == 0 && row.equiptype == 1 && row.lvlimit == 1 && row.position >= 1) {
      world.equipCsvId = row.Id;
      world.equipPosition = row.position;
      world.equipQuality = row.quality;
    }
  });
  ForEachRow<SkinCsvData>(tables.at("skin"), [&](const SkinCsvData& row) {
    // The table has a row per skin and level; taking level 1 alone keeps a skin from being listed
    // again for its higher levels.
    if (row.Level == 1) world.skinIds.push_back(row.SkinId);
    // The first access creates the entry with 0, and the maximum then makes the result independent
    // of row order: levels 2, 1 and 3 end at 3.
    int32_t& highest = world.skinLevels[row.SkinId];
    highest = std::max(highest, row.Level);
    world.skinCosts[{row.SkinId, row.Level}] = row.Cost;
  });
  ForEachRow<AlchemyCsvData>(tables.at("alchemy"), [&](const AlchemyCsvData& row) {
    // Several rows share a rank, so each one is appended to that rank's list instead of replacing
    // it.
    world.alchemy.ranks[row.Rank].push_back({row.attributeId, row.Maximun});
  });
  ForEachRow<AlchemyCostCsvData>(tables.at("alchemycost"), [&](const AlchemyCostCsvData& row) {
    world.alchemy.costs[row.Id] = row.Cost;
  });
  ForEachRow<AlchemyAdvanceCsvData>(tables.at("alchemyadvance"), [&](const AlchemyAdvanceCsvData& row) {
    world.alchemy.advances[row.Id] = {row.Level, row.cost};
  });
  PetFacts& pets = world.pets;
  ForEachRow<PetCsvData>(tables.at("pet"), [&](const PetCsvData& row) { pets.rows.emplace_back(row.Id, row.quality); });
  ForEachRow<PetEventCsvData>(tables.at("petevent"), [&](const PetEventCsvData& row) {
    pets.catchEvents.push_back(
        {row.Id, row.baseweightl, row.Increaseweight, row.droptype, row.qualityrate, row.drop1});
  });
  ForEachRow<PetReconcileCsvData>(tables.at("petreconcile"), [&](const PetReconcileCsvData& row) {
    pets.stars[row.Star] = {row.Exp, row.Cost};
  });
  ForEachRow<PetLevelCsvData>(tables.at("petlevel"), [&](const PetLevelCsvData& row) { pets.levelExp[row.Id] = row.Exp; });
  ForEachRow<PetCultivateCsvData>(tables.at("petcultivate"), [&](const PetCultivateCsvData& row) {
    pets.swallowGrowth[row.Quality] = row.Value;
    pets.swallowCost[row.Quality] = row.CostDia;
    // A quality without a full id and count pair gets no freeGet entry, although it still has its
    // swallow entries. Code that reads freeGet must allow for a missing quality.
    if (row.FreeGet.size() >= 2) pets.freeGet[row.Quality] = {row.FreeGet[0], row.FreeGet[1]};
  });
  // The settings come from the first row only. Without one, the defaults in PetFacts stand, such
  // as 0 daily catches and a top level of 1.
  if (const auto* config = static_cast<const PetSysconfigCsvData*>(tables.at("petsysconfig").First())) {
    // A negative number of catches in the table is raised to 0.
    pets.dailyCatches = std::max(0, config->catchtime);
    pets.maxLevel = config->maxlevel;
    pets.maxLoyalty = config->maxloyalty;
    pets.maxGrowth = config->maxgrowthvalue;
    pets.maxStar = config->starmax;
  }
  ForEachRow<TaskCsvData>(tables.at("quest"), [&](const TaskCsvData& row) {
    world.quests[row.Id] = {row.taskType, row.require, row.targetType, row.totalProgress, row.items};
  });
  ForEachRow<SignInCsvData>(tables.at("signinconfig"),
                            [&](const SignInCsvData& row) { world.signInRewards[row.Id] = row.Item; });
  ForEachRow<VipCsvData>(tables.at("vipconfig"), [&](const VipCsvData& row) {
    world.signInRates[row.Id] = row.signinrate;
  });
  ForEachRow<PlayerCsvData>(tables.at("player"), [&](const PlayerCsvData& row) {
    world.levelExp[row.Id] = row.Exp;
    // Rows with a stage id of 0 or less are not stored, so a level missing from levelGates has no
    // gate.
    if (row.StageId > 0) world.levelGates[row.Id] = row.StageId;
  });
  ForEachRow<TreasureStageCsvData>(tables.at("treasurehunt"), [&](const TreasureStageCsvData& row) {
    world.treasureStages[row.Id] = row.StageId;
  });
  ForEachRow<RandomEventCsvData>(tables.at("randomevent"), [&](const RandomEventCsvData& row) {
    if (row.Type >= kFirstFightEvent && row.Type <= kLastFightEvent) {
      world.fightEvents.push_back({row.Id, row.Type, row.Level, row.Exp, row.Coin});
    } else {
      // try_emplace keeps the first row of a type: if rows 5 and 9 both have type 3, row 5 stays.
      // Fought events, in contrast, are all kept.
      world.offerEvents.try_emplace(row.Type, OfferEvent {row.Id, row.Type, row.Cost});
    }
  });
  world.bosses = BossCatalog::FromTables(tables);
  return Result::Ok(std::move(world));
}

// Searches the rows in table order, so the cost grows with the number of pets and the first row
// with the id decides.
int32_t PetFacts::QualityOf(int32_t csvId) const {
  for (const auto& [id, quality] : rows) {
    if (id == csvId) return quality;
  }
  return 0;
}

// The pointer leads into the world's own map: the caller does not own it and must not use it after
// the world is gone. The same holds for the other lookups that return pointers.
const ItemFacts* SampleWorld::Item(int32_t id) const {
  const auto found = items_.find(id);
  return found == items_.end() ? nullptr : &found->second;
}

const ShopGoods* SampleWorld::Goods(int32_t id) const {
  const auto found = shop_.find(id);
  return found == shop_.end() ? nullptr : &found->second;
}

// A level without a row gets the base alone, while an empty result means unlimited and not
// unknown. With a base of 10, an extra of 5 gives 15 and an extra of -1 gives no limit.
std::optional<int64_t> SampleWorld::DailyShopLimit(int32_t vipLevel) const {
  const auto found = vipShopTimes_.find(vipLevel);
  if (found == vipShopTimes_.end()) return dailyShopBase_;
  if (found->second == -1) return std::nullopt;
  return dailyShopBase_ + found->second;
}

// Builds on AnyStage and also returns null for a stage that exists but has another type, so a
// caller cannot tell the two cases apart.
const AdventureStage* SampleWorld::Stage(int32_t id) const {
  const AdventureStage* stage = AnyStage(id);
  return stage && stage->type == kAdventureType ? stage : nullptr;
}

const AdventureStage* SampleWorld::AnyStage(int32_t id) const {
  const auto found = stages_.find(id);
  return found == stages_.end() ? nullptr : &found->second;
}

const EquipFacts* SampleWorld::Equip(int32_t csvId) const {
  const auto found = equips_.find(csvId);
  return found == equips_.end() ? nullptr : &found->second;
}

}  // namespace sandbox
