/*
 * A static map leads from each event code to a shared list of observers, which the raises walk.
 * Observers may edit that list during a raise, and each walk copes differently: Notify runs
 * backwards, DispatchLive follows the current size, and DispatchChecked compares versions. A walk
 * holds its list by shared pointer and counts itself in dispatching, which puts off the dropping
 * of dead observers. Kinds must match before a call, because the kind tells the invoker what type
 * the untyped values pointer has.
 */
#include "app/NotifierManager.h"

#include "app/SingletonDefinition.h"
#include <algorithm>
#include <cstdint>

template class Singleton<NotifierManager>;

// The observers of one code in registration order. Dispatches hold it shared,
// so removing the code during a raise leaves the walk on the detached list.
struct NotifierManager::ObserverList {
  std::vector<Entry> entries;
  // Moves on with every change; the checked walks compare it after each call.
  uint64_t version = 0;
  // Raises walking the list now; dead observers are dropped only when none is,
  // so that no walk sees its indexes shift under it.
  int dispatching = 0;

  // Without an alive function the owner's lifetime is not tracked, so such an owner must
  // unregister before it is destroyed.
  [[nodiscard]] static bool Alive(const Entry& entry) { return !entry.alive || entry.alive(); }

  void PurgeDead() {
    if (dispatching > 0) return;
    const auto removed = std::erase_if(entries, [](const Entry& entry) { return !Alive(entry); });
    if (removed > 0) ++version;
  }
};

namespace {

// Counts a raise on its list for as long as it walks it, exceptions included.
template <typename List>
class DispatchScope {
 public:
  explicit DispatchScope(List& list) : list_(list) {
    // Purging comes before the count goes up, since PurgeDead does nothing while a raise is
    // counted. In a nested raise of the same code it therefore leaves the outer walk's indexes and
    // version alone.
    list_.PurgeDead();
    ++list_.dispatching;
  }
  ~DispatchScope() { --list_.dispatching; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  List& list_;
};

}  // namespace

namespace {

// A template because ObserverList is private to the manager: its members can pass the type in,
// while a free function could not name it.
template <typename List>
std::unordered_map<std::string, std::shared_ptr<List>>& Lists() {
  static std::unordered_map<std::string, std::shared_ptr<List>> lists;
  return lists;
}

// Returns a shared copy, not a reference into the map, so the caller's list survives an Unreg of
// the code.
template <typename List>
std::shared_ptr<List> FindList(const std::string& code) {
  auto& lists = Lists<List>();
  const auto found = lists.find(code);
  return found == lists.end() ? nullptr : found->second;
}

}  // namespace

bool NotifierManager::Add(const std::string& code, Entry entry) {
  auto& slot = Lists<ObserverList>()[code];
  if (!slot) slot = std::make_shared<ObserverList>();
  ObserverList& list = *slot;
  list.PurgeDead();
  for (const Entry& known : list.entries) {
    // The alive test lets a new object register at the address of a destroyed one whose entry has
    // not been purged yet.
    if (known.identity == entry.identity && ObserverList::Alive(known)) return false;
  }
  list.entries.push_back(std::move(entry));
  ++list.version;
  return true;
}

void NotifierManager::Remove(const std::string& code, const Identity& identity) {
  const auto list = FindList<ObserverList>(code);
  if (!list) return;
  const auto found = std::find_if(list->entries.begin(), list->entries.end(),
                                  [&identity](const Entry& entry) { return entry.identity == identity; });
  if (found == list->entries.end()) return;
  list->entries.erase(found);
  ++list->version;
  list->PurgeDead();
}

// Only the map's reference goes. The list keeps its entries and version, so a raise already
// walking it continues, and a later Add under the code starts a new list.
void NotifierManager::Unreg(const std::string& code) { Lists<ObserverList>().erase(code); }

void NotifierManager::Unreg() { Lists<ObserverList>().clear(); }

void NotifierManager::Notify(const std::string& code, const Args& args) {
  const auto list = FindList<ObserverList>(code);
  if (!list) return;
  DispatchScope scope(*list);
  const std::type_index kind = typeid(PlainKind);
  auto& entries = list->entries;
  // Backwards, re-reading the list at each step. When observers removed more
  // than themselves the index is brought back inside the list.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(entries.size()) - 1; i >= 0; --i) {
    // Say five observers are registered and the one at index 4 removes three: the next index, 3,
    // is outside the two left, so i becomes 2 and the loop's decrement goes on at 1.
    if (i >= static_cast<std::ptrdiff_t>(entries.size())) {
      i = static_cast<std::ptrdiff_t>(entries.size());
      continue;
    }
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.identity.kind != kind || !ObserverList::Alive(entry)) continue;
    // The copy keeps the function alive while it runs, even if the observer removes its own entry.
    // The entry reference may dangle after the call and must not be used then.
    const std::shared_ptr<const Invoker> invoke = entry.invoke;
    (*invoke)(code, &args);
  }
}

void NotifierManager::DispatchLive(const std::string& code, std::type_index kind, const void* values) {
  const auto list = FindList<ObserverList>(code);
  if (!list) return;
  DispatchScope scope(*list);
  auto& entries = list->entries;
  // With A, B, C registered, A removing itself moves B to index 0 while i goes on to 1, so C is
  // called next.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.identity.kind != kind || !ObserverList::Alive(entry)) continue;
    const std::shared_ptr<const Invoker> invoke = entry.invoke;
    (*invoke)(code, values);
  }
}

bool NotifierManager::DispatchChecked(const std::string& code, std::type_index kind, const void* values, bool ordered) {
  const auto list = FindList<ObserverList>(code);
  if (!list) return false;
  DispatchScope scope(*list);
  // Taken after the scope has purged, so dropping dead observers does not count as a change.
  const uint64_t version = list->version;
  auto& entries = list->entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.identity.kind != kind || !ObserverList::Alive(entry)) continue;
    const std::shared_ptr<const Invoker> invoke = entry.invoke;
    const bool handled = (*invoke)(code, values);
    // Tested before the version, so an observer that handles an ordered event may also change the
    // list without an exception.
    if (ordered && handled) return true;
    if (list->version != version) {
      throw ObserverListChangedError("事件 " + code + " 的观察者列表在派发时被修改");
    }
  }
  return false;
}

bool NotifierManager::NotifyOrdered(const std::string& code, const Args& args) {
  return DispatchChecked(code, typeid(PlainKind), &args, true);
}

// Counts living observers of every kind without purging, so it can be called during a raise.
std::size_t NotifierManager::ObserverCount(const std::string& code) {
  const auto list = FindList<ObserverList>(code);
  if (!list) return 0;
  return static_cast<std::size_t>(
      std::count_if(list->entries.begin(), list->entries.end(), [](const Entry& entry) { return ObserverList::Alive(entry); }));
}

// Stays true after the last observer is removed one by one, because Remove keeps the empty list;
// only an Unreg of the code or of everything ends it.
bool NotifierManager::HasCode(const std::string& code) { return FindList<ObserverList>(code) != nullptr; }

void NotifierManager::Initialize() { Unreg(); }

void NotifierManager::ResetData() { Unreg(); }

void NotifierManager::Release() {
  // The lists are static and do not belong to the instance, so they are cleared here explicitly.
  Unreg();
  Singleton::Release();
}
