/*
 * Handles the connection and login messages of the game server by routing each message id to a
 * handler that parses the package and stops if that fails. Handlers then write the store, open a
 * popup or window, or raise an event for the rest of the client. Text codes do the most: one code
 * can drop the connection, settle a waiting purchase and request wild boss data before its popup
 * appears. The property, refresh, treasure and buff handlers in the route table are defined apart
 * from the ones here.
 */
#include "net/GameServerProxy.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/GlobalData.h"
#include "data/records/PendingPurchase.h"
#include "data/records/ServerNoticeSvrData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "engine/Handle.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/NetPackage.h"
#include "net/PurchaseReports.h"
#include "net/listeners/LoginSnapshot.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// Null when the table has no row for the code; callers pass that on to ErrorCodeText, which has a
// fallback.
const ErrorCodeCsvData* ErrorCodeRow(int32_t code) { return DataManager::Get<ErrorCodeCsvData>(code); }

// With a row the text comes from its Content; without one the player sees the prefix and the
// number, so an unknown code 9999 reads "错误码 9999" as a text code and "错误码 = 9999" as an
// enter-game failure.
std::string ErrorCodeText(const ErrorCodeCsvData* row, const char* fallbackPrefix, int32_t code) {
  return row ? Localization::GetText(row->Content, "") : fallbackPrefix + std::to_string(code);
}

}  // namespace

// Keeps a reference, so the manager must outlive the listener; it does, as it owns it.
GameServerProxy::GameServerProxy(NetManager& manager) : manager_(manager) {}

bool GameServerProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager& manager) { return std::make_unique<GameServerProxy>(manager); });
}

std::span<const GameServerProxy::Route> GameServerProxy::Routes() {
  // Static storage is needed because the returned span just points at this array and is used after
  // the call ends.
  static constexpr Route kRoutes[] = {
      {pb::SC_RECONNECT, &GameServerProxy::OnReconnect},
      {pb::SC_HEART_BEAT, &GameServerProxy::OnHeartBeat},
      {pb::SC_ENTER_GAME_SUCCESS, &GameServerProxy::OnEnterGameSuccess},
      {pb::SC_ENTER_GAME_FAIL, &GameServerProxy::OnEnterGameFail},
      {pb::SC_HUMAN_DETAIL_INFO, &GameServerProxy::OnDetailInfo},
      {pb::SC_HUMAN_PROP_LONG_UPDATE, &GameServerProxy::OnPropUpdate},
      {pb::SC_HUMAN_TEXT_CODE, &GameServerProxy::OnTextCode},
      {pb::SC_NOTICE_GET, &GameServerProxy::OnNotices},
      {pb::SC_HUMAN_DAILY_REFRESH, &GameServerProxy::OnDailyRefresh},
      {pb::SC_HUMAN_WEEKLY_REFRESH, &GameServerProxy::OnWeeklyRefresh},
      {pb::SC_HUMAN_NEW_TREASURE, &GameServerProxy::OnNewTreasure},
      {pb::SC_HUMAN_ACTIVITIES_BUFF_UPDATE, &GameServerProxy::OnActivitiesBuff},
      {pb::SC_CHEAT_LOG, &GameServerProxy::OnCheatLog},
  };
  return kRoutes;
}

// OnTextCode uses the answer twice: to drop the connection at once and to choose what confirming
// the popup does.
bool GameServerProxy::IsForcedLogoutCode(int32_t code) {
  switch (code) {
    case 19:
    case 20:
    case 21:
    case 54:
    case 55:
    case 1011:
    case 1012:
      return true;
    default:
      return false;
  }
}

bool GameServerProxy::ClosesPendingPurchase(int32_t code) {
  // Both ranges include their ends: 1367 and 1376 match, while 1368 to 1375 lie between them and
  // leave the purchase waiting.
  return (code >= 1361 && code <= 1367) || (code >= 1376 && code <= 1378);
}

bool GameServerProxy::RefreshesWildBoss(int32_t code) { return code >= 2001 && code <= 2004; }

void GameServerProxy::SettleRejectedPurchase() {
  // Only the purchase the code answers goes; the others still wait for
  // their own answers. A code with no report waiting (one sent before a
  // reconnect) removes nothing: the record is offered again and its next
  // report is answered in turn.
  const std::optional<std::string> orderId = PurchaseReports::TakeOldest();
  // The code names no order, so it is matched by sequence: the oldest waiting report is taken as
  // the one answered. Taking it also moves the queue on, so a second rejection settles the next
  // order and not the same one again.
  if (!orderId) {
    Debuger::LogError("支付结果码没有对应的待确认订单，记录保留");
    return;
  }
  static_cast<void>(PendingPurchase::RemoveOrder(*orderId));
  Debuger::Log("支付被拒绝，删除待确认订单：" + *orderId);
}


void GameServerProxy::OnHeartBeat(const NetPackage& package) {
  if (!ProxyMessage::Parse<pb::SCHeartbeat>(package, kListenerName)) return;
  // Sets the flag that tells the time manager a heartbeat was answered; with no manager instance
  // there is nobody to tell.
  if (TimeManager* time = TimeManager::Instance()) time->getHeartBeatBack = true;
}

void GameServerProxy::OnReconnect(const NetPackage& package) {
  // Any well-formed reply counts: the server has taken the connection back.
  if (ProxyMessage::Parse<pb::SCReconnect>(package, kListenerName)) manager_.ReSendFight();
}

void GameServerProxy::OnCheatLog(const NetPackage& package) {
  // Parsed for form alone: the content is dropped, and neither the store nor the interface
  // changes.
  static_cast<void>(ProxyMessage::Parse<pb::SCHumanCheatLog>(package, kListenerName));
}

void GameServerProxy::OnNotices(const NetPackage& package) {
  // Parsed before the old notices go, so a broken reply keeps the list.
  const auto reply = ProxyMessage::Parse<pb::SCNoticeGet>(package, kListenerName);
  if (!reply) return;
  // Clearing the table first lets notices missing from the reply disappear; an empty reply
  // therefore leaves an empty list, and the event still goes out.
  DataManager::RemoveTable<ServerNoticeSvrData>();
  for (const pb::Notice& notice : ServerBounds::First(reply->notices(), ServerBounds::kNotices, "公告", kListenerName)) {
    auto record = std::make_shared<ServerNoticeSvrData>();
    record->Id = notice.id();
    record->Title = notice.title();
    record->Content = notice.content();
    record->CreateTime = notice.createtime();
    record->EffectTime = notice.effecttime();
    // The read mark is looked up by notice id on the client's side, as this record is new and the
    // old one is already gone.
    record->IsRead = GlobalData::GetServerNoticeRead(notice.id());
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
  NotifierManager::Notify(AnnounceEvents::GetServerAnnounce);
}

void GameServerProxy::OnEnterGameSuccess(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCEnterGameSuccess>(package, kListenerName);
  if (!reply) return;
  Debuger::Log("进入游戏服成功  UserId = " + std::to_string(reply->userid()));
  NotifierManager::Notify(GameServerEvents::EnterGameSuccess);
}

void GameServerProxy::OnEnterGameFail(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCEnterGameFail>(package, kListenerName);
  if (!reply) return;
  const int32_t code = reply->id();
  Debuger::Log("进入游戏服失败  错误码 = " + std::to_string(code));
  if (code == kEnterFailLogout) {
    // The callback runs when the player confirms, perhaps much later, so it holds a handle and not
    // the raw manager. If the manager is gone by then, Get gives null and the return to login
    // still happens.
    engine::Handle<NetManager> manager = &manager_;
    WindowService().OpenOneBtnPopup(Localization::GetText(kEnterFailLogoutText, ""), [manager] {
      if (NetManager* net = manager.Get()) net->DisConnect();
      WindowService().ReturnLogin();
    });
    return;
  }
  // Code 57 shows the notice page in place of an error popup.
  if (code == kShowGameNotices) {
    WindowService().OpenWindow(ProxyWindows::kAnnouncementWindow, {std::any(ProxyWindows::kGameNoticePage)});
    return;
  }
  // Other failures just inform the player; confirming runs no action.
  WindowService().OpenOneBtnPopup(ErrorCodeText(ErrorCodeRow(code), kEnterFailPrefix, code), nullptr);
}

void GameServerProxy::OnDetailInfo(const NetPackage& package) {
  const auto detail = ProxyMessage::Parse<pb::SCHumanDetailInfo>(package, kListenerName);
  if (!detail) return;
  // The snapshot rules do all the storing, and their result is deliberately dropped, as nothing
  // here depends on it.
  static_cast<void>(LoginSnapshot::Apply(*detail));
}

// Runs the side effects of the code first and its display last, since the notice branch returns
// early. The checks are independent: 1362 settles a purchase, 2003 asks for the wild boss, and
// both still end in the ordinary popup.
void GameServerProxy::OnTextCode(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanTextCode>(package, kListenerName);
  if (!reply) return;
  const int32_t code = reply->id();
  Debuger::Log(kTextCodePrefix + std::to_string(code));
  const ErrorCodeCsvData* row = ErrorCodeRow(code);
  const bool forcedLogout = IsForcedLogoutCode(code);
  // The session is over on the server's side; a code the client has no text
  // for keeps the connection until the player confirms.
  if (row && forcedLogout) manager_.DisConnect();
  if (ClosesPendingPurchase(code)) SettleRejectedPurchase();
  if (RefreshesWildBoss(code)) NetAPI::WildBoss();
  if (code == kShowGameNotices) {
    WindowService().OpenWindow(ProxyWindows::kAnnouncementWindow, {std::any(ProxyWindows::kGameNoticePage)});
    return;
  }
  // Stays empty for ordinary codes, so their popup simply closes.
  std::function<void()> ok;
  if (forcedLogout) {
    ok = [] {
      // The store is emptied before the first scene loads and login opens, so neither starts on
      // the ended session's data.
      DataManager::ResetStore();
      ProxyWindows::LoadFirstScene();
      WindowService().ReturnLogin();
    };
  }
  WindowService().OpenOneBtnPopup(ErrorCodeText(row, kTextCodePrefix, code), std::move(ok));
}
