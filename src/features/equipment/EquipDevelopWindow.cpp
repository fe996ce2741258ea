/*
 * Binds the frame and the four views once, then on each opening copies the piece out of the
 * arguments and draws the view of the chosen mode. When a reply arrives, its handler puts the
 * store's record into state_, which the views hold by reference, and ShowResult leads through the
 * effect and the tip to a redraw. With GameSettings::Eggshell on, the strengthen and enchant
 * handlers may send the next request instead, so one press can run through several replies. A
 * piece must be in state_ before ShowEquipDevelop, which dereferences it.
 */
#include "features/equipment/EquipDevelopWindow.h"

#include <any>
#include <utility>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

using namespace EquipDevelopRules;

void EquipDevelopWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  frame_.Bind(BindPanel("EquipDevelop"));
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  recast_.Bind(BindPanel("EquipDevelop/Recast"));
  strength_.Bind(BindPanel("EquipDevelop/Strength"));
  enchant_.Bind(BindPanel("EquipDevelop/Enchant"));
  refine_.Bind(BindPanel("EquipDevelop/Refine"));
}

void EquipDevelopWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameEquipEvents::EquipEnchant, this, &EquipDevelopWindow::EquipEnchant);
  Observers().Add(GameEquipEvents::EquipRecast, this, &EquipDevelopWindow::EquipRecast);
  Observers().Add(GameEquipEvents::EquipRefine, this, &EquipDevelopWindow::EquipRefine);
  Observers().Add(GameEquipEvents::EquipStrength, this, &EquipDevelopWindow::EquipStrength);
  // The window object is kept between openings, so the mode is reset here; arguments without a
  // mode then mean recast and not the mode used last.
  state_.developType = kRecast;
  // Closes before any drawing, because state_ may hold no piece yet.
  if (!ReadArguments(args)) return Close();
  ShowEquipDevelop();
}

bool EquipDevelopWindow::ReadArguments(const WindowArgs& args) {
  if (args.empty()) return false;
  const auto piece = ControlSteps::ArgumentAt<std::shared_ptr<EquipSvrData>>(args, 0);
  // Two cases fail here: no piece pointer at position 0, and a pointer that is there but null.
  if (!piece || !*piece) {
    Debuger::LogError("EquipDevelopWindow: opened without a piece; closed");
    return false;
  }
  // The window works on its own copy, so later changes to the caller's record do not show until
  // TakeStored brings in a new one.
  state_.equipSvrData = std::make_shared<EquipSvrData>(**piece);
  state_.developType = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(state_.developType);
  return true;
}

void EquipDevelopWindow::OnClose() {
  Window::OnClose();
  // PlayResult hides the effect only after its wait, and the window can close before that.
  EquipEffect.Hide();
}

void EquipDevelopWindow::ShowEquipDevelop() {
  const int32_t mode = state_.developType;
  if (mode != kRefine) refine_.ResetLayout();
  // At most one view is shown. An unknown mode hides all four and ends in the warning below.
  recast_.SetShown(mode == kRecast);
  strength_.SetShown(mode == kStrength);
  enchant_.SetShown(mode == kEnchant);
  refine_.SetShown(mode == kRefine);
  frame_.ShowPiece(*state_.equipSvrData, mode);
  switch (mode) {
    case kRecast:
      return RecastEquip();
    case kStrength:
      return StrengthEquip();
    case kEnchant:
      return EnchantEquip();
    case kRefine:
      return RefineEquip();
    default:
      Debuger::LogWarning("EquipDevelopWindow: no mode " + std::to_string(mode) + "; nothing is drawn");
  }
}

bool EquipDevelopWindow::TakeStored(int32_t id) {
  const auto* stored = DataManager::Get<EquipSvrData>(RecordKey::Int(id));
  if (!stored) {
    Debuger::LogWarning("EquipDevelopWindow: the reply names the piece " + std::to_string(id) +
                        ", which the store does not hold; the shown piece is kept");
    return false;
  }
  state_.equipSvrData = std::make_shared<EquipSvrData>(*stored);
  return true;
}

void EquipDevelopWindow::ResultOf(int32_t id, ResultTexts texts) {
  // The store's record is taken before the result is shown, so the redraw has the new values. An
  // id of 0 or less skips the look-up, and a positive id the store lacks also gives the failure
  // text.
  const bool success = id > 0 && TakeStored(id);
  ShowResult(Localization::GetText(success ? texts.success : texts.failure, ""));
}

bool EquipDevelopWindow::EquipStrength(const std::string& /*code*/, int32_t id) {
  if (GameSettings::Eggshell()) {
    // Taken before StrengthRepeats, so the repeat is judged by the level just reached. A repeat
    // sends without the second material and shows no result; the tip waits for the reply that ends
    // the run.
    if (id > 0) TakeStored(id);
    if (StrengthRepeats(state_.equipSvrData->strengthLv)) {
      NetAPI::StrengthEquip(state_.equipSvrData->Id, false);
      return false;
    }
    ShowResult(Localization::GetText(id > 0 ? kStrengthTexts.success : kStrengthTexts.failure, ""));
    return false;
  }
  ResultOf(id, kStrengthTexts);
  return false;
}

bool EquipDevelopWindow::EquipRecast(const std::string& /*code*/, int32_t id) {
  ResultOf(id, kRecastTexts);
  return false;
}

bool EquipDevelopWindow::EquipEnchant(const std::string& /*code*/, int32_t id) {
  // An id of 0, or one the store lacks, falls through to ResultOf, which gives the failure text.
  if (GameSettings::Eggshell() && id > 0 && TakeStored(id)) {
    const EquipSvrData& piece = *state_.equipSvrData;
    const int32_t type = piece.EquipCsv ? piece.EquipCsv->equiptype : 0;
    if (EnchantRepeats(type, piece.enchantId)) {
      // A repeat pays by coin, whichever way the first request was paid.
      NetAPI::EnchantEquip(piece.Id, type, kEnchantByCoin, 0);
      return false;
    }
    ShowResult(Localization::GetText(kEnchantTexts.success, ""));
    return false;
  }
  ResultOf(id, kEnchantTexts);
  return false;
}

bool EquipDevelopWindow::EquipRefine(const std::string& /*code*/, int32_t id) {
  ResultOf(id, kRefineTexts);
  return false;
}

void EquipDevelopWindow::ShowResult(const std::string& text) {
  // A nonzero result means PlayResult is running and will do the tip and the redraw itself.
  if (StartRoutine(PlayResult(text)) != 0) return;
  // A window that cannot run the routine still answers the player.
  Windows().ShowTips(text);
  ShowEquipDevelop();
}

// Takes the text by value: the coroutine outlives ShowResult's caller, and a reference would
// dangle after the first wait. Without an icon the wait is 0 seconds and the tip still follows.
engine::Routine EquipDevelopWindow::PlayResult(std::string text) {
  engine::GameObject* icon = frame_.Controls().iconHolder.Get();
  const float seconds = icon ? EquipEffect.Play(icon->GetTransform()) : 0.0f;
  co_await engine::WaitForSeconds(seconds);
  EquipEffect.Hide();
  Windows().ShowTips(text);
  // A strengthened piece with no row for its next level has nothing left to draw. The tip is
  // already out, and co_return keeps the closed window from being redrawn.
  if (state_.developType == kStrength &&
      !DataManager::Get<StrengthenCsvData>(RecordKey::Int(ServerBounds::NextOf(state_.equipSvrData->strengthLv)))) {
    Close();
    co_return;
  }
  ShowEquipDevelop();
}

// A line belongs to one list only, so the other view loses all its marks, while the line's own
// list keeps just this one.
void EquipDevelopWindow::ChooseOneData(SingleDataElement* line) {
  refine_.ChooseOnly(line);
  enchant_.ChooseOnly(line);
}
