#include "data/records/EmailSvrData.h"

#include "app/Debuger.h"
#include "data/DataHelperCells.h"
#include "proto/client/Mail.pb.h"

EmailSvrData EmailSvrData::FromMail(const com::halcyon::protomsg::Mail& mail) {
  EmailSvrData data;
  data.Id = mail.id();
  data.Title = mail.title();
  data.Content = mail.content();
  data.SendTime = mail.sendtime();
  data.Received = mail.received();
  data.Read = mail.read();
  auto rewards = DataHelper::TryTranStringToIntArrayArray(mail.attachment());
  if (!rewards) {
    Debuger::LogError("邮件附件无法解析，按无附件处理：邮件 " + std::to_string(data.Id) + " 附件 " + mail.attachment());
  } else if (!rewards->empty()) {
    data.dicReward = std::move(*rewards);
  }
  return data;
}
