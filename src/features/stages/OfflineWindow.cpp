/*
 * Draws six upgrade tracks and the detail of the chosen one, reading levels from the user record
 * and names, levels and costs from the offline table. ShowWinData is the one entry for drawing:
 * opening, a tap on a track and the upgrade event end there, and it passes chooseType on to
 * ShowChooseInfo. That method looks up the current and the next row and wires the upgrade button
 * to the next one. OnUpgrade then checks level and gold and either shows a tip or sends the
 * request; no level is changed locally.
 */
#include "features/stages/OfflineWindow.h"

#include <string>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/OfflineCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/OfflineRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

// Index i belongs to track i + 1, the number used for row ids and requests, so the order here must
// not change. OnCreate indexes this table by the size of `tracks`, so the two lengths must stay
// equal.
constexpr std::array<const char*, OfflineRules::kTracks> kTrackPaths = {
    "Center/Tracks/btnExp1",  "Center/Tracks/btnExp2",  "Center/Tracks/btnExp3",
    "Center/Tracks/btnCoin1", "Center/Tracks/btnCoin2", "Center/Tracks/btnCoin3"};

const OfflineCsvData* OfflineRow(int32_t id) { return DataManager::Get<OfflineCsvData>(RecordKey::Int(id)); }

// Without a user record every track reads as level 0, so the window still draws the first row of
// each.
int32_t TrackLevel(int32_t track) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? OfflineRules::LevelOf(user->dicOffline, track) : 0;
}

}  // namespace

void OfflineWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string path = kTrackPaths[i];
    tracks[i].button = Bind<engine::ui::Button>(path);
    tracks[i].title = Bind<engine::ui::Text>(path + "/Title");
    tracks[i].value = Bind<engine::ui::Text>(path + "/Value");
    // The handle is set only when the object is found; the label paths all hang below the button's
    // own path.
    if (engine::GameObject* mark = BindObject(path + "/Select")) tracks[i].select = mark;
  }
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  if (engine::GameObject* panel = BindObject("Center/Hide")) Hide = panel;
  if (engine::GameObject* part = BindObject("Center/Hide/Info")) Info = part;
  if (engine::GameObject* part = BindObject("Center/Hide/Upgrade")) Upgrade = part;
  if (engine::GameObject* part = BindObject("Center/Hide/Max")) Max = part;
  chooseName = Bind<engine::ui::Text>("Center/Hide/Info/chooseName");
  chooseLv = Bind<engine::ui::Text>("Center/Hide/Info/chooseLv");
  chooseDesc = Bind<engine::ui::Text>("Center/Hide/Info/chooseDesc");
  CostVal = Bind<engine::ui::Text>("Center/Hide/Upgrade/CostVal");
  LvRequire = Bind<engine::ui::Text>("Center/Hide/Upgrade/LvRequire");
  btnUpgrade = Bind<engine::ui::Button>("Center/Hide/Upgrade/btnUpgrade");

  ControlSteps::SetText(CostVal.Get(), "");
  ControlSteps::SetText(chooseDesc.Get(), "");
  ControlSteps::SetActive(Hide.Get(), false);
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void OfflineWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::OfflineUpgrade, this, &OfflineWindow::OfflineUpgrade);
  // The window is kept between openings, so the old choice is dropped before drawing; otherwise
  // the last track's detail would come back.
  chooseType = 0;
  ControlSteps::SetActive(Hide.Get(), false);
  ShowWinData();
}

bool OfflineWindow::OfflineUpgrade(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}

// Redraws everything from the store and may be called at any time while the window is open. The
// choice is only read here, so an upgrade reply keeps it.
void OfflineWindow::ShowWinData() {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto track = static_cast<int32_t>(i + 1);
    TrackButton& shown = tracks[i];
    ControlSteps::SetActive(shown.select.Get(), chooseType == track);
    // Both texts are emptied first, so a track whose row is missing shows blanks rather than its
    // previous values.
    ControlSteps::SetText(shown.title.Get(), "");
    ControlSteps::SetText(shown.value.Get(), "");
    // Track 2 at level 3 reads row (2 - 1) * 100 + 3 + 1 = 104; track 1 at level 0 reads row 1.
    if (const OfflineCsvData* row = OfflineRow(OfflineRules::RowId(track, TrackLevel(track)))) {
      ControlSteps::SetText(shown.title.Get(), row->Name);
      ControlSteps::SetText(shown.value.Get(), kLevelPrefix + std::to_string(row->Level));
    }
  }
  ShowChooseInfo(chooseType);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto track = static_cast<int32_t>(i + 1);
    // The track number is captured by value, so each button keeps its own. A tap redraws the whole
    // window because the selection marks of the old and the new track both change.
    ControlSteps::Wire(tracks[i].button.Get(), *this, eSEType::ui_Button01, [this, track] {
      chooseType = track;
      ShowWinData();
    });
  }
}

// Puts the panel into its upgradable state first and switches to the maximum mark only once no
// next row is found.
void OfflineWindow::ShowChooseInfo(int32_t type) {
  ControlSteps::SetActive(Hide.Get(), type > 0);
  ControlSteps::SetActive(Info.Get(), true);
  ControlSteps::SetActive(Upgrade.Get(), true);
  ControlSteps::SetActive(Max.Get(), false);
  // Removed before the early returns below, so that a track at its maximum or without a row leaves
  // no click that would act on an earlier choice.
  if (engine::ui::Button* upgrade = btnUpgrade.Get()) upgrade->OnClick().RemoveAllListeners();
  if (type <= 0) return;

  const OfflineCsvData* current = OfflineRow(OfflineRules::RowId(type, TrackLevel(type)));
  if (!current) return;
  ControlSteps::SetText(chooseDesc.Get(), current->Desc);
  ControlSteps::SetText(chooseLv.Get(), kLevelPrefix + std::to_string(current->Level));
  ControlSteps::SetText(chooseName.Get(), current->Name);

  // The row after a track's last level starts the next track.
  const OfflineCsvData* next = OfflineRow(current->Id + 1);
  // Ids run on across tracks: after row 100 of track 1 comes 101, which is track 2 at level 0. The
  // type check turns that into "no next level".
  if (next && next->Type != current->Type) next = nullptr;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t level = user ? user->level : 0;
  ControlSteps::SetText(LvRequire.Get(), next ? OfflineRules::RequireText(level, next->require) : "");
  if (!next) {
    ControlSteps::SetActive(Upgrade.Get(), false);
    ControlSteps::SetActive(Max.Get(), true);
    return;
  }
  ControlSteps::SetText(CostVal.Get(), std::to_string(next->Cost));
  // The click keeps the id and looks the row up again when tapped, so it holds no row pointer.
  const int32_t nextId = next->Id;
  ControlSteps::Wire(btnUpgrade.Get(), *this, eSEType::ui_Button01, [this, nextId] {
    if (const OfflineCsvData* target = OfflineRow(nextId)) OnUpgrade(*target);
  });
}

void OfflineWindow::OnUpgrade(const OfflineCsvData& next) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A missing user record counts as level 0 with no gold, which refuses any row that asks for a
  // positive level or cost.
  const int32_t refusal = OfflineRules::UpgradeRefusal(user ? user->level : 0, user ? user->gold : 0, next);
  if (refusal != 0) {
    Windows().ShowTips(refusal);
    return;
  }
  NetAPI::OfflineUpgrade(chooseType);
}
