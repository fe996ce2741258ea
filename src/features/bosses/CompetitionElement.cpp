/*
 * Draws one arena challenger from a copy of its entry and wires the row's two taps. ShowChallenger
 * binds the controls if needed, fills them and captures what each tap needs by value, so a tap
 * does not depend on the caller's entry staying alive.
 */
#include "features/bosses/CompetitionElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/bosses/ArenaRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void CompetitionElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// Runs once per row, from OnCreate or the first draw, whichever comes first. The copy constructor
// copies only Element, so a clone starts with found_ false and binds its own controls.
void CompetitionElement::FindControls() {
  if (found_) return;
  found_ = true;
  // A row made under a hidden tab is drawn before the engine wakes it.
  Element::Awake();
  Icon = Bind<engine::ui::Image>("offset/Icon/Image");
  Name = Bind<engine::ui::Text>("offset/Name/Name");
  Level = Bind<engine::ui::Text>("offset/Name/Level");
  Rank = Bind<engine::ui::Text>("offset/Attribute/Rank/Value");
  Score = Bind<engine::ui::Text>("offset/Attribute/Score/Value");
  btnChall = Bind<engine::ui::Button>("offset/Challenge");
  button_ = GetGameObject().GetComponent<engine::ui::Button>();
  if (!button_) button_ = &GetGameObject().AddComponent<engine::ui::Button>();
}

void CompetitionElement::ShowChallenger(const ArenaRankInfoData& arenaRankInfoData,
                                        std::function<void(const ArenaRankInfoData&)> onChallenge) {
  FindControls();
  // The member and the Challenge callback share this one copy.
  auto entry = std::make_shared<const ArenaRankInfoData>(arenaRankInfoData);
  ArenaRankInfo = entry;
  ControlSteps::SetText(Level.Get(), "等级" + std::to_string(entry->level));
  ControlSteps::SetText(Name.Get(), entry->Name);
  // Challengers are stored under keys above kOpponentKeyBase; the remainder is the rank to show.
  ControlSteps::SetText(Rank.Get(), std::to_string(entry->Id % ArenaRankInfoData::kOpponentKeyBase));
  ControlSteps::SetText(Score.Get(), std::to_string(entry->rankVal));
  if (engine::ui::Image* icon = Icon.Get()) {
    const SkinCsvData* skin = ArenaRules::SkinOrFirst(entry->skinId, entry->skinLv);
    icon->SetSprite(skin ? ResourceManager::GetSingleton()->Load<engine::Sprite>("Art/Handbook/" + skin->resource)
                         : nullptr);
  }
  // No sound is passed here because CompetitionWindow::ChallengeOne plays it.
  ControlSteps::Wire(btnChall.Get(), *this, std::nullopt, [entry, onChallenge = std::move(onChallenge)] {
    if (onChallenge) onChallenge(*entry);
  });
  ControlSteps::Wire(button_.Get(), *this, eSEType::ui_Button01,
                     [roleId = entry->roleId] { NetAPI::ArenaHumanDetail(roleId); });
}
