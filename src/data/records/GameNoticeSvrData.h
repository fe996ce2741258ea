#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// One login notice of the account server's notice reply (filled by
// AccountRecordJson). EffectTime is not sent. Main thread only.
class GameNoticeSvrData : public QuillData {
 public:
  int32_t Id = 0;
  std::string Title;
  std::string Content;
  int64_t CreateTime = 0;
  int64_t EffectTime = 0;
  bool IsRead = false;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
