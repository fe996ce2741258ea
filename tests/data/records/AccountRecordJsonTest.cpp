/*
 * Checks how JSON objects fill the user, version, role, server and notice records. Parse turns a
 * literal into a JSON value, and a Fill function copies the members it maps into a record the
 * caller already holds. Its result tells whether the value was usable as a whole; a single
 * unsuitable member does not make it false.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/LogFileCapture.h"
#include "data/records/AccountRecordJson.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/records/UserInfoData.h"
#include "platform/Json.h"

namespace {

// A syntax error is reported as a test failure and gives a null value, so Value is not called on a
// failed result.
nlohmann::ordered_json Parse(std::string_view text) {
  auto parsed = platform::ParseJson(text);
  EXPECT_TRUE(parsed) << parsed.Error();
  return parsed ? parsed.Value() : nlohmann::ordered_json();
}

TEST(AccountRecordJsonTest, UserObjectFillsFieldsOfTheSameNameButNeverThePassword) {
  const auto user = Parse(R"({"userId":4294967301,"userName":"alice","pwd":"hunter2","token":"t-1",
                              "channel":3,"age":17,"extra":{"a":1},"level":null})");
  UserInfoData record;
  // Set to a non-default value so that the null member shows its effect: writing it as 0 would
  // fail the last check.
  record.level = 9;
  ASSERT_TRUE(AccountRecordJson::FillUserInfoData(record, user, "login"));
  EXPECT_EQ(record.userId, 5);  // low 32 bits
  EXPECT_EQ(record.userName, "alice");
  EXPECT_EQ(record.token, "t-1");
  EXPECT_EQ(record.channel, 3);
  EXPECT_EQ(record.age, 17);
  EXPECT_EQ(record.level, 9);
}

TEST(AccountRecordJsonTest, WrongMemberTypesAreLoggedByNameAndSkipped) {
  const LogFileCapture log;
  UserInfoData record;
  // Nothing is converted: "12" is not read as a number and 1.5 is not cut to 1. The members that
  // fit are still copied.
  ASSERT_TRUE(AccountRecordJson::FillUserInfoData(
      record, Parse(R"({"userId":"12","token":77,"age":1.5,"userName":"bob"})"), "auto-login"));
  EXPECT_EQ(record.userId, 0);
  EXPECT_EQ(record.token, "");
  EXPECT_EQ(record.age, 0);
  EXPECT_EQ(record.userName, "bob");
  EXPECT_TRUE(log.Contains("auto-login"));
  EXPECT_TRUE(log.Contains("token"));
  // The log may name the member but must not show its value, here a token.
  EXPECT_FALSE(log.Contains("77"));

  // An array is refused as a whole, and the record keeps what the earlier call wrote.
  EXPECT_FALSE(AccountRecordJson::FillUserInfoData(record, Parse("[1,2]"), "auto-login"));
  EXPECT_EQ(record.userName, "bob");
}

TEST(AccountRecordJsonTest, VersionServerListAndNoticeObjectsMapByTheirTables) {
  LoginInfoData version;
  ASSERT_TRUE(AccountRecordJson::FillLoginInfoData(
      version,
      Parse(R"({"type":1,"clientVersion":"1.2.0","resVersion":"1.0.7","clientUrl":"c","resUrl":"r",
                "gateUrl":"127.0.0.1:17302","mark":"m","id":9})"),
      "version"));
  // The object's own id, 9, is not taken over.
  EXPECT_EQ(version.id, 1);
  EXPECT_EQ(version.type, 1);
  EXPECT_EQ(version.clientVersion, "1.2.0");
  // Filled from resVersion; the names differ.
  EXPECT_EQ(version.minVersion, "1.0.7");
  EXPECT_EQ(version.resUrl, "r");
  EXPECT_EQ(version.gateUrl, "127.0.0.1:17302");
  EXPECT_EQ(version.mark, "m");

  ServerRoleData role;
  ASSERT_TRUE(AccountRecordJson::FillServerRoleData(
      role,
      Parse(R"({"humanId":8,"userId":5,"name":"甲","level":30,"serverUID":2,"loginTime":1700000000000,
                "deifyLevel":4})"),
      "servers"));
  // The key is serverUID, not humanId 8 or userId 5.
  EXPECT_EQ(role.PrimaryKey(), RecordKey::Int(2));
  EXPECT_EQ(role.name, "甲");
  EXPECT_EQ(role.loginTime, 1700000000000);
  EXPECT_EQ(role.deifyLevel, 4);

  ServerInfoData server;
  ASSERT_TRUE(AccountRecordJson::FillServerInfoData(
      server,
      Parse(R"({"id":2,"name":"S2","channel":1,"type":3,"status":2,"createTime":10,"openTime":20,"combineId":1})"),
      "servers"));
  EXPECT_EQ(server.id, 2);
  EXPECT_EQ(server.status, 2);
  EXPECT_EQ(server.openTime, 20);
  EXPECT_EQ(server.combineId, 1);

  GameNoticeSvrData notice;
  ASSERT_TRUE(AccountRecordJson::FillGameNoticeSvrData(
      notice, Parse(R"({"id":3,"title":"T","content":"C","createTime":99,"effectTime":5})"), "notices"));
  EXPECT_EQ(notice.Id, 3);
  EXPECT_EQ(notice.Title, "T");
  EXPECT_EQ(notice.Content, "C");
  EXPECT_EQ(notice.CreateTime, 99);
  // The object carries effectTime 5, but this mapping does not copy it.
  EXPECT_EQ(notice.EffectTime, 0);
  EXPECT_FALSE(notice.IsRead);
}

}  // namespace
