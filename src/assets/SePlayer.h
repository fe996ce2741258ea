#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Handle.h"

namespace engine {
class AudioClip;
}

// The sound effects: a pool of audio sources on the sound manager's object
// that grows when every source is busy and never shrinks, and a cache of
// clips by bare name shared by interface sounds, skill sounds and voices.
// Finished effects are swept about once per second of scaled time. Owned by
// SoundManager; main thread.
class SePlayer {
 public:
  static constexpr const char* kUiFolder = "Sound/UI/";
  static constexpr const char* kSkillFolder = "Music/Skill/";
  static constexpr const char* kCvFolder = "Music/CV/";

  explicit SePlayer(float volume) : Volume(volume) {}

  void Play(const std::string& name, bool loop);
  void PlaySkill(const std::string& name, bool loop);
  void PlayCV(const std::string& name, bool loop);

  // The per-frame sweep.
  void Update();
  void Pause();
  void Resume();

  [[nodiscard]] size_t PoolSize() const { return mPlayerList.size(); }

  // Applied to each effect when it starts.
  float Volume = 1;

 private:
  void PlayFrom(std::string_view folder, const std::string& name, bool loop);
  [[nodiscard]] engine::AudioSource* IdleSource();

  std::unordered_map<std::string, const engine::AudioClip*> mClipMap;
  std::vector<engine::Handle<engine::AudioSource>> mPlayerList;
  float intenval = 0;
};
