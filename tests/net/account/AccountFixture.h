#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AsyncManager.h"
#include "app/ClientConfig.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/records/GameNoticeSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/ServerRoleData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountTestServer.h"
#include "net/support/NetTestFixture.h"
#include "platform/WebClient.h"

namespace accounttest {

// What the account requests asked of the platform bridge (their windows go
// to the fixture's recording window service).
struct RecordingAccountHooks {
  std::vector<int> sdkLogins;
  AccountDeviceInfo device{"1.2.0", 1, eLanguage::zhHantCN, 2, "A-dev42", "lumen_qrx"};

  AccountHooks Hooks() {
    AccountHooks hooks;
    hooks.deviceInfo = [this] { return device; };
    hooks.androidSdkLogin = [this](int32_t type) { sdkLogins.push_back(type); };
    return hooks;
  }
};

// The game-server connection of the network fixture, the account requests
// with recording hooks, and a store without account records. The account
// server's address points at a closed port until a test starts the loopback
// server (StartServer).
class AccountFixture : public nettest::NetManagerFixture {
 protected:
  void SetUp() override {
    NetManagerFixture::SetUp();
    savedConfig_ = ClientConfig::Active();
    AccountHttp::Reset();
    AccountHttp::Hooks() = hooks_.Hooks();
    ClearAccountTables();
  }

  void TearDown() override {
    // The web client's kept-alive connections go before the server, or the
    // server would wait for them.
    AccountHttp::Reset();
    server_.reset();
    while (AsyncManager::QueuedCount() > 0) AsyncManager::Step();
    ClearAccountTables();
    NotifierManager::Unreg();
    ClientConfig::Install(savedConfig_);
    NetManagerFixture::TearDown();
  }

  void StartServer() {
    server_ = std::make_unique<AccountTestServer>();
    ClientConfig config = ClientConfig::Active();
    config.accountServer = {"http", "127.0.0.1", server_->Port()};
    ClientConfig::Install(config);
    AccountHttp::SetWebClient(std::make_shared<platform::WebClient>([this] { return realNow_; }));
  }

  // One frame of the account side: the exchanges, then the decoding jobs.
  static void AccountFrame() {
    AccountHttp::Step();
    AsyncManager::Step();
  }

  // Frames until the condition holds, giving loopback bytes and worker jobs
  // a moment between frames (the fake clock does not move); at most 5 s.
  static bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      AccountFrame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  static bool Idle() { return !AccountHttp::FrontRequest() && AsyncManager::QueuedCount() == 0; }

  static void LoadErrorRow(int code, int textId, const std::string& text) {
    DataManager::FillCsvData("errorCode", {"Id,Content,desc", "int,int,string", "h,h,h", "0,0,0",
                                           std::to_string(code) + "," + std::to_string(textId) + ",x"});
    DataManager::FillCsvData("textConfig", {"id,zh,hant,en", "int,string,string,string", "h,h,h,h", "0,0,0,0",
                                            std::to_string(textId) + "," + text + "," + text + "," + text});
  }

  static void ClearAccountTables() {
    DataManager::RemoveTable<UserInfoData>();
    DataManager::RemoveTable<LoginInfoData>();
    DataManager::RemoveTable<GameNoticeSvrData>();
    DataManager::RemoveTable<ServerInfoData>();
    DataManager::RemoveTable<ServerRoleData>();
    DataManager::RemoveTable<ErrorCodeCsvData>();
    DataManager::RemoveTable<SysZhCNCsvData>();
  }

  RecordingAccountHooks hooks_;
  std::unique_ptr<AccountTestServer> server_;
  double realNow_ = 0.0;
  ClientConfig savedConfig_;
};

}  // namespace accounttest
