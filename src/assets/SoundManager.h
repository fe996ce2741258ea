#pragma once

#include <memory>
#include <string>

#include "app/Singleton.h"
#include "assets/BgmPlayer.h"
#include "assets/SePlayer.h"
#include "assets/SoundTypes.h"
#include "engine/AudioSource.h"
#include "engine/Handle.h"

// Plays the client's background music and sound effects by sound-table id or
// by clip name. Its object (the node "SoundManager" under "Singleton") carries
// the audio listener and every audio source. The music and effect players are
// made on first use with the volumes saved on the device at that moment; the
// settings window sets them again after saving. Made by the first sound call,
// lives for the run; main thread.
class SoundManager : public Singleton<SoundManager> {
 public:
  void PlayWindowBGM(eBgmType ebgmType);
  void PlayBgm(const std::string& name);
  void PlaySE(eSEType type, bool loop = false);
  void PlaySE(const std::string& resource, bool loop = false);
  void PlaySkillSE(const std::string& soundRes, bool loop = false);
  void PlayCV(const std::string& resource, bool loop = false);

  [[nodiscard]] BgmPlayer& GetBgmPlayer();
  [[nodiscard]] SePlayer& GetSePlayer();

  // A new source on the manager's object: not muted, not playing, not looping.
  [[nodiscard]] static engine::Handle<engine::AudioSource> NewAudioSource();

  void OnAppPause();
  void OnAppFocous();

  void Initialize() override;
  void OnDestory() override;

 protected:
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::unique_ptr<BgmPlayer> mBgmPlayer;
  std::unique_ptr<SePlayer> mSePlayer;
};
