#include <cstdint>
#include <optional>
#include <string>

#include "app/Debuger.h"
#include "app/TextFormat.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputState.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/WindowManager.h"

// The repeated-tap detector: a burst of taps on one spot of the result
// screen within a short time looks like a tapping machine, so it is reported
// to the server and the player must answer a question to go on.
namespace {

constexpr int32_t kWindowSecondsConstant = 31;
constexpr int32_t kTapCountConstant = 32;
constexpr int32_t kRadiusConstant = 33;
constexpr int32_t kSwitchConstant = 35;

struct Thresholds {
  int32_t radius = 0;
  int32_t count = 0;
  int32_t seconds = 0;
};

// The three thresholds; nothing (logged) when one is missing, which turns the
// detector off rather than judging taps on a guess.
std::optional<Thresholds> ReadThresholds() {
  const auto radius = DialogData::ConstantInt(kRadiusConstant);
  const auto count = DialogData::ConstantInt(kTapCountConstant);
  const auto seconds = DialogData::ConstantInt(kWindowSecondsConstant);
  if (!radius || !count || !seconds) {
    engine::Log::Error(
        "constants 31 to 33 (repeated-tap window, count and radius) are incomplete; taps are not judged");
    return std::nullopt;
  }
  return Thresholds{*radius, *count, *seconds};
}

bool DetectorSwitchedOff() {
  const auto text = DialogData::ConstantText(kSwitchConstant);
  return text && *text == "0";
}

DateTime ServerNow() {
  const TimeManager* clock = TimeManager::Instance();
  return clock->GetServerNowTime();
}

}  // namespace

void WindowManager::ResetData() {
  dicClick.clear();
  Singleton<WindowManager>::ResetData();
}

void WindowManager::Release() {
  dicClick.clear();
  Singleton<WindowManager>::Release();
}

void WindowManager::AddClickData() {
  if (!DataManager::Get<UserInfoData>()) {
    dicClick.clear();
    return;
  }
  if (DetectorSwitchedOff()) return;
  engine::ui::CanvasScaler* scaler = RootScaler();
  if (!scaler) return;
  const engine::Vector2 reference = scaler->ReferenceResolution();
  const engine::Vector2 pointer = engine::ui::Input::PointerPosition();
  const engine::Vector2 spot{
      pointer.x / static_cast<float>(engine::Screen::Width()) * reference.x - reference.x * 0.5f,
      pointer.y / static_cast<float>(engine::Screen::Height()) * reference.y - reference.y * 0.5f};

  if (!dicClick.empty()) {
    const std::optional<Thresholds> limits = ReadThresholds();
    if (!limits) return;
    const auto reach = static_cast<float>(static_cast<int64_t>(limits->radius) * limits->radius);
    for (auto it = dicClick.begin(); it != dicClick.end(); ++it) {
      const engine::Vector2 offset = it->first - spot;
      if (offset.x * offset.x + offset.y * offset.y >= reach) continue;
      ClickPosData& record = it->second;
      ++record.totalClick;
      Debuger::Log("(" + TextFormat::ToText(record.Pos.x) + ", " + TextFormat::ToText(record.Pos.y) + ")" +
                   "  总点击次数 " + std::to_string(record.totalClick));
      const double elapsed = ServerNow().SecondsSince(record.beginTime);
      if (record.totalClick >= limits->count && elapsed <= limits->seconds) {
        NetAPI::HumanCheat(record);
        dicClick.erase(it);
        OpenWindow(WindowID::PopupWindow, {static_cast<int32_t>(ePopupType::Question)});
      } else if (elapsed > limits->seconds) {
        dicClick.erase(it);
      }
      return;
    }
  }

  ClickPosData record;
  record.totalClick = 1;
  record.stageId = curFightStageId ? curFightStageId() : 0;
  record.Pos = spot;
  record.beginTime = ServerNow();
  // With a radius of 0 a tap on a record's very spot reaches no record; the
  // record already there is kept as it is.
  dicClick.try_emplace(spot, record);
}
