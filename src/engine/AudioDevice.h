#pragma once

#include <string>

namespace engine {

class AudioClip;

// Plays clips. One voice per playing clip; ids are never reused in a run.
// Backends: NullAudioDevice (records) and SDL2_mixer. Main thread.
class AudioDevice {
 public:
  using VoiceId = int;
  virtual ~AudioDevice() = default;
  // 0 when nothing could be played.
  virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
