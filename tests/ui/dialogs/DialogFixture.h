#pragma once

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "platform/SettingsStore.h"
#include "proto/MessageRegistry.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/dialogs/TipWindow.h"

namespace dialog_testing {

inline std::string S(int32_t value) { return std::to_string(value); }

using testsupport::AddRow;

inline void AddConstant(int32_t id, const std::string& content) {
  AddRow<ConstantCsvData>(S(id) + ",name," + content + ",desc");
}
inline void AddText(int32_t id, const std::string& text) {
  AddRow<SysZhCNCsvData>(S(id) + "," + text + "," + text + "," + text);
}
inline void AddItem(int32_t id, const std::string& name, const std::string& resource = "res") {
  AddRow<ItemCsvData>(S(id) + "," + name + ",1,2,0," + resource + ",1,0,,99,,,,desc,");
}

// Requests as the catalogue handed them over, by message type name.
using RecordingSender = testsupport::RequestsByType;

// The UI framework with the real dialog templates, an empty store with a
// logged-in player, a settings store in a fresh folder, a recording request
// sender, and the login window as a recording window (the quiz returns to
// it).
class DialogTest : public ui_testing::WindowTest {
 protected:
  static constexpr const char* kPopupPath = "UIRoot/UIWin/Dialog/p_PopupWindow/";
  static constexpr const char* kTipPath = "UIRoot/UIWin/Alert/p_TipWindow/";

  DialogTest() {
    char pattern[] = "/tmp/dialog-test-XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    DataManager::ReleaseStore();
    auto opened = platform::SettingsStore::Open(folder_ / "settings.db");
    if (opened) settings_ = std::move(opened.Value());
    GlobalData::InstallStores(settings_.get(), nullptr);
    NetAPI::SetSender(&sender_);
    auto user = std::make_shared<UserInfoData>();
    user->userId = 77;
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
    AddWindow(WindowID::LoginWindow);
  }

  ~DialogTest() override {
    NetAPI::SetSender(nullptr);
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    DataManager::ReleaseStore();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  [[nodiscard]] PopupWindow* Popup() const {
    return dynamic_cast<PopupWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::PopupWindow));
  }
  [[nodiscard]] bool PopupShown() const { return Popup() && Popup()->IsActive; }
  [[nodiscard]] static engine::GameObject* PopupObject(const std::string& path) {
    return engine::GameObject::Find(kPopupPath + path);
  }
  [[nodiscard]] static bool Shown(const std::string& path) {
    const engine::GameObject* object = PopupObject(path);
    return object && object->ActiveInHierarchy();
  }
  [[nodiscard]] static std::string PopupText(const std::string& path) {
    const engine::GameObject* object = PopupObject(path);
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  // A scripted tap on a control of the popup; fails the test when it is not
  // on screen. A frame passes first, so what was just opened is laid out.
  void TapPopup(const std::string& path) {
    StepFrames();
    EXPECT_TRUE(input_->Tap(kPopupPath + path)) << path;
  }
  // A tap beside the dialog, on the full-screen mask.
  void TapMask() {
    StepFrames();
    input_->TapAt({20, 20});
  }

  // The texts of the toasts on screen, oldest first.
  [[nodiscard]] std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    const engine::GameObject* shown = engine::GameObject::Find(std::string(kTipPath) + "Center/TipShow");
    if (!shown || !shown->ActiveInHierarchy()) return texts;
    const engine::Transform& parent = shown->GetTransform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
      const engine::Transform* text = parent.GetChild(i)->Find("Text");
      if (text) texts.push_back(text->GetGameObject().GetComponent<engine::ui::Text>()->GetText());
    }
    return texts;
  }
  [[nodiscard]] std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  UserInfoData& User() { return *user_; }

  std::filesystem::path folder_;
  std::unique_ptr<platform::SettingsStore> settings_;
  RecordingSender sender_;
  UserInfoData* user_ = nullptr;
};

}  // namespace dialog_testing
