/*
 * Answers yes-or-no questions about the store's records and works out the unlock tips and the
 * world-boss countdown. The red-dot rules over lists share AnyRecord, while the rules about the
 * player take the record as a parameter and answer false for null. Nothing is cached here, so each
 * call reflects the records as they are at that moment.
 */
#include "screens/main/MainScreenRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "app/TimeManager.h"
#include "data/DataHelperQueries.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/EmailSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerNoticeSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/TaskCsvData.h"

namespace MainScreenRules {
namespace {

constexpr int32_t kRankingsConstant = 15;
constexpr int32_t kClaimable = 1;
constexpr int32_t kAchievementType = 3;
// The countdown shows from ten minutes before the start.
constexpr int32_t kCountdownLead = 600;

// True as soon as one record passes the test. A missing list counts as no match, and null entries
// are skipped, so the tests may take their record by reference.
template <typename T, typename Test>
bool AnyRecord(Test&& test) {
  const auto list = DataManager::GetList<T>();
  return list && std::any_of(list->begin(), list->end(), [&](const T* record) { return record && test(*record); });
}

// Whole seconds, the fraction dropped, kept inside 32 bits for the duration
// texts.
int32_t WholeSeconds(double seconds) {
  const double truncated = std::trunc(seconds);
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  // The clamp has to come before the cast, since converting a double outside the int32_t range is
  // undefined behaviour. Truncation goes towards zero, so 59.9 becomes 59 and -0.5 becomes 0.
  return static_cast<int32_t>(std::clamp(truncated, kLow, kHigh));
}

}  // namespace

std::string UnlockTip(int32_t type, UnlockTipStyle style) {
  const int32_t level = DataHelper::GetSystemOpenLevel(type);
  // Level 20 gives "20级解锁" here, while the other style puts the level into the localized text.
  if (style == UnlockTipStyle::LevelUnlocks) return std::to_string(level) + "级解锁";
  return TextFormat::FormatArgs(Localization::GetText(kOpensAtLevelText, ""), level);
}

bool NormalConfiguration() {
  const auto* login = DataManager::Get<LoginInfoData>();
  return login != nullptr && login->type == 0;
}

bool RankingsShown() {
  if (!NormalConfiguration()) return false;
  const auto* row = DataManager::Get<ConstantCsvData>(RecordKey::Int(kRankingsConstant));
  // The content is compared as text, so only the exact string "1" turns the rankings on; a missing
  // row leaves them hidden.
  return row != nullptr && row->content == "1";
}

bool HasUnreadNotice() {
  return AnyRecord<ServerNoticeSvrData>([](const ServerNoticeSvrData& notice) { return !notice.IsRead; });
}

bool HasMailReward() {
  return AnyRecord<EmailSvrData>([](const EmailSvrData& mail) {
    // The reward dictionary is optional, so its presence is tested before it is read. A present
    // but empty one does not count.
    return !mail.Received && mail.dicReward.has_value() && !mail.dicReward->empty();
  });
}

bool HasTaskReward(bool achievement) {
  return AnyRecord<TaskSvrData>([achievement](const TaskSvrData& task) {
    const TaskCsvData* row = task.TaskCsv;
    // The row test comes first because items and taskType are read through that pointer. Tasks
    // without reward items never light a dot, even when claimable.
    if (row == nullptr || row->items.empty() || task.Status != kClaimable) return false;
    return achievement ? row->taskType == kAchievementType : row->taskType <= 2;
  });
}

bool HasVipGift(const UserInfoData* user) {
  if (user == nullptr || user->viplv < 1) return false;
  // Some level from 1 to the player's is unclaimed exactly when fewer
  // distinct levels of that range are claimed: counted over the claimed list,
  // not over the levels, which the server may send as large as it likes.
  std::set<int32_t> claimed;
  for (const int32_t level : user->listVipGiftId) {
    // The range check drops levels above the player's and the set drops duplicates. With viplv 3
    // and the list 1, 1, 3, 5 the set holds 1 and 3, and 2 < 3 means a gift is still open.
    if (level >= 1 && level <= user->viplv) claimed.insert(level);
  }
  return static_cast<int64_t>(claimed.size()) < user->viplv;
}

bool NeedSignIn(const UserInfoData* user) {
  if (user == nullptr) return false;
  return !TimeManager::GetSingleton()->IsToday(user->signTime);
}

BossCountdown WorldBossCountdown(DateTime now, int64_t startTime, int64_t endTime) {
  const DateTime start = DataHelper::TransTimeSpanToDateTime(startTime);
  const DateTime end = DataHelper::TransTimeSpanToDateTime(endTime);
  BossCountdown countdown;
  // The start instant belongs to the fight and the end instant does not.
  countdown.running = start <= now && now < end;
  const int32_t toStart = WholeSeconds(start.SecondsSince(now));
  const int32_t toEnd = WholeSeconds(end.SecondsSince(now));
  // With 599 whole seconds to go the group shows, with 600 it does not. The lower bound of 1 keeps
  // it hidden after the end, when toStart is negative.
  countdown.shown = countdown.running || (toStart >= 1 && toStart < kCountdownLead);
  if (countdown.running) {
    countdown.writeTexts = true;
    countdown.title = "<color=#FFFFFF>活动中：</color>";
    countdown.value = "<color=#FFFFFF>" + DataHelper::TranSecondToDayOrHMS(toEnd, true) + "</color>";
  } else if (toStart < kCountdownLead) {
    countdown.writeTexts = true;
    countdown.title = "<color=#E93F48>即将开始：</color>";
    countdown.value = "<color=#E93F48>" + DataHelper::TranSecondToDayOrHMS(toStart, true) + "</color>";
  }
  return countdown;
}

}  // namespace MainScreenRules
