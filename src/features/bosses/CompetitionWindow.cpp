/*
 * Runs the arena window with its ranking tab and its challenger tab. Showing a tab sends a
 * request, and the reply comes back as an event whose handler redraws from the data store; the
 * ranking is also drawn from the store before its reply. Both lists come from the same stored
 * entry type, split by key range in Entries. ShowArenaRank leaves the player's own place in
 * FightManager's PVPRank, which ShowArenaList later reads. An accepted fight closes the windows
 * and opens the battle.
 */
#include "features/bosses/CompetitionWindow.h"

#include <any>
#include <utility>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/records/ArenaKingData.h"
#include "data/records/ArenaRankInfoData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bosses/ArenaRules.h"
#include "features/bosses/CompetitionElement.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/ContestRows.h"
#include "net/NetAPI.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/SkinModel.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kFromArena = 2;
// Key of the rank-1 entry, both when walking the list and when looking it up in the store.
constexpr int32_t kKingId = 1;
// PVPRank while the player's own row is not in the list; ShowArenaList shows it as "未上榜".
constexpr int32_t kNotListed = -1;

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

void ShowTip(int32_t textId) { Windows().ShowTips(Localization::GetText(textId, "")); }

void Silence(engine::ui::Button* button) {
  if (button) button->OnClick().RemoveAllListeners();
}

// Ranked players have keys below kOpponentKeyBase and challengers above it; an entry at exactly
// that key goes in neither list. The pointers are borrowed from the store, so callers use them at
// once or copy the entries.
std::vector<const ArenaRankInfoData*> Entries(bool challengers) {
  std::vector<const ArenaRankInfoData*> found;
  const auto stored = DataManager::GetList<ArenaRankInfoData>();
  if (!stored) return found;
  for (const ArenaRankInfoData* entry : *stored) {
    const bool challenger = entry->Id > ArenaRankInfoData::kOpponentKeyBase;
    const bool listed = entry->Id < ArenaRankInfoData::kOpponentKeyBase;
    if (challengers ? challenger : listed) found.push_back(entry);
  }
  return found;
}

}  // namespace

void CompetitionWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  table = Bind<Table>("Bottom/Label");
  leftTimes = Bind<engine::ui::Text>("Bottom/ChallengeTimes/Value");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  // The handle is assigned only when the object is found; otherwise it keeps its empty default.
  if (engine::GameObject* panel = BindObject("Center/LabelRank")) Rank = panel;
  if (engine::GameObject* panel = BindObject("Center/LabelChallenge")) Challenge = panel;
  if (engine::GameObject* model = BindObject("Center/LabelRank/Master/Icon/chaotian_front_idle")) firstModel = model;
  if (engine::GameObject* holder = BindObject("Center/LabelRank/Master/Icon")) modelParent = &holder->GetTransform();
  const std::string info = "Center/LabelRank/Master/Info/";
  firstName = Bind<engine::ui::Text>(info + "Name/Value");
  firstLv = Bind<engine::ui::Text>(info + "Level/Value");
  firstScore = Bind<engine::ui::Text>(info + "Score/Value");
  firstTime = Bind<engine::ui::Text>(info + "Time/Value");
  firstAdore = Bind<engine::ui::Text>(info + "Adore/Value");
  btnInfo = Bind<engine::ui::Button>("Center/LabelRank/Master/Btns/Info");
  btnAdore = Bind<engine::ui::Button>("Center/LabelRank/Master/Btns/Adore");
  btnChall = Bind<engine::ui::Button>("Center/LabelRank/Master/Btns/Challenge");
  rankListGrid = Bind<engine::RectTransform>("Center/LabelRank/Rank/scroll_CompetitionRankElement/Viewport/Content");
  rankList = Bind<ScrollListView>("Center/LabelRank/Rank/scroll_CompetitionRankElement");
  challListGrid =
      Bind<engine::RectTransform>("Center/LabelChallenge/ChallengeObject/scroll_CompetitionElement/Viewport/Content");
  if (engine::GameObject* none = BindObject("Center/LabelChallenge/ChallengeObject/None")) myFirst = none;
  myName = Bind<engine::ui::Text>("Center/LabelChallenge/MyData/MyInfo/Name/Value");
  myScore = Bind<engine::ui::Text>("Center/LabelChallenge/MyData/MyInfo/Level/Value");
  const std::string mine = "Center/LabelChallenge/MyData/Btns/";
  btnRefresh = Bind<engine::ui::Button>(mine + "Refresh");
  btnEquip = Bind<engine::ui::Button>(mine + "MyEquip");
  btnPet = Bind<engine::ui::Button>(mine + "MyPet");
  btnSkill = Bind<engine::ui::Button>(mine + "MySkill");

  // These buttons do the same thing whatever is shown, so they are wired once here. The king's
  // buttons and Refresh depend on drawn data and are wired in ShowKing and ShowArenaList.
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  // Opened from here, the character panel and the pets come back to tab 2.
  ControlSteps::Wire(btnEquip.Get(), *this, eSEType::ui_Button01,
                     [] { FeatureNav::OpenFeature(WindowID::PlayerWindow, {kFromArena}); });
  ControlSteps::Wire(btnPet.Get(), *this, eSEType::ui_Button01, [] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kPet, MainScreenRules::UnlockTipStyle::OpensAtLevel)) {
      FeatureNav::OpenFeature(WindowID::PetWindow, {kFromArena});
    }
  });
  ControlSteps::Wire(btnSkill.Get(), *this, eSEType::ui_Button01,
                     [] { FeatureNav::OpenFeature(WindowID::SkillWindow, {kFromArena}); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
}

void CompetitionWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // The observers are added before a tab is chosen, because choosing one sends the request whose
  // reply they handle.
  Observers().Add(GameArenaEvents::ArenaBuyNum, this, &CompetitionWindow::ArenaBuyNum);
  Observers().Add(GameArenaEvents::ArenaList, this, &CompetitionWindow::ArenaList);
  Observers().Add(GameArenaEvents::ArenaRank, this, &CompetitionWindow::ArenaRank);
  Observers().Add(GameArenaEvents::ArenaWorship, this, &CompetitionWindow::ArenaWorship);
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &CompetitionWindow::UserBasePropUpdate);
  Observers().Add(GameArenaEvents::ArenaFightBegin, this, &CompetitionWindow::ArenaFightBegin);
  // ChangeTab ignores the tab already held in winType. Resetting it lets a reopened window draw
  // and request again even on the tab it last showed.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, kRankTab);
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    // Without a tab control nothing would call changeTab, so the content is switched directly.
    ChangeTab(tab);
  }
}

void CompetitionWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void CompetitionWindow::ChangeTab(int32_t index) {
  // Choosing the current tab again sends no second request.
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

void CompetitionWindow::ShowWinData() {
  ControlSteps::SetActive(Rank.Get(), winType == kRankTab);
  ControlSteps::SetActive(Challenge.Get(), winType == kChallengeTab);
  if (winType == kChallengeTab) {
    // Nothing is drawn from the store here: the challengers appear when the ArenaList event
    // arrives.
    NetAPI::ArenaList();
  } else if (winType == kRankTab) {
    // Drawn from the store at once, and again when the fresh list arrives.
    ShowArenaRank();
    // Scrolling back to the top belongs to the tab change; ShowArenaRank also runs for replies and
    // has no such step of its own.
    if (engine::RectTransform* rows = rankListGrid.Get()) rows->SetAnchoredPosition({0, 0});
    NetAPI::ArenaRank();
  }
  ShowLeftTimes();
}

void CompetitionWindow::ShowLeftTimes() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ControlSteps::SetText(leftTimes.Get(), std::to_string(user ? ArenaRules::FreeChallenges(*user) : 0));
}

// Puts the panel into its empty state before each redraw, so a list without a rank-1 entry does
// not leave the former king's texts or buttons behind. ShowKing then turns on what applies.
void CompetitionWindow::ClearKingPanel() {
  for (engine::ui::Text* text : {firstName.Get(), firstLv.Get(), firstScore.Get(), firstTime.Get(), firstAdore.Get()}) {
    ControlSteps::SetText(text, "");
  }
  // With no king drawn the panel offers nothing to tap.
  for (engine::ui::Button* button : {btnInfo.Get(), btnAdore.Get(), btnChall.Get()}) {
    Silence(button);
    if (button) ControlSteps::SetActive(&button->GetGameObject(), false);
  }
}

// Redraws the king panel and the list from the store. The steps depend on each other: the panel is
// cleared first, arenaKingData is replaced before the loop because ShowKing reads it, and
// listRankerData is complete before the adapter takes its size.
void CompetitionWindow::ShowArenaRank() {
  ClearKingPanel();
  // Reset first, so a player who dropped out of the list does not keep an old place.
  FightManager::Instance()->PVPRank = kNotListed;
  const std::vector<const ArenaRankInfoData*> entries = Entries(false);
  const ArenaKingData* king = DataManager::Get<ArenaKingData>();
  arenaKingData = king ? std::make_shared<const ArenaKingData>(*king) : nullptr;
  listRankerData.clear();
  for (const ArenaRankInfoData* entry : entries) {
    // Rows are drawn later, on the list's demand, so the entries are copied instead of keeping
    // pointers into the store.
    listRankerData.push_back(*entry);
    if (entry->Id == kKingId) ShowKing(*entry);
    if (entry->IsSelf) FightManager::Instance()->PVPRank = entry->Id;
  }
  if (ScrollListView* list = rankList.Get()) {
    list->BindAdapter(std::make_shared<RowAdapter<CompetitionRankElement>>(
        static_cast<int>(listRankerData.size()), CompetitionRankElement::kSize, kRankRowTemplate, "CompetitionWindow",
        [this](CompetitionRankElement& row, int index) {
          // Reads the member through this, so listRankerData must not shrink while an adapter with
          // the old count is bound; ShowArenaRank refills it and binds a new one together.
          row.ShowRank(listRankerData[static_cast<std::size_t>(index)]);
        }));
  }
}

// Expects ClearKingPanel to have run and arenaKingData to be current. Name, level, score and model
// come from the rank-1 entry; worship count, reign time and the id behind Info come from the
// king's record.
void CompetitionWindow::ShowKing(const ArenaRankInfoData& entry) {
  ControlSteps::SetText(firstName.Get(), entry.Name);
  ControlSteps::SetText(firstLv.Get(), std::to_string(entry.level));
  ControlSteps::SetText(firstScore.Get(), std::to_string(entry.rankVal));
  if (const SkinCsvData* skin = ArenaRules::SkinOrFirst(entry.skinId, entry.skinLv); skin && modelParent) {
    SkinModel::ShowFront(firstModel, *modelParent, skin->resource, "CompetitionWindow");
  }
  // Without the king's record there is nobody to look at or worship: the
  // panel shows the rank-1 entry alone.
  if (!arenaKingData) return;
  ControlSteps::SetText(firstAdore.Get(), std::to_string(arenaKingData->AdornNum));
  ControlSteps::SetText(firstTime.Get(),
                        ArenaRules::ReignText(arenaKingData->Time, TimeManager::Instance()->GetServerNowTime()));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (btnInfo) ControlSteps::SetActive(&btnInfo->GetGameObject(), !entry.IsSelf);
  ControlSteps::Wire(btnInfo.Get(), *this, eSEType::ui_Button01,
                     [kingId = arenaKingData->Id] { NetAPI::ArenaHumanDetail(kingId); });
  // Worship is offered only for another player, with the user record loaded and ArenaAdore still
  // 0.
  if (btnAdore) ControlSteps::SetActive(&btnAdore->GetGameObject(), !entry.IsSelf && user && user->ArenaAdore == 0);
  ControlSteps::Wire(btnAdore.Get(), *this, eSEType::ui_Button01, [this] { Worship(); });
}

// Reads both records again at the tap, as they may have changed since the panel was drawn. The
// button was hidden by the rank-1 entry's IsSelf, while this check compares with the king's
// record, so the player may still turn out to be the king.
void CompetitionWindow::Worship() {
  const ArenaKingData* king = DataManager::Get<ArenaKingData>();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!king || !user) return;
  if (user->roleId == king->Id) {
    ShowTip(kWorshipSelfText);
    return;
  }
  NetAPI::ArenaWorship(king->Id);
}

// Reuses the rows in listChallenger: all are hidden first, then one is shown per challenger. With
// 5 rows from before and 3 challengers now, the last 2 stay hidden.
void CompetitionWindow::ShowArenaList() {
  // Wired when a list is drawn, so Refresh does nothing before the first reply.
  ControlSteps::Wire(btnRefresh.Get(), *this, eSEType::ui_Button01, [] { NetAPI::ArenaList(); });
  const std::vector<const ArenaRankInfoData*> challengers = Entries(true);
  ElementFactory::HideAll(listChallenger);
  ControlSteps::SetActive(myFirst.Get(), challengers.empty());
  if (engine::RectTransform* parent = challListGrid.Get()) {
    for (std::size_t i = 0; i < challengers.size(); ++i) {
      CompetitionElement* item =
          ContestRows::ShowRow(listChallenger, i, kChallengerTemplate, *parent, "CompetitionWindow");
      // Without a row for this index the rest are not tried.
      if (!item) break;
      item->ShowChallenger(*challengers[i], [this](const ArenaRankInfoData& entry) { ChallengeOne(entry); });
    }
  }
  // The place comes from the last ShowArenaRank, not from the challenger reply.
  const int32_t rank = FightManager::Instance()->PVPRank;
  ControlSteps::SetText(myName.Get(), rank == kNotListed ? "未上榜" : std::to_string(rank));
  ControlSteps::SetText(myScore.Get(), "");
  ControlSteps::SetText(myScore.Get(), std::to_string(ArenaRules::LoadoutsScore()));
}

// Called from a challenger row's button. With no challenges left it offers to buy one and stops
// there, so the player has to tap Challenge again after buying; otherwise it asks for confirmation
// before the fight request.
void CompetitionWindow::ChallengeOne(const ArenaRankInfoData& entry) {
  ControlSteps::PlaySE(eSEType::ui_Button01);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  if (ArenaRules::FreeChallenges(*user) <= 0) {
    Windows().OpenAdventure(kBuyDialogType, "购买挑战次数", [] {
      // The gold is read when the purchase is confirmed, since it may have changed while the
      // dialog was open.
      const UserInfoData* buyer = DataManager::Get<UserInfoData>();
      if (buyer && ArenaRules::CanBuyChallenge(buyer->gold)) {
        NetAPI::ArenaBuyNum();
      } else {
        ShowTip(kNoGoldText);
      }
    }, {});
    return;
  }
  // The role id and the rank, with the key base taken off, are captured by value: the popup may
  // outlive the row's entry.
  Windows().OpenTwoBtnPopup(Localization::GetText(kConfirmFightText, ""),
                            [roleId = entry.roleId, rank = entry.Id % ArenaRankInfoData::kOpponentKeyBase] {
                              NetAPI::ArenaFightBegin(roleId, rank);
                            });
}

// Only tells the player; the number of challenges left is redrawn by UserBasePropUpdate.
bool CompetitionWindow::ArenaBuyNum(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowTip(kBoughtText);
  return false;
}

bool CompetitionWindow::ArenaList(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowArenaList();
  return false;
}

bool CompetitionWindow::ArenaRank(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowArenaRank();
  return false;
}

// If the stored rank-1 player is still the king, a redraw is enough to update the count and the
// Worship button. Otherwise a fresh ranking is requested, and its ArenaRank event does the
// drawing.
bool CompetitionWindow::ArenaWorship(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  const auto* first = DataManager::Get<ArenaRankInfoData>(RecordKey::Int(kKingId));
  const ArenaKingData* king = DataManager::Get<ArenaKingData>();
  // Without the rank-1 entry or the king's record, the fresh list tells who
  // reigns.
  if (first && king && first->roleId == king->Id) {
    ShowArenaRank();
  } else {
    NetAPI::ArenaRank();
  }
  return false;
}

// Keeps the number of challenges left current whenever the user's base properties change.
bool CompetitionWindow::UserBasePropUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowLeftTimes();
  return false;
}

// The order matters: closing comes first so that it does not take the battle window with it, and
// the scene is already PVP when that window opens.
bool CompetitionWindow::ArenaFightBegin(const std::string& /*code*/, StageSvrData record) {
  Windows().CloseAllWindow();
  FightManager::Instance()->FightScene = eFightScene::PVP;
  // The record is moved into a shared pointer, which std::any can hold; the receiver has to cast
  // to exactly std::shared_ptr<StageSvrData>.
  Windows().OpenWindow(WindowID::FightWindow, {std::any(std::make_shared<StageSvrData>(std::move(record)))});
  return false;
}
