/*
 * Builds the requests about the player: name, skills, skins, title, sign-in, codes, buffs,
 * alchemy, offline rewards, rankings and the tap report. Most copy their arguments straight into a
 * message for the game server. HumanCheat does more: it turns a ClickPosData record into text and
 * whole seconds, using the server clock and the two helpers below.
 */
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "app/DateTime.h"
#include "app/TimeManager.h"
#include "net/ClickPosData.h"
#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "proto/client/Rank.pb.h"
#include "proto/client/SignIn.pb.h"
#include "proto/client/Skill.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Title.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

constexpr int32_t kServerType = NetAPI::kGameServerType;

// The shortest text that reads back as the same float, with a dot whatever
// the locale: the server parses "x,y" itself.
std::string FloatText(float value) {
  // The shortest form of a float, sign and exponent included, fits well within 32 characters.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // The conversion writes no terminating zero, so the string is built from the range up to end. If
  // it fails, "0" keeps the coordinate pair complete.
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Whole seconds from begin to end, the fraction cut off; a clock far off
// saturates instead of overflowing.
int32_t WholeSecondsBetween(DateTime begin, DateTime end) {
  // Integer division cuts toward zero: 2.9 seconds give 2, and minus 0.5 gives 0.
  const int64_t seconds = (end.Ticks() - begin.Ticks()) / DateTime::kTicksPerSecond;
  // The clamp runs in 64 bits, before the narrowing cast, which would otherwise keep just the low
  // bits of a large difference. The explicit int64_t is needed because the limits are int32_t and
  // deduction would find two types.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void NetAPI::RoleName(const std::string& nikcName) {
  protomsg::CSHumanRename request;
  request.set_name(nikcName);
  NetAPISend::Send(request, kServerType);
}

// The position is sent as index, without a check of its range or of the skill.
void NetAPI::ChangeSkill(int32_t pos, int32_t skillId) {
  protomsg::CSHumanChangeSkill request;
  request.set_index(pos);
  request.set_skillid(skillId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ChangeSkin(int32_t skinId) {
  protomsg::CSHumanChangeSkin request;
  request.set_skinid(skinId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::UpgradeSkin(int32_t skinId) {
  protomsg::CSHumanSkinUpgrade request;
  request.set_skinid(skinId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ChangeTitle(int32_t id) {
  protomsg::CSHumanChangeTitle request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SignIn(int32_t day) {
  protomsg::CSSignIn request;
  request.set_day(day);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::UseCDK(const std::string& cdk) {
  protomsg::CSHumanUseCdk request;
  request.set_cdk(cdk);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BuffDelete(int32_t id) {
  protomsg::CSBuffDelete request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::AlchemyAttribute() { NetAPISend::Send(protomsg::CSHumanAlchemy(), kServerType); }

void NetAPI::AlchemyUp() { NetAPISend::Send(protomsg::CSHumanAlchemyLevel(), kServerType); }

void NetAPI::OfflineUpgrade(int32_t id) {
  protomsg::CSOfflineRewardUpgrade request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::OfflineReceive() { NetAPISend::Send(protomsg::CSOfflineRewardReceive(), kServerType); }

// The type is passed as a plain int32_t, so callers need not include the protobuf header.
void NetAPI::RankInfo(int32_t rankType) {
  protomsg::CSRankHuman request;
  // Open enum: a type this schema does not name still reaches the server.
  request.set_type(static_cast<protomsg::RankTypePB>(rankType));
  NetAPISend::Send(request, kServerType);
}

// The role id is sent together with a server id, so the player looked up can be on a server other
// than the caller's. The message is CSHumanOfflineDetail, not one of the rank messages.
void NetAPI::RankDetail(int64_t roleId, int32_t serverId) {
  protomsg::CSHumanOfflineDetail request;
  request.set_id(roleId);
  request.set_serveruid(serverId);
  NetAPISend::Send(request, kServerType);
}

// The position goes out as one string, x before y: 1.5 and 20 become "1.5,20". The tap count and
// stage id are copied as recorded.
void NetAPI::HumanCheat(const ClickPosData& clickPos) {
  protomsg::CSHumanCheatLog request;
  request.set_point(FloatText(clickPos.Pos.x) + "," + FloatText(clickPos.Pos.y));
  const TimeManager* clock = TimeManager::Instance();
  // Without a clock the end falls back to the start, so the duration is 0. With one, beginTime
  // must be on the server clock too, or the difference mixes two clocks.
  const DateTime now = clock ? clock->GetServerNowTime() : clickPos.beginTime;
  // A burst begun at 12:00:00.0 and reported at 12:00:07.8 gives 7. The duration runs up to this
  // call, not to the last tap, so a late report lengthens it.
  request.set_duration(WholeSecondsBetween(clickPos.beginTime, now));
  request.set_clicknum(clickPos.totalClick);
  request.set_stageid(clickPos.stageId);
  NetAPISend::Send(request, kServerType);
}
