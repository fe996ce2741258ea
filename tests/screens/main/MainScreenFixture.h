#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/DateTime.h"
#include "app/DeviceTime.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "data/CsvCells.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/PlayerCsvData.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/NullAudioDevice.h"
#include "engine/Sprite.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "platform/SettingsStore.h"
#include "screens/main/MainScreenClasses.h"
#include "screens/main/MainTitleWindow.h"
#include "screens/main/MainWindow.h"
#include "support/AnyClips.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/dialogs/ePopupType.h"

namespace mainscreen_testing {

inline std::string S(int64_t value) { return std::to_string(value); }

inline std::string DescribeArgs(const WindowArgs& args) {
  std::string text;
  for (const std::any& arg : args) {
    std::string one = "?";
    if (const auto* number = std::any_cast<int32_t>(&arg)) one = S(*number);
    if (const auto* words = std::any_cast<std::string>(&arg)) one = "\"" + *words + "\"";
    if (const auto* popup = std::any_cast<ePopupType>(&arg)) one = "popup " + S(static_cast<int32_t>(*popup));
    if (const auto* buff = std::any_cast<BuffSvrData>(&arg)) one = "buff " + S(buff->Id);
    text += (text.empty() ? "" : ", ") + one;
  }
  return text;
}

// Stands for a feature window the screens open: it writes each open, with
// its arguments, into the journal as "<Name>(<args>)".
class StubWindow : public Window {
 public:
  explicit StubWindow(std::vector<std::string>* journal) : journal_(journal) {}
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    journal_->push_back(std::string(WindowIDName(windowID)) + "(" + DescribeArgs(args) + ")");
  }

 private:
  std::vector<std::string>* journal_;
};

using testsupport::AnyClips;

class RecordingSender final : public INetSender {
 public:
  bool Send(int32_t msgID, int32_t, std::span<const uint8_t> body) override {
    sent.push_back(msgID);
    bodies.emplace_back(body.begin(), body.end());
    return true;
  }
  std::vector<int32_t> sent;
  std::vector<std::vector<uint8_t>> bodies;
};

using testsupport::LoadSampleTable;
using testsupport::LoadWholeSampleWorld;
using testsupport::AddRow;

// The UI framework with the main screen's classes, the text and sound
// tables, a settings store and a local archive in a folder of its own, a
// recording request sender, a server clock at 2024-03-05 12:00 (UTC+8) and a
// journal of the feature windows and tips opened. Feature windows exist only
// where a test adds them, so the others show the "not open" tip.
class MainScreenTest : public ui_testing::WindowTest {
 protected:
  static constexpr const char* kNormal = "UIRoot/UIWin/Normal/";
  static constexpr const char* kMain = "UIRoot/UIWin/Normal/p_MainWindow/";
  static constexpr const char* kBar = "UIRoot/UIWin/Toast/p_MainTitleWindow/";

  MainScreenTest() {
    char pattern[] = "/tmp/mainscreen-test-XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    PathHelper::SetPersistentFolderSource([root = (folder_ / "persistent").string()] { return root; });
    DeviceTime::SetFixedUtcOffset(8 * 3600);
    DataManager::ReleaseStore();
    RegisterMainScreenClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<AnyClips>());
    LoadSampleTable("textConfig");
    LoadSampleTable("SoundConfig");
    auto opened = platform::SettingsStore::Open(folder_ / "settings.db");
    if (opened) settings_ = std::move(opened.Value());
    GlobalData::InstallStores(settings_.get(), nullptr);
    NetAPI::SetSender(&sender_);
    TimeManager::GetSingleton()->gameSeverTime = Now();
    AddFeature(WindowID::TipWindow, eWindowLayer::Toast);
  }

  ~MainScreenTest() override {
    NetAPI::SetSender(nullptr);
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    DataManager::ReleaseStore();
    PathHelper::SetPersistentFolderSource(nullptr);
    DeviceTime::UseSystem();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static DateTime Now() { return DateTime::Create(2024, 3, 5, 12, 0, 0); }
  // The server stamp of now plus the seconds.
  static int64_t StampIn(int64_t seconds) {
    return DataHelper::TransDateTimeToTimeSpan(Now()) - 8 * 3600 + seconds;
  }

  // A stub window of the id's class, which the screens can then open.
  void AddFeature(WindowID id, eWindowLayer layer = eWindowLayer::Normal) {
    const std::string name(WindowIDName(id));
    if (registered_.insert(name).second) {
      engine_->Components().Register(name, [this] { return std::make_unique<StubWindow>(&journal_); });
    }
    AddWindow(id, layer, name);
  }

  // A player row: its level, the feature types it opens, the experience to
  // the next level and the adventure stage that experience needs.
  static void AddLevel(int32_t level, const std::string& unlocks = "", int32_t exp = 1000, int32_t stage = 0) {
    AddRow<PlayerCsvData>(S(level) + "," + S(exp) + ",," + unlocks + ",0," + S(stage));
  }

  UserInfoData& AddUser(int32_t level) {
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->userName = "tester";
    user->Name = "青禾";
    user->level = level;
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
    return *user_;
  }
  UserInfoData& User() { return *user_; }

  MainWindow& OpenMain() {
    auto* window = dynamic_cast<MainWindow*>(Manager().OpenWindow(WindowID::MainWindow));
    EXPECT_NE(window, nullptr);
    auto* bar = Manager().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}});
    EXPECT_NE(bar, nullptr);
    return *window;
  }
  MainTitleWindow& Bar() { return *dynamic_cast<MainTitleWindow*>(Manager().GetWindow(WindowID::MainTitleWindow)); }

  // The object at a full scene path below "UIRoot", hidden or shown.
  static engine::GameObject* At(const std::string& path) {
    constexpr std::string_view kRoot = "UIRoot/";
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    if (!root || !path.starts_with(kRoot)) return nullptr;
    engine::Transform* found = root->GetTransform().Find(path.substr(kRoot.size()));
    return found ? &found->GetGameObject() : nullptr;
  }
  static bool Shown(const std::string& path) {
    const engine::GameObject* object = At(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  template <typename T>
  static T* Get(const std::string& path) {
    engine::GameObject* object = At(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // A scripted tap on the object at the path, after one frame so that the
  // layout groups have placed what was just shown; fails the test when it
  // is not there to be tapped.
  void Tap(const std::string& path) {
    StepFrames(1);
    ASSERT_TRUE(input_->Tap(path)) << path;
  }

  [[nodiscard]] engine::NullAudioDevice& Audio() const {
    return static_cast<engine::NullAudioDevice&>(engine_->GetAudio());
  }
  [[nodiscard]] size_t Played(const std::string& clip) const {
    return static_cast<size_t>(std::count_if(Audio().History().begin(), Audio().History().end(),
                                             [&clip](const auto& played) { return played.clipPath.ends_with(clip); }));
  }

  RecordingSender sender_;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::SettingsStore> settings_;
  std::set<std::string> registered_;
  UserInfoData* user_ = nullptr;
};

}  // namespace mainscreen_testing
