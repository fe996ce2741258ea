#pragma once

#include <cstdint>
#include <string>

namespace com::halcyon::protomsg {
class HumanBaseInfoPB;
}

// The player columns that ranking and arena entries share, filled from the
// base info a ranking message carries.
struct RankPlayerFields {
  int64_t roleId = 0;
  std::string Name;
  int32_t serverId = 0;
  int32_t level = 0;
  int32_t deifyLv = 0;
  int32_t vipLv = 0;
  int32_t titleId = 0;
  int32_t skinId = 0;
  int32_t skinLv = 0;
  bool IsSelf = false;

  // Every column but deifyLv and IsSelf.
  void CopyBaseInfo(const com::halcyon::protomsg::HumanBaseInfoPB& baseInfo);
};
