#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace engine {

// An audio device that plays nothing and records what was asked: the
// headless client's and the tests' device. A played voice stays "playing"
// until stopped (there is no length to run out).
class NullAudioDevice final : public AudioDevice {
 public:
  struct Played {
    std::string clipPath;
    float volume;
    float pitch;
    bool loop;
  };

  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

  // Every Play in order.
  [[nodiscard]] const std::vector<Played>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  struct Voice {
    Played played;
    bool paused = false;
  };
  std::vector<Played> history_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
