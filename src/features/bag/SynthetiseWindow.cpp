/*
 * Runs the synthesis window from opening to request. A tab change clears the selection and calls
 * ShowWinData, which blanks the detail side, refills the pooled cells and ends in ChooseTarget for
 * one of them. ChooseTarget draws the recipe and leaves its results in materialFull,
 * materialFullNum and moneyFull, which the button's handlers read later, so those fields describe
 * the last recipe drawn. The server's reply runs ShowWinData again, which refreshes both the
 * counts and these fields.
 */
#include "features/bag/SynthetiseWindow.h"

#include <algorithm>
#include <limits>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/SynthesisRules.h"
#include "features/bag/eBagPopup.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

int64_t Coin() {
  // Read from the store on each call, so a caller gets the balance of that moment; a missing user
  // record counts as 0.
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->coin : 0;
}

void SetShown(PropElement* cell, bool shown) {
  if (cell) cell->GetGameObject().SetActive(shown);
}

}  // namespace

void SynthetiseWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnStore = Bind<engine::ui::Button>("Bottom/btnStore");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  listRect = Bind<engine::RectTransform>("Center/List");
  table = Bind<Table>("Center/List/Btns");
  listGrid = Bind<engine::RectTransform>("Center/List/Scroll_PropElement/Viewport/Content");
  noSyn = Bind<engine::ui::Text>("Center/List/noSyn");
  DetailIcon = Bind<PropElement>("Center/Detail/Icon/c_PropElement");
  Name = Bind<engine::ui::Text>("Center/Detail/Icon/txtName");
  itemDesc = Bind<engine::ui::Text>("Center/Detail/Description");
  costVal = Bind<engine::ui::Text>("Center/Detail/Cost/Value");
  costIcon = Bind<engine::ui::Image>("Center/Detail/Cost/Icon");
  btnSynthetise = Bind<engine::ui::Button>("Center/Detail/btnSynthetise");
  for (std::size_t k = 0; k < kMaterialSlots; ++k) {
    // Slots are numbered from 1 in the template and from 0 in the arrays: k = 0 binds "prop1".
    const std::string slot = "Center/Detail/propGrid/prop" + std::to_string(k + 1);
    listMaterialObj[k] = BindObject(slot);
    listMaterial[k] = Bind<PropElement>(slot + "/c_PropElement");
    listMaterialNum[k] = Bind<engine::ui::Text>(slot + "/txtNum");
  }
  ControlSteps::SetText(noSyn.Get(), "");
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {SynthesisRules::kHelpRow}); });
  ControlSteps::Wire(btnStore.Get(), *this, eSEType::ui_Button01, [this] { Windows().OpenWindow(WindowID::ShopWindow); });
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  GrowWithScreen(listRect.Get());
}

void SynthetiseWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameItemEvents::GameSynthesis, this, &SynthetiseWindow::GameSynthesis);
  // The window object outlives its closing, so winType still holds the tab shown last. ChangeTab
  // ignores an index equal to winType, and without this reset reopening on the same tab would draw
  // nothing new. 0 is free for this, since OpenTab returns 4 or more.
  winType = 0;
  const int32_t tab = SynthesisRules::OpenTab(args.empty() ? std::nullopt
                                                           : std::optional<int32_t>(ControlSteps::FirstInt(args, 0)));
  if (Table* tabs = table.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    // Without a tab bar there is no changeTab callback to rely on, so the tab is drawn directly.
    ChangeTab(tab);
  }
}

void SynthetiseWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void SynthetiseWindow::ChangeTab(int32_t index) {
  if (index == winType) return;
  // Cleared before the redraw so that the new tab starts on its first recipe. Left set, it could
  // carry the old tab's cell position over, because the cells are reused from tab to tab.
  last = nullptr;
  winType = index;
  if (engine::RectTransform* grid = listGrid.Get()) grid->SetAnchoredPosition({0, 0});
  ShowWinData();
}

std::vector<const SynthesisCsvData*> SynthetiseWindow::GetTypeSynthesis() const {
  std::vector<const SynthesisCsvData*> rows;
  // The rows are pointers into the stored table, copied as pointers only; without a stored list
  // the tab is simply empty.
  if (const auto stored = DataManager::GetList<SynthesisCsvData>()) rows.assign(stored->begin(), stored->end());
  return SynthesisRules::RecipesOf(rows, winType);
}

void SynthetiseWindow::ShowWinData() {
  ControlSteps::SetText(Name.Get(), "");
  ControlSteps::SetText(itemDesc.Get(), "");
  SetShown(DetailIcon.Get(), false);
  if (engine::ui::Image* icon = costIcon.Get()) icon->GetGameObject().SetActive(false);
  // Every pooled cell is hidden first and only those that receive a recipe are shown again. Going
  // from 8 recipes to 5 thus leaves cells 6 to 8 hidden, and ActiveSelf below tells whether a cell
  // is in use.
  ElementFactory::HideAll(listTarget);
  for (const auto& slot : listMaterialObj) ControlSteps::SetActive(slot.Get(), false);
  const std::vector<const SynthesisCsvData*> recipes = GetTypeSynthesis();
  if (engine::RectTransform* grid = listGrid.Get()) {
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      PropElement* cell =
          ElementFactory::TakePooled(listTarget, i, PropElement::kTemplatePath, *grid, "SynthetiseWindow");
      if (!cell) break;
      cell->GetGameObject().SetActive(true);
      cell->ShowSynData(*recipes[i]);
    }
  }
  if (engine::ui::Button* button = btnSynthetise.Get()) button->GetGameObject().SetActive(false);
  ControlSteps::SetText(costVal.Get(), "");
  ControlSteps::SetText(noSyn.Get(), recipes.empty() ? SynthesisRules::NoRecipeText(winType) : "");
  // Leaves before listTarget.front(), as the pool may hold no cell when the tab has no recipe. The
  // detail side and the button stay hidden from the steps above.
  if (recipes.empty()) return;
  PropElement* chosen = last.Get();
  // The selection is kept by cell, not by recipe: the redraw puts recipe i into cell i, so an
  // unchanged list keeps its recipe selected. A cell that was dropped or hidden gives way to the
  // first one.
  if (!chosen || !chosen->GetGameObject().ActiveSelf()) chosen = listTarget.front().Get();
  if (chosen) ChooseTarget(chosen);
}

void SynthetiseWindow::ChooseTarget(PropElement* propElement) {
  if (!propElement || !propElement->synthesisCsvData) return;
  const SynthesisCsvData& recipe = *propElement->synthesisCsvData;
  SetShown(DetailIcon.Get(), true);
  if (engine::ui::Image* icon = costIcon.Get()) icon->GetGameObject().SetActive(true);
  // The old cell is deselected before the new one is selected. The redraw often chooses the same
  // cell again, and the reverse order would leave it unmarked.
  if (PropElement* previous = last.Get()) previous->SetSelect(false);
  propElement->SetSelect(true);
  last = propElement;
  if (engine::ui::Button* button = btnSynthetise.Get()) button->GetGameObject().SetActive(true);
  ShowMaterials(recipe);
  const int64_t cost = CostAmount(recipe);
  moneyFull = Coin() >= cost;
  // The comparison above uses the full 64-bit cost; only the number drawn is clamped, because it
  // is passed on as an int32_t.
  ControlSteps::SetText(costVal.Get(),
                        StringUtil::ChangeNumAllStyle(static_cast<int32_t>(std::clamp<int64_t>(cost, 0, std::numeric_limits<int32_t>::max()))));
  ControlSteps::ShowItemIcon(costIcon.Get(), recipe.cost.empty() ? 0 : recipe.cost[0]);
  ShowProduct(recipe);
}

void SynthetiseWindow::ShowMaterials(const SynthesisCsvData& recipe) {
  for (const auto& slot : listMaterialObj) ControlSteps::SetActive(slot.Get(), false);
  // Starts at 999999 and is lowered to the smallest count of the materials shown: counts of 2, 5
  // and 3 leave 2. A recipe without materials keeps the start value and so counts as fully
  // supplied.
  materialFullNum = SynthesisRules::kNoMaterials;
  const std::size_t count = std::min(recipe.material.size(), kMaterialSlots);
  for (std::size_t k = 0; k < count; ++k) {
    const auto& pair = recipe.material[k];
    // Each entry is an item id followed by the needed count; a missing part reads as 0, and a need
    // of 0 makes Quotient return 0, which blocks the recipe.
    const int32_t itemId = pair.empty() ? 0 : pair[0];
    const int32_t needed = pair.size() > 1 ? pair[1] : 0;
    ControlSteps::SetActive(listMaterialObj[k].Get(), true);
    if (PropElement* icon = listMaterial[k].Get()) icon->ShowCostMaterial(itemId, needed, false);
    const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
    const int64_t owned = stack ? stack->Count : 0;
    ControlSteps::SetText(listMaterialNum[k].Get(), SynthesisRules::CountText(stack != nullptr, owned, needed));
    materialFullNum = std::min(materialFullNum, SynthesisRules::Quotient(stack != nullptr, owned, needed));
  }
  materialFull = materialFullNum > 0;
}

void SynthetiseWindow::ShowProduct(const SynthesisCsvData& recipe) {
  if (PropElement* icon = DetailIcon.Get()) icon->ShowGetDrop(recipe.resultId, 0, 0);
  if (recipe.Type >= 1 && recipe.Type <= SynthesisRules::kLastEquipTab) {
    const auto* equip = DataManager::Get<EquipCsvData>(RecordKey::Int(recipe.resultId));
    ControlSteps::SetText(Name.Get(), equip ? equip->Name : "");
    ControlSteps::SetText(itemDesc.Get(), "");
    // The handler holds a reference to the recipe, not a copy, so the table row must stay in place
    // for as long as the button can be pressed.
    ControlSteps::Wire(btnSynthetise.Get(), *this, eSEType::ui_Button01, [this, &recipe] { SynthesiseOne(recipe); });
    return;
  }
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(recipe.resultId));
  if (engine::ui::Text* name = Name.Get()) {
    name->SetText(item ? item->Name : "");
    if (item) name->SetColor(GlobalData::QualityColorOf(item->quality));
  }
  ControlSteps::SetText(itemDesc.Get(), item ? SynthesisRules::DescriptionText(item->Desc) : "");
  ControlSteps::Wire(btnSynthetise.Get(), *this, eSEType::ui_Button01, [this, &recipe] { SynthesiseBatch(recipe); });
}

int64_t SynthetiseWindow::CostAmount(const SynthesisCsvData& recipe) {
  // cost is an item id followed by an amount; a recipe without the second value costs 0.
  return recipe.cost.size() > 1 ? recipe.cost[1] : 0;
}

bool SynthetiseWindow::ShowShortfall(bool enoughMaterials) const {
  switch (SynthesisRules::StepOf(enoughMaterials, moneyFull)) {
    case SynthesisRules::Step::NotEnoughMaterials:
      Windows().ShowTips(SynthesisRules::kNotEnoughMaterialsText);
      return true;
    case SynthesisRules::Step::NotEnoughCoin:
      Windows().ShowTips(SynthesisRules::kNotEnoughCoinText);
      return true;
    case SynthesisRules::Step::Send:
      return false;
  }
  // Reached only by a value outside the enumeration; it counts as short, so no request goes out.
  return true;
}

void SynthetiseWindow::SynthesiseOne(const SynthesisCsvData& recipe) {
  // Relies on the flags set when the recipe was last drawn, not on a new count of the stacks.
  if (ShowShortfall(materialFull)) return;
  NetAPI::SynthesisItem(recipe.Id, 1);
}

void SynthetiseWindow::SynthesiseBatch(const SynthesisCsvData& recipe) {
  if (ShowShortfall(materialFullNum > 0)) return;
  // Coin is read again here, so the limit follows the balance at the press, while the material
  // count is the one from the last drawing.
  const int32_t largest = SynthesisRules::LargestCount(materialFullNum, Coin(), CostAmount(recipe));
  Windows().OpenWindow(WindowID::BagPopupWindow, {recipe.Id, eBagPopup::Synthetise, largest});
}

bool SynthetiseWindow::GameSynthesis(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  Windows().ShowTips(SynthesisRules::kSucceededText);
  // last is left untouched, unlike in ChangeTab, so the redraw returns to the same cell with new
  // owned counts.
  ShowWinData();
  return false;
}
