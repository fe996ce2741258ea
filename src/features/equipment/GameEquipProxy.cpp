/*
 * Turns the server's equipment replies into store records and tells the windows about them. Routes
 * pairs a message id with a handler; the handler parses the package, gives up on an unusable
 * reply, writes the store through EquipReplySteps or DataManager and then raises an event. That
 * order matters, because the events carry little more than ids and their observers read the
 * records back from the store. Replies that bring one changed piece share two templates, and the
 * handlers with steps of their own are written out.
 */
#include "features/equipment/GameEquipProxy.h"

#include <memory>
#include <string_view>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "assets/SoundTypes.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "features/equipment/EquipReplySteps.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// Returns nothing, so a handler can log and leave in one statement with "return Skip(...)".
void Skip(int32_t msgId, std::string_view reason) {
  ProxyMessage::LogSkipped(GameEquipProxy::kListenerName, msgId, reason);
}

void PlaySE(eSEType sound) { WindowService().PlaySE(static_cast<int32_t>(sound)); }

// The replies that carry one changed piece: stored, then the event with its id.
template <typename Reply>
void StoreOne(const NetPackage& package, const char* event) {
  const auto reply = ProxyMessage::Parse<Reply>(package, GameEquipProxy::kListenerName);
  if (!reply) return;
  // An unset protobuf message field reads as a default object with id 0, so without this test a
  // reply lacking its piece would be stored as piece 0.
  if (!reply->has_equip()) return Skip(package.MsgID, "no piece in the reply");
  EquipReplySteps::StorePiece(reply->equip());
  // Only the id travels with the event. An observer that looks the piece up must find the new
  // record, so the store is written first.
  NotifierManager::Notify<int32_t>(event, reply->equip().id());
}

// A gem reply: its tip compares the holes held before with the reply's, so it
// is worked out before the piece is stored, and shown before the event.
template <typename Reply>
void StoreGemChange(const NetPackage& package, const char* event) {
  const auto reply = ProxyMessage::Parse<Reply>(package, GameEquipProxy::kListenerName);
  if (!reply) return;
  if (!reply->has_equip()) return Skip(package.MsgID, "no piece in the reply");
  // This is the piece as it was before the reply, and it may be null. A piece not held yet counts
  // as one with no filled holes, so the comparison below needs no special case.
  const EquipSvrData* held = DataManager::Get<EquipSvrData>(RecordKey::Int(reply->equip().id()));
  const OrderedMap<int32_t, int32_t> heldHoles = held ? held->dicHole : OrderedMap<int32_t, int32_t>{};
  // A tip id of 0 means there is nothing to say. The message id goes along because the up and down
  // replies share this code.
  if (const int32_t tip = EquipReplySteps::GemTip(package.MsgID, heldHoles, reply->equip())) {
    WindowService().ShowTips(Localization::GetText(tip, ""));
  }
  EquipReplySteps::StorePiece(reply->equip());
  NotifierManager::Notify<int32_t>(event, reply->equip().id());
}

}  // namespace

// The factory ignores the manager it is given, since the listener needs nothing from it. The
// caller gets the registry's own answer and has to look at it.
bool GameEquipProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameEquipProxy>(); });
}

std::span<const GameEquipProxy::Route> GameEquipProxy::Routes() {
  // Static storage keeps the returned span valid after the call; a plain local array would be gone
  // by then. A new handler has to be given a row here besides its declaration, as the row is what
  // ties it to a message id.
  static constexpr Route kRoutes[] = {
      {pb::SC_HUMAN_CHANGE_EQUIPTEAM, &GameEquipProxy::OnChangeEquipTeam},
      {pb::SC_HUMAN_WEAR_EQUIP, &GameEquipProxy::OnWearEquip},
      {pb::SC_HUMAN_DOWN_EQUIP, &GameEquipProxy::OnDownEquip},
      {pb::SC_EQUIP_DECOMPOSE, &GameEquipProxy::OnEquipDecompose},
      {pb::SC_EQUIP_ENCHANT, &GameEquipProxy::OnEquipEnchant},
      {pb::SC_EQUIP_ENHANCE, &GameEquipProxy::OnEquipEnhance},
      {pb::SC_EQUIP_LOCK, &GameEquipProxy::OnEquipLock},
      {pb::SC_EQUIP_RECAST, &GameEquipProxy::OnEquipRecast},
      {pb::SC_EQUIP_REFINE, &GameEquipProxy::OnEquipRefine},
      {pb::SC_EQUIP_UPDATE, &GameEquipProxy::OnEquipUpdate},
      {pb::SC_EQUIP_REMOVE, &GameEquipProxy::OnEquipRemove},
      {pb::SC_EQUIP_REFINE_STAR, &GameEquipProxy::OnEquipRefineStar},
      {pb::SC_EQUIP_UPGRADE_STAR, &GameEquipProxy::OnEquipUpgradeStar},
      {pb::SC_EQUIP_GEM_DOWN, &GameEquipProxy::OnEquipGemDown},
      {pb::SC_EQUIP_GEM_HOLE, &GameEquipProxy::OnEquipGemHole},
      {pb::SC_EQUIP_GEM_UP, &GameEquipProxy::OnEquipGemUp},
  };
  return kRoutes;
}

void GameEquipProxy::OnChangeEquipTeam(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanChangeEquipTeam>(package, kListenerName);
  if (!reply) return;
  // The switch runs while the argument is being worked out, so the store already holds the new
  // loadout when Notify starts. The value passed on is the id of the loadout now in use.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipTeamChange, EquipReplySteps::SwitchLoadout(reply->teams()));
}

void GameEquipProxy::OnWearEquip(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanWearEquip>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_locate()) return Skip(package.MsgID, "no slot in the reply");
  // PlaceInSlot gives the piece that sat in the slot before. The wear event reports the new piece
  // instead, so the result is dropped on purpose.
  static_cast<void>(EquipReplySteps::PlaceInSlot(reply->locate()));
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipWear, reply->locate().equipid());
}

void GameEquipProxy::OnDownEquip(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanDownEquip>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_locate()) return Skip(package.MsgID, "no slot in the reply");
  // Here the former piece is what observers need, since the reply describes the slot after the
  // removal. As an argument, the call finishes its store write before the event is raised.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipDown, EquipReplySteps::PlaceInSlot(reply->locate()));
}

void GameEquipProxy::OnEquipUpdate(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCEquipUpdate>(package, kListenerName);
  if (!reply) return;
  std::vector<int32_t> ids;
  // The list is cut to the kEquipPieces bound before the loop, so the stored pieces and the ids in
  // the event stay the same set, in message order.
  for (const pb::EquipPB& equip :
       ServerBounds::First(reply->equip(), ServerBounds::kEquipPieces, "装备", kListenerName)) {
    EquipReplySteps::StorePiece(equip);
    ids.push_back(equip.id());
  }
  // Raised once after the loop, so observers redraw one time for the whole batch. A message
  // without pieces still raises it, with an empty list.
  NotifierManager::Notify<std::vector<int32_t>>(GameEquipEvents::EquipUpdate, ids);
}

void GameEquipProxy::OnEquipEnhance(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCEquipEnhance>(package, kListenerName);
  if (!reply) return;
  // Tested before the piece, because a failed attempt needs none. The event still goes out, with 0
  // in place of an id, so a waiting window learns that the attempt is over.
  if (!reply->result()) {
    PlaySE(eSEType::ui_EquipUpgradeFail);
    NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, 0);
    return;
  }
  if (!reply->has_equip()) return Skip(package.MsgID, "no piece in the reply");
  PlaySE(eSEType::ui_EquipUpgrade);
  EquipReplySteps::StorePiece(reply->equip());
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, reply->equip().id());
}

void GameEquipProxy::OnEquipRecast(const NetPackage& package) {
  // Played before the reply is parsed, unlike the enhance sounds, which depend on the result
  // inside it.
  PlaySE(eSEType::ui_EquipRecast);
  StoreOne<pb::SCEquipRecast>(package, GameEquipEvents::EquipRecast);
}

void GameEquipProxy::OnEquipEnchant(const NetPackage& package) {
  StoreOne<pb::SCEquipEnchant>(package, GameEquipEvents::EquipEnchant);
}

void GameEquipProxy::OnEquipDecompose(const NetPackage& package) {
  PlaySE(eSEType::ui_EquipDeCompose);
  const auto reply = ProxyMessage::Parse<pb::SCEquipDecompose>(package, kListenerName);
  if (!reply) return;
  // The pieces leave the store before the reward window opens and the event is raised, so neither
  // can still find them there. The rewards come from the reply's views and not from the removed
  // records.
  EquipReplySteps::RemovePieces(reply->id());
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->views()));
  NotifierManager::Notify(GameEquipEvents::EquipDecompose);
}

void GameEquipProxy::OnEquipRefine(const NetPackage& package) {
  StoreOne<pb::SCEquipRefine>(package, GameEquipEvents::EquipRefine);
}

void GameEquipProxy::OnEquipLock(const NetPackage& package) {
  PlaySE(eSEType::ui_Lock);
  const auto reply = ProxyMessage::Parse<pb::SCEquipLock>(package, kListenerName);
  if (!reply) return;
  const EquipSvrData* held = DataManager::Get<EquipSvrData>(RecordKey::Int(reply->equip().id()));
  if (!held) return Skip(package.MsgID, "a piece the player does not hold");
  // The stored record is read-only here, so the change is made on a copy that then replaces it.
  // Only the lock flag is taken from the reply; the other values stay as they were held.
  auto piece = std::make_shared<EquipSvrData>(*held);
  piece->isLock = reply->equip().lock();
  DataManager::AddOrUpdateSvrData(piece);
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipLock, piece->Id);
}

void GameEquipProxy::OnEquipRemove(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCEquipRemove>(package, kListenerName);
  if (!reply) return;
  EquipReplySteps::RemovePieces(reply->id());
}

void GameEquipProxy::OnEquipUpgradeStar(const NetPackage& package) {
  StoreOne<pb::SCEquipUpgradeStar>(package, GameEquipEvents::EquipUpStar);
}

// Easily confused with OnEquipRefine: this reply raises EquipResetStar, while EquipRefine belongs
// to SC_EQUIP_REFINE.
void GameEquipProxy::OnEquipRefineStar(const NetPackage& package) {
  StoreOne<pb::SCEquipRefineStar>(package, GameEquipEvents::EquipResetStar);
}

void GameEquipProxy::OnEquipGemUp(const NetPackage& package) {
  StoreGemChange<pb::SCEquipGemUp>(package, GameEquipEvents::EquipGemUp);
}

void GameEquipProxy::OnEquipGemDown(const NetPackage& package) {
  StoreGemChange<pb::SCEquipGemDown>(package, GameEquipEvents::EquipGemDown);
}

// Holes change here too, but no gem tip is due, so this takes the plain path and not
// StoreGemChange.
void GameEquipProxy::OnEquipGemHole(const NetPackage& package) {
  StoreOne<pb::SCEquipGemHole>(package, GameEquipEvents::EquipHole);
}
