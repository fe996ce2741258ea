/*
 * Checks that JSON text is parsed into a value that keeps member order, that bad text comes back
 * as a failure with a message, and that dumping copes with invalid UTF-8.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

TEST(JsonTest, MembersKeepTheirWrittenOrder) {
  auto parsed = ParseJson(R"({"ret":0,"user":{"b":1,"a":2},"notices":[],"zeta":"z","alpha":null})");
  ASSERT_TRUE(parsed) << parsed.Error();
  std::vector<std::string> names;
  for (const auto& [name, value] : parsed.Value().items()) names.push_back(name);
  // A container sorted by name would give "alpha" first, so this list shows the written order is
  // kept.
  EXPECT_EQ(names, (std::vector<std::string>{"ret", "user", "notices", "zeta", "alpha"}));
  EXPECT_EQ(DumpJson(parsed.Value()["user"]), R"({"b":1,"a":2})");
  EXPECT_EQ(DumpJson(parsed.Value()["ret"]), "0");
  EXPECT_EQ(DumpJson(parsed.Value()["zeta"]), R"("z")");
}

TEST(JsonTest, ARepeatedMemberKeepsItsFirstValueAtEveryDepth) {
  // The repeated "id" holds an array and an object with an "id" of its own, so the whole nested
  // value has to be skipped without losing "last" after it.
  auto parsed = ParseJson(R"({"ret":0,"user":{"id":1,"id":{"x":[1,{"id":3}]}},"ret":{"deep":[1,2]},"last":true})");
  ASSERT_TRUE(parsed) << parsed.Error();
  EXPECT_EQ(DumpJson(parsed.Value()), R"({"ret":0,"user":{"id":1},"last":true})");
}

TEST(JsonTest, BadTextIsAFailureNotAnException) {
  for (const char* text : {"", "{", R"({"a":1,})", "[1 2]", R"({"a":"\x"})", "nul", "{} trailing"}) {
    auto parsed = ParseJson(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_FALSE(parsed.Error().empty()) << text;
  }
}

TEST(JsonTest, ExcessiveNestingIsRefused) {
  // The brackets balance, so depth is the only ground for refusal.
  std::string deep(10000, '[');
  deep += std::string(10000, ']');
  EXPECT_FALSE(ParseJson(deep));
  EXPECT_TRUE(ParseJson("[[[[1]]]]"));
}

TEST(JsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  nlohmann::ordered_json value = {{"name", std::string("ok\xff\xfe")}, {"中文", "文本"}};
  std::string text;
  ASSERT_NO_THROW(text = DumpJson(value));
  // The bytes ff and fe are each replaced by U+FFFD, written EF BF BD in UTF-8.
  EXPECT_EQ(text, "{\"name\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\",\"中文\":\"文本\"}");
}

}  // namespace
}  // namespace platform
