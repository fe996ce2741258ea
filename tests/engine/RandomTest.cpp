/*
 * Checks random ranges in two ways: with scripted draws, whose results can be worked out by hand,
 * and with a seed, where only repeatability and bounds are compared. The source is set through a
 * static call, so the fixture's destructor resets it for the next test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Random.h"

namespace engine {
namespace {

// Hands out the draws it is given, in order.
class ScriptedSource final : public RandomSource {
 public:
  explicit ScriptedSource(std::vector<uint32_t> draws) : draws_(std::move(draws)) {}
  // The modulo starts the list over after its last draw, so the list must not be empty.
  uint32_t NextUInt() override { return draws_[next_++ % draws_.size()]; }

 private:
  std::vector<uint32_t> draws_;
  size_t next_ = 0;
};

class RandomTest : public ::testing::Test {
 protected:
  ~RandomTest() override { Random::SetSource(nullptr); }
};

TEST_F(RandomTest, FloatDrawsReachBothEndsAndIntDrawsNeverTheUpperEnd) {
  constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
  Random::SetSource(std::make_unique<ScriptedSource>(std::vector<uint32_t>{0, kMax, 0, kMax, kMax / 2 + 1}));
  EXPECT_FLOAT_EQ(Random::Range(-1.5f, 2.5f), -1.5f);
  EXPECT_FLOAT_EQ(Random::Range(-1.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Range(3, 7), 3);
  EXPECT_EQ(Random::Range(3, 7), 6);
  // The draw is 2^31, half the 32-bit range, so 0 to 10 gives 5.
  EXPECT_EQ(Random::Range(0, 10), 5);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, ASeedRepeatsTheSequence) {
  Random::Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
  Random::Seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    const int draw = Random::Range(-3, 3);
    EXPECT_GE(draw, -3);
    EXPECT_LT(draw, 3);
  }
}

}  // namespace
}  // namespace engine
