/*
 * Runs the smelting window's material and equipment tabs on one set of cost, rate and confirm
 * controls. OnOpen picks the tab, ChangeTab records it in winType, and ShowWinData drops the
 * ticked pieces, switches the visible parts and calls ShowMaterial or ShowMagic. Selections come
 * in through ChangeSuccess and ChangeMagicSuccess, which renew the shown rate and, for materials,
 * the cost. Confirming checks selection and coin, asks in a popup and sends the request; GameSmelt
 * then redraws the tab.
 */
#include "features/bag/SmeltWindow.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/SmeltElement.h"
#include "features/bag/SmeltRules.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

// The help rows of the two tabs are the tab plus this.
constexpr int32_t kHelpRowOffset = 2;


// Gives the object above the icon, such as "Center/Main/Icon2", so that a slot is switched
// together with everything under it.
engine::GameObject* ParentOf(PropElement* icon) {
  if (!icon) return nullptr;
  engine::Transform* parent = icon->GetGameObject().GetTransform().Parent();
  return parent ? &parent->GetGameObject() : nullptr;
}

// Without a user record the coin reads as 0, so a smelt that costs anything is refused.
int64_t Coin() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->coin : 0;
}

int32_t PlayerLevel() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->level : 0;
}

// Shown in full style; a cost beyond 32 bits shows the largest number.
std::string CostText(int64_t cost) {
  return StringUtil::ChangeNumAllStyle(
      static_cast<int32_t>(std::min<int64_t>(cost, std::numeric_limits<int32_t>::max())));
}

}  // namespace

void SmeltWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnSmelt = Bind<engine::ui::Button>("Bottom/btnDecompose");
  costVal = Bind<engine::ui::Text>("Bottom/Cost/Value");
  successVal = Bind<engine::ui::Text>("Bottom/Success/Value");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  table = Bind<Table>("Center/Main/Btns");
  magicDetail = BindObject("Center/Main/Other");
  magicName = Bind<engine::ui::Text>("Center/Main/Other/txtName");
  magicIcon = Bind<PropElement>("Center/Main/Icon1/c_PropElement");
  iconName = Bind<engine::ui::Text>("Center/Main/Icon1/txtName");
  materialIcon1 = Bind<PropElement>("Center/Main/Icon2/c_PropElement");
  materialIcon2 = Bind<PropElement>("Center/Main/Icon3/c_PropElement");
  listRect = Bind<engine::RectTransform>("Center/Detail");
  propList = BindObject("Center/Detail/Prop");
  propGrid = Bind<engine::RectTransform>("Center/Detail/Prop/Scroll_SmeltElement/Viewport/Content");
  magicList = BindObject("Center/Detail/Other");
  magicGrid = Bind<engine::RectTransform>("Center/Detail/Other/Scroll_PropElement/Viewport/Content");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  // winType is read at the press: tab 1 opens help row 3, tab 2 opens row 4.
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {winType + kHelpRowOffset}); });
  // Set here so that the handler is in place before OnOpen chooses the first tab.
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  GrowWithScreen(listRect.Get());
}

void SmeltWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameItemEvents::GameSmelt, this, &SmeltWindow::GameSmelt);
  // 0 is neither tab's number, so ChangeTab draws the first tab even if it was the one shown
  // before the window closed.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, SmeltRules::kMaterialTab);
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    // Without the bar nothing would report the tab, so it is drawn directly.
    ChangeTab(tab);
  }
}

void SmeltWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void SmeltWindow::ChangeTab(int32_t index) {
  if (index > SmeltRules::kEquipTab) {
    Windows().ShowTips(SmeltRules::kNotOpenText);
    // Nothing changes, so the bar stays lit on the tab that is shown.
    if (Table* tabs = table.Get(); tabs && winType > 0) tabs->SetTabIndex(winType, false);
    return;
  }
  // Choosing the shown tab again stops here; a redraw would set the stakes to 0 and drop the
  // ticks.
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

void SmeltWindow::ShowWinData() {
  // Dropped at each redraw, after a smelt as well as on a tab change, since ticked pieces may be
  // gone by then.
  listChoose.clear();
  const bool materials = winType != SmeltRules::kEquipTab;
  ControlSteps::SetActive(ParentOf(materialIcon1.Get()), materials);
  ControlSteps::SetActive(ParentOf(materialIcon2.Get()), materials);
  ControlSteps::SetActive(magicDetail.Get(), !materials);
  if (PropElement* icon = magicIcon.Get()) icon->GetGameObject().SetActive(!materials);
  ControlSteps::SetActive(ParentOf(magicIcon.Get()), !materials);
  ControlSteps::SetActive(propList.Get(), materials);
  ControlSteps::SetActive(magicList.Get(), !materials);
  if (materials) {
    ShowMaterial();
  } else {
    ShowMagic();
  }
}

void SmeltWindow::ShowMaterial() {
  costCoin = 0;
  successRate = 0;
  // Rows are hidden before they are reused, because ChangeSuccess and SmeltMaterials count the
  // active ones: a leftover row would still add its stake.
  ElementFactory::HideAll(listSmelt);
  std::vector<const SmeltCsvData*> rows;
  if (const auto stored = DataManager::GetList<SmeltCsvData>()) rows.assign(stored->begin(), stored->end());
  const auto listed = SmeltRules::Listed(rows, [](int32_t csvId) -> std::optional<int64_t> {
    const ItemSvrData* stack = DataAPI::GetCsvItemId(csvId);
    if (!stack) return std::nullopt;
    return stack->Count;
  });
  if (engine::RectTransform* grid = propGrid.Get()) {
    // Rows are reused by position: with three materials after five, the first three are drawn
    // again and the other two stay hidden.
    for (std::size_t i = 0; i < listed.size(); ++i) {
      SmeltElement* row =
          ElementFactory::TakePooled(listSmelt, i, SmeltElement::kTemplatePath, *grid, "SmeltWindow");
      if (!row) break;
      row->GetGameObject().SetActive(true);
      row->onChange = [this] { ChangeSuccess(); };
      row->ShowSmeltData(*listed[i]);
    }
  }
  // Both tabs share this button, so each drawing wires it to its own action; otherwise it would
  // act on the other tab's selection.
  ControlSteps::Wire(btnSmelt.Get(), *this, eSEType::ui_Button01, [this] { SmeltMaterials(); });
  // Listed sorts by Id, so both icons come from the listed row with the lowest Id: its Result in
  // the first, its Products in the second. With nothing listed both are drawn empty.
  for (PropElement* icon : {materialIcon1.Get(), materialIcon2.Get()}) {
    if (!icon) continue;
    if (listed.empty()) {
      icon->ShowEmpty();
      continue;
    }
    const int32_t id = icon == materialIcon1.Get() ? listed.front()->Result : listed.front()->Products;
    icon->ShowGetDrop(id, 0, 0, {.showinfo = true});
  }
  // Written directly, since ShowSmeltData sets the stakes to 0 without calling onChange.
  ControlSteps::SetText(costVal.Get(), "0");
  ControlSteps::SetText(successVal.Get(), "0%");
}

void SmeltWindow::ChangeSuccess() {
  // The totals are added up afresh from all active rows at every change. A single row with Prob
  // 20, Scale 100 and 50 staked shows 50 × 20 / 100 = 10% and costs 50 × 3000 + 50000 = 200000.
  std::vector<SmeltRules::Stake> stakes;
  for (const auto& row : listSmelt) {
    if (row && row->GetGameObject().ActiveSelf()) stakes.push_back({row->smeltCsvData, row->chooseNum});
  }
  successRate = SmeltRules::RateOf(stakes);
  costCoin = SmeltRules::MaterialCost(stakes);
  ControlSteps::SetText(costVal.Get(), CostText(costCoin));
  ShowSuccess();
}

void SmeltWindow::ShowSuccess() { ControlSteps::SetText(successVal.Get(), std::to_string(successRate) + "%"); }

void SmeltWindow::SmeltMaterials() {
  std::vector<std::pair<int32_t, int32_t>> costs;
  std::vector<SmeltRules::Stake> stakes;
  for (const auto& row : listSmelt) {
    if (!row || !row->GetGameObject().ActiveSelf() || row->chooseNum <= 0 || !row->smeltCsvData) continue;
    // The request names the stack by its own Id, while the row knows only the table id. A material
    // whose stack is gone is left out of request and cost alike.
    const ItemSvrData* stack = DataAPI::GetCsvItemId(row->smeltCsvData->Id);
    if (!stack) continue;
    costs.emplace_back(stack->Id, row->chooseNum);
    stakes.push_back({row->smeltCsvData, row->chooseNum});
  }
  costCoin = SmeltRules::MaterialCost(stakes);
  // Comes before the coin test: with nothing staked the cost is 0, which an empty purse can pay,
  // and an empty request would be offered for confirmation.
  if (costs.empty()) {
    Windows().ShowTips(SmeltRules::kNothingStakedText);
    return;
  }
  if (Coin() < costCoin) {
    Windows().ShowTips(SmeltRules::kNotEnoughCoinText);
    return;
  }
  // The handler holds its own copy of the costs, so the request keeps the amounts of the press
  // even if the rows are redrawn while the popup is open.
  Windows().OpenTwoBtnPopup(Localization::GetText(SmeltRules::kConfirmText, ""),
                            [costs] { NetAPI::SmeltItem(SmeltRules::kSmeltMaterials, costs); });
}

void SmeltWindow::ShowMagic() {
  costCoin = 0;
  successRate = 0;
  if (PropElement* icon = magicIcon.Get()) {
    icon->ShowGetDrop(SmeltRules::kProductTemplate, 0, 0);
  }
  ControlSteps::SetText(iconName.Get(), "");
  const auto* product = DataManager::Get<EquipCsvData>(RecordKey::Int(SmeltRules::kProductTemplate));
  ControlSteps::SetText(magicName.Get(), product ? product->Name : "");
  ElementFactory::HideAll(listEquip);
  const int32_t level = PlayerLevel();
  const std::vector<int32_t> teamIds = DataAPI::GetTeamEquipIds();
  std::vector<const EquipSvrData*> eligible;
  if (const auto pieces = DataManager::GetList<EquipSvrData>()) {
    for (const EquipSvrData* piece : *pieces) {
      if (piece && SmeltRules::Eligible(*piece, level, teamIds)) eligible.push_back(piece);
    }
  }
  if (engine::RectTransform* grid = magicGrid.Get()) {
    for (std::size_t i = 0; i < eligible.size(); ++i) {
      PropElement* cell = ElementFactory::TakePooled(listEquip, i, PropElement::kTemplatePath, *grid, "SmeltWindow");
      if (!cell) break;
      cell->GetGameObject().SetActive(true);
      cell->ShowSmeltEquip(*eligible[i], false);
    }
    // The width is kept and the height follows the number of pieces: 21 pieces fill 5 rows, 5 ×
    // 193 - 10 = 955.
    grid->SetSizeDelta({grid->SizeDelta().x, SmeltRules::GridHeight(eligible.size())});
  }
  ControlSteps::Wire(btnSmelt.Get(), *this, eSEType::ui_Button01, [this] { SmeltEquipment(); });
  // The price depends on the player's level and not on the ticked pieces, so ChangeMagicSuccess
  // leaves it alone: level 60 costs 60 × 10000 + 800000 = 1400000.
  ControlSteps::SetText(costVal.Get(), CostText(SmeltRules::EquipCost(level)));
  ControlSteps::SetText(successVal.Get(), "0%");
}

bool SmeltWindow::ChangeMagicSuccess(const std::shared_ptr<EquipSvrData>& equipSvr, bool choose) {
  const SmeltRules::TickResult tick = SmeltRules::Tick(listChoose, equipSvr, choose);
  if (tick.refused) Windows().ShowTips(SmeltRules::kTooManyTickedText);
  // Read after Tick has changed the list: three pieces give 60, and the limit of five gives 100,
  // so no clamp is needed. A refused tick leaves list and rate as they were.
  successRate = SmeltRules::kRatePerPiece * static_cast<int32_t>(listChoose.size());
  ShowSuccess();
  // The caller learns the state after the call, so a refused tick gives false although choose was
  // true.
  return tick.ticked;
}

void SmeltWindow::SmeltEquipment() {
  if (listChoose.empty()) {
    Windows().ShowTips(SmeltRules::kNothingTickedText);
    return;
  }
  // The price is worked out from the current level, because costCoin stays 0 on this tab.
  if (Coin() < SmeltRules::EquipCost(PlayerLevel())) {
    Windows().ShowTips(SmeltRules::kNotEnoughCoinText);
    return;
  }
  std::vector<std::pair<int32_t, int32_t>> costs;
  // Tick does not add a null piece, so the Ids are read without a test.
  for (const auto& piece : listChoose) costs.emplace_back(piece->Id, 1);
  Windows().OpenTwoBtnPopup(Localization::GetText(SmeltRules::kConfirmText, ""),
                            [costs] { NetAPI::SmeltItem(SmeltRules::kSmeltEquipment, costs); });
}

bool SmeltWindow::GameSmelt(const std::string& /*code*/, bool result) {
  if (!result) Windows().ShowTips(SmeltRules::kFailedText);
  // Redraws after a failure too, which resets the selection and reads the held items afresh.
  // ChangeTab would not do here, as it stops when the tab is unchanged.
  ShowWinData();
  return false;
}
