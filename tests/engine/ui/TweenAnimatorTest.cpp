/*
 * Steps frames of a thirtieth of a second and checks how far tweens, animator clips and particle
 * systems have come. Expected values follow from frames times time scale over duration, except for
 * the unscaled tween, which runs while game time stands still. The tests also pin down how each
 * effect ends: by finishing, being killed or stopped, or losing its target.
 */
#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

class Tweens : public testing::UiTest {
 protected:
  // Created after the base constructor has built the engine, since base classes are initialised
  // before members.
  GameObject& object_ = GameObject::Create("Target");
};

struct TweenScaleCase {
  float timeScale;
  int framesToFinish;  // of a one-second tween at 30 frames a second
};

class TweenTimeScale : public Tweens, public ::testing::WithParamInterface<TweenScaleCase> {};

TEST_P(TweenTimeScale, FinishesInScaledTime) {
  Time::SetTimeScale(GetParam().timeScale);
  int completed = 0;
  int frames = 0;
  Tween::MoveLocal(object_.GetTransform(), {100, 0, 0}, 1).OnComplete([&] { ++completed; });
  // The bound turns a tween that never completes into a failed count instead of an endless loop.
  while (completed == 0 && frames < 100) {
    input_->StepFrames();
    ++frames;
  }
  // At scale 2 a frame is worth 2/30 s, so one second takes 15 frames.
  EXPECT_EQ(frames, GetParam().framesToFinish);
  EXPECT_EQ(object_.GetTransform().LocalPosition(), (Vector3{100, 0, 0}));
  // More frames after the end show that the callback runs once.
  input_->StepFrames(5);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenTimeScale, ::testing::Values(TweenScaleCase{1, 30}, TweenScaleCase{2, 15}));

TEST_F(Tweens, EasesOutByDefaultAndCanRunUnscaled) {
  Time::SetTimeScale(0);  // paused game
  RectTransform& rect = object_.AddComponent<RectTransform>();
  rect.SetAnchorMax({1, 1});
  Tween::AnchorMax(rect, {0.4f, 1}, 0.3f).SetUnscaled(true);
  input_->StepFrames(4);
  // Four frames give t = 0.444, eased to 0.691, so the anchor stands near 0.585.
  const float t = (4.0f / 30.0f) / 0.3f;
  EXPECT_NEAR(rect.AnchorMax().x, 1 - 0.6f * t * (2 - t), 1e-4f);  // out-quad
  // Nine frames in all make up the 0.3 s duration.
  input_->StepFrames(5);
  EXPECT_FLOAT_EQ(rect.AnchorMax().x, 0.4f);
}

TEST_F(Tweens, DieWithTheirTargetWithoutCallingBack) {
  bool completed = false;
  Tween tween = Tween::Fade(object_.AddComponent<CanvasGroup>(), 0, 1).OnComplete([&] { completed = true; });
  input_->StepFrames(3);
  EXPECT_TRUE(tween.IsActive());
  Destroy(object_);
  // Longer than the 30 frames the fade needs, so a surviving tween would have called back by now.
  input_->StepFrames(40);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, NumberRollsAndKillCanComplete) {
  std::vector<float> shown;
  Tween roll = Tween::Number(object_, 0, 1000, 1, [&](float v) { shown.push_back(v); }, Ease::Linear);
  input_->StepFrames(15);
  ASSERT_FALSE(shown.empty());
  EXPECT_NEAR(shown.back(), 500, 1);
  bool completed = false;
  roll.OnComplete([&] { completed = true; });
  // Completing on kill delivers the end value and the callback at once, without another frame.
  roll.Kill(true);
  EXPECT_EQ(shown.back(), 1000);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Tween::KillAll(object_), 0);
}

TEST_F(Tweens, AnimatorTimesItsStateInScaledTime) {
  Animator& animator = object_.AddComponent<Animator>();
  animator.SetClips({{"idle", 1}, {"atk", 0.5f}});
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "idle");
  animator.Play("atk");
  Time::SetTimeScale(2);
  input_->StepFrames(3);  // 0.2 s of game time over a 0.5 s clip
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("atk"));

  animator.Play("missing");  // logged, nothing changes
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("atk"));
  animator.SetEnabled(false);
  // If it still ran, these frames would add another 0.4.
  input_->StepFrames(3);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
  animator.Rebind();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).name, "");
}

TEST_F(Tweens, ParticleSystemPlaysStopsAndEndsUnlessLooping) {
  ParticleSystem& particles = object_.AddComponent<ParticleSystem>();
  EXPECT_TRUE(particles.IsPlaying());  // plays on awake
  particles.Stop();
  EXPECT_FALSE(particles.IsPlaying());
  particles.SetLoop(false);
  particles.SetDuration(0.5f);
  particles.Play();
  // 14 frames are 0.467 s and 16 are 0.533 s, which keeps both checks clear of the exact 0.5 s
  // end.
  input_->StepFrames(14);
  EXPECT_TRUE(particles.IsPlaying());
  input_->StepFrames(2);
  EXPECT_FALSE(particles.IsPlaying());
}

}  // namespace
}  // namespace engine::ui
