/*
 * Applies equipment replies to the stored records and works out what the listener needs back: the
 * loadout now in use, the piece a slot held before, or the tip of a gem reply. The steps that edit
 * share one path: look up the held record, copy it, change the copy and hand it to
 * DataManager::AddOrUpdateSvrData. GemTip only compares, and it needs the holes as they were
 * before StorePiece took in the same reply.
 */
#include "features/equipment/EquipReplySteps.h"

#include <array>
#include <memory>
#include <optional>

#include "data/DataManager.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace EquipReplySteps {

namespace {

// Edits on the returned record stay out of the store until the caller stores it, since a held
// record is cloned rather than handed out.
template <typename Record>
std::shared_ptr<Record> CopyOrNew(int32_t id) {
  const Record* held = DataManager::Get<Record>(RecordKey::Int(id));
  auto record = held ? std::make_shared<Record>(*held) : std::make_shared<Record>();
  record->Id = id;
  return record;
}

// The reply's holes 0 to 2, when its variant carries the gem block.
std::optional<std::array<int32_t, 3>> ReplyHoles(const pb::EquipPB& equip) {
  const auto holes = [](const pb::ArtifactGem& gem) { return std::array<int32_t, 3>{gem.hole0(), gem.hole1(), gem.hole2()}; };
  if (equip.has_common() && equip.common().has_gem()) return holes(equip.common().gem());
  if (equip.has_deify() && equip.deify().has_gem()) return holes(equip.deify().gem());
  return std::nullopt;
}

}  // namespace

void StorePiece(const pb::EquipPB& equip) {
  auto piece = CopyOrNew<EquipSvrData>(equip.id());
  EquipRecordBuilder::Apply(*piece, equip);
  DataManager::AddOrUpdateSvrData(piece);
}

int32_t SwitchLoadout(const google::protobuf::RepeatedPtrField<pb::EquipTeam>& teams) {
  int32_t inUse = 0;
  for (const pb::EquipTeam& team : teams) {
    if (const EquipTeamData* held = DataManager::Get<EquipTeamData>(RecordKey::Int(team.index()))) {
      auto loadout = std::make_shared<EquipTeamData>(*held);
      loadout->isUse = team.used();
      DataManager::AddOrUpdateSvrData(loadout);
    }
    // Taken outside the check above, so an index the store does not hold can still be returned.
    if (team.used()) inUse = team.index();
  }
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return inUse;
  for (const EquipTeamData* held : *loadouts) {
    // With loadout 3 in use and a reply marking 1 unused and 2 used, this finds 3 and clears it.
    // The loop stops right after storing, so the list is not walked further once the store has
    // changed.
    if (held->Id == inUse || !held->isUse) continue;
    auto loadout = std::make_shared<EquipTeamData>(*held);
    loadout->isUse = false;
    DataManager::AddOrUpdateSvrData(loadout);
    break;
  }
  return inUse;
}

int32_t PlaceInSlot(const pb::EquipLocate& locate) {
  auto loadout = CopyOrNew<EquipTeamData>(locate.teamindex());
  int32_t before = 0;
  // The old piece is read before the write below: a slot holding 501 that receives 502 returns
  // 501.
  if (const auto slot = loadout->dicEquipPos.find(locate.locate()); slot != loadout->dicEquipPos.end()) {
    before = slot->second;
  }
  loadout->dicEquipPos[locate.locate()] = locate.equipid();
  loadout->RecountSuits();
  DataManager::AddOrUpdateSvrData(loadout);
  return before;
}

void RemovePieces(const google::protobuf::RepeatedField<int32_t>& ids) {
  for (const int32_t id : ids) DataManager::Remove<EquipSvrData>(RecordKey::Int(id));
}

int32_t GemTip(int32_t msgId, const OrderedMap<int32_t, int32_t>& heldHoles, const pb::EquipPB& equip) {
  const auto holes = ReplyHoles(equip);
  if (!holes) return 0;
  bool replaced = false;
  bool filled = false;
  bool changed = false;
  for (int32_t hole = 0; hole < 3; ++hole) {
    const auto held = heldHoles.find(hole);
    // Held holes {0: 0, 1: 7} against reply holes 5 and 9 set both filled and replaced, and the
    // replaced tip wins. A negative held value that changes sets only changed, which gives no tip
    // when setting.
    if (held == heldHoles.end() || held->second == (*holes)[static_cast<std::size_t>(hole)]) continue;
    changed = true;
    replaced = replaced || held->second > 0;
    filled = filled || held->second == 0;
  }
  if (msgId == pb::SC_EQUIP_GEM_DOWN) return changed ? kGemRemovedText : 0;
  if (replaced) return kGemReplacedText;
  return filled ? kGemSetText : 0;
}

}  // namespace EquipReplySteps
