#pragma once

#include "engine/AudioDevice.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the engine's audio device, with volume,
// pitch, loop and mute. It is not playing when created. Main thread.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  [[nodiscard]] const AudioClip* Clip() const { return clip_; }
  void SetClip(const AudioClip* clip) { clip_ = clip; }
  [[nodiscard]] float Volume() const { return volume_; }
  void SetVolume(float volume);
  [[nodiscard]] float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  [[nodiscard]] bool Mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from the beginning (stopping what played).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  [[nodiscard]] bool IsPlaying() const;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  [[nodiscard]] float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
  AudioDevice::VoiceId voice_ = 0;
};

}  // namespace engine
