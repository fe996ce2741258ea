#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class RecordTable;

namespace sandbox {

// A tower layer, a dungeon, a demon or spread boss or a practice stage as
// the game server needs it.
struct PlayStage {
  int32_t id = 0;
  // 2 to 4 the dungeon kinds, 5 the tower, 9 demon, 10 spread, 11 practice.
  int32_t type = 0;
  int32_t nextStage = 0;
  // Gold a reset costs for this layer once it is cleared.
  int32_t resetcost = 0;
  // The stage that must be cleared first; 0 for none.
  int32_t unlockstage = 0;
  // Ticket item and tickets per entry.
  std::vector<int32_t> cost;
  // Lowest and highest player level, or empty.
  std::vector<int32_t> entrylevel;
  // Groups of table id and count: the first clear's reward and every win's.
  std::vector<std::vector<int32_t>> clearbonus;
  std::vector<std::vector<int32_t>> unchangeddrop;
  // A practice stage's difficulty and its place in the difficulty's chain.
  int32_t chapter = 0;
  int32_t stage = 0;
};

// One level of an offline track: the gold and player level raising the
// track to it needs, and the track's value at that level.
struct OfflineStep {
  int32_t cost = 0;
  int32_t require = 0;
  int32_t value = 0;
};

// The facts of the tower, the dungeons and the offline tracks, from the
// sample tables; part of the SampleWorld, immutable once loaded.
class StagePlays {
 public:
  static constexpr int32_t kFirstLayer = 10001;
  static constexpr int32_t kTopLayer = 10100;
  // Tracks of offline rewards; a track's rows follow one another from
  // (track - 1) * 100 + 1, its level 0.
  static constexpr int32_t kOfflineTracks = 6;

  [[nodiscard]] static StagePlays From(const RecordTable& stages, const RecordTable& constants,
                                       const RecordTable& offline);

  // A dungeon, tower, demon, spread or practice row; nothing for other kinds
  // and unknown ids.
  [[nodiscard]] const PlayStage* Stage(int32_t id) const;
  [[nodiscard]] std::vector<const PlayStage*> TowerLayers() const;
  // The rows of one kind in id order.
  [[nodiscard]] std::vector<const PlayStage*> OfKind(int32_t type) const;
  [[nodiscard]] const OfflineStep* Offline(int32_t track, int32_t level) const;
  // A constant row read as a whole number.
  [[nodiscard]] std::optional<int32_t> Constant(int32_t id) const;

 private:
  std::map<int32_t, PlayStage> stages_;
  std::map<int32_t, OfflineStep> offline_;
  std::map<int32_t, int32_t> constants_;
};

}  // namespace sandbox
