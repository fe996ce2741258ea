/*
 * Turns a sound id or clip name into a call on the music player or the effect player. Ids are
 * looked up in the sound table and from there take the same route as names; an id without a row
 * stays silent. GetBgmPlayer and GetSePlayer build their player on first use, while the pause,
 * update and teardown paths test the pointers first and so do not create one.
 */
#include "assets/SoundManager.h"

#include "app/Debuger.h"
#include "app/SingletonDefinition.h"
#include "assets/AudioListener.h"
#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/tables/SoundCsvData.h"
#include "engine/AudioClip.h"

template class Singleton<SoundManager>;

namespace {

constexpr const char* kBgmFolder = "Sound/BG/";

const SoundCsvData* FindSound(int32_t id) { return DataManager::Get<SoundCsvData>(RecordKey::Int(id)); }

}  // namespace

void SoundManager::Initialize() {
  Singleton::Initialize();
  // Skipped when the object already has a listener, so running this again does not add a second
  // one.
  if (!GetComponent<AudioListener>()) GetGameObject().AddComponent<AudioListener>();
}

void SoundManager::PlayWindowBGM(eBgmType ebgmType) {
  if (const SoundCsvData* row = FindSound(static_cast<int32_t>(ebgmType))) PlayBgm(row->resource);
}

void SoundManager::PlayBgm(const std::string& name) {
  const auto* clip = ResourceManager::Instance()->Load<engine::AudioClip>(kBgmFolder + name);
  // A missing clip is logged and the music player is left untouched, so the current music goes on.
  if (!clip) {
    Debuger::LogError("指定音效资不存在:" + name);
    return;
  }
  GetBgmPlayer().Play(clip);
}

void SoundManager::PlaySE(eSEType type, bool loop) {
  if (const SoundCsvData* row = FindSound(static_cast<int32_t>(type))) PlaySE(row->resource, loop);
}

void SoundManager::PlaySE(const std::string& resource, bool loop) {
  if (resource.empty()) return;
  GetSePlayer().Play(resource, loop);
}

void SoundManager::PlaySkillSE(const std::string& soundRes, bool loop) { GetSePlayer().PlaySkill(soundRes, loop); }

void SoundManager::PlayCV(const std::string& resource, bool loop) {
  if (resource.empty()) return;
  GetSePlayer().PlayCV(resource, loop);
}

BgmPlayer& SoundManager::GetBgmPlayer() {
  if (!mBgmPlayer) mBgmPlayer = std::make_unique<BgmPlayer>(GlobalData::GetBgmVolume());
  return *mBgmPlayer;
}

SePlayer& SoundManager::GetSePlayer() {
  if (!mSePlayer) mSePlayer = std::make_unique<SePlayer>(GlobalData::GetSoundVolume());
  return *mSePlayer;
}

// Static, so it reaches the object that carries the sources through Instance().
engine::Handle<engine::AudioSource> SoundManager::NewAudioSource() {
  auto& source = Instance()->GetGameObject().AddComponent<engine::AudioSource>();
  source.SetMute(false);
  source.SetLoop(false);
  return source;
}

void SoundManager::OnAppPause() {
  if (mBgmPlayer) mBgmPlayer->Pause();
  if (mSePlayer) mSePlayer->Pause();
}

void SoundManager::OnAppFocous() {
  if (mBgmPlayer) mBgmPlayer->Resume();
  if (mSePlayer) mSePlayer->Resume();
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) {
    OnAppPause();
  } else {
    OnAppFocous();
  }
}

void SoundManager::Update() {
  if (mSePlayer) mSePlayer->Update();
}

// The engine's callback is passed on to OnDestory, which stops the music before the base step
// runs.
void SoundManager::OnDestroy() { OnDestory(); }

void SoundManager::OnDestory() {
  if (mBgmPlayer) mBgmPlayer->Stop();
  Singleton::OnDestory();
}
