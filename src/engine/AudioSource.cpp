/*
 * Drives at most one device voice, whose id is kept in voice_ and is 0 when there is none. Setters
 * store their value and also push it to a live voice, while a new clip or loop setting waits for
 * the next Play.
 */
#include "engine/AudioSource.h"

#include "engine/AudioClip.h"
#include "engine/Engine.h"

namespace engine {

// A copy plays nothing until told to.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

void AudioSource::SetVolume(float volume) {
  // Clamps to 0..1: 1.5 becomes 1 and -0.2 becomes 0. While muted the value is stored but the
  // device still gets 0.
  volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  if (voice_) Engine::Current().GetAudio().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_) Engine::Current().GetAudio().SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_) Engine::Current().GetAudio().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  // Releases the old voice first, since its id is about to be overwritten.
  Stop();
  if (!clip_ || !IsActiveAndEnabled()) return;
  voice_ = Engine::Current().GetAudio().Play(*clip_, EffectiveVolume(), pitch_, loop_);
}

void AudioSource::Stop() {
  // The disable and destroy hooks also end here, possibly after the engine has gone.
  if (voice_ && Engine::Exists()) Engine::Current().GetAudio().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!voice_ || paused_) return;
  Engine::Current().GetAudio().Pause(voice_);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  Engine::Current().GetAudio().Resume(voice_);
  paused_ = false;
}

// A clip that ended by itself leaves voice_ set, so the device is asked.
bool AudioSource::IsPlaying() const { return voice_ && !paused_ && Engine::Current().GetAudio().IsPlaying(voice_); }

}  // namespace engine
