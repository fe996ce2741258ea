/*
 * Turns the arguments of an opening into one shared state, then shows the panels of the chosen
 * mode, which draw from that state. Control runs from OnOpen through ReadArguments to ShowWinData,
 * and game events come back in through the observers, which redraw or close the popup. ShowPanels
 * must run before a mode's own drawing, because it sets the starting visibility that the drawing
 * then adjusts. Closing drops the selected gem and zeroes the fight manager's automatic run
 * fields, so the next opening starts clear of both.
 */
#include "features/bag/BagPopupWindow.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/EventNames.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "engine/Log.h"
#include "features/bag/PopupQuantityChooser.h"
#include "ui/windows/ControlSteps.h"

namespace {

using ControlSteps::ArgumentAt;

// Tries the enum type first and a plain int32_t second, since callers pass either. The integer is
// cast without a range check, so an unknown number still counts as a mode here and ends in the
// default branch of ShowWinData, which logs it. Empty when the argument has neither type.
std::optional<eBagPopup> ModeArgument(const WindowArgs& args) {
  if (const auto mode = ArgumentAt<eBagPopup>(args, 1)) return mode;
  if (const auto mode = ArgumentAt<int32_t>(args, 1)) return static_cast<eBagPopup>(*mode);
  return std::nullopt;
}

}  // namespace

void BagPopupWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  imgMask = BindObject("img_Mask");
  info_.Bind(BindPanel("Center/PropInfo"));
  sell_.Bind(BindPanel("Center/PropSell"));
  syn_.Bind(BindPanel("Center/PropSyn"));
  skin_.Bind(BindPanel("Center/SkinInfo"));
  gems_.Bind(BindPanel("Bottom/PropBag"));
}

void BagPopupWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  // Reset even when no arguments come, so a bare reopening falls back to the card and cannot run
  // the continuation of an earlier automatic adventure. The id is left alone on purpose of that
  // fallback: it is what the card then draws.
  state_.bagPopup = eBagPopup::Info;
  state_.autoCall = nullptr;
  if (!args.empty()) ReadArguments(args);
  ShowWinData();
}

void BagPopupWindow::ReadArguments(const WindowArgs& args) {
  state_.itemCsvId = ArgumentAt<int32_t>(args, 0).value_or(0);
  const auto mode = ModeArgument(args);
  if (!mode) engine::Log::Error("BagPopupWindow: the second argument is no mode; the information card is shown");
  state_.bagPopup = mode.value_or(eBagPopup::Info);
  switch (state_.bagPopup) {
    case eBagPopup::Synthetise:
      state_.synCount = ArgumentAt<int32_t>(args, 2).value_or(0);
      break;
    case eBagPopup::Diamond:
      state_.holePos = ArgumentAt<int32_t>(args, 2).value_or(0);
      if (args.size() > 3) state_.selectDia = ArgumentAt<std::shared_ptr<ItemSvrData>>(args, 3).value_or(nullptr);
      break;
    case eBagPopup::PetUse:
      state_.petSvrData = ArgumentAt<std::shared_ptr<PetSvrData>>(args, 2).value_or(nullptr);
      break;
    case eBagPopup::AutoAdventure:
      state_.challNum = ArgumentAt<int32_t>(args, 2).value_or(0);
      state_.autoCall = ArgumentAt<std::function<void()>>(args, 3).value_or(nullptr);
      break;
    default:
      break;
  }
}

void BagPopupWindow::OnClose() {
  Window::OnClose();
  gems_.Rewind();
  // An opening for a hole may leave out the gem, and ReadArguments then does not touch this field.
  // Without the reset the gem chosen for the last hole would appear as the selection of the next.
  state_.selectDia = nullptr;
  info_.SetShown(false);
  sell_.SetShown(false);
  syn_.SetShown(false);
  skin_.SetShown(false);
  gems_.SetShown(false);
  // Whichever dialog closes, an automatic adventure it drove must not run on.
  FightManager& fights = *FightManager::GetSingleton();
  fights.autoAdventureStage = 0;
  fights.autoAdventureNum = 0;
}

// A reopening adds them again, which changes nothing: each is registered once.
void BagPopupWindow::RegisterObservers() {
  Observers().Add(GameItemEvents::GameShopBuy, this, &BagPopupWindow::GameShopBuy);
  Observers().Add(GameItemEvents::GameItemUse, this, &BagPopupWindow::GameItemUse);
  Observers().Add(GameItemEvents::GameItemSell, this, &BagPopupWindow::GameItemSell);
  Observers().Add(GameEquipEvents::EquipGemDown, this, &BagPopupWindow::EquipGem);
  Observers().Add(GameEquipEvents::EquipGemUp, this, &BagPopupWindow::EquipGem);
}

bool BagPopupWindow::GameShopBuy(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  Close();
  return false;
}

bool BagPopupWindow::GameItemUse(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ItemCountChanged();
  return false;
}

bool BagPopupWindow::GameItemSell(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ItemCountChanged();
  return false;
}

bool BagPopupWindow::EquipGem(const std::string& /*code*/, int32_t /*equipId*/) {
  Close();
  return false;
}

// Also the redraw after a use or sale reply, so each branch has to set up its panels from whatever
// the previous drawing left visible.
void BagPopupWindow::ShowWinData() {
  ShowPanels();
  switch (state_.bagPopup) {
    case eBagPopup::Info:
      info_.SetShown(true);
      sell_.SetShown(false);
      info_.ShowInfo();
      break;
    case eBagPopup::Detail:
      info_.SetShown(true);
      sell_.SetShown(false);
      info_.ShowDetail();
      break;
    case eBagPopup::Sell:
      static_cast<void>(ShowQuantityFrame());
      break;
    case eBagPopup::Buy:
      if (ShowQuantityFrame()) sell_.ShowBuy();
      break;
    case eBagPopup::PetUse:
      if (ShowQuantityFrame()) petFeed_.Show();
      break;
    case eBagPopup::Exchange:
      if (ShowQuantityFrame()) sell_.ShowExchange();
      break;
    case eBagPopup::Synthetise:
      syn_.ShowFrame("物品合成", "合成");
      syn_.ShowSynthetise();
      break;
    case eBagPopup::Diamond:
      info_.SetShown(true);
      gems_.Show();
      break;
    case eBagPopup::SkinInfo:
      skin_.Show();
      break;
    case eBagPopup::AutoAdventure:
      syn_.ShowFrame("自动冒险", "确定");
      auto_.Show();
      break;
    // ShowPanels has already hidden all five panels for this mode, so only the mask is left to
    // tap.
    case eBagPopup::Map:
      break;
    default:
      engine::Log::Error("BagPopupWindow: no dialog of mode " + std::to_string(static_cast<int32_t>(state_.bagPopup)));
      break;
  }
}

// Modes missing from the first two conditions keep the information and quantity panels as they
// were, and their own drawing decides. For Diamond the quantity, synthesis and skin panels go off
// and the gem list comes on here, while ShowWinData turns the information card on afterwards.
void BagPopupWindow::ShowPanels() {
  const eBagPopup mode = state_.bagPopup;
  if (mode == eBagPopup::Synthetise || mode == eBagPopup::Map || mode == eBagPopup::SkinInfo) {
    info_.SetShown(false);
    sell_.SetShown(false);
  }
  if (mode == eBagPopup::Diamond) sell_.SetShown(false);
  syn_.SetShown(mode == eBagPopup::Synthetise || mode == eBagPopup::AutoAdventure);
  ControlSteps::WireMask(imgMask.Get(), [this] { Close(); });
  info_.ResetButtons(mode == eBagPopup::Diamond);
  gems_.SetShown(mode == eBagPopup::Diamond);
  skin_.SetShown(mode == eBagPopup::SkinInfo);
}

// On a false result the information card is not touched, so it stays visible with the sale frame.
bool BagPopupWindow::ShowQuantityFrame() {
  if (!sell_.ShowFrame()) return false;
  info_.SetShown(false);
  return true;
}

void BagPopupWindow::ItemCountChanged() {
  // Only modes whose id is an item table id are concerned by its stack.
  const eBagPopup mode = state_.bagPopup;
  // In the other modes the id belongs to another table. A purchase opened with shop row 12 would
  // otherwise be looked up as item 12, and the popup could close because of an unrelated item.
  if (mode != eBagPopup::Info && mode != eBagPopup::Sell && mode != eBagPopup::Detail && mode != eBagPopup::PetUse) {
    return;
  }
  const ItemSvrData* stack = DataAPI::GetCsvItemId(state_.itemCsvId);
  // A record left with a count of 0 is treated like a missing one. With three held and one used
  // the popup redraws; with the last one used it closes.
  if (stack && stack->Count != 0) {
    ShowWinData();
  } else {
    Close();
  }
}

void BagPopupWindow::SelectDiamon(int32_t DiaId) { gems_.Select(DiaId); }

void BagPopupWindow::AutoAdventure() {
  if (!auto_.Arm()) {
    auto_.Continue();
    return;
  }
  // Registered before the run is begun, so the reply finds its observer.
  Observers().Add(GameStageEvents::StageAdventureBegin, this, &BagPopupWindow::StageAdventureBegin);
  auto_.BeginOne();
}

bool BagPopupWindow::StageAdventureBegin(const std::string& /*code*/, int32_t key) {
  // Removed first, so a later begin reply from elsewhere does not start a fight through this
  // popup.
  Observers().Remove(GameStageEvents::StageAdventureBegin, this);
  auto_.Fight(key);
  return false;
}

void BagPopupWindow::HangUp() { auto_.HangUp(); }

void BagPopupWindow::SetBtnState(engine::ui::Button* button, bool enable) {
  PopupQuantityChooser::SetBtnState(button, enable);
}
