/*
 * Holds the sender slot shared by the request catalogue, the two checks that bound a request by
 * repeat count or by time, and the requests for connection, clock and notices. Each request is
 * built on the stack and passed to NetAPISend::Send with a server-type byte. Both checks read
 * DataManager and compute their answer anew on each call; no result is kept here.
 */
#include "net/NetAPI.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "app/DateTime.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/TimeManager.h"
#include "data/DataHelper.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/VipCsvData.h"
#include "net/NetAPISend.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/Notice.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

// A function-local static is initialised before its first use, even by another file's static
// initialisation, and stays null until SetSender stores a sender. Returning a reference lets one
// slot serve both setter and getter.
INetSender*& SenderSlot() {
  static INetSender* sender = nullptr;
  return sender;
}

}  // namespace

void NetAPI::SetSender(INetSender* sender) { SenderSlot() = sender; }

INetSender* NetAPI::Sender() { return SenderSlot(); }

// The search starts from the floor, so a missing table, or rows that all lie below it, give 10 +
// 10 = 20; a largest count of 25 gives 35.
int32_t NetAPI::AdventureTimesLimit() {
  int32_t largest = kMinAdventureConTimes;
  if (const std::optional<std::vector<VipCsvData*>> rows = DataManager::GetList<VipCsvData>()) {
    for (const VipCsvData* row : *rows) largest = std::max(largest, row->AdvenConTimes);
  }
  // The cap comes before the addition because signed overflow is undefined. A count at the int32_t
  // maximum is lowered by 10 and raised again, giving exactly that maximum.
  return std::min(largest, std::numeric_limits<int32_t>::max() - kAdventureTimesMargin) + kAdventureTimesMargin;
}

bool NetAPI::InWorldBossTime() {
  const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  if (!boss) return true;
  const TimeManager* clock = TimeManager::Instance();
  // Without a clock the window cannot be judged, so the caller may go ahead, as with a missing
  // record.
  if (!clock) return true;
  const DateTime now = clock->GetServerNowTime();
  return now >= DataHelper::TransTimeSpanToDateTime(boss->startTime) &&
         now < DataHelper::TransTimeSpanToDateTime(boss->endTime);
}

void NetAPI::ReConnect() {
  protomsg::CSReconnect request;
  // Without a stored player the request still goes out, with its user id unset; EnterGame stops in
  // that case.
  if (const UserInfoData* user = DataManager::Get<UserInfoData>()) request.set_userid(user->userId);
  NetAPISend::Send(request, kGateServerType);
}

void NetAPI::EnterGame(int32_t serverId) {
  // Tap bursts counted before this entry belong to an earlier session.
  WindowService().ResetData();
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) {
    WindowService().OpenOneBtnPopup(Localization::GetText(kNoUserTextId, ""), nullptr);
    return;
  }
  protomsg::CSEnterGame request;
  request.set_userid(user->userId);
  request.set_token(user->token);
  request.set_serveruid(serverId);
  request.set_combineid(serverId);
  NetAPISend::Send(request, kGateServerType);
}

void NetAPI::GameHeartBeat() { NetAPISend::Send(protomsg::CSHeartbeat(), kGateServerType); }

void NetAPI::GetServerTime() { NetAPISend::Send(protomsg::CSGameTimeUpdate(), kGameServerType); }

void NetAPI::GetServerNotice() { NetAPISend::Send(protomsg::CSNoticeGet(), kGameServerType); }

void NetAPI::GetMarquee() { NetAPISend::Send(protomsg::CSMarquee(), kGameServerType); }
