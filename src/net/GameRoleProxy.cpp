#include "net/GameRoleProxy.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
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

bool GameRoleProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameRoleProxy>(); });
}

std::vector<int32_t> GameRoleProxy::ListNetMessageInterests() const {
  return {pb::SC_HUMAN_ALCHEMY,
          pb::SC_HUMAN_RENAME,
          pb::SC_HUMAN_RANK_HUMAN,
          pb::SC_HUMAN_LOAD_FAIL,
          pb::SC_GAME_TIME_UPDATE,
          pb::SC_HUMAN_GUIDE,
          pb::SC_HUMAN_CHANGE_SKILL,
          pb::SC_HUMAN_CHANGE_SKIN,
          pb::SC_HUMAN_SKIN_UPDATE,
          pb::SC_HUMAN_SKIN_UPGRADE,
          pb::SC_ITEM_SELL,
          pb::SC_ITEM_UPDATE,
          pb::SC_ITEM_USE,
          pb::SC_ITEM_VIEW,
          pb::SC_ITEM_SYNTHESIS,
          pb::SC_ITEM_EXCHANGE,
          pb::SC_ITEM_SMELT,
          pb::SC_SHOP_BUY,
          pb::SC_HUMAN_BUFF_UPDATE,
          pb::SC_HUMAN_BUFF_DELETE,
          pb::SC_HUMAN_GIVEUP_TREASURE,
          pb::SC_MARQUEE,
          pb::SC_HUMAN_OFFLINE_DETAIL,
          pb::SC_HUMAN_OFFLINE_DETAIL_FAIL,
          pb::SC_DEIFY_ATTR_CHANGE,
          pb::SC_DEIFY_ATTR_RESET,
          pb::SC_DEIFY_OPEN,
          pb::SC_HUMAN_ALCHEMY_LEVEL,
          pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE,
          pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE};
}

void GameRoleProxy::HandleNetMessage(const NetPackage& package) {
  ProxyMessage::LogReceived(package.MsgID);
  switch (package.MsgID) {
    case pb::SC_GAME_TIME_UPDATE:
      OnGameTime(package);
      break;
    case pb::SC_MARQUEE:
      OnMarquee(package);
      break;
    case pb::SC_HUMAN_SKIN_UPDATE:
      OnSkinUpdate(package);
      break;
    case pb::SC_HUMAN_CHANGE_SKIN:
      OnChangeSkin(package);
      break;
    case pb::SC_HUMAN_SKIN_UPGRADE:
      OnSkinUpgrade(package);
      break;
    case pb::SC_HUMAN_RENAME:
      OnRename(package);
      break;
    case pb::SC_HUMAN_GUIDE:
    case pb::SC_HUMAN_GIVEUP_TREASURE:
      OnStoreAgain(package);
      break;
    case pb::SC_HUMAN_CHANGE_SKILL:
      OnChangeSkill(package);
      break;
    case pb::SC_HUMAN_ALCHEMY:
      OnAlchemy(package);
      break;
    case pb::SC_HUMAN_ALCHEMY_LEVEL:
      OnAlchemyLevel(package);
      break;
    case pb::SC_HUMAN_BUFF_UPDATE:
      OnBuffUpdate(package);
      break;
    case pb::SC_HUMAN_BUFF_DELETE:
      OnBuffDelete(package);
      break;
    case pb::SC_HUMAN_RANK_HUMAN:
      OnRankHuman(package);
      break;
    case pb::SC_HUMAN_OFFLINE_DETAIL:
      OnOfflineDetail(package);
      break;
    case pb::SC_HUMAN_OFFLINE_DETAIL_FAIL:
      NotifierManager::Notify(UserInfoEvents::RankDetailFail);
      break;
    case pb::SC_HUMAN_OFFLINE_REWARD_UPGRADE:
      OnOfflineUpgrade(package);
      break;
    case pb::SC_HUMAN_OFFLINE_REWARD_RECEIVE:
      OnOfflineReceive(package);
      break;
    case pb::SC_ITEM_UPDATE:
      OnItemUpdate(package);
      break;
    case pb::SC_ITEM_VIEW:
      OnItemView(package);
      break;
    case pb::SC_ITEM_USE:
      OnItemUse(package);
      break;
    case pb::SC_ITEM_SELL:
      OnItemSell(package);
      break;
    case pb::SC_ITEM_SYNTHESIS:
      OnItemSynthesis(package);
      break;
    case pb::SC_ITEM_EXCHANGE:
      OnItemExchange(package);
      break;
    case pb::SC_ITEM_SMELT:
      OnItemSmelt(package);
      break;
    case pb::SC_SHOP_BUY:
      OnShopBuy(package);
      break;
    case pb::SC_DEIFY_OPEN:
      NotifierManager::Notify(UserInfoEvents::DeifyOpen);
      break;
    case pb::SC_DEIFY_ATTR_CHANGE:
      OnDeifyChange(package);
      break;
    case pb::SC_DEIFY_ATTR_RESET:
      OnDeifyReset(package);
      break;
    default:
      // SC_HUMAN_LOAD_FAIL: the log line is all.
      break;
  }
}

void GameRoleProxy::OnGameTime(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCGameTimeUpdate>(package, kListenerName);
  if (!update) return;
  if (TimeManager* time = TimeManager::Instance()) time->SetServerNowTime(update->servertime());
}

void GameRoleProxy::OnMarquee(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMarquee>(package, kListenerName);
  if (!reply) return;
  for (const pb::Marquee& marquee : reply->marquees()) {
    // Id 0 is the server's standing broadcast, shown every time.
    if (marquee.id() != 0 && GlobalData::GetMarqueeRead(marquee.id())) continue;
    ProxyWindows::OpenWindow(ProxyWindows::kDrawMarqueeWindow,
                             {std::any(marquee.id()), std::any(marquee.content()), std::any(marquee.times())});
  }
}

void GameRoleProxy::OnSkinUpdate(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCSkinUpdate>(package, kListenerName);
  if (!update || !update->has_skin()) return;
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(update->skin()));
  NotifierManager::Notify(UserInfoEvents::SkinUpdate);
}

void GameRoleProxy::OnChangeSkin(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanChangeSkin>(package, kListenerName);
  if (!reply || !reply->has_skin1()) return;
  // Every field of the skin record comes from the message, so a fresh record
  // says the same as the stored one overwritten.
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin1()));
  if (reply->has_skin2()) DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin2()));
  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
}

void GameRoleProxy::OnSkinUpgrade(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanSkinUpgrade>(package, kListenerName);
  if (!reply || !reply->has_skin()) return;
  DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(reply->skin()));
  NotifierManager::Notify(UserInfoEvents::SkinUpgrade);
}

void GameRoleProxy::OnRename(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanRename>(package, kListenerName);
  if (!reply) return;
  if (std::shared_ptr<UserInfoData> user = PlayerRecord::Edit()) {
    user->Name = reply->name();
    PlayerRecord::Store(std::move(user));
  }
  NotifierManager::Notify(UserInfoEvents::UserNameSuccess);
}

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
  user->dicSkillPos[reply->skill().index()] = reply->skill().skillid();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::ChangeSkill);
}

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
  const int32_t change = stored == alchemy.end() ? value : value - stored->second;
  alchemy[attrId] = value;
  NotifierManager::Notify<int32_t, int32_t>(UserInfoEvents::AlchemyAttribute, attrId, change);
}

void GameRoleProxy::OnAlchemyLevel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanAlchemyLevel>(package, kListenerName);
  if (!reply) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  user->alchemyLevel = reply->alchemylevel();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::AlchemyUp);
}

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
  for (const pb::DeifyAttr& attr : reply->attr()) deify[attr.attrid()] = attr.value();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::DeifyAttrChange);
}

void GameRoleProxy::OnDeifyReset(const NetPackage& package) {
  if (!ProxyMessage::Parse<pb::SCDeifyAttrReset>(package, kListenerName)) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  user->EditDicDeify().clear();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::DeifyAttrReset);
}
