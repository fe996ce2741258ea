/*
 * Changes the player record by copy and replace: Edit and its variants copy what DataManager
 * holds, the caller alters the copy, and Store hands it over. Until then the stored record is
 * untouched.
 */
#include "net/listeners/PlayerRecord.h"

#include <utility>

#include "data/DataManager.h"
#include "net/listeners/ProxyMessage.h"

std::shared_ptr<UserInfoData> PlayerRecord::Edit() {
  const UserInfoData* stored = DataManager::Get<UserInfoData>();
  return stored ? std::make_shared<UserInfoData>(*stored) : nullptr;
}

std::shared_ptr<UserInfoData> PlayerRecord::EditFor(std::string_view listener, int32_t msgId) {
  std::shared_ptr<UserInfoData> user = Edit();
  if (!user) LogMissing(listener, msgId);
  return user;
}

void PlayerRecord::LogMissing(std::string_view listener, int32_t msgId) {
  ProxyMessage::LogSkipped(listener, msgId, "没有玩家数据");
}

std::shared_ptr<UserInfoData> PlayerRecord::EditOrCreate() {
  std::shared_ptr<UserInfoData> user = Edit();
  return user ? user : std::make_shared<UserInfoData>();
}

void PlayerRecord::Store(std::shared_ptr<UserInfoData> user) {
  // The user must not be null, as its id is read here. The stored pointer ends with this test, so
  // it is not used once the table is removed.
  if (const UserInfoData* stored = DataManager::Get<UserInfoData>(); stored && stored->userId != user->userId) {
    DataManager::RemoveTable<UserInfoData>();
  }
  DataManager::AddOrUpdateSvrData(std::move(user));
}

bool PlayerRecord::StoreAgain() {
  // The copy has the stored id, so Store does not clear the table on this path.
  std::shared_ptr<UserInfoData> user = Edit();
  if (!user) return false;
  Store(std::move(user));
  return true;
}
