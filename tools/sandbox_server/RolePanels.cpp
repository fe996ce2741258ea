/*
 * Serves the skill slots, the titles and the running activity of a role. PanelCatalog::Read builds
 * the catalog from the tables once; RolePanels::AddTo then combines it with the role's own slots
 * and titles for the snapshot. PlaceSkill checks a request against the catalog and the other
 * slots, and WearTitle keeps at most one title worn. Both change the panels only after their last
 * refusal.
 */
#include "RolePanels.h"

#include <algorithm>

#include "SampleTables.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "proto/client/ActivitiesBuff.pb.h"
#include "proto/client/HumanProp.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

// Ids from here on are monster skills.
constexpr int32_t kFirstMonsterSkill = 1000;
// The activity buff that adds tower resets, and the files of the buff table.
constexpr int32_t kTowerResetBuff = 18;
// The files are numbered from 1, so the names read are "buff1" to "buff5".
constexpr int kBuffTableParts = 5;
// How long the running activity lasts from the snapshot on.
constexpr int64_t kActivitySeconds = 7 * 24 * 3600;

}  // namespace

// The skill and activity tables must be readable or the whole read fails. A buff file that cannot
// be read is passed over.
platform::Result<PanelCatalog> PanelCatalog::Read(const std::filesystem::path& folder, const std::string& key) {
  using Result = platform::Result<PanelCatalog>;
  PanelCatalog catalog;
  auto skills = ReadSampleTable(folder, "skill", key);
  if (!skills) return Result::Fail(skills.Error());
  ForEachRow<SkillCsvData>(skills.Value(), [&](const SkillCsvData& row) {
    // Monster skills stay out of the catalog, which is why PlaceSkill can treat an id it does not
    // find as no player skill.
    if (row.Id < kFirstMonsterSkill) catalog.skills[row.Id] = {row.level, row.excludeskill};
  });
  auto activities = ReadSampleTable(folder, "activitiesbuff", key);
  if (!activities) return Result::Fail(activities.Error());
  const ActivityBuffCsvData* running = nullptr;
  ForEachRow<ActivityBuffCsvData>(activities.Value(), [&](const ActivityBuffCsvData& row) {
    if (running == nullptr || row.Id < running->Id) running = &row;
  });
  // Without an activity row the id stays 0, and AddTo then leaves the activity out of the
  // snapshot.
  if (running == nullptr) return Result::Ok(std::move(catalog));
  catalog.activity = running->Id;
  const auto& buffs = running->buffId;
  // The buff files matter only for this one buff, so they are not opened when the activity does
  // not grant it, and the bonus stays 0.
  if (std::find(buffs.begin(), buffs.end(), kTowerResetBuff) == buffs.end()) return Result::Ok(std::move(catalog));
  // The buff table is split over numbered files.
  for (int part = 1; part <= kBuffTableParts; ++part) {
    auto table = ReadSampleTable(folder, "buff" + std::to_string(part), key);
    // The row sits in one of several files, so an unreadable part does not end the search. If no
    // part yields the row, the bonus stays 0.
    if (!table) continue;
    ForEachRow<BuffCsvData>(table.Value(), [&](const BuffCsvData& row) {
      if (row.Id == kTowerResetBuff) catalog.towerResetBonus = row.lowerlimit;
    });
  }
  return Result::Ok(std::move(catalog));
}

void RolePanels::AddTo(pb::SCHumanDetailInfo& info, const PanelCatalog& catalog, int64_t now) const {
  for (const auto& [slot, skillId] : skillSlots) {
    pb::SkillPB* skill = info.add_skills();
    skill->set_index(slot);
    skill->set_skillid(skillId);
  }
  for (const auto& [titleId, title] : titles) {
    pb::TitlePB* entry = info.add_titles();
    entry->set_id(titleId);
    entry->set_time(title.time);
    // A worn title goes out twice: in the list of owned titles and, below, as a property of type
    // TITLE holding its id.
    if (!title.worn) continue;
    pb::OfflineHumanPropLongPB* worn = info.add_offlinelongprops();
    worn->set_type(pb::TITLE);
    worn->set_value(titleId);
  }
  if (catalog.activity == 0) return;
  pb::ActivitiesBuffPB* activity = info.mutable_activities();
  activity->set_bopenstate(true);
  activity->set_iactivitiesid(catalog.activity);
  // The end is counted from the snapshot's own time, so each new snapshot shows the full seven
  // days, 604800 seconds, again.
  activity->set_endtime(now + kActivitySeconds);
}

platform::Result<pb::SCHumanChangeSkill> PlaceSkill(RolePanels& panels, const PanelCatalog& catalog, int32_t roleLevel,
                                                    int32_t slot, int32_t skillId) {
  using Result = platform::Result<pb::SCHumanChangeSkill>;
  if (slot < 0 || slot >= RolePanels::kSlots) return Result::Fail("no skill slot " + std::to_string(slot));
  // Skill 0 empties the slot and needs none of the checks, neither level nor exclusion.
  if (skillId != 0) {
    const auto skill = catalog.skills.find(skillId);
    if (skill == catalog.skills.end()) return Result::Fail("no player skill " + std::to_string(skillId));
    if (skill->second.level > roleLevel) return Result::Fail("skill " + std::to_string(skillId) + " is locked");
    // The slot being filled is left out of both comparisons, because its present skill is about to
    // go. If slot 1 holds a skill the new one excludes, the new one may replace it there but may
    // not enter slot 2.
    for (const auto& [other, placed] : panels.skillSlots) {
      if (placed == 0) continue;
      if (placed == skillId && other != slot) return Result::Fail("skill " + std::to_string(skillId) + " is placed");
      const auto& excludes = skill->second.excludes;
      if (other != slot && std::find(excludes.begin(), excludes.end(), placed) != excludes.end()) {
        return Result::Fail("skill " + std::to_string(skillId) + " excludes " + std::to_string(placed));
      }
    }
  }
  panels.skillSlots[slot] = skillId;
  pb::SCHumanChangeSkill reply;
  reply.mutable_skill()->set_index(slot);
  reply.mutable_skill()->set_skillid(skillId);
  return Result::Ok(std::move(reply));
}

platform::Result<pb::SCHumanChangeTitle> WearTitle(RolePanels& panels, int32_t titleId) {
  using Result = platform::Result<pb::SCHumanChangeTitle>;
  const auto title = panels.titles.find(titleId);
  if (title == panels.titles.end()) return Result::Fail("title " + std::to_string(titleId) + " is not owned");
  if (title->second.worn) return Result::Fail("title " + std::to_string(titleId) + " is worn");
  pb::SCHumanChangeTitle reply;
  // Taking off comes before putting on. The other way round, this loop would also take off the new
  // title and report it as the one removed.
  for (auto& [other, owned] : panels.titles) {
    if (!owned.worn) continue;
    owned.worn = false;
    // Left unset when no title was worn, which the client reads as 0.
    reply.set_downtitleid(other);
  }
  title->second.worn = true;
  reply.set_uptitleid(titleId);
  return Result::Ok(std::move(reply));
}

}  // namespace sandbox
