#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FrameLoop.h"
#include "engine/Handle.h"

namespace engine::ui {

// A stand-in for a keyframe animator: no curves, only the clock of the state
// playing. Its clips (a name and a length in seconds) come from the template;
// the first is the default state, played from the start when the animator is
// enabled or rebound. The normalized time of the current state grows by the
// frame's scaled time over the clip length (past 1 once a clip has played
// through), in the animation phase, while the animator is enabled.
class Animator : public Behaviour {
 public:
  struct Clip {
    std::string name;
    float length = 1;
  };
  struct StateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;
    [[nodiscard]] bool IsName(std::string_view stateName) const { return name == stateName; }
  };

  ~Animator() override;

  [[nodiscard]] const std::vector<Clip>& Clips() const { return clips_; }
  void SetClips(std::vector<Clip> clips);
  // Plays the state of that name from normalizedTime; an unknown name is
  // logged and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Plays the first clip from the start.
  void PlayFirstClip();
  // Back to the default state at time 0.
  void Rebind();
  // Layer 0 is the only layer; others read as empty.
  [[nodiscard]] StateInfo GetCurrentAnimatorStateInfo(int layer) const;
  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Called by the animation phase.
  void Advance(float deltaTime);

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 protected:
  void OnEnable() override;

 private:
  int current_ = -1;
  float time_ = 0;  // seconds into the current state
  float speed_ = 1;
  std::vector<Clip> clips_;
};

// A stand-in for a particle effect: it plays (on awake when playOnAwake),
// stops, and stops by itself after its duration unless it loops.
class ParticleSystem : public Behaviour {
 public:
  ~ParticleSystem() override;

  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  [[nodiscard]] float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  [[nodiscard]] bool PlayOnAwake() const { return playOnAwake_; }
  // Seconds since the last Play.
  [[nodiscard]] float Time() const { return time_; }

  void Advance(float deltaTime);

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool playing_ = false;
  bool playOnAwake_ = true;
  bool loop_ = true;
  float duration_ = 5;
  float time_ = 0;
};

// Advances the animators and particle systems that are enabled and active,
// in the animation phase after the tweens. Installed by InstallUi.
class AnimationSystem final : public FrameSystem {
 public:
  [[nodiscard]] static AnimationSystem* Current();
  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "animators"; }

  void Add(Animator& animator);
  void Add(ParticleSystem& particles);

 private:
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<ParticleSystem>> particles_;
};

}  // namespace engine::ui
