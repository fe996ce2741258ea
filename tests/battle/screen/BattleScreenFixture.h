#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/BattleScreenClasses.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"

namespace battlescreen {

// Every message the client sent, with its id, in order.
class RecordingSender final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t, std::span<const uint8_t> body) override {
    sent.emplace_back(msgID, std::string(body.begin(), body.end()));
    return true;
  }
  [[nodiscard]] std::vector<std::string> Bodies(int32_t msgID) const {
    std::vector<std::string> bodies;
    for (const auto& [id, body] : sent) {
      if (id == msgID) bodies.push_back(body);
    }
    return bodies;
  }
  template <typename Message>
  [[nodiscard]] Message Last(int32_t msgID) const {
    Message message;
    const std::vector<std::string> bodies = Bodies(msgID);
    if (bodies.empty()) {
      ADD_FAILURE() << "message " << msgID << " was not sent";
    } else {
      EXPECT_TRUE(message.ParseFromString(bodies.back()));
    }
    return message;
  }
  std::vector<std::pair<int32_t, std::string>> sent;
};

// A window that keeps the arguments of each opening: the stand-in for the
// result window and the windows a fight returns to.
class ArgsWindow final : public Window {
 public:
  explicit ArgsWindow(std::map<WindowID, std::vector<WindowArgs>>* opens) : opens_(opens) {}
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    (*opens_)[windowID].push_back(args);
  }

 private:
  std::map<WindowID, std::vector<WindowArgs>>* opens_;
};

// The result window's arguments as numbers and texts: "13,1,reward".
inline std::string Describe(const WindowArgs& args) {
  std::string text;
  for (const std::any& argument : args) {
    if (!text.empty()) text += ",";
    if (const auto* number = std::any_cast<int32_t>(&argument)) {
      text += std::to_string(*number);
    } else if (const auto* words = std::any_cast<std::string>(&argument)) {
      text += *words;
    } else {
      text += "?";
    }
  }
  return text;
}

using testsupport::AddRow;

// A monster row: its id, stats and model "monster/<model>_idle".
inline void AddMonster(int32_t id, int64_t hp, int32_t atk, const std::string& model = "m10101", int32_t type = 1) {
  AddRow<MonsterCsvData>(std::to_string(id) + ",怪" + std::to_string(id) + ",monster/" + model + "_idle,i,s,1,1,1," +
                         std::to_string(type) + ",1,3,1|" + std::to_string(hp) + ";2|" + std::to_string(atk) +
                         ";3|10;4|1000;5|0;6|0;7|0;8|0,,0|0");
}

inline void AddStage(int32_t id, int32_t type, const std::string& monsters, const std::string& name = "第一章") {
  AddRow<StageCsvData>(std::to_string(id) + ",map_1,icon," + std::to_string(type) + ",1,2,0," + name + "," + monsters +
                       ",1,100,50,,,,,,,,,,,,,,0,,0");
}

inline void AddConstant(int32_t id, const std::string& content) {
  AddRow<ConstantCsvData>(std::to_string(id) + ",c," + content + ",d");
}

// An engine with the UI framework and the battle screen's classes, the
// project's templates for the battle window and its effects, recording
// stand-ins for the windows a fight ends in, a recording sender, a player of
// level 10 (Hp 5000, Atk 300, Def 100, sure hits) and every draw in the
// middle of its range.
class BattleScreenTest : public ui_testing::WindowTest {
 protected:
  static constexpr double kStep = 1.0 / 240.0;

  BattleScreenTest() {
    RegisterBattleScreenClasses(engine_->Components());
    engine_->Components().Register("ArgsWindow", [this] { return std::make_unique<ArgsWindow>(&opens_); });
    for (WindowID id : {WindowID::FightResultWindow, WindowID::MainWindow, WindowID::MainTitleWindow,
                        WindowID::WorldBossWindow}) {
      AddWindow(id, eWindowLayer::Normal, "ArgsWindow");
    }
    NetAPI::SetSender(&sender_);
    manager_ = FightManager::Instance();
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->level = 10;
    user->Name = "玩家";
    user->gold = 100;
    user_ = user.get();
    DataManager::AddOrUpdateSvrData<UserInfoData>(user);
    AddRow<PlayerCsvData>("10,0,1|5000;2|300;3|100;4|1000;5|0;6|0;7|0;8|0,,0,0");
  }
  ~BattleScreenTest() override {
    NetAPI::SetSender(nullptr);
    DataManager::ReleaseStore();
    engine::Time::SetTimeScale(1.0f);
  }

  // The record of a fight of the kind, as the begin reply leaves it.
  static std::shared_ptr<StageSvrData> Record(int32_t id, int32_t curStageId) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = id;
    record->curStageId = curStageId;
    record->continuNums = 1;
    return record;
  }

  // Stores the record and opens the battle screen with it, as a feature does.
  FightWindow* Open(const std::shared_ptr<StageSvrData>& record, eFightScene scene = eFightScene::PVE) {
    DataManager::AddOrUpdateSvrData<StageSvrData>(record);
    manager_->FightScene = scene;
    return dynamic_cast<FightWindow*>(Manager().OpenWindow(WindowID::FightWindow, {record}));
  }

  // Moves time on in small frames.
  void Advance(double seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock_.Advance(kStep);
      engine_->Step();
    }
  }
  // Steps until the condition holds or the seconds run out; true when it held.
  template <typename Condition>
  bool AdvanceUntil(Condition condition, double seconds) {
    for (double waited = 0; waited < seconds; waited += kStep) {
      if (condition()) return true;
      clock_.Advance(kStep);
      engine_->Step();
    }
    return condition();
  }

  // Taps a button of the shared popup ("Center/TwoBtnDesc/btnGrid/btnOk");
  // false when the popup is not shown or has no such button.
  bool TapPopup(const std::string& path) {
    Window* popup = Manager().GetWindow(WindowID::PopupWindow);
    if (!popup || !popup->IsActive) return false;
    engine::Transform* node = popup->GetTransform().Find(path);
    auto* button = node ? node->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !node->GetGameObject().ActiveInHierarchy()) return false;
    button->OnClick().Invoke();
    return true;
  }
  [[nodiscard]] bool PopupShows(const std::string& view) {
    Window* popup = Manager().GetWindow(WindowID::PopupWindow);
    engine::Transform* node = popup && popup->IsActive ? popup->GetTransform().Find("Center/" + view) : nullptr;
    return node && node->GetGameObject().ActiveInHierarchy();
  }

  [[nodiscard]] const std::vector<WindowArgs>& Opens(WindowID id) { return opens_[id]; }
  [[nodiscard]] std::string LastResult() {
    const auto& results = Opens(WindowID::FightResultWindow);
    return results.empty() ? std::string("none") : Describe(results.back());
  }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }

  battletest::RandomScope<battletest::ConstantSource> random_;
  RecordingSender sender_;
  std::map<WindowID, std::vector<WindowArgs>> opens_;
  FightManager* manager_ = nullptr;
  UserInfoData* user_ = nullptr;
};

}  // namespace battlescreen
