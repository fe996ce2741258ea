#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Title.pb.h"

namespace sandbox {

// What the local game server knows of the skill and activity tables: the
// player skills' unlock levels and exclusions and the activity whose buff
// every role gets. Read once at start; read-only afterwards.
struct PanelCatalog {
  struct Skill {
    int32_t level = 0;
    std::vector<int32_t> excludes;
  };
  // Player skill id -> its row.
  std::map<int32_t, Skill> skills;
  // The activity of the lowest id, 0 without one.
  int32_t activity = 0;
  // The tower resets a day that activity adds: the value of its buff 18.
  int32_t towerResetBonus = 0;

  // Reads "skill", "activitiesbuff" and the buff tables from the folder.
  [[nodiscard]] static platform::Result<PanelCatalog> Read(const std::filesystem::path& folder, const std::string& key);
};

struct RoleTitle {
  bool worn = false;
  // When the role got it, in server seconds.
  int64_t time = 0;

  friend bool operator==(const RoleTitle&, const RoleTitle&) = default;
};

// A role's skill slots and titles on the local game server. Kept in the
// role; the game server's thread only.
struct RolePanels {
  static constexpr int32_t kSlots = 3;
  // Slot 0 to 2 -> skill id, 0 an empty slot.
  std::map<int32_t, int32_t> skillSlots{{0, 0}, {1, 0}, {2, 0}};
  // Title id -> the title: those the role's tasks gave it as their goals
  // were reached (RoleQuests.h).
  std::map<int32_t, RoleTitle> titles;

  // Puts the slots, the titles, the worn title and the running activity into
  // the snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info, const PanelCatalog& catalog, int64_t now) const;

  friend bool operator==(const RolePanels&, const RolePanels&) = default;
};

// Puts a skill into a slot or empties it (skill 0). Refused for a slot out of
// range, a skill that is not a player skill or is above the role's level, a
// skill placed in another slot, and one that excludes a placed skill.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanChangeSkill> PlaceSkill(RolePanels& panels,
                                                                                    const PanelCatalog& catalog,
                                                                                    int32_t roleLevel, int32_t slot,
                                                                                    int32_t skillId);

// Wears an owned title not worn; the reply names the title taken off (0 for
// none).
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanChangeTitle> WearTitle(RolePanels& panels,
                                                                                   int32_t titleId);

}  // namespace sandbox
