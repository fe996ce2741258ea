#include "features/economy/GameEmailProxy.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/EmailSvrData.h"
#include "data/records/HandBookSvrData.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Atlas.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

using Mails = google::protobuf::RepeatedPtrField<pb::Mail>;
using MailRecords = std::vector<std::shared_ptr<EmailSvrData>>;

// Every mail of a message as its record, or nothing when one of them has an
// attachment that is not a reward string: a message is applied whole or not
// at all, so a bad mail cannot take the others with it half-way.
std::optional<MailRecords> RecordsOf(const Mails& mails, int32_t msgId) {
  MailRecords records;
  for (const pb::Mail& mail : ServerBounds::First(mails, ServerBounds::kMails, "邮件", GameEmailProxy::kListenerName)) {
    std::optional<EmailSvrData> record = EmailSvrData::TryFromMail(mail);
    if (!record) {
      ProxyMessage::LogSkipped(GameEmailProxy::kListenerName, msgId,
                               "mail " + std::to_string(mail.id()) + " has the attachment \"" + mail.attachment() +
                                   "\", which is not a reward string");
      return std::nullopt;
    }
    records.push_back(std::make_shared<EmailSvrData>(std::move(*record)));
  }
  return records;
}

void Store(MailRecords& records) {
  for (auto& record : records) DataManager::AddOrUpdateSvrData(std::move(record));
}

// Copies the read and received flags onto the stored mail; a mail the store
// does not hold is left alone.
void MarkStored(const pb::Mail& mail) {
  const EmailSvrData* stored = DataManager::Get<EmailSvrData>(RecordKey::Long(mail.id()));
  if (!stored) return;
  auto updated = std::make_shared<EmailSvrData>(*stored);
  updated->Read = mail.read();
  updated->Received = mail.received();
  DataManager::AddOrUpdateSvrData(std::move(updated));
}

void RemoveStored(const google::protobuf::RepeatedField<int64_t>& ids) {
  for (const int64_t id : ids) static_cast<void>(DataManager::Remove<EmailSvrData>(RecordKey::Long(id)));
}

// The collection list a kind of update adds to; none for kinds without one.
std::vector<int32_t>* ListOf(HandBookSvrData& record, int32_t type) {
  switch (type) {
    case pb::EATT_SUIT_EQUIP:
    case pb::EATT_MAGIC_EQUIP:
      return &record.listEquip;
    case pb::EATT_PET:
      return &record.listPet;
    case pb::EATT_PET_RED:
      return &record.listRedPet;
    default:
      return nullptr;
  }
}

}  // namespace

bool GameEmailProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameEmailProxy>(); });
}

std::span<const GameEmailProxy::Route> GameEmailProxy::Routes() {
  static constexpr Route kRoutes[] = {
      {pb::SC_MAIL_ADD, &GameEmailProxy::OnMailAdd},
      {pb::SC_MAIL_DEL, &GameEmailProxy::OnMailDel},
      {pb::SC_MAIL_DEL_ALL, &GameEmailProxy::OnMailDelAll},
      {pb::SC_MAIL_PANEL, &GameEmailProxy::OnMailPanel},
      {pb::SC_MAIL_READ, &GameEmailProxy::OnMailRead},
      {pb::SC_MAIL_RECEIVE, &GameEmailProxy::OnMailReceive},
      {pb::SC_MAIL_RECEIVE_ALL, &GameEmailProxy::OnMailReceiveAll},
      {pb::SC_HUMAN_USE_CDK, &GameEmailProxy::OnUseCdk},
      {pb::SC_ATLAS_UPDATE, &GameEmailProxy::OnAtlasUpdate},
  };
  return kRoutes;
}

void GameEmailProxy::OnMailPanel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailPanel>(package, kListenerName);
  if (!reply) return;
  auto records = RecordsOf(reply->mail(), package.MsgID);
  if (!records) return;
  // The mailbox is the panel: a mail it does not list is gone, and an empty
  // panel leaves no table at all, which the mail window shows as empty.
  static_cast<void>(DataManager::RemoveTable<EmailSvrData>());
  Store(*records);
  NotifierManager::Notify(GameEmailEvents::GetEmailList);
}

void GameEmailProxy::OnMailAdd(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailAdd>(package, kListenerName);
  if (!reply) return;
  auto records = RecordsOf(reply->mail(), package.MsgID);
  if (!records) return;
  Store(*records);
  NotifierManager::Notify(GameEmailEvents::NewEmail);
}

void GameEmailProxy::OnMailRead(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailRead>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_mail()) {
    ProxyMessage::LogSkipped(kListenerName, package.MsgID, "the reply names no mail");
    return;
  }
  MarkStored(reply->mail());
  NotifierManager::Notify<int64_t>(GameEmailEvents::ReadEmail, reply->mail().id());
}

void GameEmailProxy::OnMailReceive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailReceive>(package, kListenerName);
  if (!reply) return;
  if (!reply->has_mail()) {
    ProxyMessage::LogSkipped(kListenerName, package.MsgID, "the reply names no mail");
    return;
  }
  MarkStored(reply->mail());
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->views()));
  NotifierManager::Notify<int64_t>(GameEmailEvents::GetEmailReward, reply->mail().id());
}

void GameEmailProxy::OnMailReceiveAll(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailReceiveAll>(package, kListenerName);
  if (!reply) return;
  // The server chose which mails it gave: only those are marked.
  for (const pb::Mail& mail : reply->mails()) MarkStored(mail);
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->views()));
  NotifierManager::Notify(GameEmailEvents::GetEmailRewardAll);
}

void GameEmailProxy::OnMailDel(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailDel>(package, kListenerName);
  if (!reply) return;
  RemoveStored(reply->id());
  NotifierManager::Notify(GameEmailEvents::DeleteEmail);
}

void GameEmailProxy::OnMailDelAll(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCMailDelAll>(package, kListenerName);
  if (!reply) return;
  RemoveStored(reply->id());
  NotifierManager::Notify(GameEmailEvents::DeleteEmailAll);
}

void GameEmailProxy::OnUseCdk(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanUseCdk>(package, kListenerName);
  if (!reply) return;
  // The popup first, so the window that observes the event finds it open.
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(UserInfoEvents::UseCDK);
}

void GameEmailProxy::OnAtlasUpdate(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCAtlasUpdate>(package, kListenerName);
  if (!reply) return;
  const HandBookSvrData* stored = DataManager::Get<HandBookSvrData>();
  auto record = stored ? std::make_shared<HandBookSvrData>(*stored) : std::make_shared<HandBookSvrData>();
  // The collection is one record, whatever the store held before.
  record->Id = 1;
  if (std::vector<int32_t>* list = ListOf(*record, reply->type())) {
    if (std::find(list->begin(), list->end(), reply->csvid()) == list->end()) list->push_back(reply->csvid());
  }
  // Stored in every case: the handbook reads it when it draws.
  DataManager::AddOrUpdateSvrData(std::move(record));
}
