/*
 * Builds the data of a long-played account out of the sample world: a complete role, and
 * leaderboards padded to a fixed length. HeavyRole takes the sandbox's starting equipment, pets
 * and mail first, and the additions then read the ids and counts already there, so new entries
 * come after the old ones. The values added here follow from loop indexes and table ids, not from
 * random numbers.
 */
#include "HeavyRole.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RoleArena.h"
#include "RoleCharacter.h"
#include "RoleEquipment.h"
#include "RoleMail.h"
#include "RolePets.h"
#include "RoleTrials.h"
#include "SampleConfig.h"
#include "data/TableFile.h"

namespace bench {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kLevel = 60;
constexpr const char* kName = "晨光勇者";
constexpr int64_t kStackCount = 5000;

// The ids in the first column of a packed table's data rows.
std::vector<int32_t> TableIds(const std::filesystem::path& rawFolder, const std::string& table) {
  std::ifstream in(rawFolder / (table + ".cb"), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int32_t> ids;
  const std::vector<std::string> lines = TableFile::DecodeLines(std::move(bytes), SampleConfig().tableKey);
  // The first four lines are skipped, and so is any later line that does not begin with a digit,
  // since stoi throws on text. The id is what stands before the first comma.
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    ids.push_back(std::stoi(line.substr(0, line.find(','))));
  }
  return ids;
}

// Fills up from the pets already held to kMostPets, going round the table's rows again when they
// run out. The values cycle with the index: i = 23 gives level 24, growth 4 and 2 stars.
void AddPets(sandbox::RolePets& pets, const sandbox::SampleWorld& world) {
  const auto& rows = world.pets.rows;
  if (rows.empty()) return;
  for (std::size_t i = pets.pets.size(); i < sandbox::RolePets::kMostPets; ++i) {
    const auto& [csvId, quality] = rows[i % rows.size()];
    pb::PetInfoPB pet;
    // Leaves the role's own counter past every id handed out here.
    pet.set_id(pets.nextPetId++);
    pet.set_icsvid(csvId);
    pet.set_ilv(1 + static_cast<int32_t>(i % 50));
    pet.set_iquality(quality);
    pet.set_ifidelityvalue(50);
    pet.set_igrowthvalue(1 + static_cast<int32_t>(i % 20));
    pet.set_istar(static_cast<int32_t>(i % 3));
    pets.pets[pet.id()] = pet;
  }
}

// Copies of the starting pieces, each a piece of its own in no loadout.
void AddPieces(sandbox::RoleEquipment& equipment) {
  // The kinds are copied out before anything is added, so new pieces are made from the starting
  // ones alone. Ids go on above the highest in use: after pieces 1 and 4 the first copy is 5.
  std::vector<pb::EquipPB> kinds;
  int32_t id = 1;
  for (const auto& [existing, piece] : equipment.pieces) {
    kinds.push_back(piece);
    id = std::max(id, existing + 1);
  }
  if (kinds.empty()) return;
  for (int i = 0; i < HeavyRoleSize::kPieces; ++i) {
    pb::EquipPB piece = kinds[static_cast<std::size_t>(i) % kinds.size()];
    piece.set_id(id++);
    piece.set_lock(false);
    equipment.pieces[piece.id()] = std::move(piece);
  }
}

}  // namespace

sandbox::Role HeavyRole(const sandbox::SampleWorld& world, const std::filesystem::path& rawFolder, int32_t userId,
                        int64_t now) {
  sandbox::Role role;
  role.userId = userId;
  role.roleId = sandbox::RoleBook::kRoleIdBase + userId;
  role.name = kName;
  role.level = kLevel;
  role.createTime = now - 90 * 86400;
  for (const auto& [itemId, count] : world.startItems) role.items[itemId] = count;
  // Start items keep their own count. The others get a stack that varies with the id: 100001
  // leaves 347, so 5347.
  for (int32_t item : TableIds(rawFolder, "item")) {
    if (!role.items.contains(item)) role.items[item] = kStackCount + item % 977;
  }
  role.equipment = sandbox::StartingEquipment(world);
  AddPieces(role.equipment);
  role.pets = sandbox::StartingPets(world);
  AddPets(role.pets, world);
  role.character = sandbox::StartingCharacter(world);
  role.trials = sandbox::StartingTrials(world);
  role.mail = sandbox::StartingMail(now);
  // kMails is the total, starting mail included. Send times rise by a second per mail from a day
  // ago, so even the last lies before now.
  for (int i = static_cast<int>(role.mail.mails.size()); i < HeavyRoleSize::kMails; ++i) {
    const int64_t sent = now - 86400 + i;
    if (i % 3 == 0) {
      role.mail.Add("系统通知 " + std::to_string(i), "本服将于今晚维护，请留意公告。", "", sent);
    } else {
      role.mail.Add("活动奖励 " + std::to_string(i), "感谢参与活动，这是您的奖励，请查收。", "100001|500;100010|1", sent);
    }
  }
  return role;
}

pb::SCRankHuman LongLeaderboard(const sandbox::Role& role, const sandbox::SampleWorld& world, int32_t type) {
  pb::SCRankHuman board = sandbox::Leaderboard(role, world, type);
  // Without a row there is nothing to copy, and place % listed would divide by zero.
  if (board.ranklist_size() == 0) return board;
  // Fixed before rows are added, so only the original rows are copied: with 10 listed, place 23
  // copies row 3.
  const int listed = board.ranklist_size();
  const int64_t lowest = board.ranklist(listed - 1).score();
  for (int place = listed; place < HeavyRoleSize::kRankEntries; ++place) {
    pb::HumanRankInfoPB* row = board.add_ranklist();
    *row = board.ranklist(place % listed);
    // Others below the listed ones, each a role of its own.
    row->mutable_baseinfo()->set_id(sandbox::RoleBook::kRoleIdBase + 500000 + place);
    row->mutable_baseinfo()->set_name("玩家" + std::to_string(place));
    row->set_rank(place);
    row->set_score(lowest);
    row->set_score2(0);
  }
  return board;
}

}  // namespace bench
