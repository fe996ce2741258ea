#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QuillData.h"

namespace com::halcyon::protomsg {
class Mail;
}

// One mail, keyed by its 64-bit id. Main thread only.
class EmailSvrData : public QuillData {
 public:
  int64_t Id = 0;
  std::string Title;
  std::string Content;
  // The attachment's reward groups (item id and count, or equipment id, level
  // and quality); absent for no attachment.
  std::optional<std::vector<std::vector<int32_t>>> dicReward;
  int64_t SendTime = 0;
  bool Received = false;
  bool Read = false;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Long(Id); }

  // The record of a mail; nothing when its attachment is not a reward string
  // (the caller knows where the mail came from and logs it).
  [[nodiscard]] static std::optional<EmailSvrData> TryFromMail(const com::halcyon::protomsg::Mail& mail);
};
