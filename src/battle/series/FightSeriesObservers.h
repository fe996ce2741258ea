#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/NotifierManager.h"
#include "app/ObserverToken.h"

// The one-step observers of the automatic fight series, each under a token of
// its own and known by the observer's name. Dropping an observer drops its
// token: the bus then skips it without its list changing, so an observer may
// drop itself while its own two- or three-argument event is being raised
// (removing it from the list there would end the raise with an error for the
// listener and the observers after it). Registering a name again replaces
// its observer, so each counts once. Owned by the FightManager; main thread.
class FightSeriesObservers {
 public:
  template <typename... Params, typename Function>
  void Reg(const std::string& name, const std::string& code, Function&& observer) {
    auto token = std::make_unique<ObserverToken>();
    NotifierManager::Reg<Params...>(code, *token, std::forward<Function>(observer));
    tokens_[name] = std::move(token);
  }
  void Unreg(const std::string& name) { tokens_.erase(name); }
  [[nodiscard]] bool IsRegistered(const std::string& name) const { return tokens_.count(name) != 0; }

 private:
  std::map<std::string, std::unique_ptr<ObserverToken>> tokens_;
};
