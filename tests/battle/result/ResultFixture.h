#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "app/GameSettings.h"
#include "app/NotifierManager.h"
#include "battle/core/FightManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultClasses.h"
#include "battle/series/IHangUpRound.h"
#include "battle/series/IHangUpStep.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "proto/MessageRegistry.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/icon/PropElement.h"

namespace resulttest {

inline std::string S(int64_t value) { return std::to_string(value); }

using testsupport::AddRow;

inline const ItemCsvData* AddItem(int32_t id, const std::string& arg2 = "") {
  return AddRow<ItemCsvData>(S(id) + ",item" + S(id) + ",1,2,0,res,2,0,,99,," + arg2 + ",,desc,");
}

// A stage row with the columns the series and the result window read.
inline const StageCsvData* AddStage(int32_t id, int32_t type = 1, int32_t chapter = 1, int32_t nextStage = 0,
                                    const std::string& entrylevel = "", int32_t stage = 1,
                                    const std::string& chaptername = "第{0}波") {
  std::vector<std::string> cells(28);
  cells[0] = S(id);
  cells[1] = "bg";
  cells[2] = "icon";
  cells[3] = S(type);
  cells[4] = S(chapter);
  cells[5] = S(stage);
  cells[6] = S(nextStage);
  cells[7] = chaptername;
  cells[10] = "0";
  cells[11] = "0";
  cells[26] = entrylevel;
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
  return AddRow<StageCsvData>(line);
}

inline StageSvrData& AddRecord(int32_t id) {
  auto record = std::make_shared<StageSvrData>();
  record->Id = id;
  StageSvrData& stored = *record;
  DataManager::AddOrUpdateSvrData(std::move(record));
  return stored;
}

// Requests as the catalogue handed them over, by message type name; a test
// may answer each one as the game server would.
using ScriptedSender = testsupport::RequestsByType;

inline std::string DescribeArg(const std::any& arg) {
  if (const auto* number = std::any_cast<int32_t>(&arg)) return S(*number);
  if (const auto* text = std::any_cast<std::string>(&arg)) return "\"" + *text + "\"";
  if (const auto* record = std::any_cast<std::shared_ptr<StageSvrData>>(&arg)) {
    return *record ? "record " + S((*record)->Id) + ":" + S((*record)->curStageId) : "no record";
  }
  if (const auto* row = std::any_cast<const StageCsvData*>(&arg)) return *row ? "row " + S((*row)->Id) : "no row";
  if (const auto* boss = std::any_cast<std::shared_ptr<WildBossData>>(&arg)) {
    return *boss ? "boss " + S((*boss)->Id) : "no boss";
  }
  return "?";
}

// Stands for every window the series and the result window open: it writes
// "<Name>(<arguments>)" into the journal on each open. As the item popup it
// runs the test's hang-up step; as the hang-up window it notes NextRound.
class JournalWindow : public Window, public IHangUpStep, public IHangUpRound {
 public:
  JournalWindow(std::vector<std::string>* journal, std::function<void()>* hangUp)
      : journal_(journal), hangUp_(hangUp) {}

  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    std::string text;
    for (const std::any& arg : args) text += (text.empty() ? "" : ", ") + DescribeArg(arg);
    Note("(" + text + ")");
  }
  void HangUp() override {
    Note(".HangUp");
    if (*hangUp_) (*hangUp_)();
  }
  void NextRound() override { Note(".NextRound"); }

 private:
  void Note(const std::string& entry) { journal_->push_back(std::string(WindowIDName(windowID)) + entry); }
  std::vector<std::string>* journal_;
  std::function<void()>* hangUp_;
};

// The UI framework with the result window's real template, every window it
// or the series lead to as a journal window, an empty store with a player,
// and a scripted request sender. Hidden modes are off unless a test turns
// them on.
class ResultTest : public ui_testing::WindowTest {
 protected:
  static constexpr const char* kResultPath = "UIRoot/UIWin/Dialog/p_FightResultWindow/Center/";

  ResultTest() {
    DataManager::ReleaseStore();
    RegisterResultClasses(engine_->Components());
    engine_->Components().Register("JournalWindow",
                                   [this] { return std::make_unique<JournalWindow>(&journal_, &hangUp_); });
    for (WindowID id : {WindowID::FightWindow, WindowID::MainWindow, WindowID::MainTitleWindow, WindowID::StageWindow,
                        WindowID::CharpterWindow, WindowID::TowerWindow, WindowID::BossWindow,
                        WindowID::ExperimentWindow, WindowID::TreasureHuntWindow, WindowID::CompetitionWindow,
                        WindowID::WorldBossWindow, WindowID::FieldBossWindow, WindowID::InstanceWindow,
                        WindowID::HangUpWindow, WindowID::BagPopupWindow}) {
      AddWindow(id, eWindowLayer::Normal, "JournalWindow");
    }
    NetAPI::SetSender(&sender_);
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->level = 50;
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
    AddRow<SysZhCNCsvData>("10006,途中发现宝藏,途中发现宝藏,途中发现宝藏");
    AddRow<SysZhCNCsvData>("10005,等级过高,等级过高,等级过高");
    AddItem(100001);
    AddItem(100003);
    Fights().FightScene = eFightScene::PVE;
    Fights().PVPRank = -1;
  }

  ~ResultTest() override {
    NetAPI::SetSender(nullptr);
    GameSettings::SetEggshell(false);
    DataManager::ReleaseStore();
    engine::Time::SetTimeScale(1.0f);
  }

  static FightManager& Fights() { return *FightManager::Instance(); }

  FightResultWindow* OpenResult(const WindowArgs& args) {
    return dynamic_cast<FightResultWindow*>(Manager().OpenWindow(WindowID::FightResultWindow, args));
  }
  [[nodiscard]] FightResultWindow* Result() const {
    return dynamic_cast<FightResultWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::FightResultWindow));
  }
  [[nodiscard]] bool WindowShown(WindowID id) const {
    const Window* window = WindowManager::GetSingleton()->GetWindow(id);
    return window && window->IsActive;
  }
  // The panels shown, in template order.
  [[nodiscard]] std::vector<std::string> ShownPanels() const {
    std::vector<std::string> names;
    const engine::GameObject* center = engine::GameObject::Find(std::string(kResultPath).substr(0, std::string(kResultPath).size() - 1));
    if (!center) return names;
    for (int i = 0; i < center->GetTransform().ChildCount(); ++i) {
      const engine::GameObject& panel = center->GetTransform().GetChild(i)->GetGameObject();
      if (panel.ActiveSelf()) names.push_back(panel.Name());
    }
    return names;
  }
  [[nodiscard]] static std::string TextAt(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(kResultPath + path);
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  // An object of the result window's centre, shown or hidden.
  [[nodiscard]] engine::GameObject* ObjectAt(const std::string& path) const {
    const FightResultWindow* window = Result();
    const engine::Transform* found = window ? window->GetTransform().Find("Center/" + path) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
  }
  [[nodiscard]] static std::string TextAtPopup(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find("UIRoot/UIWin/Dialog/p_PopupWindow/" + path);
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  [[nodiscard]] static float HeightAt(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(kResultPath + path);
    const engine::RectTransform* rect = object ? object->GetRectTransform() : nullptr;
    return rect ? rect->SizeDelta().y : -1;
  }
  // The item icons shown in the grid content at the path.
  [[nodiscard]] static int ShownIcons(const std::string& contentPath) {
    const engine::GameObject* content = engine::GameObject::Find(kResultPath + contentPath);
    if (!content) return -1;
    int shown = 0;
    for (int i = 0; i < content->GetTransform().ChildCount(); ++i) {
      const engine::GameObject& cell = content->GetTransform().GetChild(i)->GetGameObject();
      if (cell.ActiveSelf() && cell.GetComponent<PropElement>()) ++shown;
    }
    return shown;
  }
  // A scripted tap on a button of the result window; a frame passes first so
  // what was just opened is laid out.
  void Tap(const std::string& path) {
    StepFrames();
    EXPECT_TRUE(input_->Tap(kResultPath + path)) << path;
  }
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  ScriptedSender sender_;
  UserInfoData* user_ = nullptr;
  // What the item popup's hang-up step does; nothing by default.
  std::function<void()> hangUp_;
};

}  // namespace resulttest
