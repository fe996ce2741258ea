#include "RoleMail.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

const pb::Mail& RoleMail::Add(const std::string& title, const std::string& content, const std::string& attachment,
                              int64_t now) {
  pb::Mail mail;
  mail.set_id(nextId++);
  mail.set_title(title);
  mail.set_content(content);
  mail.set_attachment(attachment);
  mail.set_sendtime(now);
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

}  // namespace sandbox
