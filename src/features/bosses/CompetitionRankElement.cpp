/*
 * Draws one row of either an arena or a boss ranking. ShowRank and ShowBossRank follow the same
 * path: bind the controls, keep a copy of the entry, pick the own or other view, fill it and wire
 * the tap. They differ in the place rule, the score format and the detail request sent.
 */
#include "features/bosses/CompetitionRankElement.h"

#include <string>

#include "app/StringUtil.h"
#include "assets/ResourceManager.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/RankInfoData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/bosses/ArenaRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void CompetitionRankElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// For "Other" the root is "offset/Other" and the name text is "offset/Other/Content/Name". Both
// views need the same child layout, as one set of paths serves both.
CompetitionRankElement::RowView CompetitionRankElement::FindView(const char* path) {
  const std::string base = std::string("offset/") + path + "/Content/";
  RowView view;
  if (engine::GameObject* root = BindObject(std::string("offset/") + path)) view.root = root;
  view.rank = Bind<engine::ui::Image>(base + "Ranking/Image");
  view.rankVal = Bind<engine::ui::Text>(base + "Ranking/Text");
  view.name = Bind<engine::ui::Text>(base + "Name");
  view.vip = Bind<engine::ui::Text>(base + "Vip");
  view.lv = Bind<engine::ui::Text>(base + "Level");
  view.score = Bind<engine::ui::Text>(base + "Score");
  return view;
}

// found_ is set before Element::Awake, so should that call lead back here through OnCreate, it
// returns at once. Clones do not copy found_ or the handles and bind their own.
void CompetitionRankElement::FindControls() {
  if (found_) return;
  found_ = true;
  // A row made under a hidden tab is drawn before the engine wakes it.
  Element::Awake();
  Other = FindView("Other");
  MyRank = FindView("Mine");
  if (engine::GameObject* mask = BindObject("offset/Mask")) Self = mask;
  button_ = GetGameObject().GetComponent<engine::ui::Button>();
}

// All three objects are set on every draw, because a reused row may last have shown the other kind
// of player. The caller must fill only the returned view.
CompetitionRankElement::RowView& CompetitionRankElement::ShowView(bool own) {
  ControlSteps::SetActive(Other.root.Get(), !own);
  ControlSteps::SetActive(MyRank.root.Get(), own);
  ControlSteps::SetActive(Self.Get(), own);
  return own ? MyRank : Other;
}

void CompetitionRankElement::ShowPlace(RowView& view, const ArenaRules::Place& place) {
  if (engine::ui::Image* medal = view.rank.Get()) {
    // The whole medal object is switched off for a place without a medal, so a sprite left from an
    // earlier entry cannot show. The text is set in both cases.
    ControlSteps::SetActive(&medal->GetGameObject(), place.medal);
    if (place.medal) medal->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", place.sprite));
  }
  ControlSteps::SetText(view.rankVal.Get(), place.text);
}

void CompetitionRankElement::WireTap(std::function<void()> onTap) {
  ControlSteps::Wire(button_.Get(), *this, eSEType::ui_Button01, std::move(onTap));
}

void CompetitionRankElement::ShowRank(const ArenaRankInfoData& arenaRankInfoData) {
  FindControls();
  // Clearing the other kind's entry keeps at most one of the two pointers set, so a reused row
  // does not hold both.
  rankInfoData.reset();
  auto entry = std::make_shared<const ArenaRankInfoData>(arenaRankInfoData);
  ArenaRankInfo = entry;
  RowView& view = ShowView(entry->IsSelf);
  ShowPlace(view, ArenaRules::ArenaPlace(entry->Id));
  ControlSteps::SetText(view.name.Get(), entry->Name);
  ControlSteps::SetText(view.score.Get(), std::to_string(entry->rankVal));
  ControlSteps::SetText(view.vip.Get(), ArenaRules::VipText(entry->vipLv));
  ControlSteps::SetText(view.lv.Get(), std::to_string(entry->level));
  // The player's own row asks for the player's details too.
  WireTap([roleId = entry->roleId] { NetAPI::ArenaHumanDetail(roleId); });
}

// The boss counterpart of ShowRank: the score goes through ChangeNumSimStyle instead of being
// written out in full, and the detail request also carries the entry's server id.
void CompetitionRankElement::ShowBossRank(const RankInfoData& rankInfo) {
  FindControls();
  ArenaRankInfo.reset();
  auto entry = std::make_shared<const RankInfoData>(rankInfo);
  rankInfoData = entry;
  RowView& view = ShowView(entry->IsSelf);
  ShowPlace(view, ArenaRules::BossPlace(entry->Id));
  ControlSteps::SetText(view.name.Get(), entry->Name);
  ControlSteps::SetText(view.score.Get(), StringUtil::ChangeNumSimStyle(entry->rankVal));
  ControlSteps::SetText(view.vip.Get(), ArenaRules::VipText(entry->vipLv));
  ControlSteps::SetText(view.lv.Get(), std::to_string(entry->level));
  WireTap([roleId = entry->roleId, serverId = entry->serverId] { NetAPI::RankDetail(roleId, serverId); });
}
