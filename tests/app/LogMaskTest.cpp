/*
 * Checks that masking empties the values of secret fields in form bodies and JSON while names,
 * separators and other fields stay as they were.
 */
#include "app/LogMask.h"

#include <gtest/gtest.h>

namespace {

TEST(LogMaskTest, FormBodiesLoseTheValuesOfSecretFields) {
  EXPECT_EQ(LogMask::Mask("http://host/account/login \naccount=bob&pwd=s3cret&channel=1"),
            "http://host/account/login \naccount=bob&pwd=&channel=1");
  // confirmPwd is secret in its own right: names are compared whole, as mypwd below shows.
  EXPECT_EQ(LogMask::Mask("account=bob&pwd=a&confirmPwd=a"), "account=bob&pwd=&confirmPwd=");
  EXPECT_EQ(LogMask::Mask("/account/login?account=x&token=abc"), "/account/login?account=x&token=");
  EXPECT_EQ(LogMask::Mask("userId=7&TOKEN=abc"), "userId=7&TOKEN=");
  // Names that merely contain a secret word are kept.
  EXPECT_EQ(LogMask::Mask("mypwd=1&tokenCount=2"), "mypwd=1&tokenCount=2");
}

TEST(LogMaskTest, JsonRepliesLoseTheValuesOfSecretMembers) {
  // The escaped quote does not end the token; stopping there would leave def in the log.
  EXPECT_EQ(LogMask::Mask(R"({"ret":"0","user":{"userId":7,"token":"abc\"def","pwd" : "x"}})"),
            R"({"ret":"0","user":{"userId":7,"token":"","pwd" : ""}})");
  // Objects and bare numbers also become empty strings. The quoted bracket inside the array must
  // not be taken for its end.
  EXPECT_EQ(LogMask::Mask(R"({"receipt":{"a":[1,"}"]},"idNo":110101199003077777,"ok":1})"),
            R"({"receipt":"","idNo":"","ok":1})");
  // A secret word as a value, not a name, stays.
  EXPECT_EQ(LogMask::Mask(R"({"type":"token"})"), R"({"type":"token"})");
}

TEST(LogMaskTest, ExtraKeysCoverOneRequestsOwnSecrets) {
  EXPECT_EQ(LogMask::Mask("name=张三&idNo=110101199003077777&userId=7", {"name"}), "name=&idNo=&userId=7");
  EXPECT_EQ(LogMask::Mask("name=区服一", {}), "name=区服一");
  EXPECT_TRUE(LogMask::IsSecretKey("realName"));
  EXPECT_TRUE(LogMask::IsSecretKey("purchasetoken"));
  EXPECT_FALSE(LogMask::IsSecretKey("userName"));
}

}  // namespace
