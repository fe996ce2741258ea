/*
 * Turns a server mail into a record, parsing the attachment first so that an unreadable one ends
 * the work before anything is copied.
 */
#include "data/records/EmailSvrData.h"

#include "data/DataHelperCells.h"
#include "data/ServerBounds.h"
#include "proto/client/Mail.pb.h"

std::optional<EmailSvrData> EmailSvrData::TryFromMail(const com::halcyon::protomsg::Mail& mail) {
  auto rewards = DataHelper::TryTranStringToIntArrayArray(mail.attachment());
  if (!rewards) return std::nullopt;
  EmailSvrData data;
  data.Id = mail.id();
  data.Title = mail.title();
  data.Content = mail.content();
  data.SendTime = mail.sendtime();
  data.Received = mail.received();
  data.Read = mail.read();
  // The mailbox draws one icon per attachment row.
  const int32_t kept = ServerBounds::Kept(static_cast<int64_t>(rewards->size()), ServerBounds::kRewardRows,
                                          "邮件附件", "EmailSvrData");
  // Kept never returns more than the list's own size, so this only shortens it.
  rewards->resize(static_cast<std::size_t>(kept));
  // An attachment that parses to no rows leaves dicReward absent rather than empty.
  if (!rewards->empty()) data.dicReward = std::move(*rewards);
  return data;
}
