/*
 * Turns equipment operations into game-server requests. Changes to what is worn use the CSHuman
 * messages, which address a team index and a slot; work on a single piece uses the CSEquip
 * messages, which name the piece in their id field. No method looks at the bag or at the state of
 * the piece, so a request that cannot succeed is still sent.
 */
#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {
constexpr int32_t kServerType = NetAPI::kGameServerType;
}  // namespace

void NetAPI::ChangeEquipTeam(int32_t index) {
  protomsg::CSHumanChangeEquipTeam request;
  request.set_index(index);
  NetAPISend::Send(request, kServerType);
}

// The arguments run team, piece, slot, while the message is filled as team, slot, piece. All three
// are int32_t, so swapped arguments compile without complaint.
void NetAPI::WearEquip(int32_t teamIndex, int32_t equipId, int32_t equippos) {
  protomsg::CSHumanWearEquip request;
  request.set_teamindex(teamIndex);
  request.set_locate(equippos);
  request.set_equipid(equipId);
  NetAPISend::Send(request, kServerType);
}

// No equipment id is sent: team index and slot alone identify the piece to take off.
void NetAPI::DownEquip(int32_t index, int32_t equippos) {
  protomsg::CSHumanDownEquip request;
  request.set_teamindex(index);
  request.set_locate(equippos);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::RecastEquip(int32_t equipId) {
  protomsg::CSEquipRecast request;
  request.set_id(equipId);
  NetAPISend::Send(request, kServerType);
}

// The stone choice travels as the flag cost2; no material or amount is sent with it.
void NetAPI::StrengthEquip(int32_t equipId, bool useStone) {
  protomsg::CSEquipEnhance request;
  request.set_id(equipId);
  request.set_cost2(useStone);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EnchantEquip(int32_t equipId, int32_t equipType, int32_t enchantType, int32_t index) {
  protomsg::CSEquipEnchant request;
  request.set_id(equipId);
  request.set_equiptype(equipType);
  request.set_enchanttype(enchantType);
  request.set_index(index);
  NetAPISend::Send(request, kServerType);
}

// The index goes out as qualitybuffid, so it is not interchangeable with the hole index of the gem
// operations below.
void NetAPI::RefineEquip(int32_t equipId, int32_t index) {
  protomsg::CSEquipRefine request;
  request.set_id(equipId);
  request.set_qualitybuffid(index);
  NetAPISend::Send(request, kServerType);
}

// The message carries the wanted state, not a toggle, so one operation serves both locking and
// unlocking.
void NetAPI::LockEquip(int32_t equipId, bool sendLock) {
  protomsg::CSEquipLock request;
  request.set_id(equipId);
  request.set_lock(sendLock);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::DecomposeEquip(std::span<const int32_t> equipIds) {
  protomsg::CSEquipDecompose request;
  // The whole range is copied as given: order and duplicates are kept, and an empty span still
  // sends a request, with an empty list. The caller's storage is not needed after this line.
  request.mutable_id()->Add(equipIds.begin(), equipIds.end());
  NetAPISend::Send(request, kServerType);
}

// Sent as CSEquipRefineStar, with the second argument in artifactbuffid; UpEquipStar below uses a
// different message.
void NetAPI::ResetEquipStar(int32_t equipId, int32_t artfactId) {
  protomsg::CSEquipRefineStar request;
  request.set_id(equipId);
  request.set_artifactbuffid(artfactId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::UpEquipStar(int32_t equipId) {
  protomsg::CSEquipUpgradeStar request;
  request.set_id(equipId);
  NetAPISend::Send(request, kServerType);
}

// The index goes into holeindex, the same field that EquipGemUp and EquipGemDown fill, so all
// three address a hole by the same number.
void NetAPI::EquipHole(int32_t equipId, int32_t index) {
  protomsg::CSEquipGemHole request;
  request.set_id(equipId);
  request.set_holeindex(index);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EquipGemUp(int32_t equipId, int32_t index, int32_t gemId) {
  protomsg::CSEquipGemUp request;
  request.set_id(equipId);
  request.set_holeindex(index);
  request.set_gemid(gemId);
  NetAPISend::Send(request, kServerType);
}

// No gem id is needed, because the piece and the hole index already identify the gem to remove.
void NetAPI::EquipGemDown(int32_t equipId, int32_t index) {
  protomsg::CSEquipGemDown request;
  request.set_id(equipId);
  request.set_holeindex(index);
  NetAPISend::Send(request, kServerType);
}
