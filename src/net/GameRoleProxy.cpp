/*
 * Applies the game server's messages about the player, such as skins, skills, buffs, alchemy and
 * deify attributes, to the client's records. Routes pairs each message id with a handler; a
 * handler that reads a body drops the message, with no change and no event, when parsing fails.
 * Data is written before the event goes out, so observers that read the records see the new
 * values. Changes to the player record mostly go through PlayerRecord: take an editable record,
 * change it, store it, then notify.
 */
#include "net/GameRoleProxy.h"

#include <algorithm>
#include <any>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/BuffSvrData.h"
#include "data/records/SkinSvrData.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/LoginRecordRules.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Skin.pb.h"

namespace pb = com::halcyon::protomsg;

// Registers a factory rather than an instance. The factory ignores the NetManager it is given, as
// the proxy is built without arguments.
bool GameRoleProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameRoleProxy>(); });
}

// A null handler marks a message that needs no action here. OnStoreAgain is listed twice and tells
// its two messages apart by their id. The table is static, so the returned span stays valid after
// the call.
std::span<const GameRoleProxy::Route> GameRoleProxy::Routes() {
  static constexpr Route kRoutes[] = {
      {pb::SC_HUMAN_ALCHEMY, &GameRoleProxy::OnAlchemy},
      {pb::SC_HUMAN_RENAME, &GameRoleProxy::OnRename},
      {pb::SC_HUMAN_RANK_HUMAN, &GameRoleProxy::OnRankHuman},
      {pb::SC_HUMAN_LOAD_FAIL, nullptr},  // the log line is all
      {pb::SC_GAME_TIME_UPDATE, &GameRoleProxy::OnGameTime},
      {pb::SC_HUMAN_GUIDE, &GameRoleProxy::OnStoreAgain},
      {pb::SC_HUMAN_CHANGE_SKILL, &GameRoleProxy::OnChangeSkill},
      {pb::SC_HUMAN_CHANGE_SKIN, &GameRoleProxy::OnChangeSkin},
      {pb::SC_HUMAN_SKIN_UPDATE, &GameRoleProxy::OnSkinUpdate},
      {pb::SC_HUMAN_SKIN_UPGRADE, &GameRoleProxy::OnSkinUpgrade},
      {pb::SC_ITEM_SELL, &GameRoleProxy::OnItemSell},
      {pb::SC_ITEM_UPDATE, &GameRoleProxy::OnItemUpdate},
      {pb::SC_ITEM_USE, &GameRoleProxy::OnItemUse},
      {pb::SC_ITEM_VIEW, &GameRoleProxy::OnItemView},
      {pb::SC_ITEM_SYNTHESIS, &GameRoleProxy::OnItemSynthesis},
      {pb::SC_ITEM_EXCHANGE, &GameRoleProxy::OnItemExchange},
      {pb::SC_ITEM_SMELT, &GameRoleProxy::OnItemSmelt},
      {pb::SC_SHOP_BUY, &GameRoleProxy::OnShopBuy},
      {pb::SC_HUMAN_BUFF_UPDATE, &GameRoleProxy::OnBuffUpdate},
      {pb::SC_HUMAN_BUFF_DELETE, &GameRoleProxy::OnBuffDelete},
      {pb::SC_HUMAN_GIVEUP_TREASURE, &GameRoleProxy::OnStoreAgain},
      {pb::SC_MARQUEE, &GameRoleProxy::OnMarquee},
      {pb::SC_HUMAN_OFFLINE_DETAIL, &GameRoleProxy::OnOfflineDetail},
      {pb::SC_HUMAN_OFFLINE_DETAIL_FAIL, &GameRoleProxy::OnOfflineDetailFail},
      {pb::SC_DEIFY_ATTR_CHANGE, &GameRoleProxy::OnDeifyChange},
      {pb::SC_DEIFY_ATTR_RESET, &GameRoleProxy::OnDeifyReset},
      {pb::SC_DEIFY_OPEN, &GameRoleProxy::OnDeifyOpen},
      {pb::SC_HUMAN_ALCHEMY_LEVEL, &GameRoleProxy::OnAlchemyLevel},
      {pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE, &GameRoleProxy::OnOfflineReceive},
      {pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE, &GameRoleProxy::OnOfflineUpgrade},
  };
  return kRoutes;
}

// Both carry no body worth reading: the event is all.
void GameRoleProxy::OnOfflineDetailFail(const NetPackage&) { NotifierManager::Notify(UserInfoEvents::RankDetailFail); }

void GameRoleProxy::OnDeifyOpen(const NetPackage&) { NotifierManager::Notify(UserInfoEvents::DeifyOpen); }

// Only sets the clock: no event is sent, and without a TimeManager the time is dropped.
void GameRoleProxy::OnGameTime(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCGameTimeUpdate>(package, kListenerName);
  if (!update) return;
  if (TimeManager* time = TimeManager::Instance()) time->SetServerNowTime(update->servertime());
}

// Opens the marquee window once for each message not yet read. With ids 0, 7 and 8 and 7 already
// read, 0 and 8 are shown.
void GameRoleProxy::OnMarquee(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMarquee>(package, kListenerName);
  if (!reply) return;
  for (const pb::Marquee& marquee :
       ServerBounds::First(reply->marquees(), ServerBounds::kMarqueeWaiting, "跑马灯", kListenerName)) {
    // Id 0 is the server's standing broadcast, shown every time.
    if (marquee.id() != 0 && GlobalData::GetMarqueeRead(marquee.id())) continue;
    // The arguments go by position as id, content and times. std::any_cast needs the exact stored
    // type, so changing a field's type in the message also changes what the window must ask for.
    WindowService().OpenWindow(ProxyWindows::kDrawMarqueeWindow,
                             {std::any(marquee.id()), std::any(marquee.content()), std::any(marquee.times())});
  }
}

void GameRoleProxy::OnSkinUpdate(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCSkinUpdate>(package, kListenerName);
  // Without this test protobuf would hand back a default skin for an absent field, and that blank
  // record would be stored.
  if (!update || !update->has_skin()) return;
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(update->skin()));
  NotifierManager::Notify(UserInfoEvents::SkinUpdate);
}

// The first skin is required, the second optional. Both are stored before the single event, so
// observers never read one updated skin beside one that is still out of date.
void GameRoleProxy::OnChangeSkin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanChangeSkin>(package, kListenerName);
  if (!reply || !reply->has_skin1()) return;
  // Every field of the skin record comes from the message, so a fresh record
  // says the same as the stored one overwritten.
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin1()));
  if (reply->has_skin2()) DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin2()));
  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
}

// Stores the skin just as OnSkinUpdate does, but under its own event, so observers can tell an
// upgrade from a plain update.
void GameRoleProxy::OnSkinUpgrade(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanSkinUpgrade>(package, kListenerName);
  if (!reply || !reply->has_skin()) return;
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin()));
  NotifierManager::Notify(UserInfoEvents::SkinUpgrade);
}

// The success event goes out even when there is no player record to write the name to; handlers
// that use EditFor stop in that case.
void GameRoleProxy::OnRename(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanRename>(package, kListenerName);
  if (!reply) return;
  if (std::shared_ptr<UserInfoData> user = PlayerRecord::Edit()) {
    user->Name = reply->name();
    PlayerRecord::Store(std::move(user));
  }
  NotifierManager::Notify(UserInfoEvents::UserNameSuccess);
}

// Serves two messages whose fields are not used: the body only has to parse. Any id other than the
// guide's is treated as giving up a treasure, so routing a third message here would need its own
// parse and event. Without a player record the message is logged and no event follows.
void GameRoleProxy::OnStoreAgain(const NetPackage& package) {
  const bool guide = package.MsgID == pb::SC_HUMAN_GUIDE;
  const bool parsed = guide ? ProxyMessage::Parse<pb::SCHumanGuide>(package, kListenerName).has_value()
                            : ProxyMessage::Parse<pb::SCHumanGiveupTreasure>(package, kListenerName).has_value();
  if (!parsed) return;
  if (!PlayerRecord::StoreAgain()) {
    PlayerRecord::LogMissing(kListenerName, package.MsgID);
    return;
  }
  NotifierManager::Notify(guide ? UserInfoEvents::GameNewGuide : GameStageEvents::GiveUpTreasure);
}

void GameRoleProxy::OnChangeSkill(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanChangeSkill>(package, kListenerName);
  if (!reply || !reply->has_skill()) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // Overwrites the one position named and leaves the rest: index 2 with skill 501 sets position 2
  // to 501, adding the position if it is new.
  user->dicSkillPos[reply->skill().index()] = reply->skill().skillid();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::ChangeSkill);
}

// The message carries the attribute's new total, while observers are sent the change. A stored 120
// and a new 150 give 30; an attribute not stored before gives its full 150.
void GameRoleProxy::OnAlchemy(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanAlchemy>(package, kListenerName);
  if (!reply || !reply->has_alchemy()) return;
  // Changed where it is stored, without storing again: nothing compares the
  // record before and after an alchemy step.
  UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) {
    PlayerRecord::LogMissing(kListenerName, package.MsgID);
    return;
  }
  const int32_t attrId = reply->alchemy().attrid();
  const int32_t value = reply->alchemy().value();
  auto& alchemy = user->EditDicAlchemy();
  const auto stored = alchemy.find(attrId);
  // Two 32-bit totals can be further apart than 32 bits hold; the change only
  // feeds the display, so it is held at the nearest value it can show.
  const int64_t difference = stored == alchemy.end() ? int64_t{value} : int64_t{value} - stored->second;
  // From -2000000000 to 2000000000 the difference is 4000000000, which is held at 2147483647.
  const auto change = static_cast<int32_t>(
      std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // Written only after the difference is taken, since stored refers to the old total in this same
  // map.
  alchemy[attrId] = value;
  NotifierManager::Notify<int32_t, int32_t>(UserInfoEvents::AlchemyAttribute, attrId, change);
}

void GameRoleProxy::OnAlchemyLevel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanAlchemyLevel>(package, kListenerName);
  if (!reply) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // The reply holds the level itself, not a step, so handling it twice has the same result.
  user->alchemyLevel = reply->alchemylevel();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::AlchemyUp);
}

// Keeps one entry per buff id. A buff already held takes only the new times and expiry and keeps
// its other fields; an unknown id is appended as a new entry.
void GameRoleProxy::OnBuffUpdate(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCBuffUpdate>(package, kListenerName);
  if (!update || !update->has_buff()) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  const pb::BuffPB& buff = update->buff();
  auto held = std::find_if(user->listBuff.begin(), user->listBuff.end(),
                           [&](const BuffSvrData& entry) { return entry.Id == buff.id(); });
  if (held != user->listBuff.end()) {
    held->Times = buff.times();
    held->Expire = buff.expire();
  } else {
    user->listBuff.push_back(BuffSvrData::FromBuff(buff));
  }
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::BuffUpdate);
}

// Removes every listed id in one pass and ignores ids not held: buffs 3, 5 and 8 with ids 5 and 9
// leave 3 and 8. It shares the update event, so observers must reread the whole list rather than
// expect an added buff.
void GameRoleProxy::OnBuffDelete(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCBuffDelete>(package, kListenerName);
  if (!reply) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  const auto& ids = reply->id();
  std::erase_if(user->listBuff,
                [&](const BuffSvrData& entry) { return std::find(ids.begin(), ids.end(), entry.Id) != ids.end(); });
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::BuffUpdate);
}

void GameRoleProxy::OnDeifyChange(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCDeifyAttrChange>(package, kListenerName);
  if (!reply) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // Each value is the attribute's new total; attributes not named keep theirs.
  auto& deify = user->EditDicDeify();
  // With totals {1: 4, 2: 6}, a message naming attribute 2 with 9 leaves {1: 4, 2: 9}; an
  // attribute named twice keeps the last value.
  for (const pb::DeifyAttr& attr : reply->attr()) deify[attr.attrid()] = attr.value();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::DeifyAttrChange);
}

// The parsed body is only a check that the message is well formed; if it fails, the attributes
// stay as they were.
void GameRoleProxy::OnDeifyReset(const NetPackage& package) {
  if (!ProxyMessage::Parse<pb::SCDeifyAttrReset>(package, kListenerName)) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // Entries are removed, not set to 0, so a reader must treat a missing attribute as having no
  // value; OnDeifyChange adds entries again as they are named.
  user->EditDicDeify().clear();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::DeifyAttrReset);
}
