#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

class GameNoticeSvrData;
class LoginInfoData;
class ServerInfoData;
class ServerRoleData;
class UserInfoData;

// Maps the account server's JSON objects onto records member by member: each
// member fills the field the record type's table names for it. Members the
// table does not name are ignored, and so are null members. A member of the
// wrong JSON type is logged with its name and the origin (never its value:
// the user object carries the login token) and skipped. Integer members keep
// the low 32 bits in 32-bit fields. Each Fill returns false, changing nothing,
// when the value is not an object. Any thread; the record must not be stored
// yet.
class AccountRecordJson {
 public:
  // The "user" object of the register, login and automatic-login replies. Its
  // password member is never copied.
  [[nodiscard]] static bool FillUserInfoData(UserInfoData& record, const nlohmann::ordered_json& user,
                                             std::string_view origin);
  // The "version" object of the version reply.
  [[nodiscard]] static bool FillLoginInfoData(LoginInfoData& record, const nlohmann::ordered_json& version,
                                              std::string_view origin);
  // One element of "humans" of the server-list reply.
  [[nodiscard]] static bool FillServerRoleData(ServerRoleData& record, const nlohmann::ordered_json& human,
                                               std::string_view origin);
  // One element of "servers" of the server-list reply.
  [[nodiscard]] static bool FillServerInfoData(ServerInfoData& record, const nlohmann::ordered_json& server,
                                               std::string_view origin);
  // One element of "notices" of the notice reply.
  [[nodiscard]] static bool FillGameNoticeSvrData(GameNoticeSvrData& record, const nlohmann::ordered_json& notice,
                                                  std::string_view origin);
};
