#include "assets/SePlayer.h"

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "engine/AudioClip.h"
#include "engine/Time.h"

void SePlayer::Play(const std::string& name, bool loop) { PlayFrom(kUiFolder, name, loop); }

void SePlayer::PlaySkill(const std::string& name, bool loop) { PlayFrom(kSkillFolder, name, loop); }

void SePlayer::PlayCV(const std::string& name, bool loop) { PlayFrom(kCvFolder, name, loop); }

void SePlayer::PlayFrom(std::string_view folder, const std::string& name, bool loop) {
  if (name.empty()) return;
  auto cached = mClipMap.find(name);
  if (cached == mClipMap.end()) {
    const auto* clip = ResourceManager::Instance()->Load<engine::AudioClip>(std::string(folder) + name);
    if (!clip) {
      Debuger::LogError("指定音效资源不存在:" + name);
      return;
    }
    cached = mClipMap.emplace(name, clip).first;
  }
  engine::AudioSource* source = IdleSource();
  if (!source) return;
  source->SetClip(cached->second);
  source->SetVolume(Volume);
  source->SetLoop(loop);
  // Effects started in a fast battle play faster and higher, as they always
  // have; one already playing keeps its pitch.
  source->SetPitch(engine::Time::TimeScale());
  source->Play();
}

engine::AudioSource* SePlayer::IdleSource() {
  for (const auto& handle : mPlayerList) {
    if (engine::AudioSource* source = handle.Get(); source && !source->Clip()) return source;
  }
  engine::Handle<engine::AudioSource> created = SoundManager::NewAudioSource();
  mPlayerList.push_back(created);
  return created.Get();
}

void SePlayer::Update() {
  intenval += engine::Time::DeltaTime();
  if (intenval <= 1.0f) return;
  intenval = 0;
  for (const auto& handle : mPlayerList) {
    engine::AudioSource* source = handle.Get();
    if (source && source->Clip() && !source->IsPlaying()) {
      source->Stop();
      source->SetClip(nullptr);
    }
  }
}

void SePlayer::Pause() {
  for (const auto& handle : mPlayerList) {
    if (engine::AudioSource* source = handle.Get(); source && source->Clip()) source->Pause();
  }
}

void SePlayer::Resume() {
  for (const auto& handle : mPlayerList) {
    engine::AudioSource* source = handle.Get();
    if (!source || !source->Clip()) continue;
    // Every source still holding its clip plays: a paused effect goes on, one
    // that ran out before the sweep freed its source starts again.
    source->UnPause();
    if (!source->IsPlaying()) source->Play();
  }
}
