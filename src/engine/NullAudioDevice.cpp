/*
 * Keeps the bookkeeping of an audio device without producing sound. Play records each request
 * twice: in a history that later calls leave as it was, and in a map of live voices that the other
 * calls look up by id. An id that is unknown or already stopped is ignored.
 */
#include "engine/NullAudioDevice.h"

#include "engine/AudioClip.h"

namespace engine {

AudioDevice::VoiceId NullAudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  Played played{clip.Path(), volume, pitch, loop};
  history_.push_back(played);
  const VoiceId voice = nextVoice_++;
  // Volume and pitch changes touch this copy only: after Play at 1 and SetVolume to 0.5, the
  // history still says 1.
  voices_[voice] = Voice{played, false};
  return voice;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::Pause(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioDevice::Resume(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.played.volume = volume;
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.played.pitch = pitch;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

}  // namespace engine
