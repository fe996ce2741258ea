// The platform SDK answering badly, on a channel that logs in through it:
// each row posts callbacks through the SDK's queue, as the bridge does, and
// says what the player sees and what the client asks next. Nothing may
// crash, leave the busy overlay up, or send two account logins at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "net/account/AccountHttp.h"
#include "screens/LumenSDKListener.h"
#include "screens/ScreenFixture.h"

namespace fault {
namespace {

constexpr const char* kLoginOk = R"({"funcId":2,"ret":"0","data":"{\"token\":\"t\",\"openid\":\"o\"}"})";
constexpr const char* kBrokenLoginText = "登录失败";
constexpr const char* kBrokenInitText = "初始化失败";
constexpr int32_t kSdkLoginChannel = 5;

struct SdkFault {
  const char* name;
  std::vector<std::pair<std::string, std::string>> callbacks;
  // The popups shown, in order.
  std::vector<std::string> popups;
  // Whether an account login is on its way afterwards.
  bool accountLogin;
  // SDK requests made because of the callbacks.
  std::vector<std::string> sdkRequests;
};

// Test names and failure messages name the row.
void PrintTo(const SdkFault& fault, std::ostream* out) { *out << fault.name; }

const SdkFault kSdkFaults[] = {
    {"MalformedLogin", {{"AndroidSDKLoginCallback", "{broken"}}, {kBrokenLoginText}, false, {}},
    {"LoginWithoutToken", {{"AndroidSDKLoginCallback", R"({"funcId":2,"ret":0,"data":"{}"})"}}, {kBrokenLoginText},
     false, {}},
    {"NullLogin", {{"AndroidSDKLoginCallback", "null"}}, {}, false, {}},
    {"NullInit", {{"AndroidSDKInitCallback", "null"}}, {}, false, {}},
    {"MalformedInit", {{"AndroidSDKInitCallback", "[1,2"}}, {kBrokenInitText}, false, {}},
    {"RepeatedLogin", {{"AndroidSDKLoginCallback", kLoginOk}, {"AndroidSDKLoginCallback", kLoginOk}}, {}, true, {}},
    {"LogoutBeforeAnyLogin", {{"AndroidSDKLogoutCallback", "{}"}}, {}, false, {"native_sdk_login"}},
    {"LoginAfterLogout", {{"AndroidSDKLogoutCallback", "{}"}, {"AndroidSDKLoginCallback", kLoginOk}}, {}, true,
     {"native_sdk_login"}},
    {"UnknownCallback", {{"AndroidSDKPayCallback", kLoginOk}}, {}, false, {}},
};

class SdkFaultTest : public screens_testing::ScreenTest, public ::testing::WithParamInterface<SdkFault> {
 protected:
  SdkFaultTest() : ScreenTest(kSdkLoginChannel, "Android") {
    for (WindowID id : {WindowID::ConnectServerWindow, WindowID::TencentLoginWindow, WindowID::RealNameWindow,
                        WindowID::LoginWindow}) {
      Placeholder(id);
    }
  }
};

TEST_P(SdkFaultTest, TheRoadGoesOnAsTheCallbacksAllow) {
  const SdkFault& fault = GetParam();
  static_cast<void>(GameSDK::Listener());
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  sdk_->ClearCalls();
  for (const auto& [name, text] : fault.callbacks) screens_testing::SdkDouble::Post(name, text);
  StepFrames(3);

  std::vector<std::string> shown;
  for (const auto& popup : popups_) shown.push_back(popup.text);
  EXPECT_EQ(shown, fault.popups);
  EXPECT_EQ(AccountHttp::FrontRequest() != nullptr, fault.accountLogin);
  std::vector<std::string> asked;
  for (const std::string& name : sdk_->RequestNames()) {
    if (name != "native_sdk_phoneIden" && name != "native_sdk_packname" && name != "native_sdk_version") {
      asked.push_back(name);
    }
  }
  EXPECT_EQ(asked, fault.sdkRequests);
  if (!fault.popups.empty()) {
    EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow)) << "the overlay went with the popup";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SdkFaultTest, ::testing::ValuesIn(kSdkFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault
