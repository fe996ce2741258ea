#include "RoleBook.h"

namespace sandbox {

std::optional<Role> RoleBook::Find(int32_t userId) const {
  std::lock_guard lock(mutex_);
  const auto found = roles_.find(userId);
  if (found == roles_.end()) return std::nullopt;
  return found->second;
}

Role RoleBook::Ensure(int32_t userId, const std::function<Role()>& make) {
  std::lock_guard lock(mutex_);
  auto found = roles_.find(userId);
  if (found == roles_.end()) found = roles_.emplace(userId, make()).first;
  return found->second;
}

bool RoleBook::Update(int32_t userId, const std::function<void(Role&)>& change) {
  std::lock_guard lock(mutex_);
  const auto found = roles_.find(userId);
  if (found == roles_.end()) return false;
  change(found->second);
  return true;
}

void RoleBook::Remove(int32_t userId) {
  std::lock_guard lock(mutex_);
  roles_.erase(userId);
}

}  // namespace sandbox
