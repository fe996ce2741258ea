/*
 * Shows what the player's time away has earned and lets them claim it. ShowOfflineReward reads the
 * minutes from the player record, looks up the rate and bonus for experience and coin through
 * TrackValues, and has PopupRules work out the two totals. The totals are for display: the claim
 * request carries none of them. Bind must have run first.
 */
#include "ui/dialogs/PopupOfflineView.h"

#include <array>
#include <string>

#include "app/StringUtil.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/OfflineCsvData.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/PopupRules.h"
#include "assets/SoundTypes.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kTrackCount = 6;
constexpr int32_t kExpPerMinute = 1;
constexpr int32_t kExpBonus = 3;
constexpr int32_t kCoinPerMinute = 4;
constexpr int32_t kCoinBonus = 6;

// The value of each track at the player's level on it (index track - 1); a
// track without a row counts 0.
std::array<int32_t, kTrackCount> TrackValues(const UserInfoData& player) {
  // Starts at zero, so skipped tracks and missing rows need no handling of their own.
  std::array<int32_t, kTrackCount> values{};
  for (int32_t track = 1; track <= kTrackCount; ++track) {
    // Only the four tracks used for earnings are looked up; slots 1 and 4, for tracks 2 and 5,
    // stay 0.
    if (track != kExpPerMinute && track != kExpBonus && track != kCoinPerMinute && track != kCoinBonus) continue;
    const auto level = player.dicOffline.find(track);
    // A track the player has no entry for is looked up at level 0, so a level 0 row can still give
    // it a value.
    const int32_t rowId = PopupRules::OfflineRowId(track, level == player.dicOffline.end() ? 0 : level->second);
    if (const auto* row = DataManager::Get<OfflineCsvData>(RecordKey::Int(rowId))) {
      // Tracks count from 1 and slots from 0: the value of track 4 goes to slot 3.
      values[static_cast<size_t>(track - 1)] = row->Value;
    }
  }
  return values;
}

}  // namespace

void PopupOfflineView::Bind(PanelBinder view) {
  parts_.ok = view.Bind<engine::ui::Button>("btnGrid/btnOk");
  parts_.no = view.Bind<engine::ui::Button>("btnGrid/btnNo");
  parts_.expMinutes = view.Bind<engine::ui::Text>("Get/1/Time/Value");
  parts_.coinMinutes = view.Bind<engine::ui::Text>("Get/2/Time/Value");
  parts_.exp = view.Bind<engine::ui::Text>("Get/1/Input/Value");
  parts_.coin = view.Bind<engine::ui::Text>("Get/2/Input/Value");
}

void PopupOfflineView::ShowOfflineReward() {
  // Confirming closes the popup and then sends the claim; the other button only closes, so no
  // claim is sent from there.
  ControlSteps::Wire(parts_.ok.Get(), owner_, eSEType::ui_Button01, [this] {
    owner_.Close();
    NetAPI::OfflineReceive();
  });
  ControlSteps::Wire(parts_.no.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
  // Without a player record the view still fills in, with zero minutes and zero values.
  const UserInfoData* player = DialogData::Player();
  const int32_t expMinutes = player ? player->ExpOffline : 0;
  const int32_t coinMinutes = player ? player->CoinOffline : 0;
  ControlSteps::SetText(parts_.expMinutes.Get(), std::to_string(expMinutes) + "分钟");
  ControlSteps::SetText(parts_.coinMinutes.Get(), std::to_string(coinMinutes) + "分钟");
  const std::array<int32_t, kTrackCount> values = player ? TrackValues(*player) : std::array<int32_t, kTrackCount>{};
  // Takes the track number and hides the shift by one, so value(6) reads slot 5.
  const auto value = [&values](int32_t track) { return values[static_cast<size_t>(track - 1)]; };
  // Each total pairs its own minutes with its own two tracks: 1 and 3 for experience, 4 and 6 for
  // coin.
  const int64_t exp = PopupRules::OfflineEarnings(expMinutes, value(kExpPerMinute), value(kExpBonus));
  const int64_t coin = PopupRules::OfflineEarnings(coinMinutes, value(kCoinPerMinute), value(kCoinBonus));
  ControlSteps::SetText(parts_.exp.Get(), StringUtil::ChangeNumSimStyle(exp));
  ControlSteps::SetText(parts_.coin.Get(), StringUtil::ChangeNumSimStyle(coin));
}
