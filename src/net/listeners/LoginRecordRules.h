#pragma once

#include <cstdint>
#include <memory>

#include "data/records/SkinSvrData.h"
#include "data/records/StageSvrData.h"

class SkinCsvData;
class UserInfoData;

namespace com::halcyon::protomsg {
class AbyssPB;
class AdventurePB;
class DungeonPB;
class PracticePB;
class QuestPB;
class SkinPB;
class SpreadPB;
class StagePB;
}  // namespace com::halcyon::protomsg

// The mappings from the player's messages to store records that the login
// snapshot shares with the property updates, the daily and weekly refreshes
// and the role replies: the property table, the stage rules, the quest rule
// and the skin rule. Stateless; main thread (it reads the store's tables).
class LoginRecordRules {
 public:
  // What the level property does to the level last shown to the player:
  // the snapshot catches it up (no level-up effect after a login), a property
  // update leaves it so that the next battle plays the level-up.
  enum class LevelRule { CatchUpLastLv, KeepLastLv };

  // One property (EHumanPropLong type and value). Values go into 32-bit
  // fields as their low 32 bits, except the refresh time and the online
  // duration; unknown and ignored types change nothing.
  static void ApplyLongProp(UserInfoData& user, int32_t type, int64_t value, LevelRule levelRule);

  // Where a stage block comes from, which decides its order of storing and
  // its small differences: the snapshot also files the spread bosses and
  // reads a practice difficulty of 0 as the simple one, the daily refresh
  // keeps the difficulty as sent.
  enum class StageSource { Snapshot, DailyRefresh };
  // Stores one fresh record per stage kind of the block, each part when
  // present. Dungeon entries of kind 0 or 1 are dropped: kind 1 is the
  // adventure record, which such an entry would overwrite with no progress.
  static void StoreStages(const com::halcyon::protomsg::StagePB& stage, StageSource source);

  [[nodiscard]] static std::shared_ptr<StageSvrData> FromAbyss(const com::halcyon::protomsg::AbyssPB& abyss);
  [[nodiscard]] static std::shared_ptr<StageSvrData> FromDungeon(const com::halcyon::protomsg::DungeonPB& dungeon);
  // Nothing (logged) for an id outside the spread bosses' key range.
  [[nodiscard]] static std::shared_ptr<StageSvrData> FromSpread(const com::halcyon::protomsg::SpreadPB& spread);
  [[nodiscard]] static std::shared_ptr<StageSvrData> FromPractice(const com::halcyon::protomsg::PracticePB& practice,
                                                                  StageSource source);
  [[nodiscard]] static std::shared_ptr<StageSvrData> FromAdventure(
      const com::halcyon::protomsg::AdventurePB& adventure);

  // Builds the task of the quest (status mapping and the achievement rule)
  // and stores it.
  static void StoreQuest(const com::halcyon::protomsg::QuestPB& quest);
  // Removes every stored task whose table row has the task type; tasks
  // without a row stay.
  static void RemoveTasksOfType(int32_t taskType);

  // A new skin record; its row is the skin's row at its level.
  [[nodiscard]] static std::shared_ptr<SkinSvrData> FromSkin(const com::halcyon::protomsg::SkinPB& skin);
  // The skin table row of the skin at the level, a level below 1 counting as
  // 1; nothing when the table has none.
  [[nodiscard]] static const SkinCsvData* GetSkinLevelCsv(int32_t skinId, int32_t level);
};
