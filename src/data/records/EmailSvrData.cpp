#include "data/records/EmailSvrData.h"

#include "data/DataHelperCells.h"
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
  if (!rewards->empty()) data.dicReward = std::move(*rewards);
  return data;
}
