/*
 * Compares what a role holds now with the ids its collection already has, records the new ones and
 * makes an update for each. The sets are both the record and the filter, so a second pass over
 * unchanged holdings yields nothing. An id is therefore announced only in the list returned when
 * it was first recorded, and a caller must not drop that list.
 */
#include "RoleCollection.h"

#include "GameConnection.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kMagicType = 2;

void Note(std::set<int32_t>& kept, int32_t csvId, pb::EAtlasType type, std::vector<pb::SCAtlasUpdate>& news) {
  if (!kept.insert(csvId).second) return;
  pb::SCAtlasUpdate& update = news.emplace_back();
  update.set_type(type);
  update.set_csvid(csvId);
}

}  // namespace

void RoleCollection::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::AtlasPB* atlas = info.mutable_atlas();
  for (const int32_t id : equip) atlas->add_suitcsvids(id);
  for (const int32_t id : magic) atlas->add_magiccsvids(id);
  for (const int32_t id : pets) atlas->add_petcsvids(id);
  for (const int32_t id : redPets) atlas->add_redpetcsvids(id);
}

std::vector<pb::SCAtlasUpdate> CollectionNews(const SampleWorld& world, Role& role) {
  RoleCollection& collection = role.collection;
  std::vector<pb::SCAtlasUpdate> news;
  for (const auto& [id, piece] : role.equipment.pieces) {
    // A piece whose id has no equipment row is collected as an ordinary one, not as magic.
    const EquipFacts* facts = world.Equip(piece.csvid());
    const bool magic = facts && facts->equiptype == kMagicType;
    Note(magic ? collection.magic : collection.equip, piece.csvid(),
         magic ? pb::EATT_MAGIC_EQUIP : pb::EATT_SUIT_EQUIP, news);
  }
  for (const auto& [id, pet] : role.pets.pets) {
    Note(collection.pets, pet.icsvid(), pb::EATT_PET, news);
    // The red group is filtered on its own: a pet first seen at quality 6 gives two updates, and
    // one collected earlier at 5 gives just the red one once it reaches 6.
    if (pet.iquality() >= RoleCollection::kRedQuality) Note(collection.redPets, pet.icsvid(), pb::EATT_PET_RED, news);
  }
  return news;
}

void SendCollectionNews(GameConnection& connection, const std::vector<pb::SCAtlasUpdate>& news) {
  for (const pb::SCAtlasUpdate& update : news) connection.Send(pb::SC_ATLAS_UPDATE, update);
}

}  // namespace sandbox
