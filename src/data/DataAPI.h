#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "data/AttributeMap.h"
#include "data/OrderedMap.h"

class EquipSvrData;
class EquipTeamData;
class ItemSvrData;
class MedalenhanceCsvData;
class PetSvrData;
class SkinCsvData;
class StageCsvData;
class WingenhanceCsvData;

// The stat rules over the store: the player's attribute map and another
// player's, the equipment score, the loadout and item-count queries, and the
// stage lists and unlock tests of the stage windows. Static operations that
// read table rows and records and change nothing; the rows and records they
// return belong to the store (valid until replaced). Main thread only.
//
// Lookups that miss (a buff, title, suit, wing, medal, player or deify row, a
// piece or pet a team names) skip that contribution and log a warning; data
// that cannot be used as an index (a strengthen level beyond the ratio table,
// an advance attribute without two values) is logged as an error and skipped.
class DataAPI {
 public:
  // Installs the equipment score into EquipRecordBuilder and the month and
  // year card checks into GlobalData. The boot calls it once, before any
  // server message is handled.
  static void InstallRules();

  // The logged-in player's attributes. listFightPetBuff: the buff ids the
  // fight's pets grant (the battle passes them, the panels pass none).
  [[nodiscard]] static AttributeMap CalPlayerAttribute(std::span<const int32_t> listFightPetBuff = {});
  // Another player's attributes from the parts of their detail record; reads
  // only the arguments and table rows. skin may be null (no skin buffs).
  [[nodiscard]] static AttributeMap CalRankPlayerAttribute(int32_t level, int32_t deifyLv, int32_t viplv,
                                                           std::span<const int32_t> listTitle,
                                                           const OrderedMap<int32_t, EquipSvrData>& dicEquip,
                                                           const OrderedMap<int32_t, PetSvrData>& dicPet,
                                                           const SkinCsvData* skin,
                                                           const OrderedMap<int32_t, int32_t>& dicAlchemy,
                                                           const OrderedMap<int32_t, int32_t>& dicDeify,
                                                           std::span<const int32_t> listFightPetBuff = {});
  // The first row in table order of that medal or wing at that level; nothing when none.
  [[nodiscard]] static const MedalenhanceCsvData* GetMedalAttribute(int32_t equipId, int32_t level);
  [[nodiscard]] static const WingenhanceCsvData* GetWingAttribute(int32_t equipId, int32_t level);

  // The score of one piece; 0 for none.
  [[nodiscard]] static int32_t GetEquipScore(const EquipSvrData* equipSvrData);
  // The score of attribute values, as pieces and suit bonuses are scored:
  // each id's weight times its value (ids 1 to 8, 23, 38, 39 and 42) or times
  // its value in hundredths (the percentages), summed in single precision in
  // the map's order and rounded, halves to even. Ids without an attribute row
  // add nothing.
  [[nodiscard]] static int32_t GetAttributeScore(const AttributeMap& attributes);
  // That sum before it is rounded, for callers that take it to a whole number
  // their own way.
  [[nodiscard]] static float GetAttributeScoreSum(const AttributeMap& attributes);

  // Equipment ids placed in any loadout, in use or not, each once, in loadout
  // and slot order.
  [[nodiscard]] static std::vector<int32_t> GetTeamEquipIds();
  [[nodiscard]] static bool IsEquipInTeam(int32_t equipId);
  // Id of the first loadout in use; 0 when none is.
  [[nodiscard]] static int32_t GetUseTeamEquip();
  // Id of the last loadout that holds the piece; -1 when none does.
  [[nodiscard]] static int32_t GetEquipTeamIndex(int32_t equipId);
  // The first loadout in use when it holds the piece, else nothing.
  [[nodiscard]] static EquipTeamData* GetEquipTeamData(int32_t equipId);
  // The first item stack of that item table id; nothing when none.
  [[nodiscard]] static ItemSvrData* GetCsvItemId(int32_t csvId);
  [[nodiscard]] static int32_t GetCsvItemCount(int32_t csvId);
  // Wing level to the buff that level adds to the wing.
  [[nodiscard]] static std::map<int32_t, int32_t> GetWingQualityAttriList(int32_t equipId);

  // Stage rows of one kind in table order; kinds other than 1 (adventure), 5
  // (abyss tower) and 7 (deify difficulties) keep only rows of level 100 or less.
  [[nodiscard]] static std::vector<const StageCsvData*> GetStageTypeList(int32_t type);
  // The first row of each chapter of that kind.
  [[nodiscard]] static std::vector<const StageCsvData*> GetStageTypeShowList(int32_t type);
  [[nodiscard]] static std::vector<const StageCsvData*> GetAllCharpterList(int32_t type, int32_t stage);
  // The stages of chapter stage that the chapter window shows at difficulty
  // index diff (0 to 2 ordinary, 3 to 6 the deify difficulties); type takes no part.
  [[nodiscard]] static std::vector<const StageCsvData*> GetCharpterList(int32_t type, int32_t stage, int32_t diff);
  // The dungeon rows of a kind; with sort only those unlocked and open to the
  // player's level.
  [[nodiscard]] static std::vector<const StageCsvData*> GetInstanceList(int32_t type, bool sort);
  // A dungeon row's unlock condition: no unlock stage (or none in the table),
  // an adventure stage the adventure record has reached, or a dungeon stage
  // listed as cleared in the record of that stage's kind.
  [[nodiscard]] static bool IsInstanceUnlocked(const StageCsvData& row);
  // The row's entry-level range holds the level; a row without one is open.
  [[nodiscard]] static bool IsInstanceLevelOpen(const StageCsvData& row, int32_t level);
  [[nodiscard]] static const StageCsvData* GetPracticeStage(int32_t Diff);
  [[nodiscard]] static const StageCsvData* GetTowerNextPassReward(int32_t stageId);
  // Without an adventure record only the first stage of the first chapter is open.
  [[nodiscard]] static bool IsStageUnLock(int32_t stageId);
  [[nodiscard]] static bool IsNewAdventureStage(int32_t stageId);
};
