/*
 * Checks what the static GameSDK calls hand to the platform bridge, and how SdkPayload reads the
 * texts an SDK answers with. The GameSDK tests set up state first (the bridge, the boot object's
 * platform, the language, the stored records), make one call, then compare its return value or the
 * requests the bridge double recorded. The payload tests need no screen or bridge and feed JSON
 * texts straight to the parser.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/Debuger.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
#include "screens/SdkPayload.h"

namespace screens_testing {
namespace {

class GameSdkTest : public ScreenTest {
 protected:
  // Both arguments have defaults because TEST_F constructs the fixture without any; a plain test
  // therefore runs as channel 0 on Android.
  explicit GameSdkTest(int32_t channel = 0, std::string platform = "Android") : ScreenTest(channel, std::move(platform)) {}
};

TEST(GameSdkPackName, ChannelsGiveTheirLabelsAndUnlistedOnesTheOwnBuilds) {
  // Channels 9 and -1 stand for numbers outside the list on either side; they get the same label
  // as 0 and 1.
  const std::vector<std::pair<int32_t, std::string>> cases{
      {0, "office"}, {1, "office"}, {2, "lumen_qrx"}, {3, "lumen_yyb"}, {4, "lumen_mi"}, {5, "lumen_oppo"},
      {6, "lumen_hw_hms"}, {7, "lumen_hw_android"}, {8, "lumen_vivo"}, {9, "office"}, {-1, "office"}};
  for (const auto& [channel, label] : cases) {
    auto sdk = std::make_shared<SdkDouble>(channel);
    GameSDK::SetBridge(sdk);
    EXPECT_EQ(GameSDK::GetPackName(), label) << channel;
  }
  // The bridge is static state and this test has no fixture, so the last double is dropped here
  // instead of staying installed for later tests.
  GameSDK::SetBridge(nullptr);
}

TEST_F(GameSdkTest, PlatformCodeIsTwoOnlyOnAndroid) {
  EXPECT_EQ(GameSDK::GetPlatform(), 2);
  for (const char* platform : {"PC", "IOS", "", "Linux"}) {
    boot_->curPlatform = platform;
    EXPECT_EQ(GameSDK::GetPlatform(), 1) << platform;
  }
  // Read while the platform is still "Linux", the loop's last value.
  EXPECT_TRUE(GameSDK::GetIsiPhoneX());
}

TEST_F(GameSdkTest, LanguageFallsBackToTheStartUpDefaultWhenNoneIsSaved) {
  // No settings store: nothing saved.
  Debuger::language = eLanguage::English;
  EXPECT_EQ(GameSDK::Inst().GetLanguage(), eLanguage::English);
  // The language is static and outlives the test, so it is set back to zhCN for the tests that
  // follow.
  Debuger::language = eLanguage::zhCN;
}

TEST_F(GameSdkTest, PaymentReachesTheBridgeInTheJavaOrder) {
  GameSDK::AndroidSdkPay("1001", "N", "D", 30, "7", "S", 5);
  const auto calls = sdk_->Requests();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "native_sdk_pay");
  // The item id "1001", first in the call, arrives fourth, after the price. The price is expected
  // as a float and the role id as an int64_t, though the call passes plain ints.
  const std::vector<SdkArg> expected{std::string("N"), std::string("D"), 30.0f, std::string("1001"),
                                     std::string("7"), std::string("S"), int64_t{5}};
  EXPECT_EQ(calls[0].args, expected);
}

TEST_F(GameSdkTest, SdkLoginShowsTheBusyOverlayInItsSdkModeBeforeTheCall) {
  Placeholder(WindowID::ConnectServerWindow, eWindowLayer::Dialog);
  bool overlayFirst = false;
  // A recorded request list cannot tell what was open when a call arrived, so this bridge runs a
  // hook inside the login call itself.
  struct Probe : ISdkBridge {
    std::function<void()> onLogin;
    int32_t CallStaticInt(std::string_view) override { return 5; }
    void CallStatic(std::string_view method, const std::vector<SdkArg>&) override {
      if (method == "native_sdk_login") onLogin();
    }
    std::string DeviceIdentifier() override { return {}; }
  };
  auto probe = std::make_shared<Probe>();
  probe->onLogin = [&] { overlayFirst = IsOpen(WindowID::ConnectServerWindow); };
  GameSDK::SetBridge(probe);
  GameSDK::AndroidSdkLogin(2);
  EXPECT_TRUE(overlayFirst);
  // The 2 given to the login call reaches the overlay as its open argument.
  EXPECT_EQ(journal_.back(), "ConnectServerWindow.OnOpen(2)");
}

TEST_F(GameSdkTest, RoleReportSendsTheFiveTextsAndNeedsBothRecords) {
  GameSDK::AndroidSdkReport();
  EXPECT_TRUE(sdk_->Requests().empty()) << "no player yet";
  auto user = std::make_shared<UserInfoData>();
  user->roleId = 100123;
  user->level = 12;
  user->Name = "旅人";
  // Matches the id of the server record stored below.
  user->serverUID = 3;
  DataManager::AddOrUpdateSvrData(user);
  auto server = std::make_shared<ServerInfoData>();
  server->id = 3;
  server->name = "S3";
  DataManager::AddOrUpdateSvrData(server);
  GameSDK::AndroidSdkReport();
  const auto calls = sdk_->Requests();
  // A single request in total also shows that the call made before the records existed left
  // nothing behind.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "native_sdk_reprotrole");
  const std::vector<SdkArg> expected{std::string("100123"), std::string("12"), std::string("旅人"), std::string("3"),
                                     std::string("S3")};
  EXPECT_EQ(calls[0].args, expected);
}

TEST_F(GameSdkTest, DeviceIdentifierIsPrefixed) { EXPECT_EQ(GameSDK::GetPhoneIden(), "A-device-1"); }

TEST(SdkPayloadTest, ReadsResultCodesAsNumbersOrDigitTextsAndTellsNullFromEmpty) {
  EXPECT_EQ(SdkPayload::Parse(R"({"funcId":1,"ret":0,"data":"{}"})").ret, 0);
  EXPECT_EQ(SdkPayload::Parse(R"({"funcId":"1","ret":"0","data":"{}"})").ret, 0);
  EXPECT_EQ(SdkPayload::Parse(R"({"ret":"7"})").ret, 7);
  EXPECT_FALSE(SdkPayload::Parse(R"({"ret":"x7"})").ret.has_value());
  EXPECT_TRUE(SdkPayload::Parse("null").isNull);
  const SdkPayload empty = SdkPayload::Parse("");
  EXPECT_FALSE(empty.isNull);
  // Empty text counts as usable and not null, unlike the literal "null" above and the broken JSON
  // below.
  EXPECT_TRUE(empty.usable);
  EXPECT_FALSE(SdkPayload::Parse("{broken").usable);

  // The data field is itself JSON held in a string, so its quotes are escaped here; dataText keeps
  // the inner text unescaped, and Data looks up keys in it.
  const SdkPayload login = SdkPayload::Parse(R"({"funcId":2,"ret":0,"data":"{\"token\":\"t\",\"openid\":\"o\"}"})");
  EXPECT_EQ(login.Data("token"), "t");
  EXPECT_EQ(login.Data("openid"), "o");
  EXPECT_EQ(login.dataText, R"({"token":"t","openid":"o"})");
  // A nested object in place of the text is not accepted.
  const SdkPayload nested = SdkPayload::Parse(R"({"ret":0,"data":{"token":"t"}})");
  EXPECT_FALSE(nested.dataText.has_value());
  EXPECT_FALSE(nested.HasData("token"));
}

}  // namespace
}  // namespace screens_testing
