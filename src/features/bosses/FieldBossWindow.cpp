/*
 * Drives the wild boss screen from the stored boss records: opening registers the event handlers,
 * draws what the store holds and asks the server for fresh data, and later events redraw.
 * ShowWinData rebuilds the cells and chooses one; ShowChooseBoss then fills the detail panel and
 * rewires its buttons for that cell's boss. The choice, curWildBoss, is what the countdown, the
 * challenge and the popups start from, and a redraw normally finds it again by Id. Two repeating
 * timers serve the open window, one for the countdown and one for the full refresh.
 */
#include "features/bosses/FieldBossWindow.h"

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "app/TimeManager.h"
#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossFightStart.h"
#include "features/bosses/BossRules.h"
#include "features/bosses/CompetitionRankElement.h"
#include "features/bosses/FieldBossHistoryElement.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kPictureFolder = "Art/Handbook/";
constexpr float kTickSeconds = 1.0f;
// The developer mode's automatic attacks stop after this many a day.
constexpr int32_t kAutoAttacksPerDay = 14;

DateTime ServerNow() { return TimeManager::GetSingleton()->GetServerNowTime(); }

// Without a user record both the bought and the finished counts are taken as 0. Callers allow for
// a result below zero: ShowLeftNum clamps it and OnBuy tests for <= 0.
int32_t TicketsLeft() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return BossRules::TicketsLeft(DialogData::ConstantIntOr(BossRules::kFreeTicketsConstant, 0),
                                user ? user->WildBossBuy : 0, user ? user->WildBossFinish : 0);
}

// The base limit plus the extra of the player's VIP row: a base of 3 and a row granting 2 give 5.
// With no user record, or no row for the VIP level, only the base counts.
int32_t BuyLimit() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const auto* vip = user ? DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv)) : nullptr;
  return DialogData::ConstantIntOr(BossRules::kBuyLimitConstant, BossRules::kDefaultBuyLimit) +
         (vip ? vip->godslainbuytimel : 0);
}

int32_t TicketPrice() {
  return DialogData::ConstantIntOr(BossRules::kTicketPriceConstant, BossRules::kDefaultTicketPrice);
}

int32_t Gold() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->gold : 0;
}

void HidePopupOnMask(engine::GameObject* popup) {
  if (!popup) return;
  engine::Transform* mask = popup->GetTransform().Find("Mask");
  if (!mask) {
    engine::Log::Error("FieldBossWindow: the popup " + popup->Name() + " has no Mask; it closes by no tap");
    return;
  }
  // The tap handler captures a handle, not the raw pointer, and resolves it only when it fires.
  engine::Handle<engine::GameObject> shown(popup);
  ControlSteps::WireMask(
      &mask->GetGameObject(), [shown] { ControlSteps::SetActive(shown.Get(), false); }, std::nullopt);
}

}  // namespace

void FieldBossWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  bossIcon = Bind<engine::ui::Image>("Center/BossGroup/Boss/Image");
  bossLv = Bind<engine::ui::Text>("Center/BossGroup/Level/Value");
  bossName = Bind<engine::ui::Text>("Center/BossGroup/Level/Name");
  bossHp = Bind<engine::ui::Slider>("Center/BossGroup/Life/Slider");
  bossHpVal = Bind<engine::ui::Text>("Center/BossGroup/Life/Slider/Value");
  btnRank = Bind<engine::ui::Button>("Center/BossGroup/ViewRank");
  btnHistory = Bind<engine::ui::Button>("Center/BossGroup/ViewHistory");
  leftTime = Bind<engine::ui::Text>("Center/Info/LastCount/Value");
  btnBuyTime = Bind<engine::ui::Button>("Center/Info/LastCount/Buy");
  btnChallenge = Bind<engine::ui::Button>("Center/State/Open/Challenge");
  coolDown = Bind<engine::ui::Text>("Center/State/Open/TimeRemaining/Value");
  coolDownTitle = Bind<engine::ui::Text>("Center/State/Open/TimeRemaining/Title");
  RewardGrid = Bind<engine::RectTransform>("Center/RewardList/scroll_CompetitionRankElement/Viewport/Content");
  if (engine::GameObject* arrow = BindObject("Center/BossList/Left")) btnLeft = arrow;
  if (engine::GameObject* arrow = BindObject("Center/BossList/Right")) btnRight = arrow;
  MonsterGrid = Bind<engine::RectTransform>("Center/BossList/Scroll View/Viewport/Content");
  if (engine::GameObject* tips = BindObject("Center/BossList/Tips")) NoBoss = tips;
  if (engine::GameObject* popup = BindObject("Center/PopupRank")) PopupRank = popup;
  RankGrid = Bind<engine::RectTransform>("Center/PopupRank/Rank/scroll_CompetitionRankElement/Viewport/Content");
  if (engine::GameObject* tips = BindObject("Center/PopupRank/Rank/Tips")) NoRank = tips;
  if (engine::GameObject* popup = BindObject("Center/PopupHistory")) PopupHistory = popup;
  HistoryGrid =
      Bind<engine::RectTransform>("Center/PopupHistory/Rank/scroll_CompetitionRankElement/Viewport/Content");
  rankList = Bind<ScrollListView>("Center/PopupRank/Rank/scroll_CompetitionRankElement");
  historyList = Bind<ScrollListView>("Center/PopupHistory/Rank/scroll_CompetitionRankElement");
  if (engine::GameObject* tips = BindObject("Center/PopupHistory/Tips")) NoHistory = tips;

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  HidePopupOnMask(PopupRank.Get());
  HidePopupOnMask(PopupHistory.Get());
  ControlSteps::SetActive(btnLeft.Get(), false);
  ControlSteps::SetActive(btnRight.Get(), false);
}

void FieldBossWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::WildBossAttackPanel, this, &FieldBossWindow::WildBossAttackPanel);
  Observers().Add(GameStageEvents::WildBossBuy, this, &FieldBossWindow::WildBossBuy);
  Observers().Add(GameStageEvents::WildBossEnd, this, &FieldBossWindow::WildBossEnd);
  Observers().Add(GameStageEvents::WildBossOne, this, &FieldBossWindow::WildBossOne);
  Observers().Add(GameStageEvents::WildBossPanel, this, &FieldBossWindow::WildBossPanel);
  Observers().Add(GameStageEvents::WildBossRank, this, &FieldBossWindow::WildBossRank);
  Observers().Add(GameStageEvents::WildBossHistory, this, &FieldBossWindow::WildBossHistory);
  if (const auto boss = ControlSteps::ArgumentAt<WildBossData>(args, 0)) {
    // The boss may come as a record or as a shared pointer to one; either way it is copied, so the
    // choice does not depend on the caller's object. With no boss argument the previous choice
    // stays and ShowWinData looks for it again.
    curWildBoss = std::make_shared<const WildBossData>(*boss);
  } else if (const auto shared = ControlSteps::ArgumentAt<std::shared_ptr<WildBossData>>(args, 0)) {
    if (*shared) curWildBoss = std::make_shared<const WildBossData>(**shared);
  }
  // While true this holds back the automatic attack in ShowTimeLeft. WildBossPanel and WildBossOne
  // clear it, so the attack waits for one of those events after opening instead of acting on what
  // the store held before.
  EnterAuto = true;
  ShowWinData();
  RepeatWhileOpen(kTickSeconds, TickClock::Game, [this] { ShowTimeLeft(); });
  RepeatWhileOpen(BossRules::kFullRefreshSeconds, TickClock::Game, [] { NetAPI::WildBoss(); });
  NetAPI::WildBoss();
}

void FieldBossWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

const WildBossData* FieldBossWindow::Chosen() const {
  return curWildBoss ? DataManager::Get<WildBossData>(RecordKey::Int(curWildBoss->Id)) : nullptr;
}

const WildBossData* FieldBossWindow::RefreshChosen() {
  const WildBossData* stored = Chosen();
  // If the store no longer holds the boss, the old copy stays as the choice and nullptr is
  // returned, which is how the callers notice.
  if (stored) curWildBoss = std::make_shared<const WildBossData>(*stored);
  return stored;
}

void FieldBossWindow::ShowLeftNum() {
  ControlSteps::SetText(leftTime.Get(), std::to_string(std::max(0, TicketsLeft())));
}

void FieldBossWindow::ResetBossInfo() {
  ElementFactory::HideAll(listDrop);
  for (engine::ui::Text* text : {bossLv.Get(), bossName.Get(), bossHpVal.Get(), coolDown.Get(), coolDownTitle.Get()}) {
    ControlSteps::SetText(text, "");
  }
  if (bossHp) bossHp->SetValue(1.0f);
  // The listeners go along with the texts, so that when no boss gets chosen afterwards these
  // buttons do not act on the one shown before. ShowChooseBoss wires them again.
  for (engine::ui::Button* button : {btnChallenge.Get(), btnRank.Get(), btnHistory.Get()}) {
    if (button) button->OnClick().RemoveAllListeners();
  }
}

// Redraws the whole window from the store. The boss chosen is normally the one whose Id matches
// curWildBoss: with ids 1, 2 and 3 stored and 2 chosen, the second cell is selected again, and if
// 2 has gone the choice falls to the first cell.
void FieldBossWindow::ShowWinData() {
  ControlSteps::SetText(leftTime.Get(), "");
  ShowLeftNum();
  ControlSteps::Wire(btnBuyTime.Get(), *this, eSEType::ui_Button01, [this] { OnBuy(); });
  ResetBossInfo();
  ElementFactory::HideAll(listMonster);
  // The highlight is taken off before the pooled cells are reused, because the same cell may show
  // a different boss after the loop below.
  if (curChoose) curChoose->SetSelect(false);
  curChoose = nullptr;
  const auto stored = DataManager::GetList<WildBossData>();
  const bool none = !stored || stored->empty();
  ControlSteps::SetActive(NoBoss.Get(), none);
  if (none) return;
  const std::vector<WildBossData*>& bosses = *stored;
  // With no earlier choice the first stored boss is taken. This also guarantees that curWildBoss
  // is set before the loop compares its Id.
  if (!curWildBoss) curWildBoss = std::make_shared<const WildBossData>(*bosses.front());
  engine::RectTransform* parent = MonsterGrid.Get();
  if (!parent) return;
  const bool eggshell = GameSettings::Eggshell();
  MonsterElement* chosen = nullptr;
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    // Cells are reused by index. HideAll above has hidden the whole pool, so with 5 cells from an
    // earlier draw and 3 bosses now, the last 2 simply stay hidden.
    MonsterElement* cell =
        ElementFactory::TakePooled(listMonster, i, MonsterElement::kTemplatePath, *parent, "FieldBossWindow");
    if (!cell) return;
    cell->GetGameObject().SetActive(true);
    cell->ShowWildBoss(*bosses[i]);
    // In Eggshell mode the first boss with status 1 is taken, whatever was chosen before;
    // otherwise the Id decides.
    const bool pick = eggshell ? bosses[i]->status == 1 && !chosen : bosses[i]->Id == curWildBoss->Id;
    if (pick && !chosen) {
      chosen = cell;
      ShowChooseBoss(cell);
    }
  }
  // Reached with no choice when the chosen Id is gone from the store or, in Eggshell mode, when no
  // boss has status 1.
  if (!chosen && !listMonster.empty()) ShowChooseBoss(listMonster.front().Get());
}

// Makes the cell's boss the choice and fills the detail panel from it. A cell that has no boss yet
// is ignored and the current choice stays. A boss without a table row still becomes the choice,
// with empty texts, no picture and no drops.
void FieldBossWindow::ShowChooseBoss(MonsterElement* boss) {
  if (!boss || !boss->WildBoss) return;
  // The old cell is unselected before the new one is selected: when both are the same cell, the
  // other order would leave it without its highlight.
  if (MonsterElement* previous = curChoose.Get()) previous->SetSelect(false);
  boss->SetSelect(true);
  curChoose = boss;
  curWildBoss = boss->WildBoss;
  const WildBossData& record = *curWildBoss;
  const GodSlainCsvData* row = record.godSlainCsvData;
  const int64_t fullHp = row ? row->Hp : 0;
  if (bossHp) bossHp->SetValue(BossRules::HpFraction(record.curHp, fullHp));
  ControlSteps::SetText(bossHpVal.Get(),
                        row ? StringUtil::ChangeNumSimStyle(record.curHp) + "/" + StringUtil::ChangeNumSimStyle(fullHp)
                            : std::string());
  if (engine::ui::Image* icon = bossIcon.Get()) {
    icon->SetSprite(row ? ResourceManager::GetSingleton()->Load<engine::Sprite>(kPictureFolder + row->sIcon) : nullptr);
  }
  ControlSteps::SetText(bossLv.Get(), row ? std::to_string(row->level) : std::string());
  ControlSteps::SetText(bossName.Get(), row ? row->Name : std::string());
  ShowTimeLeft();
  // The rank and history handlers take the Id by value, since record refers into curWildBoss,
  // which a later choice replaces. The challenge handler instead reads curWildBoss when tapped.
  const int32_t id = record.Id;
  ControlSteps::Wire(btnChallenge.Get(), *this, eSEType::ui_Button01, [this] { OnChallenge(); });
  ControlSteps::Wire(btnRank.Get(), *this, eSEType::ui_Button01, [id] { NetAPI::WildBossRank(id); });
  ControlSteps::Wire(btnHistory.Get(), *this, eSEType::ui_Button01, [id] { NetAPI::WildBossHistory(id); });
  static const std::vector<int32_t> kNoDrops;
  ShowDrops(row ? row->fixDrop : kNoDrops, row ? row->otherDrop : kNoDrops);
}

void FieldBossWindow::ShowDrops(const std::vector<int32_t>& fixed, const std::vector<int32_t>& others) {
  ElementFactory::HideAll(listDrop);
  engine::RectTransform* parent = RewardGrid.Get();
  if (!parent) return;
  // One counter runs across both lists, so the fixed drops take the first pool places and the
  // others follow: 2 fixed and 3 others use places 0 to 1 and 2 to 4.
  std::size_t next = 0;
  const auto show = [&](int32_t itemId, bool mustDrop) {
    PropElement* icon =
        ElementFactory::TakePooled(listDrop, next++, PropElement::kTemplatePath, *parent, "FieldBossWindow");
    if (!icon) return;
    icon->GetGameObject().SetActive(true);
    icon->ShowGetDrop(itemId, 0, 0, {.showinfo = true, .mustDrop = mustDrop});
  };
  for (const int32_t id : fixed) show(id, true);
  for (const int32_t id : others) show(id, false);
}

// Runs on the one second timer and also each time a boss is chosen. While the countdown runs it
// only writes the texts. Once it is over, status 0 leads to a new request for this boss, and any
// other status may lead to an automatic attack in Eggshell mode.
void FieldBossWindow::ShowTimeLeft() {
  if (!curWildBoss) return;
  const WildBossData& boss = *curWildBoss;
  const BossRules::WildCountdown line =
      BossRules::WildBossCountdown(ServerNow(), boss.status, boss.reviveTime, boss.killedCdTime);
  ControlSteps::SetText(coolDown.Get(), line.value);
  ControlSteps::SetText(coolDownTitle.Get(), line.title);
  if (!line.over) return;
  if (boss.status == 0) {
    // Asked again at every tick until a reply shows the boss alive.
    NetAPI::WildBossOne(boss.Id);
    return;
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (GameSettings::Eggshell() && !EnterAuto && user && user->WildBossFinish <= kAutoAttacksPerDay) {
    // Set before the request goes out, so the following ticks do not send it again. The next
    // WildBossOne or WildBossPanel event opens the way for another attack.
    EnterAuto = true;
    NetAPI::WildBossAttackPanel(boss.Id);
  }
}

// The verdict is worked out at the tap from the server time and the current ticket count. An
// Attack verdict only sends the request; the fight opens when the WildBossAttackPanel event
// arrives.
void FieldBossWindow::OnChallenge() {
  if (!curWildBoss) return;
  const WildBossData& boss = *curWildBoss;
  switch (BossRules::WildChallenge(ServerNow(), boss.reviveTime, boss.killedCdTime, TicketsLeft(), boss.attack)) {
    case BossRules::ChallengeVerdict::NotYet:
      Windows().ShowTips(BossRules::kNotYetText);
      return;
    case BossRules::ChallengeVerdict::NoTickets:
      Windows().ShowTips(BossRules::kNoTicketsText);
      return;
    case BossRules::ChallengeVerdict::Attack:
      NetAPI::WildBossAttackPanel(boss.Id);
      return;
  }
}

// The limit and the gold are judged first, and the dialog opens only for the Ask verdict. Nothing
// is sent until the player confirms.
void FieldBossWindow::OnBuy() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  switch (BossRules::WildBuy(user ? user->WildBossBuy : 0, BuyLimit(), Gold(), TicketPrice())) {
    case BossRules::BuyVerdict::LimitReached:
      Windows().ShowTips(BossRules::kBuyLimitText);
      return;
    case BossRules::BuyVerdict::NoGold:
      Windows().ShowTips(BossRules::kNoGoldText);
      return;
    case BossRules::BuyVerdict::Ask:
      break;
  }
  // With no tickets left the text comes from the localization table; with at least one left the
  // player is told that unused attempts remain and asked whether to buy anyway.
  const std::string body = TicketsLeft() <= 0 ? Localization::GetText(BossRules::kBuyAgainText, "")
                                              : std::string("还有未使用的挑战次数\n使用元宝购买吗？");
  Windows().OpenWildBossBuy(
      "购买挑战次数", body,
      [this] {
        // Gold and price are read again because either may have changed while the dialog was open.
        if (Gold() >= TicketPrice()) {
          NetAPI::WildBossBuy();
          return;
        }
        Windows().ShowTips(BossRules::kNoGoldText);
      },
      {});
}

bool FieldBossWindow::WildBossAttackPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  static_cast<void>(BossFightStart::Open(StageSvrData::kWildBossFight, ePVEType::FieldBoss));
  return false;
}

bool FieldBossWindow::WildBossBuy(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Only the ticket count is redrawn, so the cells and the chosen boss stay as they are.
  ShowLeftNum();
  return false;
}

bool FieldBossWindow::WildBossEnd(const std::string& /*code*/, bool /*killed*/, int32_t bossId) {
  // Any stored boss triggers a full redraw, as its cell is in the list even when another boss is
  // chosen. An id the store does not hold changes nothing.
  if (DataManager::Get<WildBossData>(RecordKey::Int(bossId))) ShowWinData();
  return false;
}

// The boss in the event is not read: ShowWinData draws from the store, so the sender has to store
// the new record before notifying.
bool FieldBossWindow::WildBossOne(const std::string& /*code*/, const WildBossData& /*boss*/) {
  EnterAuto = false;
  ShowWinData();
  return false;
}

bool FieldBossWindow::WildBossPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Cleared before the redraw, because ShowWinData reaches ShowTimeLeft through the chosen cell
  // and the automatic attack may go out from there at once.
  EnterAuto = false;
  ShowWinData();
  return false;
}

bool FieldBossWindow::WildBossRank(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Refreshing first brings the newly stored ranking into the choice. A boss that is gone or has
  // no ranking gives a tip, and the popup is not opened.
  const WildBossData* boss = RefreshChosen();
  if (!boss || boss->listRank.empty()) {
    Windows().ShowTips("当前没有排名数据");
    return false;
  }
  ShowRank();
  return false;
}

bool FieldBossWindow::WildBossHistory(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Follows the same steps as WildBossRank, for the kill history.
  const WildBossData* boss = RefreshChosen();
  if (!boss || boss->listHistory.empty()) {
    Windows().ShowTips("当前没有历史数据");
    return false;
  }
  ShowHistory();
  return false;
}

namespace {

// Shows the popup with its list of the entries (rows made only for those on
// screen, each drawn from a copy of its entry) and the empty text when there
// are none.
template <typename Row, typename Draw>
void ShowPopup(engine::GameObject* popup, engine::GameObject* emptyText, ScrollListView* list,
               const std::vector<RankInfoData>& entries, Draw draw) {
  ControlSteps::SetActive(popup, true);
  ControlSteps::SetActive(emptyText, entries.empty());
  if (!list) return;
  // Capturing entries by value copies the whole vector, although the parameter is a reference.
  // Rows are drawn later, as the list scrolls, and by then the store may have replaced the record
  // the entries came from.
  list->BindAdapter(std::make_shared<RowAdapter<Row>>(
      static_cast<int>(entries.size()), Row::kSize, Row::kTemplatePath, "FieldBossWindow",
      [entries, draw](Row& row, int index) { draw(row, entries[static_cast<std::size_t>(index)]); }));
}

}  // namespace

void FieldBossWindow::ShowRank() {
  static const std::vector<RankInfoData> kNone;
  // The boss is looked up in the store again by Id. If it has gone, kNone stands in and the popup
  // shows its empty text.
  const WildBossData* boss = Chosen();
  ShowPopup<CompetitionRankElement>(PopupRank.Get(), NoRank.Get(), rankList.Get(), boss ? boss->listRank : kNone,
                                    [](CompetitionRankElement& row, const RankInfoData& entry) { row.ShowBossRank(entry); });
}

void FieldBossWindow::ShowHistory() {
  static const std::vector<RankInfoData> kNone;
  const WildBossData* boss = Chosen();
  ShowPopup<FieldBossHistoryElement>(
      PopupHistory.Get(), NoHistory.Get(), historyList.Get(), boss ? boss->listHistory : kNone,
      [](FieldBossHistoryElement& row, const RankInfoData& entry) { row.ShowWildBoss(entry); });
}
