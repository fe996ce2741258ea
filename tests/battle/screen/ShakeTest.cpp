/*
 * Checks the position shakes, which move an object through a list of offsets or points and bring
 * it back to rest. Make builds a shaken object with its lists and a shared end counter, BeginShake
 * starts it, and StepFor plays the frames. The tests cover missing durations, an empty list, and
 * loops in all three kinds of shake.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/screen/Shakes.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UiModule.h"

namespace {

// Three shakes on objects of their own, on an engine with the tweens.
class ShakeTest : public engine::testing::EngineTest {
 protected:
  ShakeTest() { engine::ui::InstallUi(*engine_); }

  // Plays small frames until the time is reached, so it may run up to about one frame over.
  void StepFor(double seconds) {
    for (double done = 0; done < seconds; done += 1.0 / 120) Step(1.0 / 120);
  }

  template <typename Shake>
  Shake& Make(std::vector<engine::Vector3> positions, std::vector<float> times, bool loop = false, int loopCount = 0) {
    engine::GameObject& object = engine::GameObject::Create("Shaken");
    // Placed before the shake is added, because the shake takes its rest position then and not in
    // BeginShake.
    object.GetTransform().SetLocalPosition({1, 2, 0});
    auto& shake = object.AddComponent<Shake>();
    shake.listPos = std::move(positions);
    shake.listTime = std::move(times);
    shake.Loop = loop;
    shake.LoopCount = loopCount;
    shake.End = [this] { ++ends_; };
    return shake;
  }

  int ends_ = 0;
};

TEST_F(ShakeTest, MissingDurationsAreFilledWithTheShortStepAndTheShakeEndsAtRest) {
  auto& shake = Make<AttackShake>({{5, 0, 0}, {0, 5, 0}, {3, 3, 0}}, {0.2f});
  shake.BeginShake();
  EXPECT_EQ(shake.listTime, (std::vector<float>{0.2f, 0.05f, 0.05f}));
  EXPECT_TRUE(shake.IsShaking);
  // A second start while shaking changes nothing.
  shake.BeginShake();
  // index is already one past the running step: 1 during the first, 2 once its 0.2 s are over.
  EXPECT_EQ(shake.index, 1);
  StepFor(0.21);
  EXPECT_EQ(shake.index, 2);
  // The whole shake takes 0.2 + 0.05 + 0.05 = 0.3 s, so it is over by 0.41 s.
  StepFor(0.2);
  EXPECT_FALSE(shake.IsShaking);
  EXPECT_EQ(shake.GetTransform().LocalPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_EQ(ends_, 1);
  // The callback is dropped after its call, so it cannot run twice.
  EXPECT_FALSE(shake.End);
}

TEST_F(ShakeTest, AnEmptyShakeSnapsBackAndEndsAtOnce) {
  auto& shake = Make<SceneShake>({}, {});
  // Moved away from rest so that the snap back to (1, 2, 0) can be seen.
  shake.GetTransform().SetLocalPosition({9, 9, 0});
  shake.BeginShake();
  EXPECT_FALSE(shake.IsShaking);
  EXPECT_EQ(shake.GetTransform().LocalPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_EQ(ends_, 1);
}

TEST_F(ShakeTest, ALoopingShakeMakesItsPassesAndOnlyTheSelfShakeReportsTheEnd) {
  auto& scene = Make<SceneShake>({{4, 0, 0}}, {0.1f}, true, 2);
  auto& attack = Make<AttackShake>({{4, 0, 0}}, {0.1f}, true, 2);
  auto& self = Make<SelfShake>({{4, 0, 0}}, {0.1f}, true, 2);
  for (PositionShake* shake : std::vector<PositionShake*>{&scene, &attack, &self}) shake->BeginShake();
  StepFor(0.25);
  EXPECT_TRUE(self.IsShaking);
  StepFor(0.15);
  for (PositionShake* shake : std::vector<PositionShake*>{&scene, &attack, &self}) {
    EXPECT_FALSE(shake->IsShaking);
    EXPECT_EQ(shake->loopcount, 0);
  }
  // The counter is shared by all three shakes, so 1 means that just one called End: self, whose
  // callback is now empty, while scene still holds its own.
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(self.End);
  EXPECT_TRUE(scene.End);
}

}  // namespace
