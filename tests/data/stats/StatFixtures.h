/*
 * Fills the data store for stat tests with rows built from a few arguments. An adder joins its
 * arguments and fixed filler cells into one comma-separated line and passes it to AddRow, so a
 * value's meaning depends on its position in that line. Piece and Pet work the other way round:
 * they build player records in memory and look up a table row that must already be stored.
 * StatStoreTest empties the store around each test, so rows have to be added after its SetUp has
 * run.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "data/tables/AlchemyCsvData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "support/StoreRows.h"

// Table rows written as the table lines the loader reads, for the stat-rule
// tests. Each adder stores the row and returns the store's copy.
namespace stat_fixtures {

// Text arguments are joined in unquoted, so a comma inside one starts a new cell. Lists within a
// cell use "|" and ";" instead.
inline std::string S(int32_t value) { return std::to_string(value); }

using testsupport::AddRow;

// The amount fills two neighbouring cells, so both hold the same number.
inline const BuffCsvData* AddBuff(int32_t id, int32_t type, int32_t amount) {
  return AddRow<BuffCsvData>(S(id) + ",buff," + S(type) + "," + S(amount) + "," + S(amount) + ",icon,src,0,desc");
}

inline const AttributeCsvData* AddAttribute(int32_t id, const std::string& score) {
  return AddRow<AttributeCsvData>(S(id) + ",name,key,group," + score);
}

// advance: the advance attribute cell ("7|40"), "" for none.
inline const EquipCsvData* AddEquip(int32_t id, int32_t equipType, const std::string& advance = "", int32_t suitId = 0) {
  // The advance text is the 9th cell and suitId the 17th. AddEquip(5, 2, "7|40", 3) writes
  // "5,piece,icon,10,2,1,3,,7|40,,,,,,0,,3".
  return AddRow<EquipCsvData>(S(id) + ",piece,icon,10," + S(equipType) + ",1,3,," + advance + ",,,,,,0,," + S(suitId));
}

// pairs: cells after the name, "2|50,2,3|20,4".
inline const SuitCsvData* AddSuit(int32_t id, const std::string& pairs) {
  // The commas in pairs are wanted here: "2|50,2,3|20,4" fills four cells.
  return AddRow<SuitCsvData>(S(id) + ",suit," + pairs);
}

// hp and atk share one attribute cell as attributes 1 and 2: 50 and 20 become "1|50;2|20".
inline const WingenhanceCsvData* AddWing(int32_t id, int32_t equipId, int32_t level, int32_t hp, int32_t atk,
                                         const std::string& buffs) {
  return AddRow<WingenhanceCsvData>(S(id) + "," + S(equipId) + "," + S(level) + ",1|" + S(hp) + ";2|" + S(atk) + "," +
                                    buffs + ",,,,,,");
}

// effects: the eight cells of the four effect pairs.
inline const MedalenhanceCsvData* AddMedal(int32_t id, int32_t equipId, int32_t level, const std::string& effects) {
  // Effects must bring seven commas even when pairs are left empty. A plain empty string would
  // count as one cell and pull the cells after it out of place.
  return AddRow<MedalenhanceCsvData>(S(id) + "," + S(equipId) + "," + S(level) + "," + effects + ",,,,,");
}

// arg2 is the 12th cell; the 11th stays empty.
inline const ItemCsvData* AddItem(int32_t id, int32_t subType, const std::string& arg2 = "") {
  return AddRow<ItemCsvData>(S(id) + ",item,1,2," + S(subType) + ",res,1,0,,99,," + arg2 + ",,desc,");
}

// stats: an attribute-pair cell, "1|3;2|20".
inline const PlayerCsvData* AddPlayer(int32_t level, const std::string& stats, const std::string& sysunlock = "") {
  // The level is the row's first cell, where other tables have their id. Several stats must be
  // joined by ";" to stay in one cell.
  return AddRow<PlayerCsvData>(S(level) + ",100," + stats + "," + sysunlock + ",0,0");
}

inline const DeifyCsvData* AddDeify(int32_t level, const std::string& stats) {
  return AddRow<DeifyCsvData>(S(level) + ",100," + stats + ",,0");
}

// id and skinId are separate cells, so rows for several levels of one skin can share a skinId
// under different ids.
inline const SkinCsvData* AddSkin(int32_t id, int32_t skinId, int32_t level, const std::string& bufflv = "",
                                  const std::string& deifybuff = "") {
  return AddRow<SkinCsvData>(S(id) + "," + S(skinId) + "," + S(level) + ",skin,res,icon," + bufflv + ",,," +
                             deifybuff + ",dres,drop");
}

inline const TitleCsvData* AddTitle(int32_t id, const std::string& buffs) {
  return AddRow<TitleCsvData>(S(id) + ",title,1,1," + buffs + ",icon,desc");
}

// The three rates are the 5th to 7th cells, in the order exprate, droprate, moneyrate.
inline const VipCsvData* AddVip(int32_t level, int32_t exprate, int32_t droprate, int32_t moneyrate) {
  return AddRow<VipCsvData>(S(level) + ",icon,desc,0," + S(exprate) + "," + S(droprate) + "," + S(moneyrate) +
                            ",0,0,0,0,0,0,0,0,,0,0");
}

// Every one of the eight base values the same.
inline const PetCsvData* AddPet(int32_t id, int32_t value) {
  std::string stats;
  for (int32_t attribute = 1; attribute <= 8; ++attribute) {
    // The separator goes in front of every pair but the first, so no empty pair is left at the
    // end. A value of 10 gives "1|10;2|10" and so on up to "8|10".
    stats += (attribute > 1 ? ";" : "") + S(attribute) + "|" + S(value);
  }
  return AddRow<PetCsvData>(S(id) + ",pet,res,icon,1," + stats + ",0,0,0,,0,0,0,0");
}

// The row of the star a pet reaches (key = star + 1); ratio as the table writes it ("1.5").
inline const PetReconcileCsvData* AddPetStar(int32_t key, const std::string& ratio) {
  // The key fills the first two cells. For a pet reaching star 2 with ratio "1.5" the line is
  // "3,3,100,,1.5".
  return AddRow<PetReconcileCsvData>(S(key) + "," + S(key) + ",100,," + ratio);
}

inline const ConstantCsvData* AddConstant(int32_t id, const std::string& content) {
  return AddRow<ConstantCsvData>(S(id) + ",name," + content + ",desc");
}

// The same text fills the three cells after the id, so a test does not depend on which of them is
// read.
inline const SysZhCNCsvData* AddText(int32_t id, const std::string& text) {
  return AddRow<SysZhCNCsvData>(S(id) + "," + text + "," + text + "," + text);
}

// The maximum is written to two neighbouring cells, so both hold the same number.
inline const AlchemyCsvData* AddAlchemy(int32_t id, int32_t attributeId, int32_t rank, int32_t maximun) {
  return AddRow<AlchemyCsvData>(S(id) + "," + S(attributeId) + "," + S(rank) + ",0," + S(maximun) + "," + S(maximun) +
                                ",100021|1");
}

inline const AlchemyCostCsvData* AddAlchemyCost(int32_t id, const std::string& cost) {
  return AddRow<AlchemyCostCsvData>(S(id) + ",1,0,9," + cost);
}

inline const AlchemyAdvanceCsvData* AddAlchemyAdvance(int32_t id, int32_t deifyLevel, const std::string& cost) {
  return AddRow<AlchemyAdvanceCsvData>(S(id) + "," + S(deifyLevel) + "," + cost);
}

inline const ChargeCardCsvData* AddChargeCard(int32_t id, int32_t days) {
  return AddRow<ChargeCardCsvData>(S(id) + ",1,1,card,desc,icon,30,300," + S(days) + ",,0");
}

inline const RandomEventCsvData* AddRandomEvent(int32_t id, int32_t type, int32_t level) {
  return AddRow<RandomEventCsvData>(S(id) + "," + S(type) + "," + S(level) + ",,event,res,icon,,0,0,,,,,,,0");
}

// The arguments of AddStage as an aggregate, so a test names only the fields it cares about.
// Designated initializers must follow the order of declaration, so moving a field breaks callers
// that name it.
struct StageLine {
  int32_t id = 0;
  int32_t type = 1;
  int32_t chapter = 1;
  int32_t stage = 1;
  // Id of the stage that follows, 0 at the end of a chain.
  int32_t nextStage = 0;
  int32_t level = 1;
  std::string clearbonus = "";
  // Id of the stage that must be cleared first, 0 for none.
  int32_t unlockstage = 0;
  // Lowest and highest user level as "30|50", both included; empty for no limit.
  std::string entrylevel = "";
};

inline const StageCsvData* AddStage(const StageLine& s) {
  // The level is the 10th cell and clearbonus the 13th. The long run of commas holds the place of
  // the unused columns, so dropping one would shift unlockstage and entrylevel.
  return AddRow<StageCsvData>(S(s.id) + ",bg,icon," + S(s.type) + "," + S(s.chapter) + "," + S(s.stage) + "," +
                              S(s.nextStage) + ",name,," + S(s.level) + ",0,0," + s.clearbonus +
                              ",,,,,,,,,,,,," + S(s.unlockstage) + "," + s.entrylevel + ",0");
}

// A piece of the player's, pointing at its stored equipment row.
inline EquipSvrData Piece(int32_t id, int32_t csvId, int32_t strengthLv = 0, int32_t recastId = 0,
                          int32_t recastVal = 0, int32_t quality = 1) {
  EquipSvrData piece;
  piece.Id = id;
  piece.CsvId = csvId;
  // The row is looked up at this moment, so AddEquip for csvId has to come before Piece.
  piece.EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
  piece.strengthLv = strengthLv;
  piece.recastId = recastId;
  piece.recastVal = recastVal;
  piece.quality = quality;
  // Returned by value and not stored; a test that needs it in the store must add it itself.
  return piece;
}

// All the arguments are int32_t, so a swapped pair still compiles. The csvId serves only to find
// the PetCsv row, which AddPet must have stored before.
inline PetSvrData Pet(int32_t id, int32_t csvId, int32_t level, int32_t growth, int32_t quality, int32_t loyalty,
                      int32_t star = 0) {
  PetSvrData pet;
  pet.Id = id;
  pet.PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(csvId));
  pet.Level = level;
  pet.GrowthVal = growth;
  pet.Quality = quality;
  pet.iFidelityValue = loyalty;
  pet.Star = star;
  return pet;
}

// An empty store for each test, texts in simplified Chinese.
class StatStoreTest : public ::testing::Test {
 protected:
  // A derived fixture must call this before adding rows, because it drops whatever the store
  // holds.
  void SetUp() override {
    DataManager::ReleaseStore();
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
  }
  // Clears the language source and the rows, so neither carries over to the next test in the same
  // process.
  void TearDown() override {
    Localization::SetLanguageSource(nullptr);
    DataManager::ReleaseStore();
  }
};

}  // namespace stat_fixtures
