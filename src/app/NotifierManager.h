#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ObserverToken.h"
#include "app/Singleton.h"
#include "engine/Handle.h"
#include "engine/Object.h"

// Raised to whoever raised an event when an observer changed the observer
// list of that event during a two- or three-argument or an ordered dispatch;
// the observers after it were not called.
class ObserverListChangedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The event bus: named events raised synchronously on the main thread to every
// observer registered under the name. An observer is a member function of an
// owner object,
//   bool Window::OnStageBegin(const std::string& code, int64_t key);
//   NotifierManager::Reg("StageAdventureBegin", this, &Window::OnStageBegin);
// or a function registered with an ObserverToken. Its argument list is its
// kind: a raise reaches only the observers of exactly its argument types, and
// an observer whose single argument is std::vector<std::any> is a plain
// observer, raised by Notify(code, args). The same owner and member function
// (or token) registered twice under one name counts once. Observers of a
// destroyed engine object or token are skipped and forgotten, so a forgotten
// removal cannot crash.
//
// Dispatch orders, which features rely on:
//   Notify(code, args)         last registered to first; an observer may
//                              remove itself; observers added meanwhile wait
//                              for the next raise;
//   Notify<T>                  first to last over the live list: observers
//                              appended meanwhile are reached, and one that
//                              removes itself makes the walk skip its
//                              successor;
//   Notify<T,U>, Notify<T,U,V> first to last; a change of the list during an
//                              observer ends the raise with
//                              ObserverListChangedError once it returns;
//   NotifyOrdered              the same walk, stopping after the first
//                              observer that returns true.
// An exception from an observer ends the raise and reaches the raiser.
// State is class-wide; main thread only.
class NotifierManager : public Singleton<NotifierManager> {
 public:
  // Each empties the bus: creating the manager starts it clean.
  void Initialize() override;
  void ResetData() override;
  void Release() override;

  using Args = std::vector<std::any>;

  template <typename Owner, typename Class, typename Result, typename... Params>
    requires std::is_base_of_v<Class, Owner>
  static bool Reg(const std::string& code, Owner* owner, Result (Class::*method)(const std::string&, Params...)) {
    if (!owner || !method) throw std::invalid_argument("observer can not be null!");
    return Add(code, MakeMemberEntry<Owner>(owner, method));
  }

  template <typename... Params, typename Function>
  static bool Reg(const std::string& code, const ObserverToken& token, Function&& observer) {
    std::function<bool(const std::string&, Params...)> function = Wrap<Params...>(std::forward<Function>(observer));
    if (!function) throw std::invalid_argument("observer can not be null!");
    return Add(code, MakeTokenEntry<Params...>(token, std::move(function)));
  }

  // Removes the first equal observer; unknown codes and observers change nothing.
  template <typename Owner, typename Class, typename Result, typename... Params>
    requires std::is_base_of_v<Class, Owner>
  static void Unreg(const std::string& code, Owner* owner, Result (Class::*method)(const std::string&, Params...)) {
    if (!owner || !method) return;
    Remove(code, Identity{static_cast<Class*>(owner), MethodBytes(method), KindOf<Params...>()});
  }
  template <typename... Params>
  static void Unreg(const std::string& code, const ObserverToken& token) {
    Remove(code, Identity{token.Identity(), {}, KindOf<Params...>()});
  }
  // Removes the code and its whole list.
  static void Unreg(const std::string& code);
  // Empties the bus.
  static void Unreg();

  static void Notify(const std::string& code, const Args& args = {});

  template <typename... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 3)
  static void Notify(const std::string& code, std::type_identity_t<Ts>... args) {
    const std::tuple<std::decay_t<Ts>...> values(std::move(args)...);
    if constexpr (sizeof...(Ts) == 1) {
      DispatchLive(code, KindOf<Ts...>(), &values);
    } else {
      DispatchChecked(code, KindOf<Ts...>(), &values, false);
    }
  }

  // Raises until an observer reports the event handled; true when one did.
  static bool NotifyOrdered(const std::string& code, const Args& args = {});
  template <typename... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 3)
  static bool NotifyOrdered(const std::string& code, std::type_identity_t<Ts>... args) {
    const std::tuple<std::decay_t<Ts>...> values(std::move(args)...);
    return DispatchChecked(code, KindOf<Ts...>(), &values, true);
  }

  // The number of observers under the code (0 for an unknown code), dead
  // owners not counted.
  [[nodiscard]] static std::size_t ObserverCount(const std::string& code);
  [[nodiscard]] static bool HasCode(const std::string& code);

 private:
  // Member-function pointers compared by their bytes: the same method of the
  // same owner is the same observer, however often the pointer is taken.
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

  struct Identity {
    const void* owner = nullptr;
    MethodKey method{};
    std::type_index kind = typeid(void);
    friend bool operator==(const Identity&, const Identity&) = default;
  };

  using Invoker = std::function<bool(const std::string&, const void*)>;

  struct Entry {
    Identity identity;
    std::function<bool()> alive;  // empty: lives as long as the bus
    std::shared_ptr<const Invoker> invoke;
  };

  // A plain observer's argument list, kept apart from a one-argument observer
  // of a vector.
  struct PlainKind {};

  template <typename... Params>
  static std::type_index KindOf() {
    if constexpr (sizeof...(Params) == 1 && (std::is_same_v<std::decay_t<Params>, Args> && ...)) {
      return typeid(PlainKind);
    } else {
      return typeid(std::tuple<std::decay_t<Params>...>);
    }
  }

  template <typename Method>
  static MethodKey MethodBytes(Method method) {
    static_assert(sizeof(Method) <= sizeof(MethodKey), "member function pointer too large");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(Method));
    return key;
  }

  template <typename... Params>
  static const auto& Unpack(const void* values) {
    if constexpr (sizeof...(Params) == 1 && (std::is_same_v<std::decay_t<Params>, Args> && ...)) {
      return *static_cast<const Args*>(values);
    } else {
      return *static_cast<const std::tuple<std::decay_t<Params>...>*>(values);
    }
  }

  template <typename Result, typename Call>
  static bool AsHandled(Call&& call) {
    if constexpr (std::is_void_v<Result>) {
      call();
      return false;
    } else {
      return static_cast<bool>(call());
    }
  }

  template <typename Owner, typename Class, typename Result, typename... Params>
  static Entry MakeMemberEntry(Owner* owner, Result (Class::*method)(const std::string&, Params...)) {
    static_assert(sizeof...(Params) <= 3, "observers take at most three arguments");
    Class* target = owner;
    Entry entry{Identity{target, MethodBytes(method), KindOf<Params...>()}, {}, nullptr};
    if constexpr (std::is_base_of_v<engine::Object, Owner>) {
      engine::Handle<engine::Object> handle(static_cast<engine::Object*>(owner));
      entry.alive = [handle] { return handle.IsAlive(); };
    }
    entry.invoke = std::make_shared<const Invoker>([target, method](const std::string& code, const void* values) {
      if constexpr (sizeof...(Params) == 1 && (std::is_same_v<std::decay_t<Params>, Args> && ...)) {
        return AsHandled<Result>([&] { return (target->*method)(code, Unpack<Params...>(values)); });
      } else {
        return AsHandled<Result>([&] {
          return std::apply([&](const auto&... args) { return (target->*method)(code, args...); },
                            Unpack<Params...>(values));
        });
      }
    });
    return entry;
  }

  template <typename... Params, typename Function>
  static std::function<bool(const std::string&, Params...)> Wrap(Function&& observer) {
    using Result = std::invoke_result_t<Function&, const std::string&, Params...>;
    if constexpr (std::is_void_v<Result>) {
      return [observer = std::forward<Function>(observer)](const std::string& code, Params... args) mutable {
        observer(code, args...);
        return false;
      };
    } else {
      return std::function<bool(const std::string&, Params...)>(std::forward<Function>(observer));
    }
  }

  template <typename... Params>
  static Entry MakeTokenEntry(const ObserverToken& token, std::function<bool(const std::string&, Params...)> function) {
    static_assert(sizeof...(Params) >= 1 && sizeof...(Params) <= 3, "observers take one to three arguments");
    Entry entry{Identity{token.Identity(), {}, KindOf<Params...>()}, {}, nullptr};
    std::weak_ptr<const void> lifetime = token.Lifetime();
    entry.alive = [lifetime] { return !lifetime.expired(); };
    entry.invoke = std::make_shared<const Invoker>(
        [function = std::move(function)](const std::string& code, const void* values) {
          if constexpr (sizeof...(Params) == 1 && (std::is_same_v<std::decay_t<Params>, Args> && ...)) {
            return function(code, Unpack<Params...>(values));
          } else {
            return std::apply([&](const auto&... args) { return function(code, args...); }, Unpack<Params...>(values));
          }
        });
    return entry;
  }

  struct ObserverList;

  static bool Add(const std::string& code, Entry entry);
  static void Remove(const std::string& code, const Identity& identity);
  static void DispatchLive(const std::string& code, std::type_index kind, const void* values);
  static bool DispatchChecked(const std::string& code, std::type_index kind, const void* values, bool ordered);
};
