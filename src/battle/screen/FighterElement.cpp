/*
 * Draws one combatant's part of a fight: it swaps between an idle and an attack model, runs timed
 * routines for hits and floating texts, and reads the HP and buffs to show from the fighter.
 * ShowFighter has to come first, since it sets which fighter curFighter returns. An attack then
 * goes from BeginAtk through ShowEffect to RemoveWhite, which reports the end to the attacker.
 * Texts and effects mostly live in handles that are filled on first use and used again later;
 * Update hides them once their animation has run. After every wait the routines look up fighters,
 * views and objects anew, because any of them may have gone meanwhile.
 */
#include "battle/screen/FighterElement.h"

#include <string>
#include <utility>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/UIEffect.h"
#include "data/tables/SkillCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Material.h"
#include "engine/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kWhiteMaterial = "Material/White";
constexpr const char* kBuffAtlas = "icon";

// Returns nullptr both for a null object and for one without children, so calls can be chained on
// a handle that may be empty.
engine::GameObject* FirstChild(const engine::GameObject* object) {
  if (!object) return nullptr;
  engine::Transform* child = object->GetTransform().GetChild(0);
  return child ? &child->GetGameObject() : nullptr;
}

engine::ui::Animator* AnimatorOf(const engine::GameObject* object) {
  return object ? object->GetComponent<engine::ui::Animator>() : nullptr;
}

engine::ui::Text* ChildText(const engine::GameObject& object, std::string_view path) {
  engine::Transform* child = object.GetTransform().Find(path);
  return child ? child->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// One full pass of the animation ends at 1, so 0.5 is halfway and a value of exactly 1 still
// counts as running.
bool Played(const engine::ui::Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime > 1; }

std::string Number(int32_t value) { return std::to_string(value); }

}  // namespace

// The shared pointer from lock() ends with this call, so the result does not keep the fighter
// alive. Ask again after a wait instead of holding on to the pointer.
Fighter* FighterElement::curFighter() const {
  if (std::shared_ptr<Fighter> fighter = tracked_.lock()) return fighter.get();
  return untracked_;
}

void FighterElement::OnCreate() {
  Element::OnCreate();
  if (engine::GameObject* icon = BindObject("fighterIcon")) fighterIcon = &icon->GetTransform();
  fighterHp = Bind<engine::ui::Slider>("SliderHp");
  fighterHpVal = Bind<engine::ui::Text>("SliderHp/txtHp");
  fighterName = Bind<engine::ui::Text>("txtName");
  useSkill = Bind<engine::ui::Text>("useSkill");
  listBuff.clear();
  // A slot is added for each n, found or not, so that listBuff[0] stands for buff1 and listBuff[5]
  // for buff6.
  for (int n = 1; n <= kBuffSlots; ++n) listBuff.emplace_back(BindObject("Buff/grid_Buff/buff" + std::to_string(n)));
  if (engine::ui::Text* text = useSkill.Get()) text->SetText("");
}

void FighterElement::ShowFighter(Fighter& fighter) {
  // An attack still under way belongs to the fight before: it must not end
  // a turn of the fight that starts now.
  StopAllRoutines();
  attackComplete = nullptr;
  tracked_ = FightManager::Instance()->Track(&fighter);
  // Only one of the two may be set. curFighter falls back to untracked_ when tracked_ has expired,
  // so a pointer left over from an earlier call would bring back the former fighter. An untracked
  // fighter must be kept alive by the caller.
  untracked_ = tracked_.expired() ? &fighter : nullptr;
  if (engine::ui::Text* text = useSkill.Get()) text->SetText("");
  for (const auto& slot : listBuff) SetShown(slot, false);
  ShowModels(fighter);
  // Done after ShowModels so that it acts on the attack model in the slot at that point; the view
  // starts out of any attack.
  if (engine::GameObject* attack = fightAtkObj.Get()) {
    attack->SetActive(false);
    if (engine::GameObject* child = FirstChild(attack)) child->SetActive(false);
  }
  RefreshHp();
  ShowName(fighter);
}

// Reads curHp as it is at this moment, so a change must be applied to the fighter before the text
// methods that end here are called. With 30 of 120 HP the bar stands at 0.25 and the text reads
// "30/120".
void FighterElement::RefreshHp() {
  const Fighter* fighter = curFighter();
  if (!fighter) return;
  const int64_t maximum = fighter->fighterData.Hp;
  // An empty bar rather than a division by zero for a fighter without HP.
  const float fraction = maximum == 0 ? 0.0f : static_cast<float>(fighter->curHp) / static_cast<float>(maximum);
  if (engine::ui::Slider* bar = fighterHp.Get()) bar->SetValueWithoutNotify(fraction);
  if (engine::ui::Text* text = fighterHpVal.Get()) {
    text->SetText(std::to_string(fighter->curHp) + "/" + std::to_string(maximum));
  }
}

void FighterElement::PlayAttack() {
  SetShown(fightIdleObj, false);
  engine::GameObject* attack = fightAtkObj.Get();
  if (!attack) return;
  attack->SetActive(true);
  engine::GameObject* child = FirstChild(attack);
  if (!child) return;
  child->SetActive(true);
  // The animation state to play carries the name of the attack object itself, so renaming that
  // object breaks the link.
  if (engine::ui::Animator* animator = AnimatorOf(child)) animator->Play(attack->Name());
}

void FighterElement::BeginAtk(Action callback, Fighter& target, bool showWhite) {
  PlayAttack();
  attackComplete = std::move(callback);
  // Kept as a reference to the view, not to the fighter, because the routine uses it after waits
  // and resolves it each time.
  const FighterViewRef targetView = target.fighterElelment;
  // The target drops out of an attack of its own, so that it takes the hit in its idle model.
  // showWhite is false when the target is the attacker: the attack just started by PlayAttack
  // would be cut off here.
  if (showWhite) {
    if (auto* view = dynamic_cast<FighterElement*>(targetView.Get())) view->IsAttacked();
  }
  StartRoutine(ShowEffect(targetView, showWhite));
}

void FighterElement::IsAttacked() {
  SetShown(fightIdleObj, true);
  engine::GameObject* attack = fightAtkObj.Get();
  if (!attack) return;
  attack->SetActive(false);
  if (engine::GameObject* child = FirstChild(attack)) {
    if (engine::ui::Animator* animator = AnimatorOf(child)) animator->Rebind();
    child->SetActive(false);
  }
}

// Runs on the attacker's view, so a target view that stops its own routines does not stop the
// attack. The turn ends AtkInterval1 + kFlashTime + AtkInterval2 after BeginAtk; the length of the
// attack animation plays no part in it.
engine::Routine FighterElement::ShowEffect(FighterViewRef target, bool showWhite) {
  co_await engine::WaitForSeconds(FightManager::Instance()->AtkInterval1);
  if (attackComplete) {
    // The landing may start the next attack of this view, which replaces
    // the callback.
    const Action landing = attackComplete;
    landing();
  }
  if (showWhite) SetWhite(target.Get(), true);
  StartRoutine(RemoveWhite(target, showWhite));
}

engine::Routine FighterElement::RemoveWhite(FighterViewRef target, bool showWhite) {
  co_await engine::WaitForSeconds(kFlashTime);
  if (showWhite) SetWhite(target.Get(), false);
  // This wait comes with or without a flash, so attacks of both kinds take equally long.
  co_await engine::WaitForSeconds(FightManager::Instance()->AtkInterval2);
  // The fighter is looked up only now, after the waits; if it has gone, no turn is ended.
  if (Fighter* attacker = curFighter()) attacker->AttackEnd();
}

void FighterElement::SetWhite(IFighterView* target, bool white) {
  auto* view = dynamic_cast<FighterElement*>(target);
  if (!view) return;
  const engine::Material* material = white ? ResourceManager::Instance()->Load<engine::Material>(kWhiteMaterial) : nullptr;
  // Both models get the material because the view may change from one to the other during the
  // flash. Setting just the visible one could leave the other white afterwards.
  for (const auto* model : {view->fightAtkObj.Get(), view->fightIdleObj.Get()}) {
    engine::GameObject* child = FirstChild(model);
    if (engine::ui::Image* image = child ? child->GetComponent<engine::ui::Image>() : nullptr) image->SetMaterial(material);
  }
}

void FighterElement::ShowSkillName(const std::string& desc) {
  engine::GameObject* name = Ensure(useSkillEf, kSkillNameText);
  if (!name) return;
  name->SetActive(true);
  if (engine::GameObject* child = FirstChild(name)) {
    if (auto* text = child->GetComponent<engine::ui::Text>()) text->SetText(desc);
  }
}

void FighterElement::ShowUseSkill(Fighter& target, const std::string& desc, Action callback) {
  ShowSkillName(desc);
  // A skill used on oneself compares equal here and so shows neither the flash nor the cut back to
  // idle.
  BeginAtk(std::move(callback), target, &target != curFighter());
}

void FighterElement::ShowUseSelfSkill(const std::string& desc) {
  ShowSkillName(desc);
  PlayAttack();
}

engine::GameObject* FighterElement::Create(const std::string& path) {
  const auto* source = ResourceManager::Instance()->Load<engine::Template>(path);
  if (!source) {
    Debuger::LogError("战斗效果模板缺少：" + path);
    return nullptr;
  }
  // Without a bound fighterIcon the object hangs under the view's own transform.
  engine::Transform* parent = fighterIcon.Get() ? fighterIcon.Get() : &CachedTransform();
  engine::GameObject& object = engine::Instantiate(*source, parent);
  object.GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
  object.GetTransform().SetLocalPosition(engine::Vector3{});
  return &object;
}

// A missing template leaves the slot empty, so the next call tries to load it, and logs, again.
engine::GameObject* FighterElement::Ensure(engine::Handle<engine::GameObject>& slot, const char* path) {
  if (engine::GameObject* existing = slot.Get()) return existing;
  engine::GameObject* made = Create(path);
  slot = made;
  return made;
}

// With two entries, i = 1 returns the second or refills its empty handle, while i = 2 makes a
// third. A failed Create adds nothing, so a pool does not grow by empty entries.
engine::GameObject* FighterElement::PoolEntry(std::vector<engine::Handle<engine::GameObject>>& pool, size_t i,
                                              const char* path) {
  if (i < pool.size()) {
    if (engine::GameObject* existing = pool[i].Get()) return existing;
    engine::GameObject* made = Create(path);
    pool[i] = made;
    return made;
  }
  engine::GameObject* made = Create(path);
  if (made) pool.emplace_back(made);
  return made;
}

void FighterElement::Pop(engine::GameObject& floating, const std::string& text) {
  floating.GetTransform().SetLocalPosition(engine::Vector3{});
  // Shown again while still up, it starts its animation over.
  if (floating.ActiveSelf()) floating.SetActive(false);
  floating.SetActive(true);
  if (text.empty()) return;
  if (engine::ui::Text* label = ChildText(floating, "Text")) label->SetText(text);
}

void FighterElement::ShowHurtText(const FightHurtData& fightHurt, bool showBeatEf) {
  // A dodge has no impact to show, so the beat effect stays away even if the caller asks for it.
  if (fightHurt.hurtType != eHurtType::Doge && showBeatEf) {
    if (engine::GameObject* beat = Ensure(attackedEf, kBeatEffect)) Pop(*beat, "");
  }
  engine::GameObject* shown = nullptr;
  std::string text;
  switch (fightHurt.hurtType) {
    case eHurtType::Heal:
      // Entry 0 is also the first text of DelayHeal, so a single heal takes over that text if it
      // is still up.
      shown = PoolEntry(healHurt, 0, kCureText);
      text = "+" + Number(fightHurt.HurtVal);
      break;
    case eHurtType::Crite:
      shown = Ensure(critHurt, kCritText);
      // The sign comes from the kind of hurt and HurtVal is printed behind it as it is: 25 gives
      // "-25" here and "+25" for a heal.
      text = "-" + Number(fightHurt.HurtVal);
      break;
    case eHurtType::General:
      shown = Ensure(normalHurt, kHurtText);
      text = "-" + Number(fightHurt.HurtVal);
      break;
    default:
      // The dodge text shows the miss by itself, without a number.
      shown = Ensure(dogeHurt, kDogeText);
      break;
  }
  if (shown) Pop(*shown, text);
  RefreshHp();
}

void FighterElement::ShowSkillHurt(const FightHurtData& fightHurt, bool showBeatEf) { ShowHurtText(fightHurt, showBeatEf); }

void FighterElement::ShowDotText(const FightHurtData& fightHurt) {
  if (fightHurt.hurtType == eHurtType::Heal) {
    if (engine::GameObject* heal = PoolEntry(healHurt, 0, kCureText)) Pop(*heal, "+" + Number(fightHurt.HurtVal));
  } else if (engine::GameObject* dot = Ensure(dotHurt, kHurtText)) {
    Pop(*dot, "-" + Number(fightHurt.HurtVal));
  }
  RefreshHp();
}

void FighterElement::ShowContinueAtk(std::vector<FightHurtData> list) { StartRoutine(DelayShow(std::move(list))); }

// The list is taken by value because the routine outlives the call that started it; a reference
// would dangle after the first wait. With a stagger of 0.1 s, three hits appear after about 0.2,
// 0.3 and 0.4 s.
engine::Routine FighterElement::DelayShow(std::vector<FightHurtData> list) {
  co_await engine::WaitForSeconds(kTextStagger);
  size_t general = 0;
  for (const FightHurtData& hurt : list) {
    co_await engine::WaitForSeconds(kTextStagger);
    if (hurt.hurtType == eHurtType::General) {
      // Normal hits get one pool entry each, so their numbers can overlap, while critical hits
      // share one object and a second one restarts it. General, Crite, General uses listHurts 0,
      // critHurt, listHurts 1.
      if (engine::GameObject* text = PoolEntry(listHurts, general, kHurtText)) Pop(*text, "-" + Number(hurt.HurtVal));
      ++general;
    } else if (hurt.hurtType == eHurtType::Crite) {
      if (engine::GameObject* text = Ensure(critHurt, kCritText)) Pop(*text, "-" + Number(hurt.HurtVal));
    } else if (engine::GameObject* text = Ensure(dogeHurt, kDogeText)) {
      Pop(*text, "");
    }
  }
  // The bar moves once, after the last text, and also when the list is empty.
  RefreshHp();
}

void FighterElement::DealyShowHeal(std::vector<FightHurtData> list) { StartRoutine(DelayHeal(std::move(list))); }

engine::Routine FighterElement::DelayHeal(std::vector<FightHurtData> list) {
  co_await engine::NextFrame();
  for (size_t i = 0; i < list.size(); ++i) {
    co_await engine::WaitForSeconds(kTextStagger);
    // Each heal has its own entry, so the text before it may still be running when the next
    // appears.
    if (engine::GameObject* text = PoolEntry(healHurt, i, kCureText)) Pop(*text, "+" + Number(list[i].HurtVal));
  }
}

// Makes a new object on each call and keeps no handle to it, so the same effect can run several
// times at once and Update does not hide it.
void FighterElement::ShowSkillEffect(const std::string& effect) {
  const auto* source = ResourceManager::Instance()->Load<engine::Template>(kSkillEffectFolder + effect);
  if (!source) {
    Debuger::LogError("技能效果 " + effect + " 为空！");
    return;
  }
  engine::Transform* parent = fighterIcon.Get() ? fighterIcon.Get() : &CachedTransform();
  engine::GameObject& object = engine::Instantiate(*source, parent);
  object.GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
  object.GetTransform().SetLocalPosition(engine::Vector3{});
  if (!object.GetComponent<UIEffect>()) object.AddComponent<UIEffect>();
}

void FighterElement::RefreshBuffIcon() {
  for (const auto& slot : listBuff) SetShown(slot, false);
  const Fighter* fighter = curFighter();
  if (!fighter) return;
  size_t next = 0;
  for (const auto* list : {&fighter->listBuff, &fighter->listDeBuff}) {
    for (const SkillBuffData& buff : *list) {
      if (next >= listBuff.size()) return;
      // A buff without an icon uses up no slot. Buffs go before debuffs: with buffs A (icon) and B
      // (no icon) and debuff C (icon), A takes buff1 and C takes buff2. Whatever comes after the
      // last slot is not shown.
      if (!buff.SkillCsv || buff.SkillCsv->bufficon.empty()) continue;
      engine::GameObject* slot = listBuff[next++].Get();
      if (!slot) continue;
      slot->SetActive(true);
      if (engine::Transform* image = slot->GetTransform().Find("Image")) {
        if (auto* icon = image->GetGameObject().GetComponent<engine::ui::Image>()) {
          icon->SetOverrideSprite(ResourceManager::Instance()->GetSprite(kBuffAtlas, buff.SkillCsv->bufficon));
        }
      }
      if (engine::ui::Text* turns = ChildText(*slot, "Text")) turns->SetText("（" + Number(buff.buffTime) + "）");
    }
  }
}

void FighterElement::ShowPlayerUpLv(Action callback) {
  engine::GameObject* effect = Ensure(upLvEf, kUpgradeEffect);
  if (effect) {
    engine::GameObject* child = FirstChild(effect);
    // The child goes off before the parent is shown and on after it, so an effect that is still up
    // starts over.
    if (child) child->SetActive(false);
    effect->SetActive(true);
    if (child) child->SetActive(true);
  }
  SoundManager::Instance()->PlaySE(eSEType::ui_LevelUp);
  // Whoever waits for the effect must not wait forever for one that cannot
  // play.
  if (!effect || StartRoutine(ShowResult(callback)) == 0) {
    if (callback) callback();
  }
}

engine::Routine FighterElement::ShowResult(Action callback) {
  engine::GameObject* child = FirstChild(upLvEf.Get());
  const engine::ui::Animator* animator = AnimatorOf(child);
  // The wait is taken from the first clip: 1.2 s gives 1.5 s with the linger, and no animator or
  // no clip leaves just 0.3 s.
  const float clip = animator && !animator->Clips().empty() ? animator->Clips().front().length : 0.0f;
  co_await engine::WaitForSeconds(clip + kLevelUpLinger);
  // Looked up again, since the child found before the wait may no longer exist.
  if (engine::GameObject* shown = FirstChild(upLvEf.Get())) shown->SetActive(false);
  SetShown(upLvEf, false);
  if (callback) callback();
}

void FighterElement::HideWhenPlayed(const engine::Handle<engine::GameObject>& floating, bool animatorOnFirstChild) {
  engine::GameObject* object = floating.Get();
  // An object under a hidden parent is left as it is and checked again once it can be seen.
  if (!object || !object->ActiveInHierarchy()) return;
  const engine::ui::Animator* animator = AnimatorOf(animatorOnFirstChild ? FirstChild(object) : object);
  // Without an animation there is nothing to wait for.
  if (animator && !Played(*animator)) return;
  object->SetActive(false);
  object->GetTransform().SetLocalPosition(engine::Vector3{});
}

void FighterElement::Update() {
  if (engine::GameObject* attack = fightAtkObj.Get(); attack && attack->ActiveInHierarchy()) {
    engine::GameObject* child = FirstChild(attack);
    engine::ui::Animator* animator = AnimatorOf(child);
    // An animator can only come from a child that exists, so child needs no check of its own
    // below. Without an animator the attack model is not ended here and stays until IsAttacked or
    // ShowFighter hides it.
    if (animator && Played(*animator)) {
      animator->Rebind();
      attack->SetActive(false);
      child->SetActive(false);
      SetShown(fightIdleObj, true);
    }
  }
  for (const auto* floating : {&normalHurt, &dogeHurt}) HideWhenPlayed(*floating, false);
  for (const auto& heal : healHurt) HideWhenPlayed(heal, false);
  HideWhenPlayed(critHurt, false);
  HideWhenPlayed(dotHurt, false);
  // The beat effect has its animator on the first child, the others on the object itself. The
  // level-up effect is missing from these calls because ShowResult hides it by time.
  HideWhenPlayed(attackedEf, true);
  HideWhenPlayed(useSkillEf, false);
  for (const auto& hurt : listHurts) HideWhenPlayed(hurt, false);
}
