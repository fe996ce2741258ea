#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/sdl/MixerLibrary.h"
#include "engine/sdl/SdlSubsystem.h"

namespace engine::sdl {

// The SDL2_mixer audio device. A looping clip plays as the music stream when
// that is free (streamed, not decoded whole: background music); everything
// else plays as a decoded effect on one of kChannels mixing channels, so
// several effects sound at once. Effects take volume and pitch (resampled
// when played); the music stream takes volume, not pitch. Decoded clips are
// kept for the run. SDL2_mixer is opened with the first device
// (`MixerLibrary`). Owned by the engine; main thread.
class MixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kFrequency = 44100;

  // nullptr, with the reason logged as information, when no audio device
  // opens (servers, CI) or SDL2_mixer cannot be opened.
  [[nodiscard]] static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

  // Whether the voice plays on the music stream (for tests and logs).
  [[nodiscard]] bool IsMusic(VoiceId voice) const { return voice != 0 && voice == musicVoice_; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { MixerLibrary::Opened().FreeChunk(chunk); }
  };
  struct MusicDeleter {
    void operator()(Mix_Music* music) const { MixerLibrary::Opened().FreeMusic(music); }
  };
  using UniqueChunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  using UniqueMusic = std::unique_ptr<Mix_Music, MusicDeleter>;
  // A resampled copy: the chunk points into pcm, which it does not own.
  struct PitchedChunk {
    std::vector<int16_t> pcm;
    UniqueChunk chunk;
  };
  struct Voice {
    int channel = -1;  // -1: the music stream
    bool paused = false;
  };

  MixerAudioDevice(std::unique_ptr<SdlSubsystem> audio, const MixerLibrary& mix);
  [[nodiscard]] Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  [[nodiscard]] Mix_Music* MusicFor(const AudioClip& clip);
  [[nodiscard]] const Voice* Find(VoiceId voice) const;
  VoiceId PlayMusic(const AudioClip& clip, float volume);
  VoiceId PlayEffect(const AudioClip& clip, float volume, float pitch, bool loop);

  std::unique_ptr<SdlSubsystem> audio_;
  const MixerLibrary& mix_;
  std::map<std::string, UniqueChunk> chunks_;
  std::map<std::pair<std::string, int>, std::unique_ptr<PitchedChunk>> pitched_;
  std::map<std::string, UniqueMusic> music_;
  std::map<VoiceId, Voice> voices_;
  // Which voice each channel last started, so a finished voice whose channel
  // was taken by another never reads as playing.
  std::vector<VoiceId> channelOwner_;
  VoiceId musicVoice_ = 0;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine::sdl
