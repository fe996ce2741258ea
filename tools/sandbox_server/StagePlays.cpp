/*
 * Copies the wanted columns of three record tables into maps keyed by row id and answers lookups
 * from those maps. From is the only place that fills them; after it returns, the const methods
 * read the maps and no longer touch the tables. Stage and Offline hand out pointers into the maps,
 * with null for an unknown key, so such a pointer is good only while the maps it came from live.
 */
#include "StagePlays.h"

#include <charconv>

#include "data/RecordTable.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/OfflineCsvData.h"
#include "data/tables/StageCsvData.h"

namespace sandbox {
namespace {

constexpr int32_t kFirstDungeonKind = 2;
constexpr int32_t kTowerKind = 5;
constexpr int32_t kDemonKind = 9;
constexpr int32_t kPracticeKind = 11;
constexpr int32_t kRowsPerTrack = 100;

template <typename Row, typename Visit>
void EachRow(const RecordTable& table, Visit&& visit) {
  // The cast is not checked at run time, so the caller must name the row type that the table
  // really holds.
  table.ForEach([&](const RecordKey&, QuillData& record) { visit(static_cast<const Row&>(record)); });
}

}  // namespace

StagePlays StagePlays::From(const RecordTable& stages, const RecordTable& constants, const RecordTable& offline) {
  StagePlays plays;
  EachRow<StageCsvData>(stages, [&](const StageCsvData& row) {
    // Two closed ranges pass, 2 to 5 and 9 to 11: a row of type 7 fails both and is left out, so
    // Stage later answers null for its id.
    const bool kept = (row.Type >= kFirstDungeonKind && row.Type <= kTowerKind) ||
                      (row.Type >= kDemonKind && row.Type <= kPracticeKind);
    if (!kept) return;
    // The values are matched to the fields of PlayStage by position. Many neighbours share a type,
    // so a swapped pair would still compile; keep both orders in step.
    plays.stages_[row.Id] = {row.Id,         row.Type,       row.nextStage,  row.resetcost,    row.unlockstage,
                             row.cost,       row.entrylevel, row.clearbonus, row.unchangeddrop, row.chapter,
                             row.stage};
  });
  EachRow<ConstantCsvData>(constants, [&](const ConstantCsvData& row) {
    int32_t value = 0;
    const char* end = row.content.data() + row.content.size();
    const auto [read, error] = std::from_chars(row.content.data(), end, value);
    // Kept only if the whole text is one number: "12" is stored, while "12.5" stops at the point
    // with read short of end, and empty text gives an error. Constant answers nullopt for rows
    // skipped here.
    if (error == std::errc() && read == end) plays.constants_[row.Id] = value;
  });
  EachRow<OfflineCsvData>(offline, [&](const OfflineCsvData& row) {
    plays.offline_[row.Id] = {row.Cost, row.require, row.Value};
  });
  return plays;
}

const PlayStage* StagePlays::Stage(int32_t id) const {
  const auto found = stages_.find(id);
  return found == stages_.end() ? nullptr : &found->second;
}

std::vector<const PlayStage*> StagePlays::TowerLayers() const { return OfKind(kTowerKind); }

std::vector<const PlayStage*> StagePlays::OfKind(int32_t type) const {
  std::vector<const PlayStage*> rows;
  // The map iterates by ascending key, which gives the id order without a sort.
  for (const auto& [id, stage] : stages_) {
    if (stage.type == type) rows.push_back(&stage);
  }
  return rows;
}

const OfflineStep* StagePlays::Offline(int32_t track, int32_t level) const {
  if (track < 1 || track > kOfflineTracks || level < 0 || level >= kRowsPerTrack) return nullptr;
  // Track 1 level 99 is row 100 and track 2 level 0 is row 101. Without the bound on level above,
  // level 100 of track 1 would read the first row of track 2.
  const auto found = offline_.find((track - 1) * kRowsPerTrack + level + 1);
  return found == offline_.end() ? nullptr : &found->second;
}

std::optional<int32_t> StagePlays::Constant(int32_t id) const {
  const auto found = constants_.find(id);
  if (found == constants_.end()) return std::nullopt;
  return found->second;
}

}  // namespace sandbox
