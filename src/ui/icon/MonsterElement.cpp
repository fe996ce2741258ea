/*
 * Draws either a wild boss or a plain monster into the same set of controls. Each of the two Show
 * methods first makes sure the controls are found, then sets its own record field and clears the
 * other, and passes the texts and picture to ShowFigure. Both finish by wiring the button again,
 * since a pooled cell may still carry the tap of its previous use.
 */
#include "ui/icon/MonsterElement.h"

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kPictureFolder = "Art/Handbook/";

float HpFill(int64_t hp, int64_t fullHp) {
  // Divided as doubles because integer division would give 0 for any partly drained bar: 250 of
  // 1000 gives 0.25. A full HP of 0 or less gives an empty bar instead of a division by zero.
  return fullHp > 0 ? static_cast<float>(static_cast<double>(hp) / static_cast<double>(fullHp)) : 0.0f;
}

}  // namespace

void MonsterElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void MonsterElement::FindControls() {
  // The Show methods call this as well as OnCreate, so a cell can be drawn before OnCreate ran.
  // The copy constructor does not carry the flag over, so a clone searches for its own controls.
  if (found_) return;
  found_ = true;
  Icon = Bind<engine::ui::Image>("offset/Icon/img_Icon");
  Level = Bind<engine::ui::Text>("offset/Level");
  Name = Bind<engine::ui::Text>("offset/Name");
  if (engine::GameObject* mark = BindObject("offset/img_Select")) Select = mark;
  if (engine::GameObject* mark = BindObject("offset/img_New")) New = mark;
  Hp = Bind<engine::ui::Slider>("offset/Slider");
  button = GetGameObject().GetComponent<engine::ui::Button>();
  if (!button) button = &GetGameObject().AddComponent<engine::ui::Button>();
}

void MonsterElement::ShowFigure(const std::string* picture, const std::string& name, std::optional<int32_t> level) {
  ControlSteps::SetActive(Select.Get(), false);
  ControlSteps::SetActive(New.Get(), false);
  // Level 5 reads "等级5"; without a level the text is cleared, so a reused cell does not keep an
  // old one.
  ControlSteps::SetText(Level.Get(), level ? "等级" + std::to_string(*level) : std::string());
  ControlSteps::SetText(Name.Get(), name);
  if (picture) {
    if (engine::ui::Image* icon = Icon.Get()) {
      icon->SetSprite(ResourceManager::GetSingleton()->Load<engine::Sprite>(kPictureFolder + *picture));
    }
  }
}

void MonsterElement::ShowWildBoss(const WildBossData& wildBossData) {
  FindControls();
  monsterCsvData = nullptr;
  // The cell keeps its own copy, so the caller's record need not outlive the call.
  WildBoss = std::make_shared<const WildBossData>(wildBossData);
  const GodSlainCsvData* row = wildBossData.godSlainCsvData;
  if (!row) {
    engine::Log::Error("MonsterElement: wild boss " + std::to_string(wildBossData.Id) +
                       " has no god-slain row; its cell stays empty");
    ShowFigure(nullptr, "", std::nullopt);
    // ShowFigure leaves the sprite alone when it gets no picture, so the previous one has to be
    // removed here.
    if (engine::ui::Image* icon = Icon.Get()) icon->SetSprite(nullptr);
  } else {
    ShowFigure(&row->sIcon, row->Name, row->level);
  }
  if (engine::ui::Slider* bar = Hp.Get()) bar->SetValue(HpFill(wildBossData.curHp, row ? row->Hp : 0));
  ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button01, [this] {
    // Looked up at tap time, so the window need not exist when the cell is drawn. The cast gives
    // null for a window that is not an IBossChooser, and the choice is then skipped.
    auto* chooser = dynamic_cast<IBossChooser*>(WindowManager::GetSingleton()->GetWindow(WindowID::FieldBossWindow));
    if (chooser) chooser->ShowChooseBoss(this);
  });
}

void MonsterElement::ShowMonster(int32_t monsterId) {
  FindControls();
  WildBoss.reset();
  monsterCsvData = DataManager::Get<MonsterCsvData>(RecordKey::Int(monsterId));
  if (!monsterCsvData) {
    engine::Log::Error("MonsterElement: monster " + std::to_string(monsterId) + " has no row; its cell stays empty");
    ShowFigure(nullptr, "", std::nullopt);
  } else {
    ShowFigure(&monsterCsvData->sIcon, monsterCsvData->Name, monsterCsvData->level);
  }
  ControlSteps::Wire(button.Get(), *this, std::nullopt, {});
}

void MonsterElement::SetSelect(bool enble) { ControlSteps::SetActive(Select.Get(), enble); }
