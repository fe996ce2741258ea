// The sample game world as the build ships it: the packed files match their
// sources, every table loads through the real loader without a bad row, and
// the tables agree with each other (every id a row names has its own row).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "data/DataManager.h"
#include "data/LogFileCapture.h"
#include "data/TableFile.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/ChargeCsvData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/HandBookCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SoundCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/TreasureStageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "data/tables/WorldBossRewardCsvData.h"
#include "platform/Md5.h"

namespace {

namespace fs = std::filesystem;

// The build supplies both roots, so the tests compare the CSV sources with the files the build
// packed from them.
const fs::path kSourceFolder = fs::path(CLIENT_SOURCE_DIR) / "resources" / "tables";
const fs::path kRawFolder = fs::path(CLIENT_BINARY_DIR) / "data" / "raw";

// Opened in binary mode so sizes and digests cover the exact bytes. A file that cannot be opened
// reads as an empty string, and the caller's comparison has to notice it.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// An empty part in the middle is kept, but a separator at the very end adds none: "a;;b" gives
// three parts and "a;b;" gives two. Empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// A config that does not load gives an empty string instead of a failure here; the packing test
// catches that with its length check.
std::string TableKey() {
  const ClientConfigLoadResult loaded = ClientConfig::Load(CLIENT_SOURCE_DIR "/resources/config/client.json");
  return loaded.config ? loaded.config->tableKey : std::string();
}

// Size and preload stay as text, so they are compared exactly as the manifest spells them.
struct ManifestEntry {
  std::string key;
  std::string md5;
  std::string size;
  std::string preload;
};

std::vector<ManifestEntry> ReadManifest() {
  std::vector<ManifestEntry> entries;
  for (const std::string& line : Split(ReadFile(kRawFolder / "ZZZQLCBFILE"), '\n')) {
    const std::vector<std::string> fields = Split(line, '|');
    // A malformed line is reported and left out, so the remaining entries are still checked. An
    // empty last field counts as malformed, because "a.cb|X|12|" splits into three fields.
    if (fields.size() != 4) {
      ADD_FAILURE() << "manifest line \"" << line << "\"";
      continue;
    }
    entries.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return entries;
}

// Data lines of a source: everything after the four headers that the loader
// would not skip.
std::size_t DataLineCount(const std::string& text) {
  const std::vector<std::string> lines = Split(text, '\n');
  // The smaller of 4 and the line count keeps the start inside the list when a source is shorter
  // than its headers. A line beginning with a comma has an empty id cell and is not counted.
  return static_cast<std::size_t>(
      std::count_if(lines.begin() + std::min<std::size_t>(4, lines.size()), lines.end(),
                    [](const std::string& line) { return !line.empty() && line[0] != ','; }));
}

TEST(PackedTablesTest, EveryCsvSourceIsPackedAndListedInTheManifest) {
  const std::string key = TableKey();
  // Stops the test here, since comparing every unpacked table with a key of the wrong length would
  // only repeat the same failure.
  ASSERT_EQ(key.size(), 16u);
  const std::vector<ManifestEntry> entries = ReadManifest();

  std::vector<std::string> sources;
  for (const auto& file : fs::directory_iterator(kSourceFolder)) {
    if (file.path().extension() == ".csv") sources.push_back(file.path().stem().string() + ".cb");
  }
  // Directory iteration has no fixed order, so the sources are sorted. The manifest's list is left
  // unsorted on purpose of the comparison: a wrong order, a repeat or a gap in it then fails.
  std::sort(sources.begin(), sources.end());
  std::vector<std::string> listed;
  for (const ManifestEntry& entry : entries) listed.push_back(entry.key);
  EXPECT_EQ(listed, sources) << "the manifest lists every table once, in file-name order";

  for (const ManifestEntry& entry : entries) {
    SCOPED_TRACE(entry.key);
    const std::string packed = ReadFile(kRawFolder / entry.key);
    EXPECT_EQ(entry.md5, platform::Md5Hex(packed, true));
    EXPECT_EQ(entry.size, std::to_string(packed.size()));
    EXPECT_EQ(entry.preload, "1");
    std::string unscrambled = packed;
    // Works in place, hence the copy. Applying the same xor a second time restores the original
    // bytes, so the call that scrambles also unscrambles.
    Encrypter::EncodeXor(unscrambled, key);
    EXPECT_EQ(unscrambled, ReadFile(kSourceFolder / (fs::path(entry.key).stem().string() + ".csv")));
  }
}

TEST(PackedTablesTest, DigestFileHoldsOnlyTheManifestsUpperCaseMd5) {
  // The whole content is compared, so even a line break at the end of the digest file would fail.
  EXPECT_EQ(ReadFile(kRawFolder / "ZZZhash"), platform::Md5Hex(ReadFile(kRawFolder / "ZZZQLCBFILE"), true));
}

// Loads the packed world into the store once for the whole suite.
class SampleWorldTest : public ::testing::Test {
 protected:
  // Runs once before the first test. For each manifest entry it finds the row type by table name,
  // decodes the lines, counts the rows they parse to and fills the store by name. Problems are
  // collected in the static members and reported by the first test. The tests after it only read
  // the store, which is why they can share one load.
  static void SetUpTestSuite() {
    DataManager::ReleaseStore();
    // Must exist before the loading starts to catch its messages, and its text is copied out at
    // the end because its destructor deletes the log folder.
    LogFileCapture log;
    const std::string key = TableKey();
    for (const ManifestEntry& entry : ReadManifest()) {
      const std::string name = TableFile::TableName(entry.key);
      const CsvDataType* type = DataManager::TryFindCsvDataType(name);
      if (type == nullptr) {
        unknownTables_.push_back(name);
        continue;
      }
      const std::vector<std::string> lines = TableFile::DecodeLines(ReadFile(kRawFolder / entry.key), key);
      const std::size_t rows = DataManager::FillCsvData(*type, lines).Size();
      // Added up and not assigned, since several table names can share one row type: the registry
      // holds 93 names for 58 types.
      rowsByType_[type->name] += rows;
      // The source's own line count is the measure; a smaller or larger number of parsed rows
      // marks the table.
      if (rows != DataLineCount(ReadFile(kSourceFolder / (name + ".csv")))) droppedIn_.push_back(name);
      DataManager::FillCsvData(name, lines);
    }
    loaderLog_ = log.Text();
  }
  static void TearDownTestSuite() { DataManager::ReleaseStore(); }

  static inline std::map<std::string, std::size_t> rowsByType_;
  static inline std::vector<std::string> unknownTables_;
  static inline std::vector<std::string> droppedIn_;
  static inline std::string loaderLog_;
};

TEST_F(SampleWorldTest, EveryTableLoadsWithoutABadRow) {
  // front() is evaluated only when the expectation fails, which is when the list has an element;
  // the same holds for the next line.
  EXPECT_TRUE(unknownTables_.empty()) << unknownTables_.front();
  EXPECT_TRUE(droppedIn_.empty()) << "rows dropped in " << droppedIn_.front();
  EXPECT_EQ(loaderLog_, "") << "no row is bad and no key repeats across files";
}

TEST_F(SampleWorldTest, EveryRowTypeOfTheMapHasSampleRows) {
  // These counts are exact, so registering or removing a table type means changing them, and a new
  // type needs at least one sample row as well.
  EXPECT_EQ(CsvTypeRegistry::Global().TypeCount(), 58u);
  EXPECT_EQ(CsvTypeRegistry::Global().NameCount(), 93u);
  EXPECT_EQ(rowsByType_.size(), 58u);
  for (const auto& [type, rows] : rowsByType_) EXPECT_GT(rows, 0u) << type;
}

template <typename T>
std::vector<T*> All() {
  // A table that does not exist gives an empty list, so a loop over it checks nothing. The test on
  // row counts above is what guards against that. The pointers refer to records held by the store.
  return DataManager::GetList<T>().value_or(std::vector<T*>{});
}

// SkinId is a column searched row by row, apart from the key that Get takes.
bool SkinExists(int32_t skinId) {
  const auto skins = All<SkinCsvData>();
  return std::any_of(skins.begin(), skins.end(), [skinId](const SkinCsvData* skin) { return skin->SkinId == skinId; });
}

// The id ranges of reward entries: up to 200000 an item, then equipment,
// pets, skins and titles.
bool ThingExists(int32_t id) {
  // The limits are not alike: 200000 is still an item and 200001 the first piece of equipment,
  // while 300000 is already a pet, 400000 a skin and 500000 a title.
  if (id <= 200000) return DataManager::Get<ItemCsvData>(id) != nullptr;
  if (id < 300000) return DataManager::Get<EquipCsvData>(id) != nullptr;
  if (id < 400000) return DataManager::Get<PetCsvData>(id) != nullptr;
  if (id < 500000) return SkinExists(id);
  return DataManager::Get<TitleCsvData>(id) != nullptr;
}

void ExpectReward(const std::vector<std::vector<int32_t>>& reward, const std::string& where) {
  for (const auto& entry : reward) {
    // An ASSERT in a helper leaves the helper and not the test: the rest of this reward goes
    // unchecked, but the caller carries on with its next row. It also protects the reads of
    // entry[0] below.
    ASSERT_FALSE(entry.empty()) << where;
    EXPECT_TRUE(ThingExists(entry[0])) << where << " names " << entry[0];
    // An item entry is an id and a count. An entry above 200000 has three numbers; for equipment
    // these are id, level and quality.
    EXPECT_EQ(entry.size(), entry[0] <= 200000 ? 2u : 3u) << where << " entry " << entry[0];
    // The local server gives a rewarded piece at its template's level and
    // quality, so a reward that names others shows what is not given.
    const auto* piece = entry[0] > 200000 && entry[0] < 300000 ? DataManager::Get<EquipCsvData>(entry[0]) : nullptr;
    // A missing piece or a wrong length has been reported above, so the guard only avoids reading
    // what is not there.
    if (piece && entry.size() == 3) {
      EXPECT_EQ(entry[1], piece->level) << where << " piece " << entry[0];
      EXPECT_EQ(entry[2], piece->quality) << where << " piece " << entry[0];
    }
  }
}

// An empty pair is accepted as nothing set. Otherwise it must have two numbers, and the first must
// name a row that exists.
void ExpectPair(const std::vector<int32_t>& pair, const std::string& where) {
  if (pair.empty()) return;
  ASSERT_EQ(pair.size(), 2u) << where;
  EXPECT_TRUE(ThingExists(pair[0])) << where << " names " << pair[0];
}

// Reports each missing id separately and goes on, so one run shows all broken references of a row.
// The row type must be given explicitly, as it cannot be deduced from the ids.
template <typename T>
void ExpectRows(const std::vector<int32_t>& ids, const std::string& where) {
  for (int32_t id : ids) EXPECT_NE(DataManager::Get<T>(id), nullptr) << where << " names " << id;
}

TEST_F(SampleWorldTest, StagesNameExistingMonstersStagesAndRewards) {
  const auto stages = All<StageCsvData>();
  std::set<int32_t> kinds;
  for (const StageCsvData* stage : stages) {
    const std::string where = "stage " + std::to_string(stage->Id);
    kinds.insert(stage->Type);
    EXPECT_FALSE(stage->monster.empty()) << where;
    ExpectRows<MonsterCsvData>(stage->monster, where);
    // 0 in nextStage or unlockstage means no stage and is not looked up.
    if (stage->nextStage != 0) ExpectRows<StageCsvData>({stage->nextStage}, where);
    if (stage->unlockstage != 0) ExpectRows<StageCsvData>({stage->unlockstage}, where);
    // Looping over pointers avoids copying the nested lists.
    for (const auto* reward : {&stage->clearbonus, &stage->unchangeddrop}) ExpectReward(*reward, where);
    // A random drop group: reward entries, each followed by its chance in
    // ten-thousandths, the chances of a group adding up to the whole at most.
    for (const auto* group : {&stage->changeddrop1, &stage->changeddrop2, &stage->changeddrop3,
                              &stage->changeddrop4, &stage->changeddrop5, &stage->changeddrop6}) {
      int32_t chances = 0;
      for (const auto& entry : *group) {
        ASSERT_FALSE(entry.empty()) << where;
        EXPECT_TRUE(ThingExists(entry[0])) << where << " drops " << entry[0];
        // One number longer than a reward entry because the chance comes last: an item takes three
        // numbers, other things four.
        ASSERT_EQ(entry.size(), entry[0] <= 200000 ? 3u : 4u) << where << " drop " << entry[0];
        EXPECT_GT(entry.back(), 0) << where << " drop " << entry[0];
        chances += entry.back();
      }
      // Chances of 6000 and 3000 add up to 9000 and pass; 6000 and 5000 would exceed the whole and
      // fail.
      EXPECT_LE(chances, 10000) << where;
    }
    ExpectPair(stage->cost, where);
    for (int32_t id : stage->droppreview) EXPECT_TRUE(ThingExists(id)) << where << " previews " << id;
    if (!stage->entrylevel.empty()) {
      EXPECT_EQ(stage->entrylevel.size(), 2u) << where;
    }
  }
  // An exact set: losing the last stage of a type fails, and so does adding a stage of a type not
  // listed, such as 8.
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
  // A task aimed at a monster opens stage chapter x 10 + stage + 990.
  for (const MonsterCsvData* monster : All<MonsterCsvData>()) {
    ExpectRows<SkillCsvData>(monster->skill, "monster " + std::to_string(monster->Id));
    // Chapter 2, stage 3 gives 2 x 10 + 3 + 990 = 1013, which must be a stage row. Monsters with
    // chapter 0 or less are not checked.
    if (monster->chapter > 0) ExpectRows<StageCsvData>({monster->chapter * 10 + monster->stage + 990}, "monster");
  }
}

TEST_F(SampleWorldTest, BuffsNamedByItemsEquipmentAndCompanionsExist) {
  for (const ItemCsvData* item : All<ItemCsvData>()) {
    const std::string where = "item " + std::to_string(item->Id);
    // For these items arg2 is a list of buff ids separated by semicolons, so "11;12" names buffs
    // 11 and 12. arg1 is a text column, hence the comparison with strings.
    if (item->subType == 2 || item->arg1 == "2" || item->arg1 == "4") {
      std::vector<int32_t> buffs;
      // stoi throws on a part that does not start with a number, which fails the test as well.
      for (const std::string& id : Split(item->arg2, ';')) buffs.push_back(std::stoi(id));
      EXPECT_FALSE(buffs.empty()) << where;
      ExpectRows<BuffCsvData>(buffs, where);
    }
    ExpectPair(item->sellitem, where);
    for (const auto& source : item->source) {
      // A source is a stage id followed by a monster id, and the two are looked up in different
      // tables.
      ASSERT_EQ(source.size(), 2u) << where;
      ExpectRows<StageCsvData>({source[0]}, where);
      ExpectRows<MonsterCsvData>({source[1]}, where);
    }
  }
  for (const EquipCsvData* equip : All<EquipCsvData>()) {
    const std::string where = "equip " + std::to_string(equip->Id);
    // Despite its name this column holds buff ids.
    ExpectRows<BuffCsvData>(equip->qualityID, where);
    if (equip->suitId != 0) ExpectRows<SuitCsvData>({equip->suitId}, where);
    ExpectReward(equip->decompose, where);
  }
  for (const WingenhanceCsvData* wing : All<WingenhanceCsvData>()) ExpectRows<BuffCsvData>(wing->buffid, "wing row");
  for (const TitleCsvData* title : All<TitleCsvData>()) ExpectRows<BuffCsvData>(title->Buff, "title");
  for (const SkinCsvData* skin : All<SkinCsvData>()) {
    ExpectRows<BuffCsvData>(skin->bufflv, "skin");
    ExpectRows<BuffCsvData>(skin->deifybuff, "skin");
    ExpectReward(skin->Cost, "skin");
  }
  ASSERT_NE(DataManager::Get<SkinCsvData>(1), nullptr) << "skin row 1 is the fallback figure";
  for (const PetCsvData* pet : All<PetCsvData>()) {
    std::vector<int32_t> skills;
    // Zeros in a pet's skill list are unused places. They are filtered out first, so a list of
    // zeros alone counts as empty and fails below.
    std::copy_if(pet->skillID.begin(), pet->skillID.end(), std::back_inserter(skills),
                 [](int32_t id) { return id != 0; });
    EXPECT_FALSE(skills.empty()) << "pet " << pet->Id;
    // A pet's skills are rows of the buff table, unlike a monster's, which are rows of the skill
    // table.
    ExpectRows<BuffCsvData>(skills, "pet " + std::to_string(pet->Id));
    // The pet's quality is itself the key of its cultivation row.
    ExpectRows<PetCultivateCsvData>({pet->quality}, "pet " + std::to_string(pet->Id));
  }
  for (const ActivityBuffCsvData* activity : All<ActivityBuffCsvData>())
    ExpectRows<BuffCsvData>(activity->buffId, "activity");
  for (const BuffCsvData* buff : All<BuffCsvData>()) {
    if (buff->sourceitem != 0) ExpectRows<ItemCsvData>({buff->sourceitem}, "buff " + std::to_string(buff->Id));
  }
}

TEST_F(SampleWorldTest, EquipmentCoversEverySlotQualityAndUpgradePath) {
  std::set<std::pair<int32_t, int32_t>> slotQualities;
  std::set<int32_t> kinds;
  for (const EquipCsvData* equip : All<EquipCsvData>()) {
    slotQualities.insert({equip->position, equip->quality});
    kinds.insert(equip->equiptype);
    // Only types 3 and 4 have upgrade rows, type 3 in the medal table and type 4 in the wing
    // table.
    if (equip->equiptype != 3 && equip->equiptype != 4) continue;
    // Levels 0 to 5 are all needed, so a piece has six upgrade rows; a gap is reported with its
    // level.
    for (int32_t level = 0; level <= 5; ++level) {
      bool found = false;
      if (equip->equiptype == 3) {
        for (const MedalenhanceCsvData* row : All<MedalenhanceCsvData>())
          found |= row->equipid == equip->Id && row->level == level;
      } else {
        for (const WingenhanceCsvData* row : All<WingenhanceCsvData>())
          found |= row->equipid == equip->Id && row->level == level;
      }
      EXPECT_TRUE(found) << "upgrade row of " << equip->Id << " at level " << level;
    }
  }
  for (int32_t position = 1; position <= 14; ++position) {
    for (int32_t quality = 1; quality <= 6; ++quality) {
      // All 14 x 6 = 84 pairs of slot and quality must have a piece. Several pieces may share a
      // pair, and pairs outside this range are not an error.
      EXPECT_TRUE(slotQualities.contains({position, quality})) << "slot " << position << " quality " << quality;
    }
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5}));
  for (const SynthesisCsvData* recipe : All<SynthesisCsvData>()) {
    EXPECT_TRUE(ThingExists(recipe->resultId)) << "recipe " << recipe->Id;
    for (const auto& material : recipe->material) {
      // Accepts any existing thing; the check that follows narrows the material to the item table.
      ExpectPair(material, "recipe " + std::to_string(recipe->Id));
      // The window counts and draws a material as a bag stack; a piece of
      // equipment is never one, so such a recipe could never be made.
      if (!material.empty()) ExpectRows<ItemCsvData>({material[0]}, "recipe " + std::to_string(recipe->Id) + " material");
    }
  }
  for (const HandBookCsvData* entry : All<HandBookCsvData>()) EXPECT_TRUE(ThingExists(entry->CsvId)) << entry->Id;
}

// The synthesis window lists a recipe under the tab its Type names (1
// weapons, 2 armour, 3 ornaments, 4 items, 5 gems, 6 dungeon tickets), so a
// recipe of another Type is never offered, and a tab shows only its kind.
TEST_F(SampleWorldTest, EveryRecipeIsListedUnderTheTabOfItsProduct) {
  // Slot numbers as the equipment table's position column gives them.
  constexpr int32_t kWeaponSlot = 4;
  const std::set<int32_t> armourSlots{1, 2, 3, 6, 8};
  std::set<int32_t> tabs;
  for (const SynthesisCsvData* recipe : All<SynthesisCsvData>()) {
    SCOPED_TRACE("recipe " + std::to_string(recipe->Id));
    tabs.insert(recipe->Type);
    ASSERT_GE(recipe->Type, 1);
    ASSERT_LE(recipe->Type, 6);
    // Null for a recipe that makes an item. That is no error here, so it is asserted only once the
    // item tabs have been dealt with.
    const EquipCsvData* piece = DataManager::Get<EquipCsvData>(recipe->resultId);
    // For tabs 4 to 6 only the product's table is checked; whether it is a plain item, a gem or a
    // ticket is not told apart.
    if (recipe->Type > 3) {
      EXPECT_NE(DataManager::Get<ItemCsvData>(recipe->resultId), nullptr) << "an item tab makes an item";
      continue;
    }
    ASSERT_NE(piece, nullptr) << "an equipment tab makes a piece";
    // Type 1 in slot 4 belongs to tab 1, type 1 in slot 6 to tab 2 and type 1 in slot 5 to tab 3.
    // A piece of another type belongs to tab 3 whatever its slot, even in slot 4.
    const bool common = piece->equiptype == 1;
    const int32_t tab = common && piece->position == kWeaponSlot          ? 1
                        : common && armourSlots.contains(piece->position) ? 2
                                                                          : 3;
    EXPECT_EQ(recipe->Type, tab) << piece->Name;
  }
  EXPECT_EQ(tabs, (std::set<int32_t>{1, 2, 3, 4, 5, 6})) << "every tab offers a recipe";
}

TEST_F(SampleWorldTest, EconomyRowsNameExistingGoodsAndProducts) {
  for (const ShopCsvData* goods : All<ShopCsvData>()) {
    // Goods and price are both pairs starting with an id, and an empty one passes.
    ExpectPair(goods->goods, "shop " + std::to_string(goods->Id));
    ExpectPair(goods->price, "shop " + std::to_string(goods->Id));
    // The shop's cells, its quantity chooser and the server all take the
    // goods for a bag item: a pet or a piece of equipment could not be
    // drawn, chosen or given.
    if (!goods->goods.empty()) ExpectRows<ItemCsvData>({goods->goods[0]}, "shop " + std::to_string(goods->Id) + " goods");
  }
  for (const ExchangeCsvData* offer : All<ExchangeCsvData>()) ExpectReward(offer->goods, "exchange");
  for (const SignInCsvData* day : All<SignInCsvData>()) ExpectPair(day->Item, "sign-in day");
  for (const VipCsvData* vip : All<VipCsvData>()) ExpectReward(vip->vipGift, "vip");
  for (const TaskCsvData* task : All<TaskCsvData>()) {
    ExpectReward(task->items, "task " + std::to_string(task->Id));
    // With require 2 the first target is a monster id. at(0) throws on an empty target list, so
    // such a row fails instead of reading past the end.
    if (task->require == 2) ExpectRows<MonsterCsvData>({task->targetType.at(0)}, "task");
  }
  for (const WorldBossRewardCsvData* band : All<WorldBossRewardCsvData>())
    ExpectReward(band->reward, "world boss band");
  for (const ChargeShopCsvData* offer : All<ChargeShopCsvData>())
    ExpectRows<ChargeCsvData>({offer->productId}, "charge shop");
  for (const ChargePackCsvData* pack : All<ChargePackCsvData>()) {
    ExpectRows<ChargeCsvData>({pack->productId}, "pack");
    ExpectReward(pack->gift, "pack");
  }
  // These two cards must exist by id; the loop below checks only the cards that are present.
  ExpectRows<ChargeCardCsvData>({1001, 1002}, "cards");
  for (const ChargeCardCsvData* card : All<ChargeCardCsvData>()) ExpectRows<ChargeCsvData>({card->productId}, "card");
  // Key 0 is a real row here, not a mark for nothing.
  ASSERT_NE(DataManager::Get<VipCsvData>(0), nullptr);
}

TEST_F(SampleWorldTest, FeatureTablesHoldTheRowsTheClientLooksUp) {
  const auto players = All<PlayerCsvData>();
  ASSERT_FALSE(players.empty());
  // Relies on the list following the order of the rows: the last level has no experience left to
  // reach, so its Exp is 0 or less.
  EXPECT_LE(players.back()->Exp, 0) << "the last level is the highest";
  std::set<int32_t> features;
  for (const PlayerCsvData* player : players) {
    // Features are gathered over all levels, since it matters only that some level unlocks each of
    // them.
    features.insert(player->sysunlock.begin(), player->sysunlock.end());
    if (player->StageId != 0) ExpectRows<StageCsvData>({player->StageId}, "player level");
  }
  for (int32_t feature : {1, 2, 3, 4, 9, 12, 13, 14}) EXPECT_TRUE(features.contains(feature)) << "feature " << feature;

  ExpectRows<ConstantCsvData>(
      {5, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38},
      "constants");
  ExpectRows<ErrorCodeCsvData>({19, 20, 21, 54, 55, 1011, 1012}, "forced-logout codes");
  // An error code carries the id of its message, not the text, so each Content must have a text
  // row.
  for (const ErrorCodeCsvData* code : All<ErrorCodeCsvData>())
    ExpectRows<SysZhCNCsvData>({code->Content}, "error code");
  ExpectRows<SysZhCNCsvData>({1, 2, 1573, 10003, 10022, 10055, 10063, 10125}, "texts");
  for (int32_t id = 1; id <= 6; ++id) ExpectRows<SoundCsvData>({id}, "music");
  for (int32_t id = 101; id <= 125; ++id) ExpectRows<SoundCsvData>({id}, "effects");

  for (const TreasureStageCsvData* treasure : All<TreasureStageCsvData>()) {
    ExpectRows<StageCsvData>({treasure->StageId}, "treasure");
    // A treasure row has the id of the scroll item that belongs to it, so the same number must
    // exist in the item table.
    ExpectRows<ItemCsvData>({treasure->Id}, "treasure scroll");
  }
  // The event lookup takes the row of each kind at every level band 10 to 100.
  std::set<std::pair<int32_t, int32_t>> bands;
  for (const RandomEventCsvData* event : All<RandomEventCsvData>()) {
    bands.insert({event->Type, event->Level});
    if (event->monsterID != 0) ExpectRows<MonsterCsvData>({event->monsterID}, "random event");
  }
  // The set counts distinct pairs of type and level, so a repeated pair cannot hide a missing one.
  // Four kinds at ten bands make 40.
  EXPECT_EQ(bands.size(), 40u);
  for (const GodSlainCsvData* boss : All<GodSlainCsvData>()) {
    ExpectRows<SkillCsvData>(boss->skill, "wild boss");
    for (int32_t id : boss->otherDrop) EXPECT_TRUE(ThingExists(id)) << "wild boss drop " << id;
  }
  const WorldBossCsvData* strongest = All<WorldBossCsvData>().back();
  // 2147483647 is the largest signed 32-bit number, so this row shows that Hp is kept at 64 bits
  // from the file to the record.
  EXPECT_GT(strongest->Hp, int64_t{2147483647}) << "a world boss whose health needs 64 bits";
  // The boss window shows the row's id as the boss's level, the fight its
  // fighter's level: one number for the one boss.
  for (const WorldBossCsvData* boss : All<WorldBossCsvData>()) EXPECT_EQ(boss->Id, boss->level) << "world boss row";
}

// A stun of no turns never wears off (the battle counts it down past 0), so
// a monster casting one would hold the hero still until the fight's clock
// runs out: every stun of the sample skills lasts a turn or more.
TEST_F(SampleWorldTest, EveryStunWearsOff) {
  constexpr int32_t kStunEffect = 10;
  for (const SkillCsvData* skill : All<SkillCsvData>()) {
    // Skills with another effect are left alone, and their bufftime may be 0.
    if (skill->extrabuff == kStunEffect) {
      EXPECT_GE(skill->bufftime, 1) << "skill " << skill->Id << " " << skill->Name;
    }
  }
}

// Buff 18, listed by an activity, adds its value to the tower's resets a
// day (the tower window and the local server count so): a count of a few
// resets, not more than the day's own resets again.
TEST_F(SampleWorldTest, TheTowerResetBuffAddsAFewResets) {
  const BuffCsvData* buff = DataManager::Get<BuffCsvData>(18);
  ASSERT_NE(buff, nullptr);
  const ConstantCsvData* resets = DataManager::Get<ConstantCsvData>(8);
  ASSERT_NE(resets, nullptr);
  EXPECT_GE(buff->lowerlimit, 1);
  // Constant 8 holds the day's resets as text, hence the conversion. With "3" there, the buff may
  // add 1, 2 or 3.
  EXPECT_LE(buff->lowerlimit, std::stoi(resets->content));
}

// A better place in the world boss's ranking never pays less of anything
// than a worse one: bands taken from the best rank down, each pays at least
// the count of every item the next band pays.
TEST_F(SampleWorldTest, WorldBossRankRewardsRiseWithTheRank) {
  std::vector<const WorldBossRewardCsvData*> bands;
  for (const WorldBossRewardCsvData* band : All<WorldBossRewardCsvData>()) bands.push_back(band);
  // upper is the band's best rank, so ascending order puts the best paid band first. The sort
  // keeps the test independent of the order of the rows.
  std::sort(bands.begin(), bands.end(), [](const auto* a, const auto* b) { return a->upper < b->upper; });
  ASSERT_GE(bands.size(), 2u);
  // Adds up entries that name the same id, in 64 bits: {5, 10} and {5, 20} count as 30 of thing 5.
  // Entries without a second number are passed over.
  auto counts = [](const WorldBossRewardCsvData& band) {
    std::map<int32_t, int64_t> count;
    for (const auto& entry : band.reward) {
      if (entry.size() >= 2) count[entry[0]] += entry[1];
    }
    return count;
  };
  // Writing i + 1 < size() avoids subtracting from an unsigned size. Comparing neighbours suffices
  // for an item that every band pays, because the condition carries on from band to band.
  for (size_t i = 0; i + 1 < bands.size(); ++i) {
    const auto better = counts(*bands[i]);
    for (const auto& [item, count] : counts(*bands[i + 1])) {
      const auto own = better.find(item);
      if (own == better.end()) continue;  // a band may pay another kind of thing instead
      // Equal counts pass; only a better band that pays less of the same item fails.
      EXPECT_GE(own->second, count) << "ranks " << bands[i]->upper << "-" << bands[i]->lower << " pay less of item "
                                    << item << " than ranks " << bands[i + 1]->upper << "-" << bands[i + 1]->lower;
    }
  }
}

}  // namespace
