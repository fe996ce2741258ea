/*
 * Runs the character panel: title, skin model, fourteen equipment slots, power and attribute
 * lines. OnCreate binds the controls once, OnOpen registers the observers, picks the loadout in
 * use and draws, and later events redraw from the store. EquipIndex is the shared state that says
 * which loadout is shown. Taps do not change records here; they open another window or send a
 * request, and the panel follows when the reply's event arrives.
 */
#include "features/equipment/PlayerWindow.h"

#include <algorithm>
#include <memory>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/Localization.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/DeifyRules.h"
#include "features/equipment/PlayerPanelRules.h"
#include "net/NetAPI.h"
#include "screens/main/FeatureNav.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/SkinModel.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kCenter = "Center/";
constexpr int32_t kTopBarMain = 1;
constexpr int32_t kFromArena = 2;
constexpr int32_t kAttributeFeature = 7;
constexpr int32_t kHelpRow = 11;
constexpr int32_t kNoSpareText = 10104;
// Game time between two suit-bonus tips.
constexpr float kSuitTipSeconds = 0.25f;

// A missing user record counts as level 0, so drawing goes on without one.
int32_t PlayerLevel() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->level : 0;
}

// A loadout in use holds the piece.
bool WornInUse(int32_t equipId) {
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return false;
  return std::any_of(loadouts->begin(), loadouts->end(), [equipId](const EquipTeamData* loadout) {
    return loadout->isUse && std::any_of(loadout->dicEquipPos.begin(), loadout->dicEquipPos.end(),
                                         [equipId](const auto& slot) { return slot.second == equipId; });
  });
}

}  // namespace

void PlayerWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  const std::string center = kCenter;
  SkinName = Bind<engine::ui::Text>(center + "SkinName");
  Score = Bind<engine::ui::Text>(center + "Score/txtScore");
  RoleTitle = Bind<engine::ui::Image>(center + "RoleTitle");
  if (engine::GameObject* holder = BindObject(center + "Model")) {
    modelHolder_ = &holder->GetTransform();
    // Until a skin is drawn the template's own figure stands there.
    if (holder->GetTransform().ChildCount() > 0) playerModel = &holder->GetTransform().GetChild(0)->GetGameObject();
  }
  table = Bind<Table>(center + "Table");
  // Set before OnOpen selects a tab, so the callback is in place by the time the table may use it.
  if (Table* tabs = table.Get()) tabs->changeTab = [this](int32_t tab) { ChangeTab(tab); };
  BindSlots();
  BindAttributeLines();
  WireButtons();
}

void PlayerWindow::BindSlots() {
  // The three lists get an entry for every slot even when a node is missing, so their index is
  // always the slot number. That is why the skip for a missing button comes after the entries are
  // added.
  for (int32_t slot = 0; slot < PlayerPanelRules::kSlots; ++slot) {
    const std::string node = kCenter + PlayerPanelRules::SlotNodePath(slot);
    engine::GameObject* slotNode = BindObject(node);
    listEquipTf.emplace_back(slotNode ? &slotNode->GetTransform() : nullptr);
    redDots_.emplace_back(BindObject(node + "/offset/img_RedPoint"));
    engine::ui::Button* button = Bind<engine::ui::Button>(node + "/btnSlot");
    slotButtons_.emplace_back(button);
    if (!button) continue;
    // The button carries the position it stands for, as the player's taps
    // and the tests find it.
    const int32_t position = slot + 1;
    button->GetGameObject().SetName(std::to_string(position));
    ControlSteps::Wire(button, *this, eSEType::ui_Button01, [this, position] { TapSlot(position); });
  }
}

void PlayerWindow::BindAttributeLines() {
  for (int32_t line = 1; line <= PlayerPanelRules::kAttributeLines; ++line) {
    listAttribute.emplace_back(
        Bind<engine::ui::Text>(kCenter + std::string("Attribute/grid/single") + std::to_string(line) + "/Value"));
  }
}

void PlayerWindow::WireButtons() {
  btnBack = Bind<engine::ui::Button>("Top/btnBack");
  btnHelp = Bind<engine::ui::Button>("Top/btnHelp");
  btnUpLv = Bind<engine::ui::Button>(kCenter + std::string("btnUpLv"));
  btnSkin = Bind<engine::ui::Button>(kCenter + std::string("btnSkin"));
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] {
    Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
    Close();
  });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnUpLv.Get(), *this, eSEType::ui_Button01, [this] { TapUpLv(); });
  ControlSteps::Wire(btnSkin.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::SkinWindow); });
  // The deify track's one entry: the unlock first, the points once unlocked.
  ControlSteps::Wire(Bind<engine::ui::Button>(kCenter + std::string("btnDeify")), *this, eSEType::ui_Button01, [this] {
    // Read at the tap and not when the button is wired, so an unlock gained in the meantime
    // counts. Without a user record the track is treated as locked.
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    const bool unlocked = user && DeifyRules::Unlocked(user->deifylevel);
    Windows().OpenWindow(unlocked ? WindowID::DeifyWindow : WindowID::DeifySourceWindow);
  });
}

void PlayerWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  winOpen = ControlSteps::FirstInt(args, 1);
  // Has to come before the tab is selected, because ChangeTab compares the tab with EquipIndex and
  // would otherwise ask the server for a switch. Loadouts count from 0 and tabs from 1, so loadout
  // 0 is tab 1.
  EquipIndex = DataAPI::GetUseTeamEquip();
  // The tab of the loadout shown: its callback sees it is current and sends nothing.
  if (Table* tabs = table.Get()) tabs->SetTabIndex(EquipIndex + 1, false);
  ShowWinData();
}

// The events fall into groups by how much they can change: a new loadout or worn piece also brings
// suit tips, work on a piece redraws only if it is worn, and gem changes redraw regardless.
// Handler parameters must match what the event carries, which is one int for the equipment events
// registered here.
void PlayerWindow::RegisterObservers() {
  Observers().Add(GameEquipEvents::EquipTeamChange, this, &PlayerWindow::EquipTeamChange);
  for (const char* code : {GameEquipEvents::EquipWear, GameEquipEvents::EquipDown}) {
    Observers().Add(code, this, &PlayerWindow::EquipChange);
  }
  for (const char* code : {GameEquipEvents::EquipEnchant, GameEquipEvents::EquipRecast, GameEquipEvents::EquipRefine,
                           GameEquipEvents::EquipStrength}) {
    Observers().Add(code, this, &PlayerWindow::EquipCultivate);
  }
  for (const char* code : {GameEquipEvents::EquipUpStar, GameEquipEvents::EquipResetStar, GameEquipEvents::EquipLock}) {
    Observers().Add(code, this, &PlayerWindow::EquipUpdate);
  }
  for (const char* code : {GameEquipEvents::EquipGemDown, GameEquipEvents::EquipGemUp, GameEquipEvents::EquipHole}) {
    Observers().Add(code, this, &PlayerWindow::EquipGem);
  }
  Observers().Add(UserInfoEvents::ChangeSkin, this, &PlayerWindow::SkinUpdate);
  Observers().Add(UserInfoEvents::ChangeTitle, this, &PlayerWindow::ChangeTitle);
}

void PlayerWindow::OnClose() {
  Window::OnClose();
  // Closing leads back to where the panel was opened from, as noted in winOpen: 1 returns to the
  // main title window, any other value to the competition window.
  if (winOpen == 1) {
    Windows().OpenWindow(WindowID::MainTitleWindow, {kTopBarMain});
  } else {
    Windows().OpenWindow(WindowID::CompetitionWindow, {kFromArena});
  }
}

// Redraws the whole panel from the store. The four parts do not use each other's results.
void PlayerWindow::ShowWinData() {
  ShowTitle();
  ShowSkin();
  ShowSlots();
  ShowAttributes();
}

void PlayerWindow::ShowTitle() {
  engine::ui::Image* picture = RoleTitle.Get();
  // Hidden first, so a player with no title in use, or one whose row is missing, is left with no
  // picture and not with the previous one.
  ControlSteps::SetActive(picture ? &picture->GetGameObject() : nullptr, false);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user || !picture) return;
  for (const auto& [titleId, entry] : user->dicTitle) {
    // The pair's first value marks the title in use. The search ends at the first such title, even
    // when its table row is missing.
    if (!entry.first) continue;
    if (const TitleCsvData* row = DataManager::Get<TitleCsvData>(RecordKey::Int(titleId))) {
      picture->SetSprite(ResourceManager::GetSingleton()->GetSprite("title", row->Icon));
      picture->GetGameObject().SetActive(true);
    } else {
      Debuger::LogWarning("称号表缺少：" + std::to_string(titleId), "PlayerWindow");
    }
    return;
  }
}

void PlayerWindow::ShowSkin() {
  const SkinSvrData* worn = DataHelper::GetWornSkin();
  // With no worn skin, or one without a table row, the name and the model stay as they are.
  if (!worn) return;
  if (!worn->SkinCsv) {
    Debuger::LogWarning("穿戴的皮肤没有皮肤表行：" + std::to_string(worn->Id), "PlayerWindow");
    return;
  }
  ControlSteps::SetText(SkinName.Get(), worn->SkinCsv->Name);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Any deify level other than 0 switches the model to the skin's deify resource; the name is the
  // same in both cases.
  const bool deified = user && user->deifylevel != 0;
  engine::Transform* holder = modelHolder_.Get();
  if (!holder) return;
  SkinModel::ShowFront(playerModel, *holder, deified ? worn->SkinCsv->deifyresource : worn->SkinCsv->resource,
                       "PlayerWindow");
}

// Icons are made when a slot first needs one and are then reused. An empty handle in the cache
// leads to a new icon, and a failed attempt is not cached, so the next redraw tries again. The
// slot must be between 0 and 13, since it indexes listEquipTf directly.
PropElement* PlayerWindow::IconOf(int32_t slot) {
  if (const auto found = dicEquip.find(slot); found != dicEquip.end() && found->second) return found->second.Get();
  engine::Transform* node = listEquipTf[static_cast<size_t>(slot)].Get();
  if (!node) return nullptr;
  PropElement* icon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, *node, "PlayerWindow");
  if (icon) dicEquip[slot] = icon;
  return icon;
}

void PlayerWindow::ShowSlots() {
  // Icons are kept between redraws, so they are all hidden first; otherwise a slot that has just
  // been emptied would go on showing its old piece.
  for (const auto& [slot, icon] : dicEquip) {
    if (PropElement* shown = icon.Get()) shown->GetGameObject().SetActive(false);
  }
  const EquipTeamData* loadout = DataManager::Get<EquipTeamData>(RecordKey::Int(EquipIndex));
  // The view points into the store. It is used up within this call, before anything can replace
  // the records.
  const PlayerPanelRules::LoadoutView view = PlayerPanelRules::ShowLoadout(loadout, PlayerLevel());
  for (int32_t slot = 0; slot < PlayerPanelRules::kSlots; ++slot) {
    const PlayerPanelRules::SlotState& state = view.slots[static_cast<size_t>(slot)];
    ControlSteps::SetActive(redDots_[static_cast<size_t>(slot)].Get(), state.redDot);
    // Null both for an empty slot and for a worn piece whose icon could not be made; in either
    // case the slot's own button stays enabled.
    PropElement* icon = state.worn ? IconOf(slot) : nullptr;
    // The icon covers the slot and takes its taps (the piece's own
    // information); the slot's button answers only an empty slot.
    if (engine::ui::Button* button = slotButtons_[static_cast<size_t>(slot)].Get()) button->SetEnabled(icon == nullptr);
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    icon->ShowEquip(*state.worn, true, true, true);
    // Written on each redraw, for false as well as true, because a reused icon may still carry the
    // mark of the piece it showed before.
    ControlSteps::SetActive(icon->Point, state.better);
  }
  ControlSteps::SetText(Score.Get(), std::to_string(view.power));
}

void PlayerWindow::ShowAttributes() {
  // Calculated once and shared by the twelve lines, so they all come from the same state of the
  // store.
  const AttributeMap attributes = DataAPI::CalPlayerAttribute();
  for (int32_t line = 1; line <= PlayerPanelRules::kAttributeLines; ++line) {
    ControlSteps::SetText(listAttribute[static_cast<size_t>(line - 1)].Get(),
                          PlayerPanelRules::AttributeLineText(line, attributes));
  }
}

bool PlayerWindow::ChangeTitle(const std::string&, const std::vector<std::any>&) {
  ShowTitle();
  return false;
}

bool PlayerWindow::SkinUpdate(const std::string&, const std::vector<std::any>&) {
  ShowSkin();
  // The attribute lines are redrawn along with the model, while the slots and the title are left
  // alone.
  ShowAttributes();
  return false;
}

void PlayerWindow::ShowSuitAdd() { StartRoutine(DelayShowSuit()); }

engine::Routine PlayerWindow::DelayShowSuit() {
  // The handlers start this routine before they redraw, so the wait lets the panel show the new
  // state before the first tip. The loadout is looked up only afterwards, by the index valid then.
  co_await engine::NextFrame();
  const EquipTeamData* loadout = DataManager::Get<EquipTeamData>(RecordKey::Int(EquipIndex));
  if (!loadout) co_return;
  // Taken at once: the loadout may change while the tips follow each other.
  const std::vector<std::string> tips = PlayerPanelRules::SuitTips(*loadout);
  for (const std::string& tip : tips) {
    // The pause comes before each tip, the first included: three tips appear about 0.25, 0.5 and
    // 0.75 seconds after the loop starts.
    co_await engine::WaitForSeconds(kSuitTipSeconds);
    Windows().ShowTips(tip);
  }
}

void PlayerWindow::TapSlot(int32_t position) {
  // Wearability is not asked here, so a slot can open its list even when it has no red dot because
  // the level is too low for the spare pieces.
  if (!PlayerPanelRules::HasSparePiece(position)) {
    Windows().ShowTips(kNoSpareText);
    return;
  }
  // Only a slot without an icon has its button enabled, so there is no worn piece to hand over and
  // the first argument is an empty pointer of the piece's type. The window gets the position as
  // its third argument.
  Windows().OpenWindow(WindowID::EquipInfoWindow,
                                            {std::shared_ptr<EquipSvrData>(), int32_t{2}, position});
}

void PlayerWindow::ChangeTab(int32_t tab) {
  // Only sends the request: choosing tab 2 asks for loadout 1. EquipIndex changes when the reply
  // arrives through EquipTeamChange, so until then the panel goes on showing the old loadout.
  if (tab != EquipIndex + 1) NetAPI::ChangeEquipTeam(tab - 1);
}

void PlayerWindow::TapUpLv() {
  if (!FeatureNav::CheckUnlock(kAttributeFeature, MainScreenRules::UnlockTipStyle::OpensAtLevel)) return;
  Windows().OpenWindow(WindowID::AttributeWindow);
}

bool PlayerWindow::EquipTeamChange(const std::string&, int32_t index) {
  // Must be set before the redraw, which looks the loadout up by this index.
  EquipIndex = index;
  ShowSuitAdd();
  ShowWinData();
  return false;
}

bool PlayerWindow::EquipChange(const std::string&, int32_t) {
  // Putting a piece on or taking one off can change the suit counts, so the tips are shown again
  // for whichever piece it was.
  ShowSuitAdd();
  ShowWinData();
  return false;
}

bool PlayerWindow::EquipCultivate(const std::string&, int32_t equipId) {
  // Work on a piece that no loadout in use holds skips the redraw. Suit tips are left out because
  // the set of worn pieces has not changed.
  if (WornInUse(equipId)) ShowWinData();
  return false;
}

// Star and lock changes follow the same rule as the other work on a piece: redraw only if it is
// worn.
bool PlayerWindow::EquipUpdate(const std::string& code, int32_t equipId) { return EquipCultivate(code, equipId); }

bool PlayerWindow::EquipGem(const std::string&, int32_t) {
  // Redraws without asking whether the piece is worn, unlike EquipCultivate.
  ShowWinData();
  return false;
}
