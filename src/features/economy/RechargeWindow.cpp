/*
 * Runs a tabbed window through one redraw path: a tab change or a charge event reaches
 * ShowWinData, which first lets SetState work out the time left and the tabs on offer, then fills
 * the current tab's list from pooled elements. When SetState has to hide the current tab it
 * selects the recharge tab, and that nested redraw replaces the outer one. Between redraws a
 * one-second tick lowers leftTime locally, and SetState sets it anew from the server time. winType
 * decides what is drawn, so it has to be set before ShowWinData runs.
 */
#include "features/economy/RechargeWindow.h"

#include "app/ClientConfig.h"
#include "app/EventNames.h"
#include "app/TimeManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/LoginInfoData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/GiftElement.h"
#include "features/economy/RechargeElement.h"
#include "features/economy/RechargeRules.h"
#include "screens/GameSDK.h"
#include "screens/main/MainScreenRules.h"
#include "ui/dialogs/DialogData.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr int32_t kAndroid = 2;
constexpr int32_t kTopBarMain = 1;


// An absent list becomes an empty vector, so callers loop over the result without a check of their
// own.
template <typename Row>
std::vector<Row*> Rows() {
  auto rows = DataManager::GetList<Row>();
  return rows ? std::move(*rows) : std::vector<Row*>{};
}

}  // namespace

void RechargeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  table = Bind<Table>("Center/List/Btns");
  if (engine::GameObject* list = BindObject("Center/List/scroll_Recharge")) rechargeObj = list;
  rechargeGrid = Bind<engine::RectTransform>("Center/List/scroll_Recharge/Viewport/Content");
  if (engine::GameObject* list = BindObject("Center/List/scroll_Gift")) giftObj = list;
  giftGrid = Bind<engine::RectTransform>("Center/List/scroll_Gift/Viewport/Content");
  listRect = Bind<engine::RectTransform>("Center/List");
  rechargeTime = Bind<engine::ui::Text>("Center/List/Time");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnVip = Bind<engine::ui::Button>("Center/List/btn_VIP");
  if (engine::GameObject* dot = BindObject("Center/List/btn_VIP/Animator/imgRedPoint")) vipRedPoint = dot;
  txtContact = Bind<engine::ui::Text>("Bottom/txt_Contact");

  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnVip.Get(), *this, eSEType::ui_Button01, [this] { Windows().OpenWindow(WindowID::VipWindow); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  // Taller screens than the reference get a longer list.
  GrowWithScreen(listRect.Get());
  // The contact line names the configured player group; on Android the
  // Android group's number stands in its place.
  if (engine::ui::Text* contact = txtContact.Get()) {
    // Done at creation and not at each opening, because the replacement uses up the mark. Only the
    // first "{0}" is replaced; a text without one is set back unchanged.
    std::string text = contact->GetText();
    const std::string_view mark = "{0}";
    const std::string& group = ClientConfig::Active().PlayerGroup(GameSDK::GetPlatform() == kAndroid);
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), group);
    contact->SetText(text);
  }
}

void RechargeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // On Android the contact line shows only for a login record of type 0, and is hidden when there
  // is no record. Other platforms leave its state alone.
  if (GameSDK::GetPlatform() == kAndroid && txtContact) {
    const LoginInfoData* login = DataManager::Get<LoginInfoData>();
    ControlSteps::SetActive(&txtContact->GetGameObject(), login && login->type == 0);
  }
  // The first two events redraw the whole window; ChargeGift runs SetState alone, which refreshes
  // the tabs, the time left and the red dot.
  Observers().Add(GameChargeEvents::ChargeSuccess, this, &RechargeWindow::ChargeSuccess);
  Observers().Add(UserInfoEvents::ChargePackage, this, &RechargeWindow::ChargeSuccess);
  Observers().Add(GameChargeEvents::ChargeGift, this, &RechargeWindow::ChargeGift);
  RepeatWhileOpen(1, TickClock::Real, [this] { CountDown(); });
  // The window is kept between openings. With the old value left in place, ChangeTab would ignore
  // a reopening on the tab shown last and nothing would be redrawn.
  winType = 0;
  ControlSteps::SetText(rechargeTime.Get(), "");
  leftTime = 0;
  // The tab is selected last, because its redraw sets winType, leftTime and the time text, which
  // the resets above would otherwise wipe.
  SelectTab(ControlSteps::FirstInt(args, RechargeRules::kRechargeTab));
}

void RechargeWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
}

// The table is expected to report the change through the changeTab callback set in OnCreate.
// Without a table ChangeTab is called directly, so the window still draws.
void RechargeWindow::SelectTab(int32_t index) {
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(index, false);
  } else {
    ChangeTab(index);
  }
}

void RechargeWindow::ChangeTab(int32_t index) {
  if (index == winType) return;
  // Set before drawing, since ShowWinData and SetState both read it.
  winType = index;
  ShowWinData();
}

bool RechargeWindow::ChargeSuccess(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Called directly, as ChangeTab would drop a redraw of the tab already shown.
  ShowWinData();
  return false;
}

bool RechargeWindow::ChargeGift(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // The list on screen is left as it is, unless SetState has to leave the current tab.
  SetState();
  return false;
}

void RechargeWindow::ShowTabShown(int32_t tab, bool shown) {
  Table* tabs = table.Get();
  // Tabs count from 1 and their children from 0, so tab 3 is child 2. A tab without a child is
  // skipped.
  if (!tabs || tab < 1 || static_cast<std::size_t>(tab) > tabs->listTabChild.size()) return;
  ControlSteps::SetActive(tabs->listTabChild[static_cast<std::size_t>(tab) - 1].Get(), shown);
}

void RechargeWindow::SetState() {
  ControlSteps::SetActive(vipRedPoint.Get(), false);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t period = DialogData::ConstantIntOr(RechargeRules::kLimitedPeriodRow, 0);
  const DateTime created = DataHelper::TransTimeSpanToDateTime(user ? user->createTime : int64_t{0});
  // Taken from the server time at each call, so an error in CountDown's local steps lasts only
  // until the next redraw. A period of 3600 with 3000 seconds gone gives 600.
  leftTime = RechargeRules::LeftTime(period, TimeManager::GetSingleton()->GetServerNowTime().SecondsSince(created));
  if (MainScreenRules::HasVipGift(user)) ControlSteps::SetActive(vipRedPoint.Get(), true);
  const bool limitedShown = leftTime > 0;
  // Without a user record the counts are empty, so one pack above 2000 in the table is enough to
  // offer the tab.
  const bool otherShown =
      RechargeRules::ShowsOtherTab(Rows<ChargePackCsvData>(), user ? user->dicChargePack : std::map<int32_t, int32_t>{});
  ShowTabShown(RechargeRules::kLimitedTab, limitedShown);
  ShowTabShown(RechargeRules::kOtherTab, otherShown);
  const int32_t shown = RechargeRules::ShownTab(winType, limitedShown, otherShown);
  // Comes last because it can lead through ShowWinData back into this method, then with winType 1.
  // ShownTab returns tab 1 unchanged, so the second pass switches nothing and the nesting ends.
  if (shown != winType) SelectTab(shown);
}

void RechargeWindow::ShowWinData() {
  // Remembered because SetState can change winType. Opened on tab 2 with no time left, the nested
  // call has already drawn tab 1, and going on here would fill that list a second time.
  const int32_t drawing = winType;
  SetState();
  // A hidden tab fell back to the recharge list, which has drawn itself.
  if (winType != drawing) return;
  ControlSteps::SetActive(rechargeObj.Get(), winType == RechargeRules::kRechargeTab);
  // The limited gifts and the other packs share one list object and one pool; only the filter in
  // ShowPacks differs.
  ControlSteps::SetActive(giftObj.Get(), winType != RechargeRules::kRechargeTab);
  switch (winType) {
    case RechargeRules::kLimitedTab:
      ShowGift();
      break;
    case RechargeRules::kOtherTab:
      ShowOther();
      break;
    default:
      ShowCharge();
      break;
  }
}

void RechargeWindow::ShowCharge() {
  ControlSteps::SetText(rechargeTime.Get(), "");
  // Elements are reused by position, so all are hidden first and the loop shows again only those
  // that have a row. After a table with fewer rows, no old offer stays visible.
  ElementFactory::HideAll(listCharge);
  engine::RectTransform* parent = rechargeGrid.Get();
  if (!parent) return;
  const std::vector<ChargeShopCsvData*> rows = Rows<ChargeShopCsvData>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RechargeElement* item = ElementFactory::TakePooled(listCharge, i, kRechargeTemplate, *parent, "RechargeWindow");
    // If an element cannot be had, the remaining rows are left out too.
    if (!item) return;
    item->GetGameObject().SetActive(true);
    item->ShowRecharge(*rows[i]);
  }
}

void RechargeWindow::ShowGift() {
  // Relies on the leftTime SetState has just worked out; from the next tick on, CountDown rewrites
  // this text.
  ControlSteps::SetText(rechargeTime.Get(), leftTime > 0 ? DataHelper::TranSecondToRecharge(leftTime) : "");
  ShowPacks(true);
}

void RechargeWindow::ShowOther() {
  ControlSteps::SetText(rechargeTime.Get(), "");
  ShowPacks(false);
}

void RechargeWindow::ShowPacks(bool limited) {
  ElementFactory::HideAll(listGift);
  engine::RectTransform* parent = giftGrid.Get();
  if (!parent) return;
  // Counts only packs that pass the filter, so pool positions have no gaps: for the limited list,
  // ids 1001, 2000 and 1005 take position 0, none and position 1.
  std::size_t shown = 0;
  for (const ChargePackCsvData* row : Rows<ChargePackCsvData>()) {
    if (!(limited ? RechargeRules::IsLimitedPack(row->Id) : RechargeRules::IsOtherPack(row->Id))) continue;
    GiftElement* item = ElementFactory::TakePooled(listGift, shown++, kGiftTemplate, *parent, "RechargeWindow");
    if (!item) return;
    item->GetGameObject().SetActive(true);
    item->ShowGift(*row);
  }
}

void RechargeWindow::CountDown() {
  // Tells the tick that reaches 0 from the later ones that find it there already. From 1 the step
  // gives 0 and the tab is left; on the next tick this is false and nothing is switched.
  const bool wasRunning = leftTime > 0;
  if (wasRunning) --leftTime;
  // The time runs down on the other tabs as well, but the text belongs to the limited gifts alone.
  if (winType != RechargeRules::kLimitedTab) return;
  ControlSteps::SetText(rechargeTime.Get(), DataHelper::TranSecondToRecharge(leftTime));
  if (wasRunning && leftTime == 0) {
    ShowTabShown(RechargeRules::kLimitedTab, false);
    // The recharge list's redraw also clears the time text written above.
    SelectTab(RechargeRules::kRechargeTab);
  }
}
