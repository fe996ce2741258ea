/*
 * Turns decoded account-server replies into stored records, popups, events and the game-server
 * connect. The result code ret is read first: outside the version reply, a non-zero code opens a
 * popup and runs neither callback. On 0 the needed members are parsed again from their JSON text,
 * and records are stored before callback runs, so it can read them from DataManager. The version
 * reply also sets the address that ConnectGameServer uses, so it has to come before a real-name or
 * notice reply for that address to take effect.
 */
#include "net/account/AccountReplyHandlers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "assets/QLDataHost.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/AccountRecordJson.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "net/account/NetCmdKeys.h"
#include "platform/Json.h"

namespace {

using Json = nlohmann::ordered_json;
using Done = AccountReplyHandlers::Done;

// A whole decimal 32-bit integer, nothing before or after it.
std::optional<int32_t> ParseInt32(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12a" gives 12 with stop short of end
  // and is refused. An overflowing number sets error; "-5" is accepted, "+5" and " 5" are not.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A version as one integer once its dots are removed: 1.10 reads 110.
std::optional<int32_t> VersionNumber(std::string_view version) {
  // Only dots are dropped, so a letter stays in digits and makes ParseInt32 refuse the version, as
  // does a text with nothing but dots.
  std::string digits;
  for (char c : version) {
    if (c != '.') digits += c;
  }
  return ParseInt32(digits);
}

// Keeps an absent ret apart from an unreadable one; code means something only when kind is Code.
struct Ret {
  enum class Kind { Missing, Malformed, Code };
  Kind kind = Kind::Missing;
  int32_t code = 0;
};

Ret ReadRet(const HttpReply& reply) {
  auto found = reply.find(NetCmdKeys::ResRet);
  if (found == reply.end()) return {Ret::Kind::Missing, 0};
  std::optional<int32_t> code = ParseInt32(found->second);
  if (!code) return {Ret::Kind::Malformed, 0};
  return {Ret::Kind::Code, *code};
}

// Logs what could not be read (never the member's text: it may hold a token)
// and tells the caller.
void FailReply(std::string_view origin, std::string_view what, const Done& failed) {
  Debuger::LogError("账号服务器回复无法读取（" + std::string(origin) + "）：" + std::string(what));
  if (failed) failed();
}

// The member's value parsed again; nothing when the member is missing.
std::optional<Json> ParseMember(const HttpReply& reply, std::string_view name) {
  // An empty or unparsable value also gives nothing, but a JSON null comes back as a Json holding
  // null. Callers must test is_null themselves.
  auto found = reply.find(name);
  if (found == reply.end() || found->second.empty()) return std::nullopt;
  auto parsed = platform::ParseJson(found->second);
  if (!parsed) return std::nullopt;
  return std::move(parsed).Value();
}

// The "user" object when it is there and holds something.
std::optional<Json> UsableUser(const HttpReply& reply, std::string_view origin) {
  std::optional<Json> user = ParseMember(reply, NetCmdKeys::UserInfo);
  // Missing, null and {} count as no user and are logged as ordinary; another type, even an empty
  // array, is logged as an error below.
  if (!user || user->is_null() || (user->is_object() && user->empty())) {
    Debuger::Log(std::string(origin) + "：回复没有 user");
    return std::nullopt;
  }
  if (!user->is_object()) {
    Debuger::LogError(std::string(origin) + "：回复的 user 不是 JSON 对象");
    return std::nullopt;
  }
  return user;
}

// A list member: missing or null reads as an empty list, anything else that is
// not an array as nothing.
std::optional<Json> ListMember(const HttpReply& reply, std::string_view name) {
  // Tested before ParseMember, whose empty result can't tell a missing member from an unparsable
  // one: the first is an empty list here, the second a failure.
  if (reply.find(name) == reply.end()) return Json::array();
  std::optional<Json> list = ParseMember(reply, name);
  if (list && list->is_null()) return Json::array();
  if (!list || !list->is_array()) return std::nullopt;
  return list;
}

// ok is the action handed to the popup, and nullptr means none. Neither reply callback is told of
// an error code, so the popup is what the player gets.
void ShowErrorCode(int32_t code, std::function<void()> ok) {
  Debuger::Log("账号服务器错误码：" + std::to_string(code));
  const std::string text = AccountReplyHandlers::ErrorCodeText(code);
  WindowService().OpenOneBtnPopup(text, std::move(ok));
}

// The channel's login once more: the store's login choice on the Tencent
// channel, the SDK's default login elsewhere.
void RestartChannelLogin() {
  // Outside the Tencent channel, nothing is started when the androidSdkLogin slot is empty.
  const AccountHooks& hooks = AccountHttp::Hooks();
  if (AccountHttp::DeviceInfo().channel == AccountReplyHandlers::kTencentChannel) {
    WindowService().OpenWindow(AccountReplyHandlers::kTencentLoginWindow, {});
  } else if (hooks.androidSdkLogin) {
    hooks.androidSdkLogin(1);
  }
}

// Starts the game-server connect of the login road. A live connection means
// the player is already in the game (opening the notices there): tearing it
// down would drop the session without entering the game again.
void ConnectGameServer() {
  NetManager* net = NetManager::GetSingleton();
  // Both tests must hold: a success flag without a socket, or a socket without the flag, still
  // leads to a new connect.
  if (net->Flag() == NetWorkFlag::CONN_SUCCEED && net->HasSocket()) {
    Debuger::Log("游戏服务器已连接，不再重新连接");
    return;
  }
  net->Connect(net->ConnetIP, net->ConnetPort, ConnectState::ENTERGAME);
}

// A new login replaces the user of the last one rather than sitting beside it.
void StoreUser(std::shared_ptr<UserInfoData> user) {
  // The same userId keeps the table and updates its record; another id clears the table first.
  // stored is not read after the removal, which may end the record it points to.
  if (const UserInfoData* stored = DataManager::Get<UserInfoData>(); stored && stored->userId != user->userId) {
    DataManager::RemoveTable<UserInfoData>();
  }
  DataManager::AddOrUpdateSvrData(std::move(user));
}

// The reply of the registration and both logins.
void OnUserReply(const HttpReply& reply, const Done& callback, const Done& failed, bool channelLogin,
                 std::string_view origin) {
  const Ret ret = ReadRet(reply);
  if (ret.kind != Ret::Kind::Code) {
    FailReply(origin, "ret 不是整数", failed);
    return;
  }
  if (ret.code != 0) {
    // Only a channel login gives the popup an action, which starts that login again; registration
    // and account login pass none.
    ShowErrorCode(ret.code, channelLogin ? std::function<void()>(&RestartChannelLogin) : nullptr);
    return;
  }
  std::optional<Json> user = UsableUser(reply, origin);
  if (!user) return;
  auto record = std::make_shared<UserInfoData>();
  // The record is stored only once it is completely filled, so a user that can't be read leaves
  // the previous one untouched.
  if (!AccountRecordJson::FillUserInfoData(*record, *user, origin)) return;
  StoreUser(std::move(record));
  if (callback) callback();
}

// Reads the result code of a handler with the usual error path; true on
// success.
bool CheckRet(const HttpReply& reply, std::string_view origin, const Done& failed) {
  const Ret ret = ReadRet(reply);
  if (ret.kind != Ret::Kind::Code) {
    FailReply(origin, "ret 不是整数", failed);
    return false;
  }
  if (ret.code != 0) {
    ShowErrorCode(ret.code, nullptr);
    return false;
  }
  return true;
}

// Fills one new Record per element and stores it. An element that fill refuses is skipped without
// giving up the rest, so a list may be stored in part.
template <typename Record, typename Fill>
void StoreList(const Json& list, int32_t limit, Fill fill, std::string_view origin) {
  for (const Json& element : ServerBounds::First(list, limit, "条目", origin)) {
    auto record = std::make_shared<Record>();
    if (!fill(*record, element, origin)) continue;
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
}

}  // namespace

// Codes without a row in the error table still give a text: the prefix followed by the number.
std::string AccountReplyHandlers::ErrorCodeText(int32_t code) {
  if (const ErrorCodeCsvData* row = DataManager::Get<ErrorCodeCsvData>(RecordKey::Int(code))) {
    return Localization::GetText(row->Content, "");
  }
  return kErrorCodePrefix + std::to_string(code);
}

void AccountReplyHandlers::OnVersion(const HttpReply& reply, const Done& failed) {
  constexpr std::string_view origin = "版本回复";
  const Ret ret = ReadRet(reply);
  if (ret.kind != Ret::Kind::Code || ret.code != 0) {
    // Nothing to show; the loading window hears of it and decides.
    FailReply(origin, "ret 不是 0", failed);
    return;
  }
  std::optional<Json> version = ParseMember(reply, "version");
  auto record = std::make_shared<LoginInfoData>();
  record->id = 1;
  // version is tested first because the fill dereferences it.
  if (!version || !AccountRecordJson::FillLoginInfoData(*record, *version, origin)) {
    FailReply(origin, "version 不是 JSON 对象", failed);
    return;
  }

  // Everything is read before anything changes, so a bad reply changes nothing.
  std::optional<std::pair<std::string, int32_t>> gate;
  if (!record->gateUrl.empty()) {
    const std::string_view gateUrl = record->gateUrl;
    const std::size_t colon = gateUrl.find(':');
    if (colon != std::string_view::npos) {
      std::string_view portText = gateUrl.substr(colon + 1);
      // Text after a second colon is cut off: "host:8001:5" gives port 8001. A gateUrl without a
      // colon leaves gate empty, and the connect address stays as it was.
      portText = portText.substr(0, portText.find(':'));
      const std::optional<int32_t> port = ParseInt32(portText);
      if (!port || *port < 1 || *port > 65535) {
        FailReply(origin, "gateUrl 的端口不是端口号", failed);
        return;
      }
      gate.emplace(std::string(gateUrl.substr(0, colon)), *port);
    }
  }
  // Read once, so the range check, the resource URL and the event all use the same version.
  const std::string appVersion = AccountHttp::DeviceInfo().appVersion;
  bool outside = false;
  // With either bound empty the range check is skipped and outside stays false, so the client may
  // go on.
  if (!record->clientVersion.empty() && !record->minVersion.empty()) {
    const auto app = VersionNumber(appVersion);
    const auto min = VersionNumber(record->minVersion);
    const auto max = VersionNumber(record->clientVersion);
    if (!app || !min || !max) {
      FailReply(origin, "版本号不是数字: app=" + appVersion + " min=" + record->minVersion + " max=" +
                            record->clientVersion,
                failed);
      return;
    }
    // Both bounds are allowed: with min 1.0.0 (100) and max 1.1.0 (110), 1.0.5 (105) and 1.1.0
    // pass, while 1.1.1 (111) is outside.
    outside = *app < *min || *app > *max;
  }

  // Passed without std::move, because record is still read below.
  DataManager::AddOrUpdateSvrData(record);
  QLDataHost::SetUrl(record->resUrl);
  if (gate) NetManager::GetSingleton()->SetConnetAddress(gate->first, gate->second);
  // No slash is put after resUrl, so it must bring its own: "R/" with version 1.0.5 gives
  // "R/Android/1.0.5/".
  const std::string resourceUrl = record->resUrl + "Android" + "/" + appVersion + "/";
  if (outside) {
    WindowService().OpenOneBtnPopup(Localization::ReplaceLineMarks(kForcedUpdateText), [] {
      if (engine::Engine::Exists()) engine::Application::Quit();
    });
    // Returning here withholds GetVersionInfo from a client that must update, though the record,
    // resource URL and address are already set.
    return;
  }
  // Compares the texts, not the numbers, so a client inside the range but below the newest version
  // gets only a tip and continues.
  if (record->clientVersion != appVersion) WindowService().ShowTips(kNewVersionTip);
  NotifierManager::Notify<std::string, std::string>(GameServerEvents::GetVersionInfo, appVersion, resourceUrl);
}

void AccountReplyHandlers::OnRegister(const HttpReply& reply, const Done& callback, const Done& failed) {
  // A missing ret ends with a log line and neither callback; OnUserReply would report it to
  // failed, as it does for the logins.
  if (reply.find(NetCmdKeys::ResRet) == reply.end()) {
    Debuger::Log("注册回复没有 ret，已忽略");
    return;
  }
  OnUserReply(reply, callback, failed, false, "注册回复");
}

void AccountReplyHandlers::OnLogin(const HttpReply& reply, const Done& callback, const Done& failed) {
  OnUserReply(reply, callback, failed, false, "登录回复");
}

void AccountReplyHandlers::OnAndroidLogin(const HttpReply& reply, const Done& callback, const Done& failed) {
  OnUserReply(reply, callback, failed, true, "渠道登录回复");
}

void AccountReplyHandlers::OnDelete(const HttpReply& reply, const Done& callback, const Done& failed) {
  // The stored user record stays in place here.
  if (!CheckRet(reply, "删除账号回复", failed)) return;
  if (callback) callback();
}

void AccountReplyHandlers::OnRealName(const HttpReply& reply, const Done& callback, const Done& failed) {
  constexpr std::string_view origin = "实名认证回复";
  if (!CheckRet(reply, origin, failed)) return;
  if (std::optional<Json> user = UsableUser(reply, origin)) {
    // The mapping reads "age" like any user member; a missing one stays 0.
    UserInfoData verified;
    // verified is a scratch record. Only its age goes into a copy of the stored user, so the token
    // and other members survive a reply that lacks them.
    if (AccountRecordJson::FillUserInfoData(verified, *user, origin)) {
      if (const UserInfoData* stored = DataManager::Get<UserInfoData>()) {
        auto updated = std::make_shared<UserInfoData>(*stored);
        updated->age = verified.age;
        DataManager::AddOrUpdateSvrData(std::move(updated));
      } else {
        Debuger::LogError(std::string(origin) + "：没有已登录的用户，年龄未更新");
      }
      ConnectGameServer();
    }
  }
  // Depends on ret being 0 alone: it also runs when the reply has no usable user, in which case no
  // connect was started.
  if (callback) callback();
}

void AccountReplyHandlers::OnNotice(const HttpReply& reply, const Done& callback, const Done& failed) {
  constexpr std::string_view origin = "公告回复";
  if (!CheckRet(reply, origin, failed)) return;
  std::optional<Json> notices = ListMember(reply, NetCmdKeys::Notices);
  if (!notices) {
    FailReply(origin, "notices 不是 JSON 数组", failed);
    return;
  }
  StoreList<GameNoticeSvrData>(
      *notices, ServerBounds::kNotices,
      [](GameNoticeSvrData& record, const Json& element, std::string_view from) {
        if (!AccountRecordJson::FillGameNoticeSvrData(record, element, from)) return false;
        // Set after the fill, so each notice of a new reply starts unread whatever the fill wrote.
        record.IsRead = false;
        record.EffectTime = 0;
        return true;
      },
      origin);
  // The notices are stored by now, so both callback and the listeners of GetGameAnnounce can read
  // them; the event comes last, after the connect was requested.
  if (callback) callback();
  ConnectGameServer();
  NotifierManager::Notify(AnnounceEvents::GetGameAnnounce);
}

void AccountReplyHandlers::OnServerList(const HttpReply& reply, const Done& callback, const Done& failed) {
  constexpr std::string_view origin = "服务器列表回复";
  if (!CheckRet(reply, origin, failed)) return;
  std::optional<Json> humans = ListMember(reply, "humans");
  std::optional<Json> servers = ListMember(reply, "servers");
  // Both lists are checked before either is stored, so one bad list can't leave roles without
  // their servers.
  if (!humans || !servers) {
    FailReply(origin, "humans 或 servers 不是 JSON 数组", failed);
    return;
  }
  StoreList<ServerRoleData>(*humans, ServerBounds::kServers, &AccountRecordJson::FillServerRoleData, origin);
  StoreList<ServerInfoData>(*servers, ServerBounds::kServers, &AccountRecordJson::FillServerInfoData, origin);
  if (callback) callback();
}
