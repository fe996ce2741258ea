#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/IFighterView.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "ui/windows/Element.h"

class Fighter;
namespace engine {
class Template;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The on-screen view of one combatant on the battle screen: its animated
// model pair, name line, HP bar and six buff slots, and everything that
// happens to it in the replay (the attack, the white flash of a hit,
// floating numbers, skill names and effects, the level-up effect). It
// decides nothing: the replay calls it, and when an attack has been shown to
// its end it hands the turn on through Fighter::AttackEnd of the attacker.
// The battle window's template holds two ("Center/Monster" and
// "Center/Player"); they live as long as the window, and so do the texts and
// effects they create on first use. All waits are in battle time. Main
// thread.
class FighterElement : public Element, public IFighterView {
 public:
  // Templates of what the view creates on first use.
  static constexpr const char* kBeatEffect = "Art/Effect/Skill/ef_beat";
  static constexpr const char* kHurtText = "Art/Effect/HurtText/e_HurtText";
  static constexpr const char* kCritText = "Art/Effect/HurtText/e_SkillText";
  static constexpr const char* kDogeText = "Art/Effect/HurtText/e_DogeText";
  static constexpr const char* kCureText = "Art/Effect/HurtText/e_CureText";
  static constexpr const char* kSkillNameText = "Art/Effect/HurtText/e_SkillNameText";
  static constexpr const char* kUpgradeEffect = "Art/Effect/UI/ef_UpgradeWithText";
  static constexpr const char* kSkillEffectFolder = "Art/Effect/Skill/";
  static constexpr const char* kCharFolder = "Art/Char/";
  static constexpr int kBuffSlots = 6;
  static constexpr float kFlashTime = 0.1f;
  static constexpr float kTextStagger = 0.1f;
  static constexpr float kLevelUpLinger = 0.3f;

  engine::Handle<engine::Transform> fighterIcon;
  engine::Handle<engine::ui::Slider> fighterHp;
  engine::Handle<engine::ui::Text> fighterHpVal;
  engine::Handle<engine::ui::Text> fighterName;
  engine::Handle<engine::ui::Text> useSkill;
  std::vector<engine::Handle<engine::GameObject>> listBuff;
  engine::Handle<engine::GameObject> fightIdleObj;
  engine::Handle<engine::GameObject> fightAtkObj;
  engine::Handle<engine::GameObject> normalHurt;
  engine::Handle<engine::GameObject> dogeHurt;
  std::vector<engine::Handle<engine::GameObject>> healHurt;
  engine::Handle<engine::GameObject> critHurt;
  engine::Handle<engine::GameObject> dotHurt;
  engine::Handle<engine::GameObject> attackedEf;
  engine::Handle<engine::GameObject> upLvEf;
  engine::Handle<engine::GameObject> useSkillEf;
  // What runs when the current attack lands.
  Action attackComplete;
  std::vector<engine::Handle<engine::GameObject>> listHurts;

  // The fighter shown; nullptr before the first ShowFighter or once the
  // battle has let it go.
  [[nodiscard]] Fighter* curFighter() const;

  void OnCreate() override;

  // IFighterView.
  void ShowFighter(Fighter& fighter) override;
  void BeginAtk(Action callback, Fighter& target, bool showWhite) override;
  void ShowUseSkill(Fighter& target, const std::string& desc, Action callback) override;
  void ShowHurtText(const FightHurtData& fightHurt, bool showBeatEf) override;
  void ShowSkillHurt(const FightHurtData& fightHurt, bool showBeatEf) override;
  void ShowContinueAtk(std::vector<FightHurtData> list) override;
  void ShowDotText(const FightHurtData& fightHurt) override;
  // Started as a routine of this view.
  void DealyShowHeal(std::vector<FightHurtData> list) override;
  void ShowSkillEffect(const std::string& effect) override;
  void RefreshBuffIcon() override;

  void ShowContinueHeal(std::vector<FightHurtData> list) { DealyShowHeal(std::move(list)); }
  // The skill name and the attack animation, without a landing.
  void ShowUseSelfSkill(const std::string& desc);
  // Cuts the view back to its idle model.
  void IsAttacked();
  // The level-up effect, then callback.
  void ShowPlayerUpLv(Action callback);

 protected:
  // Ends finished animations.
  void Update() override;

 private:
  engine::Routine ShowEffect(FighterViewRef target, bool showWhite);
  engine::Routine RemoveWhite(FighterViewRef target, bool showWhite);
  engine::Routine DelayShow(std::vector<FightHurtData> list);
  engine::Routine DelayHeal(std::vector<FightHurtData> list);
  engine::Routine ShowResult(Action callback);

  // Model choice and name line, by the kind of fighter.
  void ShowModels(const Fighter& fighter);
  void ShowMonsterModels(const Fighter& fighter);
  void ShowSkinModels(const std::string& resource, const std::string& side);
  void ShowName(const Fighter& fighter);
  // Keeps the model of that name at the slot, or rebuilds it from the template.
  void PlaceModel(engine::Handle<engine::GameObject>& slot, const std::string& path, const std::string& name,
                  int siblingIndex, float scale, const engine::Vector3* offset);
  // Starts the attack animation (shared by BeginAtk and ShowUseSelfSkill).
  void PlayAttack();
  void ShowSkillName(const std::string& desc);
  void RefreshHp();
  void SetWhite(IFighterView* target, bool white);

  // An object made from the template under fighterIcon, at scale 1 and local
  // position 0; nullptr (logged) when the template is missing.
  engine::GameObject* Create(const std::string& path);
  // The object of the slot, made on first use.
  engine::GameObject* Ensure(engine::Handle<engine::GameObject>& slot, const char* path);
  // Entry i of a pool, grown by one when i is its size.
  engine::GameObject* PoolEntry(std::vector<engine::Handle<engine::GameObject>>& pool, size_t i, const char* path);
  // Moved to 0, shown, its child "Text" given text (unless empty).
  static void Pop(engine::GameObject& floating, const std::string& text);
  static void HideWhenPlayed(const engine::Handle<engine::GameObject>& floating, bool animatorOnFirstChild);

  std::weak_ptr<Fighter> tracked_;
  // A fighter the battle does not share (a test's), kept only when tracked_
  // cannot be.
  Fighter* untracked_ = nullptr;
};
