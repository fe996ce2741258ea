/*
 * Places the role among a fixed table of rivals and answers the arena, mirror and leaderboard
 * requests from that. The ladder is a list of role ids, best first, so a rank is the index plus
 * one. The functions answering arena requests call Ensure before they read it, because King takes
 * its front and RankOf must find the role. BeginArenaFight spends a challenge and remembers the
 * opponent; EndArenaFight takes that opponent back and lets Win move the role. FillBase gives
 * ladder rows, mirrors and leaderboards the same identity, from the live role for the player and
 * from the table for a rival.
 */
#include "RoleArena.h"

#include <algorithm>
#include <string>
#include <utility>

#include "PropUpdate.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kServerId = 1;
constexpr int32_t kLevelBoard = 0;
constexpr int32_t kTowerBoard = 1;
// The tower board packs the layer into the score's last four digits.
constexpr int32_t kTowerSeason = 20000;
// Three days and five hours, 277200 seconds, by which Ensure backdates the first king's reign.
constexpr int64_t kKingReign = 3 * 86400 + 5 * 3600;
constexpr int32_t kGold = 100002;
// What worshipping the king gives.
const RewardGroups kWorshipReward = {{RewardBatch::kCoinItem, 2000}};

// An id that is neither the role nor a rival leaves only the id and server set.
void FillBase(pb::HumanBaseInfoPB& base, const Role& role, const SampleWorld& world, int64_t roleId) {
  base.set_id(roleId);
  base.set_serveruid(kServerId);
  if (roleId == role.roleId) {
    base.set_name(role.name);
    base.set_level(role.level);
    base.set_viplevel(role.vipLevel);
    const auto worn = role.character.skins.find(role.character.wornSkin);
    base.set_skinid(role.character.wornSkin);
    // A worn skin that is not among the owned ones counts as level 1.
    base.set_skinlevel(worn == role.character.skins.end() ? 1 : worn->second);
    base.set_alchemylevel(role.character.alchemyLevel);
    base.set_deifylevel(role.deify.level);
    return;
  }
  const Rival* rival = FindRival(roleId);
  if (!rival) return;
  base.set_name(rival->name);
  base.set_level(rival->level);
  base.set_viplevel(rival->vipLevel);
  base.set_deifylevel(rival->deifyLevel);
  if (!world.skinIds.empty()) {
    // The index wraps around the skins present: with three skins, skinIndex 4 picks the one at 1.
    // The empty check above keeps the modulo from dividing by zero.
    base.set_skinid(world.skinIds[static_cast<size_t>(rival->skinIndex) % world.skinIds.size()]);
    base.set_skinlevel(1);
  }
}

// A rival's score is fixed and ignores the rank, so scores need not fall evenly down the ladder
// once the role has moved. The role at rank 11 gets 1000 - 220 = 780, and from rank 50 on the
// score stays 0.
int32_t ArenaScore(int64_t roleId, int32_t rank) {
  if (const Rival* rival = FindRival(roleId)) return rival->arenaScore;
  // The role's score follows its place.
  return std::max(0, 1000 - rank * 20);
}

void AddOwnPieces(pb::OfflineHumanMirror& mirror, const Role& role) {
  for (const auto& [index, loadout] : role.equipment.loadouts) {
    // Pieces of a loadout not marked used are left out of the mirror.
    if (!loadout.used) continue;
    for (const auto& [slot, pieceId] : loadout.slots) {
      const auto piece = role.equipment.pieces.find(pieceId);
      // A slot may name a piece the role no longer holds; it is passed over rather than shown
      // empty.
      if (piece == role.equipment.pieces.end()) continue;
      // The two messages share their field numbers.
      pb::OfflineEquipPB* equip = mirror.add_equips();
      // The copy goes through the wire bytes, so a field renumbered in just one of the messages
      // would be lost or land in another field.
      equip->ParseFromString(piece->second.SerializeAsString());
    }
  }
}

void AddOwnPets(pb::OfflineHumanMirror& mirror, const Role& role) {
  for (size_t position = 0; position < role.pets.fightTeam.size(); ++position) {
    const auto pet = role.pets.pets.find(role.pets.fightTeam[position]);
    // A position without a held pet is skipped, but those after it keep their index, so the team's
    // gaps reach the client.
    if (pet == role.pets.pets.end()) continue;
    pb::OfflinePetInfoPB* shown = mirror.add_pets();
    shown->set_id(pet->second.id());
    shown->set_icsvid(pet->second.icsvid());
    shown->set_ilv(pet->second.ilv());
    shown->set_ifidelityvalue(pet->second.ifidelityvalue());
    shown->set_istar(pet->second.istar());
    shown->set_iquality(pet->second.iquality());
    shown->set_igrowthvalue(pet->second.igrowthvalue());
    shown->set_position(static_cast<int32_t>(position));
  }
}

void AddRivalParts(pb::OfflineHumanMirror& mirror, const SampleWorld& world, const Rival& rival) {
  if (rival.equipped && world.equipCsvId != 0) {
    pb::OfflineEquipPB* equip = mirror.add_equips();
    // Takes the last five digits of the role id: 900003 gives 3, which differs from rival to
    // rival.
    equip->set_id(static_cast<int32_t>(rival.roleId % 100000));
    equip->set_csvid(world.equipCsvId);
    equip->set_level(1);
    equip->set_quality(world.equipQuality);
    pb::CommonEquip* common = equip->mutable_common();
    // Integer division: a rival of level 48 shows enhance level 4, one below level 10 shows 0.
    common->set_enhancelevel(rival.level / 10);
    // A rival's piece carries what a piece of the player's own carries, so
    // its detail view scores it as the game does.
    if (const EquipFacts* facts = world.Equip(world.equipCsvId)) {
      for (const int32_t buff : facts->qualityBuffs) equip->add_qualitybuffid(buff);
      common->set_recastlevel(pb::ERL_Common);
      common->set_recastattrid(facts->mainAttribute);
      common->set_recastattrvalue(facts->mainValue);
    }
  }
  // A negative petIndex means the rival has no pet. Others wrap around the table's rows like the
  // skins, so a short table still gives a pet.
  if (rival.petIndex >= 0 && !world.pets.rows.empty()) {
    const auto& [csvId, quality] = world.pets.rows[static_cast<size_t>(rival.petIndex) % world.pets.rows.size()];
    pb::OfflinePetInfoPB* pet = mirror.add_pets();
    // Shifted by one so that the first index does not give the id 0.
    pet->set_id(rival.petIndex + 1);
    pet->set_icsvid(csvId);
    pet->set_ilv(rival.level);
    pet->set_ifidelityvalue(100);
    pet->set_iquality(quality);
    pet->set_igrowthvalue(10);
    pet->set_position(0);
  }
}

// A template because the challenger list and the fight's end reply are different messages with the
// same ranklist and myrank fields. Ranks count from 1, hence the step back when indexing the
// ladder.
template <typename List>
void AddChallengers(List& reply, const Role& role, const SampleWorld& world) {
  for (const int32_t rank : role.arena.ChallengerRanks(role.roleId)) {
    *reply.add_ranklist() = ArenaEntry(role, world, role.arena.ladder[static_cast<size_t>(rank - 1)], rank);
  }
  reply.set_myrank(role.arena.RankOf(role.roleId));
}

// Needs a ladder that is not empty, so Ensure must have run before.
pb::ArenaKingPB King(const Role& role, const SampleWorld& world) {
  pb::ArenaKingPB king;
  king.set_id(role.arena.ladder.front());
  king.set_time(role.arena.kingSince);
  king.set_num(role.arena.kingWorships);
  king.set_score(ArenaEntry(role, world, role.arena.ladder.front(), 1).score());
  return king;
}

}  // namespace

// Built once and never changed, so pointers into it from FindRival stay valid. The order matters
// too: Ensure copies it as the ladder's starting order.
const std::vector<Rival>& Rivals() {
  static const std::vector<Rival> rivals = {
      {900001, "凌霄剑主", 48, 6, 3, 3200, 86, 1250, 1, 0, true},
      {900002, "青衫客", 45, 4, 0, 2900, 72, 980, 2, 1, true},
      {900003, "赤焰狂刀", 42, 3, 0, 2600, 64, 860, 3, 2, true},
      {900004, "紫电", 36, 2, 0, 2100, 51, 640, 4, 0, true},
      {900005, "玄冰仙子", 30, 1, 0, 1700, 40, 420, 1, 1, false},
      {900006, "云游道人", 22, 0, 0, 1300, 28, 300, 2, -1, false},
      {900007, "小石头", 12, 0, 0, 900, 15, 160, 0, -1, false},
      {900008, "阿福", 5, 0, 0, 600, 8, 90, 3, -1, false},
      {900009, "新来的", 2, 0, 0, 400, 3, 40, 4, -1, false},
      {900010, "路人甲", 1, 0, 0, 200, 1, 10, 2, -1, false},
  };
  return rivals;
}

// Returns null for the role's own id as well, which is how ArenaScore and Mirror tell the player
// from a rival.
const Rival* FindRival(int64_t roleId) {
  const auto& rivals = Rivals();
  const auto found =
      std::find_if(rivals.begin(), rivals.end(), [roleId](const Rival& rival) { return rival.roleId == roleId; });
  return found == rivals.end() ? nullptr : &*found;
}

// Only an empty ladder is filled, so later calls keep the order that wins have made. The role
// starts behind the ten rivals, at rank 11.
void RoleArena::Ensure(const Role& role, int64_t now) {
  if (!ladder.empty()) return;
  for (const Rival& rival : Rivals()) ladder.push_back(rival.roleId);
  ladder.push_back(role.roleId);
  kingSince = now - kKingReign;
}

// Returns 0 for an id that is not on the ladder; real ranks start at 1.
int32_t RoleArena::RankOf(int64_t roleId) const {
  const auto found = std::find(ladder.begin(), ladder.end(), roleId);
  return found == ladder.end() ? 0 : static_cast<int32_t>(found - ladder.begin()) + 1;
}

std::vector<int32_t> RoleArena::ChallengerRanks(int64_t roleId) const {
  std::vector<int32_t> ranks;
  const int32_t own = RankOf(roleId);
  if (own == 0) return ranks;
  const auto size = static_cast<int32_t>(ladder.size());
  // The king has nobody above to challenge, so the places right below are offered instead, cut off
  // at the ladder's end.
  if (own == 1) {
    for (int32_t rank = 2; rank <= std::min(size, 1 + kChallengers); ++rank) ranks.push_back(rank);
    return ranks;
  }
  // Offers the places directly above, best first. Near the top there are fewer of them: rank 3
  // gets at most 1 and 2, and rank 2 gets only 1.
  for (int32_t rank = std::max(1, own - kChallengers); rank < own; ++rank) ranks.push_back(rank);
  return ranks;
}

// The winner takes the loser's place and those between move down by one. From rank 11 a win over
// rank 8 puts the role at 8, and the former 8, 9 and 10 become 9, 10 and 11.
void RoleArena::Win(int64_t roleId, int64_t opponentId, int64_t now) {
  const int32_t own = RankOf(roleId);
  const int32_t theirs = RankOf(opponentId);
  // Beating someone placed lower moves nobody, so a king who wins keeps both the reign's start and
  // its worships.
  if (own == 0 || theirs == 0 || theirs > own) return;
  // Erasing first does not disturb the target index, because the winner stands behind it.
  ladder.erase(ladder.begin() + (own - 1));
  ladder.insert(ladder.begin() + (theirs - 1), roleId);
  // The start time and the worship count belong to one reign, so a new king begins both afresh.
  if (theirs == 1) {
    kingSince = now;
    kingWorships = 0;
  }
}

pb::ArenaPB ArenaEntry(const Role& role, const SampleWorld& world, int64_t roleId, int32_t rank) {
  pb::ArenaPB entry;
  FillBase(*entry.mutable_baseinfo(), role, world, roleId);
  entry.set_rank(rank);
  entry.set_score(ArenaScore(roleId, rank));
  return entry;
}

std::optional<pb::OfflineHumanMirror> Mirror(const Role& role, const SampleWorld& world, int64_t roleId) {
  const Rival* rival = FindRival(roleId);
  // Checked before anything is built: an id that is neither the role nor a rival has no mirror,
  // and callers must handle the empty result.
  if (!rival && roleId != role.roleId) return std::nullopt;
  pb::OfflineHumanMirror mirror;
  mirror.set_id(roleId);
  FillBase(*mirror.mutable_baseinfo(), role, world, roleId);
  // A rival's mirror ends here and has no alchemy entries, since those come from the role's
  // character.
  if (rival) {
    AddRivalParts(mirror, world, *rival);
    return mirror;
  }
  AddOwnPieces(mirror, role);
  AddOwnPets(mirror, role);
  for (const auto& [attribute, points] : role.character.alchemy) {
    pb::Alchemy* entry = mirror.add_alchemy();
    entry->set_attrid(attribute);
    entry->set_value(points);
  }
  return mirror;
}

// Type 0 ranks by level and type 1 by tower layer; other types rank by achievement points. Scores
// on the tower board carry the season in front, so layer 86 becomes 20086.
pb::SCRankHuman Leaderboard(const Role& role, const SampleWorld& world, int32_t type) {
  struct Placed {
    int64_t roleId;
    int64_t score;
    int32_t deify;
  };
  std::vector<Placed> board;
  for (const Rival& rival : Rivals()) {
    const int64_t score = type == kLevelBoard   ? rival.level
                          : type == kTowerBoard ? kTowerSeason + rival.towerLayer
                                                : rival.achievementPoints;
    // Deify levels are filled in for the level board alone. Elsewhere they are 0 for everyone, and
    // the sort below falls back to the score.
    board.push_back({rival.roleId, score, type == kLevelBoard ? rival.deifyLevel : 0});
  }
  const int32_t layer = role.plays.tower.maxLayer;
  // A deified role ranks by its deify level, as the rivals do.
  if (type == kLevelBoard) board.push_back({role.roleId, role.level, role.deify.level});
  // A role without a cleared layer is not on the tower board, and on the achievement board it is
  // not entered either; myrank then stays -1.
  if (type == kTowerBoard && layer > 0) board.push_back({role.roleId, kTowerSeason + layer, 0});
  // Deify level outranks level: deify 3 at level 48 stands before deify 0 at level 60. The sort is
  // stable and the role was added last, so on a full tie the rivals come first.
  std::stable_sort(board.begin(), board.end(), [](const Placed& a, const Placed& b) {
    return a.deify != b.deify ? a.deify > b.deify : a.score > b.score;
  });
  pb::SCRankHuman reply;
  reply.set_type(static_cast<pb::RankTypePB>(type));
  reply.set_myrank(-1);
  for (size_t place = 0; place < board.size(); ++place) {
    pb::HumanRankInfoPB* row = reply.add_ranklist();
    FillBase(*row->mutable_baseinfo(), role, world, board[place].roleId);
    // Places on these boards count from 0, unlike arena ranks, which is why being unlisted is -1
    // and not 0.
    row->set_rank(static_cast<int32_t>(place));
    row->set_score(board[place].score);
    row->set_score2(board[place].deify);
    if (board[place].roleId == role.roleId) reply.set_myrank(static_cast<int32_t>(place));
  }
  return reply;
}

pb::SCArenaRank ArenaRanks(Role& role, const SampleWorld& world, int64_t now) {
  role.arena.Ensure(role, now);
  pb::SCArenaRank reply;
  // Only the top of the ladder is listed, but myrank below is looked up in the whole of it, so a
  // role further down still learns its place.
  const size_t listed = std::min(role.arena.ladder.size(), RoleArena::kListed);
  for (size_t place = 0; place < listed; ++place) {
    *reply.add_ranklist() = ArenaEntry(role, world, role.arena.ladder[place], static_cast<int32_t>(place) + 1);
  }
  reply.set_myrank(role.arena.RankOf(role.roleId));
  *reply.mutable_king() = King(role, world);
  return reply;
}

pb::SCArenaList ArenaChallengers(Role& role, const SampleWorld& world, int64_t now) {
  role.arena.Ensure(role, now);
  pb::SCArenaList reply;
  AddChallengers(reply, role, world);
  return reply;
}

platform::Result<pb::SCArenaHumanDetail> ArenaDetail(Role& role, const SampleWorld& world, int64_t roleId,
                                                     int64_t now) {
  using Reply = platform::Result<pb::SCArenaHumanDetail>;
  role.arena.Ensure(role, now);
  std::optional<pb::OfflineHumanMirror> mirror = Mirror(role, world, roleId);
  if (!mirror) return Reply::Fail("no player " + std::to_string(roleId));
  pb::SCArenaHumanDetail reply;
  *reply.mutable_offlinehumanmirror() = std::move(*mirror);
  return Reply::Ok(std::move(reply));
}

// A refusal is a status in the reply rather than a failed result, and it leaves the challenge
// count and the remembered opponent as they were.
ArenaFightStart BeginArenaFight(Role& role, const SampleWorld& world, const pb::CSArenaFightBegin& request,
                                int64_t now) {
  RoleArena& arena = role.arena;
  arena.Ensure(role, now);
  ArenaFightStart start;
  start.reply.set_id(request.id());
  // Looked up afresh and compared with the rank the client sent. If the ladder has moved since the
  // list was shown, the two differ and the answer is kOpponentBusy, as for a rank not on offer.
  const int32_t rank = arena.RankOf(request.id());
  const std::vector<int32_t> offered = arena.ChallengerRanks(role.roleId);
  std::optional<pb::OfflineHumanMirror> mirror = Mirror(role, world, request.id());
  // Tested first, so a role without challenges is told that even when the opponent is wrong too.
  if (arena.FreeLeft() <= 0) {
    start.reply.set_status(kNoChallengeLeft);
  } else if (!mirror || rank != request.rank() || std::find(offered.begin(), offered.end(), rank) == offered.end()) {
    start.reply.set_status(kOpponentBusy);
  } else {
    // The challenge is spent at the start, and EndArenaFight gives none back, so a lost or
    // abandoned fight costs one as well.
    ++arena.used;
    arena.opponent = request.id();
    start.used = PropUpdate({{pb::ARENA_NUM, arena.used}});
    *start.reply.mutable_offlinehumanmirror() = std::move(*mirror);
  }
  return start;
}

platform::Result<pb::SCArenaFightEnd> EndArenaFight(Role& role, const SampleWorld& world,
                                                    const pb::CSArenaFightEnd& request, int64_t now) {
  using Reply = platform::Result<pb::SCArenaFightEnd>;
  RoleArena& arena = role.arena;
  arena.Ensure(role, now);
  // With no fight begun the optional is empty and equals no id, so this one comparison also
  // refuses a report without a begin.
  if (arena.opponent != request.id()) {
    return Reply::Fail("no fight against " + std::to_string(request.id()) + " was begun");
  }
  // Forgotten whatever the outcome, so one begun fight can move the ladder once at most.
  arena.opponent.reset();
  if (request.result()) arena.Win(role.roleId, request.id(), now);
  pb::SCArenaFightEnd reply;
  reply.set_result(request.result());
  // Drawn up after Win, so the new challengers and myrank already follow from the place just
  // gained.
  AddChallengers(reply, role, world);
  return Reply::Ok(std::move(reply));
}

platform::Result<pb::SCHumanPropLongUpdate> BuyArenaChallenge(Role& role, int64_t now, StackChanges& changes) {
  using Reply = platform::Result<pb::SCHumanPropLongUpdate>;
  role.arena.Ensure(role, now);
  if (Held(role, kGold) < kArenaChallengePrice) return Reply::Fail("not enough gold for a challenge");
  changes.Add(role, kGold, -kArenaChallengePrice);
  ++role.arena.bought;
  // The property carries the new total of challenges bought, not the one just added.
  return Reply::Ok(PropUpdate({{pb::ARENA_BUY_NUM, role.arena.bought}}));
}

platform::Result<ArenaWorship> WorshipKing(Role& role, const SampleWorld& world, int64_t kingId, int64_t now,
                                           RewardBatch& rewards) {
  using Reply = platform::Result<ArenaWorship>;
  RoleArena& arena = role.arena;
  arena.Ensure(role, now);
  // The client names the king it saw; if someone else has taken the first place since, the worship
  // is refused instead of going to the new king.
  if (kingId != arena.ladder.front()) return Reply::Fail("the king is someone else");
  if (kingId == role.roleId) return Reply::Fail("the king cannot worship himself");
  if (arena.worshipped != 0) return Reply::Fail("the king was worshipped today");
  arena.worshipped = 1;
  // Raised before King is built below, so the reply's count already includes this worship.
  ++arena.kingWorships;
  ArenaWorship worship;
  worship.worshipped = PropUpdate({{pb::ARENA_WORSHIP_NUM, arena.worshipped}});
  // The coins join the caller's batch, which has to be sent for the new balance to reach the
  // client; the reply itself holds only the view of them.
  rewards.Grant(role, kWorshipReward, worship.reply.mutable_items());
  *worship.reply.mutable_king() = King(role, world);
  return Reply::Ok(std::move(worship));
}

}  // namespace sandbox
