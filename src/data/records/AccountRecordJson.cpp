/*
 * Copies JSON members into record fields through constant tables that pair a member name with a
 * pointer to a field. Each public function passes its table to Fill, which walks the object, looks
 * each name up and lets std::visit choose the Assign overload for the field's type. A refused
 * member does not stop the walk, so the rest of the object still arrives. No state is kept between
 * calls, and a field without a matching member keeps the value it had.
 */
#include "data/records/AccountRecordJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "app/Debuger.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/UserInfoData.h"

namespace {

using Json = nlohmann::ordered_json;

// The field types a table may name. A further type needs an alternative here and an Assign
// overload, or the visit in Fill does not compile.
template <typename Record>
using FieldOf = std::variant<int32_t Record::*, int64_t Record::*, std::string Record::*>;

// One table row. The name is only a view, so its text must outlive the table, as the string
// literals below do.
template <typename Record>
struct Member {
  std::string_view name;
  FieldOf<Record> field;
};

// Only JSON integers pass: 7.0, "7" and true are refused and leave the target as it was. The value
// goes through 64 bits and then keeps its low 32, so 4294967297 arrives as 1.
bool Assign(int32_t& target, const Json& value) {
  if (!value.is_number_integer()) return false;
  target = static_cast<int32_t>(value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>())
                                                           : value.get<int64_t>());
  return true;
}

// Unsigned and signed JSON integers are each read by their own type. A value above the int64
// maximum keeps its bits and turns negative: 18446744073709551615 becomes -1.
bool Assign(int64_t& target, const Json& value) {
  if (!value.is_number_integer()) return false;
  target = value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
  return true;
}

bool Assign(std::string& target, const Json& value) {
  if (!value.is_string()) return false;
  target = value.get<std::string>();
  return true;
}

// Returns true for any object, even one whose members were all unknown, null or refused, so true
// does not mean that a particular field was filled.
template <typename Record, std::size_t N>
bool Fill(Record& record, const Json& object, const std::array<Member<Record>, N>& members,
          std::string_view recordName, std::string_view origin) {
  if (!object.is_object()) {
    Debuger::LogError(std::string(origin) + "：" + std::string(recordName) + " 不是 JSON 对象，未读取");
    return false;
  }
  for (auto item = object.begin(); item != object.end(); ++item) {
    // Tested before the lookup because Assign would refuse a null and have it logged as a type
    // error.
    if (item->is_null()) continue;
    for (const auto& member : members) {
      if (member.name != item.key()) continue;
      // The visited value is a pointer to member, so record.*field has the field's own type and
      // picks the matching Assign.
      const bool assigned = std::visit([&](auto field) { return Assign(record.*field, *item); }, member.field);
      if (!assigned) {
        Debuger::LogError(std::string(origin) + "：" + std::string(recordName) + " 的成员 " + item.key() +
                          " 类型不符，已跳过");
      }
      break;
    }
  }
  return true;
}

// The user object names the account fields; the player fields are listed too
// because the object may carry any of them. "pwd" is left out on purpose.
constexpr std::array<Member<UserInfoData>, 40> kUserInfoMembers{{
    {"userId", &UserInfoData::userId},
    {"userName", &UserInfoData::userName},
    {"token", &UserInfoData::token},
    {"channel", &UserInfoData::channel},
    {"age", &UserInfoData::age},
    {"roleId", &UserInfoData::roleId},
    {"Name", &UserInfoData::Name},
    {"serverUID", &UserInfoData::serverUID},
    {"createTime", &UserInfoData::createTime},
    {"loginTime", &UserInfoData::loginTime},
    {"logoutTime", &UserInfoData::logoutTime},
    {"clientData", &UserInfoData::clientData},
    {"lastLv", &UserInfoData::lastLv},
    {"level", &UserInfoData::level},
    {"exp", &UserInfoData::exp},
    {"deify", &UserInfoData::deify},
    {"alchemyLevel", &UserInfoData::alchemyLevel},
    {"deifylevel", &UserInfoData::deifylevel},
    {"deifyexp", &UserInfoData::deifyexp},
    {"viplv", &UserInfoData::viplv},
    {"vipexp", &UserInfoData::vipexp},
    {"gold", &UserInfoData::gold},
    {"coin", &UserInfoData::coin},
    {"achive", &UserInfoData::achive},
    {"score", &UserInfoData::score},
    {"DailyTaskReset", &UserInfoData::DailyTaskReset},
    {"refreshTime", &UserInfoData::refreshTime},
    {"online", &UserInfoData::online},
    {"buyNumType2", &UserInfoData::buyNumType2},
    {"signDay", &UserInfoData::signDay},
    {"signTime", &UserInfoData::signTime},
    {"AlchemyCount", &UserInfoData::AlchemyCount},
    {"ArenaNum", &UserInfoData::ArenaNum},
    {"ArenaBuy", &UserInfoData::ArenaBuy},
    {"ArenaAdore", &UserInfoData::ArenaAdore},
    {"BasinNum", &UserInfoData::BasinNum},
    {"ExpOffline", &UserInfoData::ExpOffline},
    {"CoinOffline", &UserInfoData::CoinOffline},
    {"WildBossFinish", &UserInfoData::WildBossFinish},
    {"WildBossBuy", &UserInfoData::WildBossBuy},
}};

// The size must match the rows: an extra row fails to compile, but a missing one would leave an
// entry with an empty name and a null field pointer.
constexpr std::array<Member<LoginInfoData>, 7> kLoginInfoMembers{{
    {"type", &LoginInfoData::type},
    {"clientVersion", &LoginInfoData::clientVersion},
    {"resVersion", &LoginInfoData::minVersion},
    {"clientUrl", &LoginInfoData::clientUrl},
    {"resUrl", &LoginInfoData::resUrl},
    {"gateUrl", &LoginInfoData::gateUrl},
    {"mark", &LoginInfoData::mark},
}};

constexpr std::array<Member<ServerRoleData>, 7> kServerRoleMembers{{
    {"humanId", &ServerRoleData::humanId},
    {"userId", &ServerRoleData::userId},
    {"name", &ServerRoleData::name},
    {"level", &ServerRoleData::level},
    {"serverUID", &ServerRoleData::serverUID},
    {"loginTime", &ServerRoleData::loginTime},
    {"deifyLevel", &ServerRoleData::deifyLevel},
}};

constexpr std::array<Member<ServerInfoData>, 8> kServerInfoMembers{{
    {"id", &ServerInfoData::id},
    {"name", &ServerInfoData::name},
    {"channel", &ServerInfoData::channel},
    {"type", &ServerInfoData::type},
    {"status", &ServerInfoData::status},
    {"createTime", &ServerInfoData::createTime},
    {"openTime", &ServerInfoData::openTime},
    {"combineId", &ServerInfoData::combineId},
}};

// The JSON names start in lower case and the record's fields with a capital; Fill compares names
// exactly, so the JSON spelling must stay as it is.
constexpr std::array<Member<GameNoticeSvrData>, 4> kGameNoticeMembers{{
    {"id", &GameNoticeSvrData::Id},
    {"title", &GameNoticeSvrData::Title},
    {"content", &GameNoticeSvrData::Content},
    {"createTime", &GameNoticeSvrData::CreateTime},
}};

}  // namespace

// "user" is only the label for the log, not a lookup: the value passed in must already be the user
// object itself.
bool AccountRecordJson::FillUserInfoData(UserInfoData& record, const Json& user, std::string_view origin) {
  return Fill(record, user, kUserInfoMembers, "user", origin);
}

bool AccountRecordJson::FillLoginInfoData(LoginInfoData& record, const Json& version, std::string_view origin) {
  return Fill(record, version, kLoginInfoMembers, "version", origin);
}

bool AccountRecordJson::FillServerRoleData(ServerRoleData& record, const Json& human, std::string_view origin) {
  return Fill(record, human, kServerRoleMembers, "humans", origin);
}

bool AccountRecordJson::FillServerInfoData(ServerInfoData& record, const Json& server, std::string_view origin) {
  return Fill(record, server, kServerInfoMembers, "servers", origin);
}

bool AccountRecordJson::FillGameNoticeSvrData(GameNoticeSvrData& record, const Json& notice,
                                              std::string_view origin) {
  return Fill(record, notice, kGameNoticeMembers, "notices", origin);
}
