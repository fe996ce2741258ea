/*
 * Runs the level-up dialog from opening to result. OnOpen takes the piece and calls ShowEquipData,
 * which redraws everything and on the way sets materialFull and goldFull; TapUpgrade judges by
 * these flags and sends the request. The answer arrives in EquipStrength, which takes the new
 * record, plays the effect and lets ShowResult redraw when it ends. The window works on
 * equipSvrData, which is replaced by a copy of the stored record at a tap and at an answer.
 */
#include "features/equipment/EquipUpgradeWindow.h"

#include <algorithm>
#include <any>
#include <cstddef>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/StringUtil.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipHeader.h"
#include "features/equipment/EquipInfoRules.h"
#include "features/equipment/EquipUpgradeRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

using namespace EquipUpgradeRules;

namespace {

// Ends in a slash because the look-ups append their child path to it directly.
constexpr const char* kBox = "winRect/";
constexpr int32_t kFailedText = 10074;
// 1-based qualities of the colour table.
constexpr int32_t kGreen = 2;
constexpr int32_t kRed = 6;

// Gives 0 for a piece without its table row. The callers compare the result with the wing type
// alone, and whatever differs takes the medal path.
int32_t TypeOf(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->equiptype : 0; }

}  // namespace

void EquipUpgradeWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  winRect = Bind<engine::RectTransform>("winRect");
  attRect = Bind<engine::RectTransform>(kBox + std::string("attRect"));
  if (engine::GameObject* holder = BindObject(kBox + std::string("equipIcon"))) {
    EquipIcon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, holder->GetTransform(),
                                                  "EquipUpgradeWindow");
  }
  equipName = Bind<engine::ui::Text>(kBox + std::string("equipName"));
  equipType = Bind<engine::ui::Text>(kBox + std::string("equipType"));
  BindRows();
  BindCost();
  btnUpgrade = Bind<engine::ui::Button>(kBox + std::string("btnUpgrade"));
  btnClose = Bind<engine::ui::Button>(kBox + std::string("btnClose"));
  ControlSteps::Wire(btnUpgrade.Get(), *this, eSEType::ui_Button01, [this] { TapUpgrade(); });
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

// The five lists run in parallel: index k - 1 in each belongs to row k. An entry is added even
// when a look-up finds nothing, so the indexes stay aligned. Calling this twice would append a
// second set.
void EquipUpgradeWindow::BindRows() {
  for (int32_t k = 1; k <= kAttributeRows; ++k) {
    const std::string row = kBox + std::string("attRect/row") + std::to_string(k);
    listRow.emplace_back(BindObject(row));
    listLeftTitle.emplace_back(Bind<engine::ui::Text>(row + "/LeftTitle"));
    listLeftVal.emplace_back(Bind<engine::ui::Text>(row + "/LeftVal"));
    listRightTitle.emplace_back(Bind<engine::ui::Text>(row + "/RightTitle"));
    listRightVal.emplace_back(Bind<engine::ui::Text>(row + "/RightVal"));
  }
}

void EquipUpgradeWindow::BindCost() {
  const std::string cost = kBox + std::string("Cost/");
  // Comes before the loop, which looks up c_PropElement1 to c_PropElement5 below this same grid.
  MaterialCells::Make(BindObject(cost + "grid"), kMaterialCells);
  for (int32_t k = 1; k <= kMaterialCells; ++k) {
    listCost.cells.emplace_back(Bind<PropElement>(cost + "grid/c_PropElement" + std::to_string(k)));
    listCost.texts.emplace_back(Bind<engine::ui::Text>(cost + "gridNum/txt_Num" + std::to_string(k)));
  }
  goldLine_ = BindObject(cost + "Gold");
  costIcon = Bind<engine::ui::Image>(cost + "Gold/imgIcon");
  goldCostVal = Bind<engine::ui::Text>(cost + "Gold/txtVal");
}

void EquipUpgradeWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const auto piece = ControlSteps::ArgumentAt<std::shared_ptr<EquipSvrData>>(args, 0);
  // Covers both a missing argument and a null piece; the window closes before anything is drawn or
  // observed.
  if (!piece || !*piece) return Close();
  equipSvrData = *piece;
  // ShowEquipData resets materialFull but not this flag. A price in a currency other than coin or
  // gold keeps the earlier answer, so each opening has to start from true.
  goldFull = true;
  Observers().Add(GameEquipEvents::EquipStrength, this, &EquipUpgradeWindow::EquipStrength);
  ShowEquipData();
}

void EquipUpgradeWindow::OnClose() {
  // Stopped first, so a waiting ShowResult cannot show its tip and redraw after the window has
  // closed. The effect is hidden here because the stopped routine no longer does it.
  StopAllRoutines();
  EquipEffect.Hide();
  Window::OnClose();
}

void EquipUpgradeWindow::ShowEquipData() {
  if (!equipSvrData) return;
  const EquipSvrData& piece = *equipSvrData;
  // Brings back the button that TapUpgrade hid for a wing, after a failed answer as well as a good
  // one.
  ControlSteps::SetActive(btnUpgrade ? &btnUpgrade->GetGameObject() : nullptr, true);
  EquipHeader::Show(piece, EquipIcon.Get(), equipName.Get(), equipType.Get());
  // Rows, cells and materialFull go back to their empty state before ShowAttributes, which
  // switches on only the rows it fills and may find no cost at all.
  for (const auto& row : listRow) ControlSteps::SetActive(row.Get(), false);
  listCost.Hide();
  materialFull = true;
  ShowAttributes(TypeOf(piece));
}

void EquipUpgradeWindow::ShowAttributes(int32_t equiptype) {
  const EquipSvrData& piece = *equipSvrData;
  std::vector<AttributeRow> rows;
  // Points into the table row found below and stays null when this level has none; ShowCost then
  // leaves the price hidden.
  const std::vector<std::vector<int32_t>>* cost = nullptr;
  if (equiptype == EquipInfoRules::kTypeWing) {
    if (const WingenhanceCsvData* current = DataAPI::GetWingAttribute(piece.CsvId, piece.strengthLv)) {
      // At the top level the next row is null, and the right side repeats the current values.
      rows = WingRows(*current, DataAPI::GetWingAttribute(piece.CsvId, ServerBounds::NextOf(piece.strengthLv)));
      cost = &current->cost;
    }
  } else if (const MedalenhanceCsvData* current = DataAPI::GetMedalAttribute(piece.CsvId, piece.strengthLv)) {
    rows = MedalRows(*current, DataAPI::GetMedalAttribute(piece.CsvId, ServerBounds::NextOf(piece.strengthLv)));
    cost = &current->cost;
  }
  if (rows.empty()) {
    Debuger::LogWarning("EquipUpgradeWindow: no level row for piece " + std::to_string(piece.Id) + " at level " +
                        std::to_string(piece.strengthLv));
  }
  // A wing's two rows always fit; a medal's box grows with its pairs.
  const BoxSizes sizes = Sizes(equiptype == EquipInfoRules::kTypeWing ? 0 : static_cast<int32_t>(rows.size()));
  if (engine::RectTransform* box = winRect.Get()) box->SetSizeDelta({sizes.windowWidth, sizes.windowHeight});
  if (engine::RectTransform* area = attRect.Get()) area->SetSizeDelta({sizes.areaWidth, sizes.areaHeight});
  // Bounded by both lists, since the number of bound rows and the number of computed ones are set
  // in different places.
  for (std::size_t k = 0; k < rows.size() && k < listRow.size(); ++k) {
    ControlSteps::SetActive(listRow[k].Get(), true);
    ControlSteps::SetText(listLeftTitle[k].Get(), rows[k].title);
    ControlSteps::SetText(listRightTitle[k].Get(), rows[k].title);
    ControlSteps::SetText(listLeftVal[k].Get(), rows[k].left);
    ControlSteps::SetText(listRightVal[k].Get(), rows[k].right);
  }
  ShowCost(cost);
}

void EquipUpgradeWindow::ShowCost(const std::vector<std::vector<int32_t>>* cost) {
  // Hidden before the early returns, so a level without a cost or without a currency entry does
  // not show the previous price.
  ControlSteps::SetActive(goldLine_.Get(), false);
  if (!cost || cost->empty()) return;
  const CostParts parts = SplitCost(*cost, "EquipUpgradeWindow");
  materialFull = listCost.Show(parts.materials, false);
  if (!parts.currency) return;
  const auto [itemId, amount] = *parts.currency;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record both balances count as 0, so any positive price in coin or gold is out
  // of reach. The last argument hands the standing answer through for other currencies.
  goldFull = CurrencyFull(itemId, amount, user ? user->coin : 0, user ? user->gold : 0, goldFull);
  ControlSteps::SetActive(goldLine_.Get(), true);
  ControlSteps::ShowItemIcon(costIcon.Get(), itemId);
  if (engine::ui::Text* value = goldCostVal.Get()) {
    value->SetText(StringUtil::ChangeNumAllStyle(amount));
    value->SetColor(GlobalData::QualityColorOf(goldFull ? kGreen : kRed));
  }
}

void EquipUpgradeWindow::TapUpgrade() {
  if (!equipSvrData) return;
  // The level is read afresh from the store, so a medal asked for again is checked at its latest
  // stored level. The two stock flags are not recomputed here; they date from the last drawing.
  if (const auto* stored = DataManager::Get<EquipSvrData>(RecordKey::Int(equipSvrData->Id))) {
    equipSvrData = std::make_shared<EquipSvrData>(*stored);
  }
  const EquipSvrData& piece = *equipSvrData;
  UpgradeFacts facts;
  facts.medal = TypeOf(piece) != EquipInfoRules::kTypeWing;
  facts.strengthLv = piece.strengthLv;
  const int32_t next = ServerBounds::NextOf(piece.strengthLv);
  // The same look-up that fills the right side of the rows, by the table of the piece's kind: a
  // missing next row means the last level.
  facts.hasNextRow = facts.medal ? DataAPI::GetMedalAttribute(piece.CsvId, next) != nullptr
                                 : DataAPI::GetWingAttribute(piece.CsvId, next) != nullptr;
  facts.materialFull = materialFull;
  facts.goldFull = goldFull;
  const Upgrade decision = Decide(facts);
  switch (decision) {
    case Upgrade::LastLevel:
      return Windows().ShowTips(kLastLevelText);
    case Upgrade::MaterialsShort:
      return Windows().ShowTips(kMaterialsShortText);
    case Upgrade::CurrencyShort:
      return Windows().ShowTips(kCurrencyShortText);
    case Upgrade::Send:
      break;
  }
  // For a wing this blocks a second tap until ShowEquipData runs again, which EquipStrength sees
  // to on failure and on success.
  if (HidesButton(facts.medal, decision)) ControlSteps::SetActive(&btnUpgrade->GetGameObject(), false);
  NetAPI::StrengthEquip(piece.Id, false);
}

// Takes the server's answer. On success the old values stay on screen while the effect plays,
// because the redraw waits for ShowResult; on failure the redraw comes at once.
bool EquipUpgradeWindow::EquipStrength(const std::string&, int32_t equipId) {
  // A failed step names no piece: the shown one stays.
  if (equipId <= 0) {
    Windows().ShowTips(kFailedText);
    ShowEquipData();
    return false;
  }
  // The answer's id picks the record, and a copy of it replaces the shown piece. If the store does
  // not hold that id, the current copy is drawn again.
  if (const auto* stored = DataManager::Get<EquipSvrData>(RecordKey::Int(equipId))) {
    equipSvrData = std::make_shared<EquipSvrData>(*stored);
  }
  // Without an effect to wait for, the result shows at once.
  const float wait = EquipIcon ? EquipEffect.Play(EquipIcon->GetTransform()) : 0.0f;
  // A start result of 0 means that no routine will run, so the closing steps happen here instead.
  // Otherwise ShowResult does them, and they must not run twice.
  if (wait <= 0 || StartRoutine(ShowResult(wait)) == 0) {
    EquipEffect.Hide();
    Windows().ShowTips(kResultText);
    ShowEquipData();
  }
  return false;
}

// Repeats the closing steps of EquipStrength once the wait is over. It reads equipSvrData only on
// resuming, so it draws whatever piece the window holds by then.
engine::Routine EquipUpgradeWindow::ShowResult(float wait) {
  co_await engine::WaitForSeconds(wait);
  EquipEffect.Hide();
  Windows().ShowTips(kResultText);
  ShowEquipData();
}
