/*
 * Holds the roles in memory and mirrors the changed ones to a store as text forms. Ensure and
 * Update mark a user id in changed_; Commit turns the marked roles into forms and writes those
 * that differ from written_. storeMutex_ is taken first and held across the store's work, while
 * mutex_ guards roles_ and changed_ and is let go before Commit or Remove touches the store, so
 * readers don't wait on a write.
 */
#include "RoleBook.h"

#include <utility>
#include <vector>

#include "RoleForm.h"

namespace sandbox {

RoleBook::RoleBook() = default;
RoleBook::~RoleBook() = default;

platform::Status RoleBook::Keep(std::unique_ptr<RoleStore> store) {
  std::lock_guard storeLock(storeMutex_);
  auto forms = store->ReadAll();
  if (!forms) return platform::Status::Fail(forms.Error());
  std::map<int32_t, Role> read;
  for (const auto& [userId, form] : forms.Value()) {
    auto role = RoleForm::Read(form);
    const std::string head = store->File().string() + ": the role of userId " + std::to_string(userId);
    if (!role) return platform::Status::Fail(head + " cannot be read: " + role.Error());
    if (role.Value().userId != userId) {
      return platform::Status::Fail(head + " names userId " + std::to_string(role.Value().userId));
    }
    read.emplace(userId, std::move(role).Value());
  }
  // Only a world read whole is written to.
  if (auto prepared = store->Prepare(); !prepared) return prepared;
  std::lock_guard lock(mutex_);
  // A stored role replaces one already in memory under the same user id; roles of other users
  // stay.
  for (auto& [userId, role] : read) roles_.insert_or_assign(userId, std::move(role));
  written_ = std::move(forms).Value();
  store_ = std::move(store);
  return platform::Status::Ok();
}

std::optional<Role> RoleBook::Find(int32_t userId) const {
  std::lock_guard lock(mutex_);
  const auto found = roles_.find(userId);
  if (found == roles_.end()) return std::nullopt;
  return found->second;
}

Role RoleBook::Ensure(int32_t userId, const std::function<Role()>& make) {
  std::lock_guard lock(mutex_);
  auto found = roles_.find(userId);
  if (found == roles_.end()) {
    // The factory runs under mutex_, which isn't recursive, so make must not call back into the
    // book.
    found = roles_.emplace(userId, make()).first;
    changed_.insert(userId);
  }
  return found->second;
}

bool RoleBook::Update(int32_t userId, const std::function<void(Role&)>& change) {
  std::lock_guard lock(mutex_);
  const auto found = roles_.find(userId);
  if (found == roles_.end()) return false;
  // Runs under mutex_ too: a change that calls the book again would deadlock.
  change(found->second);
  changed_.insert(userId);
  return true;
}

platform::Status RoleBook::Remove(int32_t userId) {
  std::lock_guard storeLock(storeMutex_);
  {
    std::lock_guard lock(mutex_);
    roles_.erase(userId);
    changed_.erase(userId);
  }
  if (!store_) return platform::Status::Ok();
  written_.erase(userId);
  return store_->Remove(userId);
}

platform::Status RoleBook::Commit() {
  std::lock_guard storeLock(storeMutex_);
  std::vector<std::pair<int32_t, std::string>> forms;
  std::set<int32_t> committed;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole set lets changes made during the write gather for the next commit. Without
    // a store the set is emptied all the same.
    committed.swap(changed_);
    if (!store_) return platform::Status::Ok();
    for (const int32_t userId : committed) {
      const auto found = roles_.find(userId);
      if (found == roles_.end()) continue;
      std::string form = RoleForm::Write(found->second);
      const auto written = written_.find(userId);
      if (written == written_.end() || written->second != form) forms.emplace_back(userId, std::move(form));
    }
  }
  if (const platform::Status saved = store_->Write(forms); !saved) {
    std::lock_guard lock(mutex_);
    // Merged rather than assigned, because updates may have marked other roles since the swap.
    changed_.insert(committed.begin(), committed.end());
    return saved;
  }
  for (auto& [userId, form] : forms) written_[userId] = std::move(form);
  return platform::Status::Ok();
}

}  // namespace sandbox
