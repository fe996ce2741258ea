/*
 * Shows the player's alchemy points and the next step's cost, and buys that step. OnCreate binds
 * the controls once; OnOpen registers the two reply handlers and draws through ShowWinData.
 * ShowCost also records which costs are covered, and TapUpgrade passes those flags with the
 * player's levels to AlchemyRules::Decide. A tap that passes only sends a request: the right
 * column and the cost change when the reply event arrives, read afresh from the stored player
 * data.
 */
#include "features/equipment/AttributeWindow.h"

#include <algorithm>
#include <optional>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataHelperAlchemy.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AttributeCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/AlchemyRules.h"
#include "features/equipment/SingleDataElement.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kDialog = "Dialog/";
constexpr int32_t kAlchemyAttributes = 8;
constexpr int32_t kHelpRow = 17;
constexpr int32_t kRaisedText = 10057;
constexpr int32_t kAdvancedText = 10056;
constexpr int32_t kCompleteText = 10055;
constexpr int32_t kMaterialsShortText = 10040;
constexpr int32_t kCoinShortText = 10030;
constexpr int32_t kGoldShortText = 10029;
constexpr const char* kDeifyTooLow = "封神等级不足";
constexpr const char* kUpgradeLabel = "升级";
// 1-based qualities of the colour table: the price in white, or red when short.
constexpr int32_t kWhite = 1;
constexpr int32_t kRed = 6;

const UserInfoData* User() { return DataManager::Get<UserInfoData>(); }

// A missing row gives nullopt rather than 0, which makes Decide skip the deify check.
std::optional<int32_t> AdvanceDeifyLevel(int32_t alchemyLevel) {
  const auto* row = DataManager::Get<AlchemyAdvanceCsvData>(RecordKey::Int(alchemyLevel));
  if (!row) return std::nullopt;
  return row->Level;
}

std::string Text(int32_t id) { return Localization::GetText(id, ""); }

}  // namespace

void AttributeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindLines();
  BindCost();
  rankValobj = BindObject(kDialog + std::string("Rank"));
  rankVal = Bind<engine::ui::Text>(kDialog + std::string("Rank/txtVal"));
  btnUpgrade = Bind<engine::ui::Button>(kDialog + std::string("btnUpgrade"));
  upgradeLabel_ = Bind<engine::ui::Text>(kDialog + std::string("btnUpgrade/Animator/Text"));
  ControlSteps::Wire(btnUpgrade.Get(), *this, eSEType::ui_Button01, [this] { TapUpgrade(); });
  ControlSteps::Wire(Bind<engine::ui::Button>(kDialog + std::string("btnClose")), *this, eSEType::ui_Button03,
                     [this] { Close(); });
  ControlSteps::Wire(Bind<engine::ui::Button>(kDialog + std::string("btnHelp")), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

// Puts exactly eight handles into each column, even where a bind finds nothing; ShowPoints indexes
// up to 7 without a size check.
void AttributeWindow::BindLines() {
  for (int32_t k = 1; k <= kAlchemyAttributes; ++k) {
    const std::string line = "/single" + std::to_string(k);
    listLeft.emplace_back(Bind<SingleDataElement>(kDialog + std::string("Attribute/Left") + line));
    listRight.emplace_back(Bind<SingleDataElement>(kDialog + std::string("Attribute/Right") + line));
  }
}

// Fills listCost and listCostVal in step, one entry each per turn, because ShowCost uses the same
// index for both.
void AttributeWindow::BindCost() {
  const std::string list = kDialog + std::string("Cost/propList/");
  // The material cells are item icons made from their own template.
  engine::GameObject* grid = BindObject(list + "grid");
  const auto* cell = ResourceManager::GetSingleton()->Load<engine::Template>(PropElement::kTemplatePath);
  for (int32_t k = 1; k <= AlchemyRules::kMaterialCells; ++k) {
    const std::string name = "c_PropElement" + std::to_string(k);
    if (grid && cell) {
      engine::GameObject& made = engine::Instantiate(*cell, &grid->GetTransform());
      // The name must be set before the Bind below, which finds the cell by that path.
      made.SetName(name);
      made.GetTransform().SetLocalPosition({0, 0, 0});
      made.GetTransform().SetLocalScale({1, 1, 1});
    }
    listCost.emplace_back(Bind<PropElement>(list + "grid/" + name));
    listCostVal.emplace_back(Bind<engine::ui::Text>(list + "gridNum/txt_Num" + std::to_string(k)));
  }
  priceNode_ = BindObject(kDialog + std::string("Cost/Price"));
  costIcon = Bind<engine::ui::Image>(kDialog + std::string("Cost/Price/imgIcon"));
  costVal = Bind<engine::ui::Text>(kDialog + std::string("Cost/Price/txtVal"));
  Full = BindObject(kDialog + std::string("Cost/Full"));
}

void AttributeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // The window object outlives its closing, so a step bought in an earlier opening would otherwise
  // reopen the panel again.
  upAlchemy = false;
  Observers().Add(UserInfoEvents::AlchemyAttribute, this, &AttributeWindow::AlchemyAttribute);
  Observers().Add(UserInfoEvents::AlchemyUp, this, &AttributeWindow::AlchemyUp);
  ShowWinData();
}

void AttributeWindow::OnClose() {
  Window::OnClose();
  // The panel behind shows the attributes of before; it redraws on opening.
  if (upAlchemy) Windows().OpenWindow(WindowID::PlayerWindow);
}

void AttributeWindow::ShowWinData() {
  ControlSteps::SetActive(btnUpgrade ? &btnUpgrade->GetGameObject() : nullptr, true);
  ShowCost();
  // Attribute ids start at 1, so a raisedId of 0 matches no line and both columns are drawn
  // without green.
  ShowPoints(listLeft, 0);
  ShowPoints(listRight, 0);
}

void AttributeWindow::ShowPoints(const std::vector<engine::Handle<SingleDataElement>>& column, int32_t raisedId) {
  const UserInfoData* user = User();
  // Without player data the map is empty and each line reads "0".
  const OrderedMap<int32_t, int32_t> points = user ? user->dicAlchemy() : OrderedMap<int32_t, int32_t>{};
  for (int32_t k = 1; k <= kAlchemyAttributes; ++k) {
    // Attribute k sits at index k - 1: attribute 1 is entry 0 and attribute 8 is entry 7.
    if (SingleDataElement* line = column[static_cast<size_t>(k - 1)].Get()) {
      line->ShowData(k, AlchemyRules::PointsText(points, k, raisedId));
    }
  }
}

// Redraws the cost from scratch: cells, counts and price are hidden first, then those the next
// step needs are shown. A step with two materials after one with four thus leaves no old cells
// behind. The flags set on the way are what TapUpgrade reads later.
void AttributeWindow::ShowCost() {
  for (size_t k = 0; k < listCost.size(); ++k) {
    PropElement* cell = listCost[k].Get();
    ControlSteps::SetActive(cell ? &cell->GetGameObject() : nullptr, false);
    engine::ui::Text* text = listCostVal[k].Get();
    ControlSteps::SetActive(text ? &text->GetGameObject() : nullptr, false);
  }
  ControlSteps::SetActive(priceNode_.Get(), false);
  materialFull = true;
  coinFull = true;
  const UserInfoData* user = User();
  ControlSteps::SetActive(rankValobj.Get(), user && user->deifylevel > 0);
  ControlSteps::SetText(rankVal.Get(), std::to_string(user ? user->alchemyLevel : 0));

  const auto cost = DataHelper::GetAlchemyCost();
  if (cost && !cost->empty()) {
    // The last entry of the cost is the price and those before it are materials, so four entries
    // mean three materials. The emptiness test above matters, since size() - 1 on an empty list
    // would wrap to a huge number. The minimum keeps k within the bound cells.
    const size_t materials = std::min(cost->size() - 1, listCost.size());
    for (size_t k = 0; k < materials; ++k) {
      const std::vector<int32_t>& pair = (*cost)[k];
      if (pair.size() < 2) {
        Debuger::LogError("炼丹消耗的材料格式不对，第 " + std::to_string(k + 1) + " 项", "AttributeWindow");
        // The cell of a malformed entry stays hidden and the flag is left alone; the log counts
        // entries from 1.
        continue;
      }
      if (PropElement* cell = listCost[k].Get()) {
        cell->GetGameObject().SetActive(true);
        cell->ShowCostMaterial(pair[0], pair[1], false);
      }
      // An item without a stack counts as 0 held.
      const ItemSvrData* stack = DataAPI::GetCsvItemId(pair[0]);
      const int32_t held = stack ? stack->Count : 0;
      // A single short material clears the flag and nothing in the loop sets it again. Holding 9
      // of 5 and 2 of 3 leaves it false.
      if (held < pair[1]) materialFull = false;
      if (engine::ui::Text* text = listCostVal[k].Get()) {
        text->GetGameObject().SetActive(true);
        text->SetText(AlchemyRules::MaterialText(held, pair[1]));
      }
    }
    const std::vector<int32_t>& price = cost->back();
    if (price.size() >= 2) {
      ControlSteps::ShowItemIcon(costIcon.Get(), price[0]);
      // Without player data both balances count as 0, so a positive price is short.
      const AlchemyRules::PriceState state =
          AlchemyRules::Price(price[0], price[1], user ? user->coin : 0, user ? user->gold : 0);
      coinFull = state.coinFull;
      goldFull = state.goldFull;
      ControlSteps::SetActive(priceNode_.Get(), true);
      if (engine::ui::Text* value = costVal.Get()) {
        value->SetText(std::to_string(price[1]));
        value->SetColor(GlobalData::QualityColorOf(state.Red() ? kRed : kWhite));
      }
    } else {
      Debuger::LogError("炼丹消耗没有价格", "AttributeWindow");
    }
  }
  // No cost means there is no next step to buy: the Full object takes the place of the button.
  const bool priced = cost && !cost->empty();
  ControlSteps::SetActive(Full.Get(), !priced);
  ControlSteps::SetActive(btnUpgrade ? &btnUpgrade->GetGameObject() : nullptr, priced);
  ControlSteps::SetText(upgradeLabel_.Get(), kUpgradeLabel);
}

// Works from the flags of the last ShowCost but reads the state and levels anew. The left column
// is redrawn before the request goes out, which is what makes it the "before" side: with attribute
// 3 at 10 points and a gain of 2, the left keeps 10 while the reply draws 12 on the right.
void AttributeWindow::TapUpgrade() {
  // The left column keeps the points from before this step.
  ShowPoints(listLeft, 0);
  const UserInfoData* user = User();
  AlchemyRules::PurchaseFacts facts;
  facts.state = DataHelper::AlchemyUpState();
  facts.deifylevel = user ? user->deifylevel : 0;
  facts.advanceDeifyLevel = AdvanceDeifyLevel(user ? user->alchemyLevel : 0);
  facts.materialFull = materialFull;
  facts.coinFull = coinFull;
  facts.goldFull = goldFull;
  IWindowManager& windows = Windows();
  // Five verdicts end in a tip and send nothing. The other two send a request, and
  // AlchemyAttribute or AlchemyUp handles the redraw.
  switch (AlchemyRules::Decide(facts)) {
    case AlchemyRules::Purchase::DeifyTooLow:
      return windows.ShowTips(kDeifyTooLow);
    case AlchemyRules::Purchase::Complete:
      return windows.ShowTips(Text(kCompleteText));
    case AlchemyRules::Purchase::MaterialsShort:
      return windows.ShowTips(Text(kMaterialsShortText));
    case AlchemyRules::Purchase::CoinShort:
      return windows.ShowTips(Text(kCoinShortText));
    case AlchemyRules::Purchase::GoldShort:
      return windows.ShowTips(Text(kGoldShortText));
    case AlchemyRules::Purchase::AddPoints:
      return NetAPI::AlchemyAttribute();
    case AlchemyRules::Purchase::LevelUp:
      return NetAPI::AlchemyUp();
  }
}

bool AttributeWindow::AlchemyAttribute(const std::string&, int32_t attributeId, int32_t gain) {
  // Makes OnClose reopen the character panel, whose figures are now out of date.
  upAlchemy = true;
  const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  // Falls back to the attribute's number when its row is missing, so the tip still names
  // something.
  Windows().ShowTips(
      TextFormat::FormatArgs(Text(kRaisedText), attribute ? attribute->Name : std::to_string(attributeId), gain));
  // ShowWinData is not used here because it would redraw the left column too and lose the points
  // from before the step.
  ShowPoints(listRight, attributeId);
  ShowCost();
  return false;
}

bool AttributeWindow::AlchemyUp(const std::string&, const std::vector<std::any>&) {
  Windows().ShowTips(Text(kAdvancedText));
  // A full redraw puts the current points in both columns, so the comparison and the green mark of
  // the last step disappear.
  ShowWinData();
  return false;
}
