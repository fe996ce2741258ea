#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "MessageEquality.h"
#include "platform/Result.h"
#include "proto/client/Mail.pb.h"

namespace sandbox {

class RewardBatch;
struct Role;

// A role's mailbox on the local game server: its mails by id, as the mail
// messages carry them (the attachment as its reward string), the id the next
// mail gets (past 32 bits, as a real server's ids are). Kept in the role;
// the game server's thread only.
struct RoleMail {
  static constexpr int64_t kFirstMailId = int64_t{1} << 40;

  std::map<int64_t, com::halcyon::protomsg::Mail> mails;
  int64_t nextId = kFirstMailId;

  // Adds a mail sent now and returns it as stored.
  const com::halcyon::protomsg::Mail& Add(const std::string& title, const std::string& content,
                                          const std::string& attachment, int64_t now);

  friend bool operator==(const RoleMail&, const RoleMail&) = default;
};

// The equipment piece the sample mail carries.
inline constexpr int32_t kSampleMailPiece = 200103;

// A new role's mailbox: a welcome mail with coins and stones, one with an
// equipment piece, and a notice without attachments.
[[nodiscard]] RoleMail StartingMail(int64_t now);

// The mail requests as changes of the role. A request about a mail the
// role does not hold, or to take what was taken, is refused and changes
// nothing. Taking gives the attachments (a reward string) and marks the mail
// read and taken; a piece taken joins the collection as every piece does,
// after the request (RoleCollection.h). The game server's thread (inside
// RoleBook::Update).
[[nodiscard]] com::halcyon::protomsg::SCMailPanel MailPanel(const Role& role);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCMailRead> ReadMail(Role& role, int64_t mailId);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCMailReceive> TakeMail(Role& role, int64_t mailId,
                                                                             RewardBatch& rewards);
// Every mail with attachments waiting; none waiting is an empty reply.
[[nodiscard]] com::halcyon::protomsg::SCMailReceiveAll TakeAllMail(Role& role, RewardBatch& rewards);
// The mails named that the role holds go; the reply names those.
[[nodiscard]] com::halcyon::protomsg::SCMailDel DeleteMails(Role& role,
                                                           const com::halcyon::protomsg::CSMailDel& request);
// Everything goes: the client asks first when attachments still wait.
[[nodiscard]] com::halcyon::protomsg::SCMailDelAll DeleteAllMail(Role& role);

}  // namespace sandbox
