#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "MessageEquality.h"
#include "proto/client/Mail.pb.h"

namespace sandbox {

// A role's mailbox on the local game server: its mails by id, as the mail
// messages carry them (the attachment as its reward string), the id the next
// mail gets (past 32 bits, as a real server's ids are) and the equipment
// table ids already in the role's collection, so that a collection update is
// pushed once per piece. Kept in the role; the game server's thread only.
struct RoleMail {
  static constexpr int64_t kFirstMailId = int64_t{1} << 40;

  std::map<int64_t, com::halcyon::protomsg::Mail> mails;
  int64_t nextId = kFirstMailId;
  std::set<int32_t> collectedEquip;

  // Adds a mail sent now and returns it as stored.
  const com::halcyon::protomsg::Mail& Add(const std::string& title, const std::string& content,
                                          const std::string& attachment, int64_t now);

  friend bool operator==(const RoleMail&, const RoleMail&) = default;
};

// The equipment piece the sample mail carries, for the collection.
inline constexpr int32_t kSampleMailPiece = 200103;

// A new role's mailbox: a welcome mail with coins and stones, one with an
// equipment piece, and a notice without attachments.
[[nodiscard]] RoleMail StartingMail(int64_t now);

}  // namespace sandbox
