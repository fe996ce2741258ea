/*
 * Plays clips through SDL2_mixer, handing out voice numbers that later calls use to reach a
 * channel or the music stream. Play tries the music stream for a looping clip and otherwise takes
 * a mixing channel; clips come from caches keyed by file, or by file and pitch step. voices_ maps
 * a voice to its place, while channelOwner_ and musicVoice_ map back, and both directions must
 * change together. Voice 0 means that nothing was started.
 */
#include "engine/sdl/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/sdl/PcmResampler.h"

namespace engine::sdl {
namespace {

constexpr int kOutputChannels = 2;
// At 44100 frames a second, 1024 frames are about 23 ms of sound per buffer.
constexpr int kBufferFrames = 1024;
// Pitches closer than this to 1 play the clip as decoded; pitched copies are
// kept per hundredth.
constexpr float kPitchSteps = 100;
// The lower bound keeps the pitch step at 5 or more, so the resampler is never given a ratio of
// zero.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4;

// Scales 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp also matters because SDL_mixer
// takes a negative volume as a query and changes nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioDevice::MixerAudioDevice(std::unique_ptr<SdlSubsystem> audio, const MixerLibrary& mix)
    : audio_(std::move(audio)), mix_(mix), channelOwner_(kChannels, 0) {}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  std::string error;
  const MixerLibrary* mix = MixerLibrary::Open(&error);
  if (!mix) {
    Log::Info("no SDL2_mixer (" + error + "): sounds are recorded, not played");
    return nullptr;
  }
  // Held locally until the device is built, so each early return below releases the audio
  // subsystem.
  auto audio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
  if (!audio->Ok()) {
    Log::Info("no audio driver (" + audio->Error() + "): sounds are recorded, not played");
    return nullptr;
  }
  // Init answers with a mask of the decoders that are ready. A missing OGG decoder is only a
  // warning, since other formats can still play.
  if ((mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Log::Warning(std::string("SDL_mixer has no OGG decoder: ") + Mix_GetError());
  }
  // No format changes allowed: SDL converts to the device, and every decoded
  // clip is 16-bit stereo, which the resampler relies on.
  if (mix->OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
    Log::Info(std::string("no audio device (") + Mix_GetError() + "): sounds are recorded, not played");
    mix->Quit();
    return nullptr;
  }
  // Must match the size of channelOwner_, which is indexed by the channel numbers SDL_mixer
  // returns.
  mix->AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(audio), *mix));
}

// Playback is halted before the samples it reads are freed, and chunks and music are freed while
// the mixer is still open. audio_ is a member, so the subsystem goes last, after this body.
MixerAudioDevice::~MixerAudioDevice() {
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  pitched_.clear();
  chunks_.clear();
  music_.clear();
  mix_.CloseAudio();
  mix_.Quit();
}

// Returns the decoded clip, or a resampled copy when the pitch asks for one. A failed decode is
// cached as null, so the file is tried and logged once.
Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip, float pitch) {
  const std::string file = clip.File().string();
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    // The file is opened and closed here: SDL_mixer 2.6 leaks it when it
    // cannot recognise the format and is asked to close it itself.
    UniqueChunk chunk;
    if (SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb")) {
      chunk.reset(mix_.LoadWAV_RW(source, 0));
      SDL_RWclose(source);
    }
    if (!chunk) Log::Warning(file + ": cannot decode the sound (" + Mix_GetError() + ")");
    it = chunks_.emplace(file, std::move(chunk)).first;
  }
  Mix_Chunk* plain = it->second.get();
  // Rounds to hundredths: 1.004 becomes step 100 and plays the plain clip, 1.5 becomes 150, and 9
  // is clamped to 400.
  const int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
  if (!plain || step == static_cast<int>(kPitchSteps)) return plain;
  auto& pitched = pitched_[{file, step}];
  if (!pitched) {
    pitched = std::make_unique<PitchedChunk>();
    // alen counts bytes, and a stereo 16-bit frame takes 4, so 4096 bytes are 1024 frames.
    const size_t frames = plain->alen / (sizeof(int16_t) * kOutputChannels);
    pitched->pcm = ResamplePcm16(reinterpret_cast<const int16_t*>(plain->abuf), frames, kOutputChannels,
                                 static_cast<float>(step) / kPitchSteps);
    if (!pitched->pcm.empty()) {
      // The chunk refers to these samples without copying them, so pcm must not be resized or
      // freed while the chunk exists.
      pitched->chunk.reset(mix_.QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched->pcm.data()),
                                             static_cast<Uint32>(pitched->pcm.size() * sizeof(int16_t))));
    }
  }
  // Without a resampled copy the sound still plays, at its original pitch.
  return pitched->chunk ? pitched->chunk.get() : plain;
}

Mix_Music* MixerAudioDevice::MusicFor(const AudioClip& clip) {
  const std::string file = clip.File().string();
  auto it = music_.find(file);
  if (it == music_.end()) {
    UniqueMusic music(mix_.LoadMUS(file.c_str()));
    if (!music) Log::Warning(file + ": cannot open the music (" + Mix_GetError() + ")");
    it = music_.emplace(file, std::move(music)).first;
  }
  return it->second.get();
}

AudioDevice::VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  // The music stream loops until stopped, so it is free exactly when no voice holds it.
  if (loop && musicVoice_ == 0) {
    // A clip that cannot be opened or started as music is tried as an effect instead.
    if (VoiceId voice = PlayMusic(clip, volume)) return voice;
  }
  return PlayEffect(clip, volume, pitch, loop);
}

AudioDevice::VoiceId MixerAudioDevice::PlayMusic(const AudioClip& clip, float volume) {
  Mix_Music* music = MusicFor(clip);
  if (!music) return 0;
  // Set before the start, so the stream does not begin at the previous voice's volume.
  mix_.VolumeMusic(MixVolume(volume));
  if (mix_.PlayMusic(music, -1) != 0) {
    Log::Warning(clip.File().string() + ": cannot play the music (" + Mix_GetError() + ")");
    return 0;
  }
  const VoiceId voice = nextVoice_++;
  voices_[voice] = Voice{-1, false};
  musicVoice_ = voice;
  return voice;
}

AudioDevice::VoiceId MixerAudioDevice::PlayEffect(const AudioClip& clip, float volume, float pitch, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return 0;
  // The first -1 picks a free channel, the loop count is -1 for endless or 0 for once, and the
  // last -1 sets no time limit.
  const int channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= kChannels) {
    // Every channel busy: the effect is dropped, as a mixer does.
    return 0;
  }
  mix_.Volume(channel, MixVolume(volume));
  const VoiceId voice = nextVoice_++;
  // Finished effects stay in voices_ until their channel is reused. If voice 5 ended on channel 3
  // and voice 9 now takes it, 5 is forgotten here, so a late Stop(5) cannot halt 9.
  if (VoiceId previous = channelOwner_[static_cast<size_t>(channel)]) voices_.erase(previous);
  channelOwner_[static_cast<size_t>(channel)] = voice;
  voices_[voice] = Voice{channel, false};
  return voice;
}

const MixerAudioDevice::Voice* MixerAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// Unknown or already stopped voices are ignored. Clearing the owner or musicVoice_ frees the
// place, and the erase comes last because found points into voices_.
void MixerAudioDevice::Stop(VoiceId voice) {
  const Voice* found = Find(voice);
  if (!found) return;
  if (found->channel < 0) {
    mix_.HaltMusic();
    musicVoice_ = 0;
  } else {
    mix_.HaltChannel(found->channel);
    channelOwner_[static_cast<size_t>(found->channel)] = 0;
  }
  voices_.erase(voice);
}

void MixerAudioDevice::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Remembered here because SDL_mixer still reports a paused channel as playing; IsPlaying relies
  // on this flag to answer false.
  it->second.paused = true;
  if (it->second.channel < 0) {
    mix_.PauseMusic();
  } else {
    mix_.Pause(it->second.channel);
  }
}

void MixerAudioDevice::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = false;
  if (it->second.channel < 0) {
    mix_.ResumeMusic();
  } else {
    mix_.Resume(it->second.channel);
  }
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const Voice* found = Find(voice);
  if (!found) return;
  if (found->channel < 0) {
    mix_.VolumeMusic(MixVolume(volume));
  } else {
    mix_.Volume(found->channel, MixVolume(volume));
  }
}

void MixerAudioDevice::SetPitch(VoiceId, float) {
  // SDL_mixer cannot change the rate of a playing chunk: a playing effect
  // keeps the pitch it started with, and the next Play takes the new one.
}

// No callback reports the end of a sound, so the mixer is asked each time, after checking that the
// voice still holds its channel or the stream.
bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* found = Find(voice);
  if (!found || found->paused) return false;
  if (found->channel < 0) return voice == musicVoice_ && mix_.PlayingMusic() != 0;
  return channelOwner_[static_cast<size_t>(found->channel)] == voice && mix_.Playing(found->channel) != 0;
}

}  // namespace engine::sdl
