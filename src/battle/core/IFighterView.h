#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/core/FightHurtData.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Fighter;

// What the replay asks of the on-screen view of one fighter. The view
// decides nothing: it shows what the replay hands it and, when an attack has
// been shown to its end, calls Fighter::AttackEnd of its attacker, which
// moves the turn pump on. Callbacks are run by the view at the moment its
// animation strikes. Main thread.
class IFighterView {
 public:
  using Action = std::function<void()>;

  virtual ~IFighterView() = default;

  virtual void ShowFighter(Fighter& fighter) = 0;
  virtual void BeginAtk(Action callback, Fighter& target, bool showWhite) = 0;
  virtual void ShowUseSkill(Fighter& target, const std::string& desc, Action callback) = 0;
  virtual void ShowHurtText(const FightHurtData& fightHurt, bool showBeatEf) = 0;
  virtual void ShowSkillHurt(const FightHurtData& fightHurt, bool showBeatEf) = 0;
  virtual void ShowContinueAtk(std::vector<FightHurtData> list) = 0;
  virtual void ShowDotText(const FightHurtData& fightHurt) = 0;
  // Shows the regeneration numbers one after the other (a routine of the view).
  virtual void DealyShowHeal(std::vector<FightHurtData> list) = 0;
  virtual void ShowSkillEffect(const std::string& effect) = 0;
  virtual void RefreshBuffIcon() = 0;
};

// A fighter's reference to its view. A view that lives on a scene object is
// held weakly through that object and reads as none once it is destroyed; a
// view given without an object (a test's) is the caller's to keep alive.
class FighterViewRef {
 public:
  FighterViewRef() = default;
  FighterViewRef(IFighterView* view, engine::Object* owner) : view_(view), owner_(owner), owned_(owner != nullptr) {}

  [[nodiscard]] IFighterView* Get() const {
    if (owned_ && !owner_) return nullptr;
    return view_;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  IFighterView* view_ = nullptr;
  engine::Handle<engine::Object> owner_;
  bool owned_ = false;
};
