/*
 * Keeps a role's mailbox and answers the requests on it. Mails enter through RoleMail::Add, which
 * numbers them, and StartingMail uses it to fill a new box. TakeMail and TakeAllMail share
 * Waiting, which decides whether something is left to take, and Take, which grants the rewards and
 * sets the flags that make Waiting false afterwards.
 */
#include "RoleMail.h"

#include <string>
#include <utility>

#include "RewardBatch.h"
#include "RoleBook.h"
#include "data/DataHelperCells.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

// An attachment of "0" counts as none, just like an empty one.
bool Waiting(const pb::Mail& mail) { return !mail.received() && !mail.attachment().empty() && mail.attachment() != "0"; }

void Take(Role& role, pb::Mail& mail, RewardBatch& rewards, google::protobuf::RepeatedPtrField<pb::ItemView>* views) {
  // Text that does not parse becomes an empty list of groups; the mail is still marked read and
  // received.
  const RewardGroups groups = DataHelper::TryTranStringToIntArrayArray(mail.attachment()).value_or(RewardGroups {});
  rewards.Grant(role, groups, views);
  mail.set_read(true);
  mail.set_received(true);
}

}  // namespace

const pb::Mail& RoleMail::Add(const std::string& title, const std::string& content, const std::string& attachment,
                              int64_t now) {
  pb::Mail mail;
  // The id only counts up, so a deleted mail's id is not given out again.
  mail.set_id(nextId++);
  mail.set_title(title);
  mail.set_content(content);
  mail.set_attachment(attachment);
  mail.set_sendtime(now);
  // A map keeps its entries in place, so the returned reference stays good while other mails are
  // added, until this mail is deleted.
  return mails[mail.id()] = std::move(mail);
}

RoleMail StartingMail(int64_t now) {
  RoleMail box;
  // Oldest first, a minute apart, so the list's order shows.
  box.Add("游戏公告", "欢迎来到本服。$每日签到与任务可以获得丰厚奖励。", "", now - 180);
  box.Add("新手礼包", "感谢您的加入，这是为您准备的新手礼包，请查收。", "100001|5000;100010|3", now - 120);
  box.Add("装备赠礼", "一件银头盔，祝您冒险顺利。", std::to_string(kSampleMailPiece) + "|20|3", now - 60);
  return box;
}

pb::SCMailPanel MailPanel(const Role& role) {
  pb::SCMailPanel reply;
  // The map is ordered by id and ids rise with each Add, so mails go out in the order they were
  // added.
  for (const auto& [id, mail] : role.mail.mails) *reply.add_mail() = mail;
  return reply;
}

platform::Result<pb::SCMailRead> ReadMail(Role& role, int64_t mailId) {
  const auto found = role.mail.mails.find(mailId);
  if (found == role.mail.mails.end()) return platform::Result<pb::SCMailRead>::Fail("no mail " + std::to_string(mailId));
  found->second.set_read(true);
  pb::SCMailRead reply;
  *reply.mutable_mail() = found->second;
  return platform::Result<pb::SCMailRead>::Ok(std::move(reply));
}

platform::Result<pb::SCMailReceive> TakeMail(Role& role, int64_t mailId, RewardBatch& rewards) {
  using Reply = platform::Result<pb::SCMailReceive>;
  const auto found = role.mail.mails.find(mailId);
  if (found == role.mail.mails.end()) return Reply::Fail("no mail " + std::to_string(mailId));
  if (!Waiting(found->second)) return Reply::Fail("mail " + std::to_string(mailId) + " has nothing to take");
  pb::SCMailReceive reply;
  // Take runs before the mail is copied into the reply, so the copy already shows it as read and
  // received.
  Take(role, found->second, rewards, reply.mutable_views());
  *reply.mutable_mail() = found->second;
  return Reply::Ok(std::move(reply));
}

pb::SCMailReceiveAll TakeAllMail(Role& role, RewardBatch& rewards) {
  pb::SCMailReceiveAll reply;
  for (auto& [id, mail] : role.mail.mails) {
    if (!Waiting(mail)) continue;
    // The rewards of all mails taken gather in one list of views, while each mail is listed on its
    // own.
    Take(role, mail, rewards, reply.mutable_views());
    *reply.add_mails() = mail;
  }
  return reply;
}

pb::SCMailDel DeleteMails(Role& role, const pb::CSMailDel& request) {
  pb::SCMailDel reply;
  for (const int64_t id : request.id()) {
    // An id named twice is reported once, since the second erase finds nothing. Waiting
    // attachments do not hold a mail back.
    if (role.mail.mails.erase(id) > 0) reply.add_id(id);
  }
  return reply;
}

pb::SCMailDelAll DeleteAllMail(Role& role) {
  pb::SCMailDelAll reply;
  // The ids are collected before the clear, which would leave none to report.
  for (const auto& [id, mail] : role.mail.mails) reply.add_id(id);
  role.mail.mails.clear();
  return reply;
}

}  // namespace sandbox
