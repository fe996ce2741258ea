#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "data/records/UserInfoData.h"
#include "engine/NullAudioDevice.h"
#include "net/NetAPI.h"
#include "support/AnyClips.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/WindowPaths.h"

namespace screens_testing {

// The screens' test with what the settings, notice and marquee windows
// reach: fresh device settings, a logged-in player ("tester", id 7), the
// sound table with every clip present (the null audio device records each
// effect with its volume), the requests recorded by type, and look-ups of
// objects inside a window by their path in its template.
class ServiceWindowTest : public ScreenTest {
 protected:
  explicit ServiceWindowTest(int32_t channel = 0, std::string platform = "PC")
      : ScreenTest(channel, std::move(platform)) {
    UseStores();
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<testsupport::AnyClips>());
    testsupport::LoadSampleTable("SoundConfig");
    NetAPI::SetSender(&requests_);
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->userName = "tester";
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
  }
  ~ServiceWindowTest() override { NetAPI::SetSender(nullptr); }

  // The device settings as a later run finds them: the same files opened
  // again.
  void ReopenStores() {
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    credentials_.reset();
    settings_ = std::move(platform::SettingsStore::Open(storeFolder_ / "settings.sqlite")).Value();
    credentials_ = std::move(platform::CredentialStore::Open(storeFolder_ / "credentials")).Value();
    GlobalData::InstallStores(settings_.get(), credentials_.get());
  }

  // Another SDK double on that channel from now on.
  void UseChannel(int32_t channel) {
    sdk_ = std::make_shared<SdkDouble>(channel);
    GameSDK::SetBridge(sdk_);
  }

  [[nodiscard]] static engine::GameObject* In(WindowID id, const std::string& relative) {
    const std::string path = testsupport::WindowObjectPath(id, relative);
    engine::GameObject* root = engine::GameObject::Find("UIRoot");
    engine::Transform* found = root ? root->GetTransform().Find(path.substr(std::string("UIRoot/").size())) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
  }
  [[nodiscard]] static bool Shown(WindowID id, const std::string& relative) {
    const engine::GameObject* object = In(id, relative);
    return object && object->ActiveInHierarchy();
  }
  template <typename T>
  [[nodiscard]] static T* Get(WindowID id, const std::string& relative) {
    engine::GameObject* object = In(id, relative);
    return object ? object->GetComponent<T>() : nullptr;
  }
  void TapIn(WindowID id, const std::string& relative) { Tap(testsupport::WindowObjectPath(id, relative)); }
  // A tap on a dialog's mask, low on the screen where no panel lies over it.
  void TapMask() {
    StepFrames();
    input_->TapAt({375, 40});
  }

  [[nodiscard]] const engine::NullAudioDevice& Audio() const {
    return static_cast<const engine::NullAudioDevice&>(engine_->GetAudio());
  }
  // How often the clip of the name played.
  [[nodiscard]] std::size_t Played(const std::string& clip) const {
    return static_cast<std::size_t>(std::count_if(Audio().History().begin(), Audio().History().end(),
                                                  [&clip](const auto& played) { return played.clipPath.ends_with(clip); }));
  }

  testsupport::RequestsByType requests_;
  UserInfoData* user_ = nullptr;
};

}  // namespace screens_testing
