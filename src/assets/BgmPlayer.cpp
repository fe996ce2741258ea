/*
 * Plays music through one source that is looked up again on every call, so a call finds nothing to
 * act on once the source is gone. The level sent to it is the scaled setting times a factor,
 * combined in one place.
 */
#include "assets/BgmPlayer.h"

#include "assets/SoundManager.h"

BgmPlayer::BgmPlayer(float volume) {
  mSource = SoundManager::NewAudioSource();
  if (engine::AudioSource* source = mSource.Get()) source->SetLoop(true);
  mVolumeFactor = 1;
  SetVolume(volume);
}

// A setting of 0.8 is kept as 0.44, which is also what Volume() returns.
void BgmPlayer::SetVolume(float value) {
  mVolume = value * kVolumeScale;
  ApplyVolume();
}

void BgmPlayer::ApplyVolume() {
  if (engine::AudioSource* source = mSource.Get()) source->SetVolume(mVolume * mVolumeFactor);
}

void BgmPlayer::Play(const engine::AudioClip* clip) {
  engine::AudioSource* source = mSource.Get();
  if (!clip || !source) return;
  if (source->Clip() == clip && source->IsPlaying()) return;
  source->Stop();
  source->SetClip(nullptr);
  source->SetClip(clip);
  source->SetLoop(true);
  mVolumeFactor = 1;
  ApplyVolume();
  source->Play();
}

void BgmPlayer::Stop() {
  if (engine::AudioSource* source = mSource.Get()) {
    source->Stop();
    source->SetClip(nullptr);
  }
}

void BgmPlayer::Pause() {
  if (engine::AudioSource* source = mSource.Get()) source->Pause();
}

// Stop clears the clip, so Resume after it does nothing; Pause keeps the clip.
void BgmPlayer::Resume() {
  engine::AudioSource* source = mSource.Get();
  if (!source || !source->Clip()) return;
  source->UnPause();
  // Music the platform stopped while away starts again.
  if (!source->IsPlaying()) source->Play();
}
