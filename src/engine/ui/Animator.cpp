/*
 * Counts playing time for animators and particle effects without computing any pose or particle.
 * Both kinds of component hand themselves to the AnimationSystem when they are enabled, and its
 * Tick then gives the frame's delta time to the Advance of those still alive and active. The
 * system holds them by handle and never owns them, so a destroyed component simply drops out at
 * the next Tick.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/Time.h"

namespace engine::ui {

Animator::~Animator() = default;

void Animator::SetClips(std::vector<Clip> clips) {
  clips_ = std::move(clips);
  // current_ is an index into clips_, so one kept from a longer list could point past the end of
  // the new one.
  Rebind();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == stateName) {
      current_ = static_cast<int>(i);
      // normalizedTime is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second. With
      // duplicate names the first clip wins.
      time_ = normalizedTime * clips_[i].length;
      return;
    }
  }
  Log::Warning("Animator on " + GetGameObject().Name() + ": no state named \"" + std::string(stateName) + "\"");
}

void Animator::PlayFirstClip() {
  if (clips_.empty()) return;
  current_ = 0;
  time_ = 0;
}

void Animator::Rebind() {
  // -1 stands for no clip; Advance and GetCurrentAnimatorStateInfo test for it before they use the
  // index.
  current_ = clips_.empty() ? -1 : 0;
  time_ = 0;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0 || current_ < 0) return {};
  const Clip& clip = clips_[static_cast<size_t>(current_)];
  // A clip of no length has played through the moment it starts.
  const float normalized = clip.length > 0 ? time_ / clip.length : 1.0f;
  return {clip.name, clip.length, normalized};
}

void Animator::Advance(float deltaTime) {
  // Nothing stops the clock at the clip's end: 3 seconds into a 2 second clip reads as a
  // normalized time of 1.5.
  if (current_ >= 0) time_ += deltaTime * speed_;
}

void Animator::OnEnable() {
  Rebind();
  if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
}

void Animator::LoadProperties(const PropertyReader& properties) {
  clips_.clear();
  for (const PropertyReader& clip : properties.Children("clips")) {
    const float length = clip.Float("length", 1);
    if (length < 0) {
      clip.Warn("length", "a clip cannot be shorter than 0 seconds; 0 used");
    }
    clips_.push_back({clip.String("name"), std::max(0.0f, length)});
  }
  speed_ = properties.Float("speed", speed_);
  Rebind();
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
  // Add ignores a system it already knows, so playing again only restarts the clock.
  if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Advance(float deltaTime) {
  if (!playing_) return;
  time_ += deltaTime;
  // A looping effect is never stopped here, and its time keeps growing instead of wrapping at the
  // duration.
  if (!loop_ && time_ >= duration_) playing_ = false;
}

void ParticleSystem::Awake() {
  if (playOnAwake_) Play();
}

void ParticleSystem::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::Current()) system->Add(*this);
}

void ParticleSystem::LoadProperties(const PropertyReader& properties) {
  playOnAwake_ = properties.Bool("playOnAwake", playOnAwake_);
  loop_ = properties.Bool("loop", loop_);
  duration_ = std::max(0.0f, properties.Float("duration", duration_));
}

AnimationSystem* AnimationSystem::Current() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Current().Loop().Find<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) {
  // Each animator is kept once; a second entry would advance it twice in one Tick.
  for (const auto& known : animators_) {
    if (known.Get() == &animator) return;
  }
  animators_.emplace_back(&animator);
}

void AnimationSystem::Add(ParticleSystem& particles) {
  for (const auto& known : particles_) {
    if (known.Get() == &particles) return;
  }
  particles_.emplace_back(&particles);
}

void AnimationSystem::Tick() {
  const float deltaTime = Time::DeltaTime();
  std::erase_if(animators_, [](const Handle<Animator>& a) { return !a; });
  std::erase_if(particles_, [](const Handle<ParticleSystem>& p) { return !p; });
  // Walks a copy, so that an Add made during the loop cannot invalidate the iteration.
  for (const auto& animator : std::vector<Handle<Animator>>(animators_)) {
    if (animator && animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
  }
  for (const auto& particles : std::vector<Handle<ParticleSystem>>(particles_)) {
    if (particles && particles->GetGameObject().ActiveInHierarchy()) particles->Advance(deltaTime);
  }
}

}  // namespace engine::ui
