/*
 * Fills one pooled leaderboard row from a rank record. ShowRank finds the controls on first use,
 * keeps a copy of the record, shows either the own or the other look, and sets the tap last. Since
 * a row is reused for different players, every call sets visibility, texts and tap again.
 */
#include "features/bosses/RankElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/RankInfoData.h"
#include "data/records/UserInfoData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/ArenaRules.h"
#include "features/bosses/RankRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void RankElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

RankElement::RowView RankElement::FindView(const char* path) {
  const std::string base = std::string("offset/") + path;
  RowView view;
  if (engine::GameObject* root = BindObject(base)) view.root = root;
  view.rankIcon = Bind<engine::ui::Image>(base + "/img_Rank");
  view.rankIndex = Bind<engine::ui::Text>(base + "/txt_Rank");
  view.name = Bind<engine::ui::Text>(base + "/txt_Name");
  view.vip = Bind<engine::ui::Text>(base + "/txt_Vip");
  view.rankVal = Bind<engine::ui::Text>(base + "/txt_Value");
  return view;
}

void RankElement::FindControls() {
  if (found_) return;
  // Set before Awake, so that a call coming back through OnCreate stops at the check above.
  found_ = true;
  // A row made under a hidden tab is drawn before the engine wakes it.
  Element::Awake();
  Other = FindView("Other");
  Mine = FindView("Mine");
  button_ = GetGameObject().GetComponent<engine::ui::Button>();
}

void RankElement::ShowRank(const RankInfoData& rankInfo, int32_t Type) {
  FindControls();
  // Copied before the old pointer is replaced, so passing in the row's own current record also
  // works.
  auto row = std::make_shared<const RankInfoData>(rankInfo);
  rankInfoData = row;
  const bool own = row->IsSelf;
  ControlSteps::SetActive(Other.root.Get(), !own);
  ControlSteps::SetActive(Mine.root.Get(), own);
  // Done for both looks: a reused row that becomes the player's own would otherwise still ask for
  // the previous player's details.
  if (engine::ui::Button* button = button_.Get()) button->OnClick().RemoveAllListeners();
  RowView& view = own ? Mine : Other;
  const ArenaRules::Place place = ArenaRules::ArenaPlace(RankRules::PlaceOf(row->Id));
  if (engine::ui::Image* medal = view.rankIcon.Get()) {
    ControlSteps::SetActive(&medal->GetGameObject(), place.medal);
    if (place.medal) medal->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", place.sprite));
  }
  if (view.rankIndex) ControlSteps::SetActive(&view.rankIndex->GetGameObject(), !place.medal);
  ControlSteps::SetText(view.rankIndex.Get(), place.text);
  // Without user data the own row falls back to the name and VIP level in the record.
  const UserInfoData* user = own ? DataManager::Get<UserInfoData>() : nullptr;
  ControlSteps::SetText(view.name.Get(), user ? user->Name : row->Name);
  ControlSteps::SetText(view.vip.Get(), ArenaRules::VipText(user ? user->viplv : row->vipLv));
  ControlSteps::SetText(view.rankVal.Get(), RankRules::ValueText(*row, Type));
  if (own) return;
  // The ids are captured by value, so the tap does not depend on the record staying alive.
  ControlSteps::Wire(button_.Get(), *this, eSEType::ui_Button01,
                     [roleId = row->roleId, serverId = row->serverId] { NetAPI::RankDetail(roleId, serverId); });
}
