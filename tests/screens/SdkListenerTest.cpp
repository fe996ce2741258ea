/*
 * Hands the SDK listener written JSON answers, mostly by calling its callbacks directly, and
 * checks what follows: popups, open windows, the account request and the quit flag. The platform
 * is fixed to Android, and small subclasses choose the channel, since the same answer can lead to
 * a different reaction on another one. Windows the listener may open are placeholders, so a test
 * sees them through IsOpen and the journal. One test posts through the SDK double's queue instead,
 * to cover delivery in a later frame.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "data/records/UserInfoData.h"
#include "engine/Application.h"
#include "screens/LumenSDKListener.h"

namespace screens_testing {
namespace {

// "ret" comes as digits here, and "data" is JSON text inside a string, hence the second level of
// escaping. A login success needs both the token and the openid in it.
constexpr const char* kLoginOk = R"({"funcId":2,"ret":"0","data":"{\"token\":\"t\",\"openid\":\"o\"}"})";

class SdkListenerTest : public ScreenTest {
 protected:
  explicit SdkListenerTest(int32_t channel) : ScreenTest(channel, "Android") {
    for (WindowID id : {WindowID::ConnectServerWindow, WindowID::TencentLoginWindow, WindowID::RealNameWindow,
                        WindowID::LoginWindow}) {
      Placeholder(id);
    }
  }
  LumenSDKListener& Listener() { return *GameSDK::Listener(); }
  // Stores the record directly, with no account server involved. Calling it again with the fixed
  // id 1001 changes the age that the next continuation reads.
  void AddUser(int32_t age) {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 1001;
    user->age = age;
    DataManager::AddOrUpdateSvrData(user);
  }
};

// GoogleTest builds a TEST_F fixture through its default constructor, so each channel needs a
// subclass that passes its number on.
class OwnChannelListenerTest : public SdkListenerTest {
 protected:
  OwnChannelListenerTest() : SdkListenerTest(2) {}
};
class OppoListenerTest : public SdkListenerTest {
 protected:
  OppoListenerTest() : SdkListenerTest(5) {}
};
class StoreListenerTest : public SdkListenerTest {
 protected:
  StoreListenerTest() : SdkListenerTest(3) {}
};

TEST_F(OppoListenerTest, AnswersArriveInALaterFrameThroughTheQueue) {
  SdkDouble::Post("AndroidSDKExitCallback", "{}");
  // Still false right after Post: the callback must run from the queue during a frame, not inside
  // the call.
  EXPECT_FALSE(engine::Application::IsQuitting());
  StepFrames(2);
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(OwnChannelListenerTest, ASuccessfulLoginOnAnOwnChannelDoesNothing) {
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  Listener().AndroidSDKLoginCallback(kLoginOk);
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  EXPECT_TRUE(IsOpen(WindowID::ConnectServerWindow));
}

TEST_F(OppoListenerTest, ASuccessfulLoginSendsTheAccountLogin) {
  Listener().AndroidSDKLoginCallback(kLoginOk);
  ASSERT_NE(AccountHttp::FrontRequest(), nullptr);
}

TEST_F(OppoListenerTest, AFailedLoginClosesTheOverlayAndQuitsOnConfirm) {
  Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
  Listener().AndroidSDKLoginCallback(R"({"funcId":2,"ret":1,"data":"{\"error\":\"账号异常\"}"})");
  EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, "账号异常");
  EXPECT_FALSE(engine::Application::IsQuitting());
  popups_[0].Confirm();
  EXPECT_TRUE(engine::Application::IsQuitting());
}

// The texts are, in order: unparsable, without "ret" and "data", without "funcId" and openid, and
// with "data" as a nested object instead of a string.
TEST_F(OppoListenerTest, MalformedAnswersNeverLeaveTheOverlayUp) {
  for (const char* text : {"{broken", R"({"funcId":2})", R"({"ret":0,"data":"{\"token\":\"t\"}"})",
                           R"({"ret":0,"data":{"token":"t","openid":"o"}})"}) {
    SCOPED_TRACE(text);
    // Cleared in each round, so that the single popup counted below belongs to this text.
    popups_.clear();
    Manager().OpenWindow(WindowID::ConnectServerWindow, {2});
    Listener().AndroidSDKLoginCallback(text);
    EXPECT_FALSE(IsOpen(WindowID::ConnectServerWindow));
    EXPECT_EQ(popups_.size(), 1u);
    EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  }
  // A null answer is no answer at all.
  popups_.clear();
  Listener().AndroidSDKLoginCallback("null");
  EXPECT_TRUE(popups_.empty());
}

TEST_F(OppoListenerTest, InitFailureShowsTheErrorAndSuccessDoesNothing) {
  Listener().AndroidSDKInitCallback(R"({"funcId":1,"ret":0,"data":"{}"})");
  EXPECT_TRUE(popups_.empty());
  Listener().AndroidSDKInitCallback(R"({"funcId":1,"ret":"3","data":"{\"error\":\"初始化失败\"}"})");
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].text, "初始化失败");
}

// The ages run upwards because the steps share one set of windows: LoginWindow must still be
// closed when 17 is checked, and 18 is the first age that opens it.
TEST_F(OppoListenerTest, AgeContinuationByAge) {
  AddUser(0);
  LumenSDKListener::AgeContinuation(false);
  EXPECT_TRUE(IsOpen(WindowID::RealNameWindow));

  AddUser(17);
  LumenSDKListener::AgeContinuation(false);
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_FALSE(IsOpen(WindowID::LoginWindow));

  AddUser(18);
  LumenSDKListener::AgeContinuation(false);
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
  EXPECT_EQ(journal_.back(), "LoginWindow.OnOpen(1)");
}

// The argument true selects the store's variant. The same open choice window survives age 17 and
// is closed at age 30.
TEST_F(StoreListenerTest, TheStoreContinuationClosesItsLoginChoiceOnlyForAdults) {
  Manager().OpenWindow(WindowID::TencentLoginWindow);
  AddUser(17);
  LumenSDKListener::AgeContinuation(true);
  EXPECT_TRUE(IsOpen(WindowID::TencentLoginWindow));
  AddUser(30);
  LumenSDKListener::AgeContinuation(true);
  EXPECT_FALSE(IsOpen(WindowID::TencentLoginWindow));
  EXPECT_TRUE(IsOpen(WindowID::LoginWindow));
}

TEST_F(OppoListenerTest, LogoutDropsThePlayerAndLogsInAgain) {
  AddUser(20);
  // An empty text counts as a logout, unlike the text "null".
  Listener().AndroidSDKLogoutCallback("");
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);
  EXPECT_EQ(sdk_->RequestNames(), std::vector<std::string>{"native_sdk_login"});
  EXPECT_EQ(journal_.back(), "ConnectServerWindow.OnOpen(2)");
}

TEST_F(StoreListenerTest, LogoutOnTheStoreReopensItsLoginChoiceAndExitDoesNotQuit) {
  Listener().AndroidSDKLogoutCallback("{}");
  EXPECT_TRUE(IsOpen(WindowID::TencentLoginWindow));
  // Channel 3 shows its own choice window first, so the logout alone sends no login request to the
  // SDK.
  EXPECT_TRUE(sdk_->Requests().empty());
  Listener().AndroidSDKExitCallback("{}");
  EXPECT_FALSE(engine::Application::IsQuitting());
}

// The null answer goes first, because a quit flag already set would hide its result.
TEST_F(OppoListenerTest, ANullExitAnswerDoesNotQuit) {
  Listener().AndroidSDKExitCallback("null");
  EXPECT_FALSE(engine::Application::IsQuitting());
  Listener().AndroidSDKExitCallback("");
  EXPECT_TRUE(engine::Application::IsQuitting());
}

// No SDK message is involved here; the dropped user and the new login request are the same traces
// that the logout callback leaves.
TEST_F(OppoListenerTest, TheReturnToLoginOfAnSdkChannelGoesThroughTheLogout) {
  AddUser(20);
  Manager().ReturnLogin();
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);
  EXPECT_EQ(sdk_->RequestNames(), std::vector<std::string>{"native_sdk_login"});
}

}  // namespace
}  // namespace screens_testing
