#pragma once

#include <cstdint>
#include <string>

#include "data/QuillData.h"

// One in-game notice of the game server's notice reply, which replaces the
// whole table. IsRead comes from the device's read list. Main thread only.
class ServerNoticeSvrData : public QuillData {
 public:
  int32_t Id = 0;
  std::string Title;
  std::string Content;
  int64_t CreateTime = 0;
  int64_t EffectTime = 0;
  bool IsRead = false;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
