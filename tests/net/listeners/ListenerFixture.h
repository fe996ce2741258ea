/*
 * Feeds messages to a server proxy and a role proxy without a real connection and records what
 * they cause. A test puts rows and a player in the shared DataManager store, serialises a protobuf
 * message into a NetPackage and passes it straight to the proxy's HandleNetMessage. Results are
 * then read back from the store and from one ordered journal, in which window calls, scene loads
 * and events mix. The store, the language source and the network sender are global, so SetUp
 * installs them and TearDown must undo them before the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/SettingsFolder.h"
#include "data/records/UserInfoData.h"
#include "engine/SceneManager.h"
#include "net/GameRoleProxy.h"
#include "net/GameServerProxy.h"
#include "net/NetAPI.h"
#include "net/NetAPITestSupport.h"
#include "net/NetPackage.h"
#include "net/support/NetTestFixture.h"

namespace listenertest {

// Stores a table row of type Row made from a line of `columns` cells, empty
// but for the ones given (column, text).
template <typename Row>
void AddRow(std::size_t columns, std::initializer_list<std::pair<std::size_t, std::string>> cells) {
  // The at() call throws for a column beyond `columns`, so a wrong cell index stops the test
  // instead of shifting data.
  std::vector<std::string> texts(columns);
  for (const auto& [column, text] : cells) texts.at(column) = text;
  std::string line;
  // Cells are joined without quoting, so a text must not contain a comma itself. Five columns with
  // {0, "7"} and {3, "31;99"} give "7,,,31;99,".
  for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "," : "") + texts[i];
  DataManager::AddOrUpdateSvrData(std::make_shared<Row>(CsvCells::Split(line)));
}

// Both listeners on a NetManager with fake sockets, a private settings
// folder and an empty store; every window call and sound (through the
// recording window service), scene reload and event of the listeners lands
// in calls_, in order.
class ListenerFixture : public nettest::NetManagerFixture {
 protected:
  // The base runs first because manager_ has to exist before server_ is built on it. The store is
  // emptied here as well as in TearDown, so a test starts without rows whatever ran before it.
  void SetUp() override {
    NetManagerFixture::SetUp();
    DataManager::ReleaseStore();
    server_ = std::make_unique<GameServerProxy>(*manager_);
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    NetAPI::SetSender(&sender_);
    // A forced logout reloads the first scene; here that is a journal entry.
    engine_->Scenes().RegisterScene("Start", [this] { calls_.push_back("loadScene0"); });

    for (const char* name : kPlainEvents) {
      // Each handler captures its own copy of the name, since one lambda serves the whole list and
      // the journal entry must tell which event fired.
      const std::string event = name;
      NotifierManager::Reg<const NotifierManager::Args&>(
          event, token_, [this, event](const std::string&, const NotifierManager::Args&) {
            calls_.push_back("event " + event);
            return false;
          });
    }
    // This event and GameSmelt carry typed arguments, so they are registered with their own
    // signatures and their values go into the journal, for example "event AlchemyAttribute 2 20".
    NotifierManager::Reg<int32_t, int32_t>(UserInfoEvents::AlchemyAttribute, token_,
                                           [this](const std::string&, int32_t attrId, int32_t change) {
                                             calls_.push_back("event AlchemyAttribute " + std::to_string(attrId) +
                                                              " " + std::to_string(change));
                                             return false;
                                           });
    NotifierManager::Reg<bool>(GameItemEvents::GameSmelt, token_, [this](const std::string&, bool result) {
      calls_.push_back(std::string("event GameSmelt ") + (result ? "true" : "false"));
      return false;
    });
  }

  void TearDown() override {
    // NetAPI holds a pointer to the member sender_, so it is cleared while the fixture is still
    // alive.
    NetAPI::SetSender(nullptr);
    Localization::SetLanguageSource(nullptr);
    DataManager::ReleaseStore();
    NetManagerFixture::TearDown();
  }

  // Sends the message through real serialisation, so the listener's own parsing is part of what is
  // tested.
  template <typename Message>
  void Deliver(INetListener& listener, int32_t msgId, const Message& message) {
    NetPackage package;
    package.MsgID = msgId;
    const std::string body = message.SerializeAsString();
    package.PackageBytes.assign(body.begin(), body.end());
    listener.HandleNetMessage(package);
  }
  // Takes the body as raw bytes, for input that no message object would serialise to.
  void DeliverBytes(INetListener& listener, int32_t msgId, std::vector<uint8_t> bytes) {
    NetPackage package;
    package.MsgID = msgId;
    package.PackageBytes = std::move(bytes);
    listener.HandleNetMessage(package);
  }
  template <typename Message>
  void ToServer(int32_t msgId, const Message& message) {
    Deliver(*server_, msgId, message);
  }
  template <typename Message>
  void ToRole(int32_t msgId, const Message& message) {
    Deliver(role_, msgId, message);
  }

  // A logged-in player as the account login leaves it.
  static std::shared_ptr<UserInfoData> LogIn(int32_t userId = 4711, const std::string& userName = "player") {
    auto user = std::make_shared<UserInfoData>();
    user->userId = userId;
    user->userName = userName;
    DataManager::AddOrUpdateSvrData(user);
    return user;
  }
  [[nodiscard]] static const UserInfoData* Player() { return DataManager::Get<UserInfoData>(); }

  // Keeps only journal entries that start with "event " and cuts those 6 characters: "event
  // GetUserInfoSuccess" becomes "GetUserInfoSuccess", while "loadScene0" is left out. Order is
  // preserved.
  [[nodiscard]] std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& call : calls_) {
      if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
    }
    return events;
  }

  // Events registered with the general argument list. One that is missing here and has no
  // registration of its own in SetUp leaves no trace in Events().
  static constexpr const char* kPlainEvents[] = {
      GameServerEvents::EnterGameSuccess, UserInfoEvents::GetUserInfoSuccess, AnnounceEvents::GetServerAnnounce,
      UserInfoEvents::UserBasePropUpdate, UserInfoEvents::UserDailyRefresh,   GameStageEvents::UseTreasureItem,
      UserInfoEvents::BuffUpdate,         UserInfoEvents::SkinUpdate,         UserInfoEvents::UserNameSuccess,
      UserInfoEvents::GameNewGuide,       UserInfoEvents::GameRankUpdate,     UserInfoEvents::ChangeSkin,
      UserInfoEvents::SkinUpgrade,        UserInfoEvents::ChangeSkill,        GameStageEvents::GiveUpTreasure,
      UserInfoEvents::RankDetailFail,     UserInfoEvents::AlchemyUp,          UserInfoEvents::OfflineUpgrade,
      UserInfoEvents::OfflineReceive,     GameItemEvents::GameItemUpdate,     GameItemEvents::GameItemUse,
      GameItemEvents::GameItemSell,       GameItemEvents::GameSynthesis,      GameItemEvents::GameItemExchange,
      GameItemEvents::GameShopBuy,        UserInfoEvents::DeifyOpen,          UserInfoEvents::DeifyAttrChange,
      UserInfoEvents::DeifyAttrReset,
  };

  SettingsFolder settings_;
  std::unique_ptr<GameServerProxy> server_;
  GameRoleProxy role_;
  // These references alias the recording window service of the base class, so window calls and
  // events share one order.
  std::vector<std::string>& calls_ = windows_.calls;
  std::vector<testsupport::RecordingWindowService::Popup>& popups_ = windows_.popups;
  std::vector<std::vector<std::any>>& windowArgs_ = windows_.windowArgs;
  std::vector<IWindowManager::RewardRows>& rewardRows_ = windows_.rewardRows;
  // Declared before sender_, which is constructed with it.
  std::vector<std::string> sendLog_;
  netapitest::RecordingSender sender_{sendLog_};
  ObserverToken token_;
};

}  // namespace listenertest
