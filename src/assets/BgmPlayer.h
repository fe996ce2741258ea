#pragma once

#include "engine/AudioSource.h"
#include "engine/Handle.h"

namespace engine {
class AudioClip;
}

// The background music: one looping audio source on the sound manager's
// object. The music volume setting is scaled by 0.55 and by a factor that
// starts at 1. Owned by SoundManager; main thread.
class BgmPlayer {
 public:
  explicit BgmPlayer(float volume);

  // The setting times 0.55; applies to the playing music at once.
  void SetVolume(float value);
  [[nodiscard]] float Volume() const { return mVolume; }

  // The same clip already playing goes on without restarting.
  void Play(const engine::AudioClip* clip);
  void Stop();
  void Pause();
  // Plays the music again when it is not playing.
  void Resume();

  [[nodiscard]] engine::AudioSource* Source() const { return mSource.Get(); }

 private:
  static constexpr float kVolumeScale = 0.55f;

  void ApplyVolume();

  engine::Handle<engine::AudioSource> mSource;
  float mVolume = 0;
  float mVolumeFactor = 1;
};
