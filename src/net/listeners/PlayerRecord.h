#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/records/UserInfoData.h"

// The listeners' access to the single player record. A change is made on a
// copy of the stored record and the copy is stored in its place, so the store
// keeps the previous record for before/after comparisons and a window never
// sees a record half changed. Main thread.
class PlayerRecord {
 public:
  // A copy of the stored player record, or nothing when there is none.
  [[nodiscard]] static std::shared_ptr<UserInfoData> Edit();
  // The same for a message that needs the player: without a record the
  // message is logged as skipped.
  [[nodiscard]] static std::shared_ptr<UserInfoData> EditFor(std::string_view listener, int32_t msgId);
  static void LogMissing(std::string_view listener, int32_t msgId);
  // A copy of the stored player record, or a new empty one.
  [[nodiscard]] static std::shared_ptr<UserInfoData> EditOrCreate();
  // Stores the record in place of the stored one. A record whose user id has
  // changed replaces the stored one rather than sitting beside it, so that
  // "the" player record stays the one just written.
  static void Store(std::shared_ptr<UserInfoData> user);
  // Stores the player record again unchanged; nothing without one.
  [[nodiscard]] static bool StoreAgain();
};
