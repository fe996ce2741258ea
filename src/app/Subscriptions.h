#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/NotifierManager.h"
#include "app/ObserverToken.h"

// The event-bus observers of one owner, ended together: the owner adds them
// here instead of registering with the bus itself, and Clear removes every
// one (the window base clears its windows' on close and on destroy; the
// destructor clears too). So no mirrored list of removals can miss one, and
// a hidden window cannot go on reacting to events. Adding what is already
// registered changes nothing, as on the bus. Owned by its owner; main
// thread only.
class Subscriptions {
 public:
  Subscriptions() = default;
  ~Subscriptions() { Clear(); }
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  // A member function of the owner, as NotifierManager::Reg takes it.
  template <typename Owner, typename Class, typename Result, typename... Params>
    requires std::is_base_of_v<Class, Owner>
  void Add(const std::string& code, Owner* owner, Result (Class::*method)(const std::string&, Params...)) {
    if (!NotifierManager::Reg(code, owner, method)) return;
    Class* target = owner;
    removals_.push_back({code, [code, target, method] { NotifierManager::Unreg(code, target, method); },
                         static_cast<const void*>(owner)});
  }

  // A function with the argument types given, as NotifierManager::Reg with a
  // token takes it.
  template <typename... Params, typename Function>
  void Add(const std::string& code, Function&& observer) {
    auto token = std::make_shared<ObserverToken>();
    NotifierManager::Reg<Params...>(code, *token, std::forward<Function>(observer));
    removals_.push_back({code, [code, token] { NotifierManager::Unreg<Params...>(code, *token); }, token.get()});
  }

  // Ends the owner's member-function observers under the code before the
  // others (a window that hands an event over to another for a while).
  template <typename Owner>
  void Remove(const std::string& code, Owner* owner) {
    const void* key = static_cast<const void*>(owner);
    std::vector<Removal> kept;
    std::vector<Removal> ending;
    for (Removal& removal : removals_) {
      (removal.code == code && removal.owner == key ? ending : kept).push_back(std::move(removal));
    }
    removals_ = std::move(kept);
    for (Removal& removal : ending) removal.remove();
  }

  // Removes every observer added here.
  void Clear() {
    // Taken out first: a removal may end the owner's other subscriptions.
    std::vector<Removal> removals = std::move(removals_);
    removals_.clear();
    for (Removal& removal : removals) removal.remove();
  }

  [[nodiscard]] bool Empty() const { return removals_.empty(); }
  [[nodiscard]] std::size_t Count() const { return removals_.size(); }

 private:
  struct Removal {
    std::string code;
    std::function<void()> remove;
    // What Remove matches an entry by: the owner as given, or the token.
    const void* owner = nullptr;
  };

  std::vector<Removal> removals_;
};
