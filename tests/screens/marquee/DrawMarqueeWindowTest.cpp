// The marquee under a stepped clock: queueing by count and shown ids, the
// speed at both battle speeds, the order of two broadcasts, when it closes,
// and what survives a close.

#include "screens/marquee/DrawMarqueeWindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "engine/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Text.h"
#include "screens/ServiceWindowFixture.h"

namespace screens_testing {
namespace {

// 150 units a second: ten wide characters at the strip's font size 30 are
// 300 units, 2 s in and 2 s out.
const std::string kWide300 = "一二三四五六七八九十";
const std::string kWide90 = "甲乙丙";
constexpr double kStep = 0.25;

class DrawMarqueeWindowTest : public ServiceWindowTest {
 protected:
  ~DrawMarqueeWindowTest() override { engine::Time::SetTimeScale(1); }

  // What the marquee listener does on a broadcast, inside a frame: the
  // frame's layout then fits the slot to its text.
  void Arrive(int32_t id, const std::string& text, int32_t count) {
    Manager().OpenWindow(WindowID::DrawMarqueeWindow, {id, text, count});
    engine::ui::CanvasUpdateRegistry::ForceUpdateCanvases();
  }
  void Step() {
    clock_.Advance(kStep);
    engine_->Step();
  }
  DrawMarqueeWindow& Marquee() {
    return *dynamic_cast<DrawMarqueeWindow*>(Manager().GetWindow(WindowID::DrawMarqueeWindow));
  }
  bool Open() { return IsOpen(WindowID::DrawMarqueeWindow); }
  engine::ui::Text& Slot(size_t index) { return *Marquee().listAllMarquee[index]; }
  bool Shown(size_t index) { return Slot(index).GetGameObject().ActiveSelf(); }
  float X(size_t index) { return Slot(index).GetTransform().LocalPosition().x; }

  // Steps until the window has closed; the frames that took.
  int StepWhileOpen() {
    int frames = 0;
    for (; frames < 400 && Open(); ++frames) Step();
    EXPECT_FALSE(Open()) << "still open after 100 s";
    return frames;
  }
  // Steps until the window has closed; the texts in the order they began to
  // show (their slots in slotsUsed_).
  std::vector<std::string> RunUntilClosed() { return RunUntilClosedWithin(100); }
  std::vector<std::string> RunUntilClosedWithin(int seconds) {
    std::vector<std::string> shown;
    slotsUsed_.clear();
    std::vector<bool> was(DrawMarqueeWindow::kSlots, false);
    for (int frame = 0; frame < seconds * 4 && Open(); ++frame) {
      for (size_t i = 0; i < DrawMarqueeWindow::kSlots; ++i) {
        if (Shown(i) && !was[i]) {
          shown.push_back(Slot(i).GetText());
          slotsUsed_.push_back(i);
        }
        was[i] = Shown(i);
      }
      Step();
    }
    EXPECT_FALSE(Open()) << "still open after " << seconds << " s";
    return shown;
  }

  std::vector<size_t> slotsUsed_;
};

TEST_F(DrawMarqueeWindowTest, ATextComesInAndGoesOutAtOneHundredFiftyUnitsASecondOfGameTime) {
  struct Case {
    float timeScale;
    int framesEachWay;  // of kStep seconds
  };
  for (const Case& one : {Case{1, 8}, Case{2, 4}}) {
    SCOPED_TRACE(one.timeScale);
    engine::Time::SetTimeScale(one.timeScale);
    Arrive(0, kWide300, 1);
    ASSERT_TRUE(Open());
    const size_t slot = static_cast<size_t>(Marquee().useObj);
    for (int i = 0; i < one.framesEachWay / 2; ++i) Step();
    EXPECT_FLOAT_EQ(X(slot), 150) << "halfway at half the time: a constant speed";
    for (int i = one.framesEachWay / 2 + 1; i < one.framesEachWay; ++i) Step();
    EXPECT_GT(X(slot), 0) << "not in before its time";
    Step();
    EXPECT_FLOAT_EQ(X(slot), 0);
    for (int i = 1; i < one.framesEachWay; ++i) Step();
    EXPECT_TRUE(Shown(slot)) << "not out before its time";
    EXPECT_GT(X(slot), -300);
    Step();
    EXPECT_FALSE(Shown(slot));
    EXPECT_FALSE(Open()) << "closes on the frame its last text has gone";
  }
}

TEST_F(DrawMarqueeWindowTest, ACountShowsTheTextThatOftenAndItsIdOnlyOnceWhileIdZeroAlwaysShows) {
  Arrive(5, "五号公告", 3);
  EXPECT_EQ(RunUntilClosed(), (std::vector<std::string>{"五号公告", "五号公告", "五号公告"}));
  EXPECT_EQ(slotsUsed_, (std::vector<size_t>{0, 1, 2})) << "the slots in turn";
  EXPECT_TRUE(GlobalData::GetMarqueeRead(5));

  Arrive(5, "五号公告", 3);
  EXPECT_EQ(RunUntilClosed(), std::vector<std::string>{}) << "a shown id is dropped";

  for (int round = 0; round < 2; ++round) {
    Arrive(0, "常驻广播", 1);
    EXPECT_EQ(RunUntilClosed(), std::vector<std::string>{"常驻广播"}) << "round " << round;
  }
  Arrive(7, "七号", 4);
  EXPECT_EQ(RunUntilClosed().size(), 4u);
  EXPECT_EQ(slotsUsed_, (std::vector<size_t>{0, 1, 2, 0})) << "the slots wrap";

  Arrive(6, "没有次数", 0);
  EXPECT_EQ(RunUntilClosed(), std::vector<std::string>{});
  EXPECT_FALSE(GlobalData::GetMarqueeRead(6));
}

// A broadcast is queued once with its count, whatever the count: the
// largest count the server can send neither copies the text nor keeps the
// strip for longer than the bound.
TEST_F(DrawMarqueeWindowTest, AHugeCountIsHeldToTheBoundAndQueuedOnce) {
  Arrive(3, "三号", std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Marquee().MarqueeContents, std::deque<std::string>{"三号"}) << "one entry, its first showing on the strip";
  EXPECT_EQ(Marquee().MarqueeRepeats, std::deque<int32_t>{ServerBounds::kMarqueeRepeats - 1});
  Arrive(0, "之后", 2);
  EXPECT_EQ(Marquee().MarqueeContents.size(), 2u);
  const std::vector<std::string> shown = RunUntilClosedWithin(ServerBounds::kMarqueeRepeats * 2 + 20);
  ASSERT_EQ(shown.size(), static_cast<size_t>(ServerBounds::kMarqueeRepeats) + 2);
  EXPECT_EQ(shown.back(), "之后");
  EXPECT_EQ(shown[ServerBounds::kMarqueeRepeats - 1], "三号");
}

TEST_F(DrawMarqueeWindowTest, BroadcastsBeyondTheWaitingBoundAreDropped) {
  for (int32_t id = 1; id <= ServerBounds::kMarqueeWaiting + 5; ++id) Arrive(id, "第" + std::to_string(id), 1);
  // The first is on the strip; the others wait up to the bound.
  EXPECT_EQ(Marquee().MarqueeContents.size(), static_cast<size_t>(ServerBounds::kMarqueeWaiting));
  EXPECT_EQ(Marquee().MarqueeContents.back(), "第" + std::to_string(ServerBounds::kMarqueeWaiting + 1));
  EXPECT_EQ(Marquee().MarqueeContents.size(), Marquee().MarqueeIds.size());
  EXPECT_EQ(Marquee().MarqueeContents.size(), Marquee().MarqueeRepeats.size());
}

// A megabyte of a broadcast keeps its first characters: the strip draws one
// line of it, as wide as the text, and scrolls it across.
TEST_F(DrawMarqueeWindowTest, ABroadcastLongerThanTheBoundShowsItsFirstCharacters) {
  std::string huge;
  while (huge.size() < 1000000) huge += kWide300;
  Arrive(0, huge, 1);
  ASSERT_TRUE(Shown(0));
  std::string first;
  while (first.size() < static_cast<size_t>(ServerBounds::kMarqueeText) * 3) first += kWide300;
  EXPECT_EQ(Slot(0).GetText(), first);
  // The slot took the width of what it shows: 30 units a character.
  Step();
  EXPECT_FLOAT_EQ(X(0), 30.0f * ServerBounds::kMarqueeText - 150.0f * static_cast<float>(kStep));
}

TEST_F(DrawMarqueeWindowTest, TwoBroadcastsRunInOrderTheSecondEnteringAsTheFirstLeaves) {
  Arrive(1, kWide300, 1);
  Arrive(2, kWide90, 1);
  for (int i = 0; i < 7; ++i) Step();
  EXPECT_FALSE(Shown(1)) << "the second waits while the first enters";
  Step();
  ASSERT_FLOAT_EQ(X(0), 0);
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(Slot(1).GetText(), kWide90);
  Step();
  EXPECT_LT(X(0), 0) << "the first leaves";
  EXPECT_LT(X(1), 90) << "while the second comes in";

  // The short second text is gone (2 + 0.6 + 0.6 s, frame 14) before the
  // first has left (4 s, frame 16); the strip stays until the first is out.
  int frames = 9;
  for (; Shown(1); ++frames) Step();
  EXPECT_EQ(frames, 14);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(StepWhileOpen(), 2);
}

TEST_F(DrawMarqueeWindowTest, CloseAllLeavesTheMarqueeRunning) {
  Arrive(0, kWide300, 1);
  Step();
  Manager().CloseAllWindow();
  EXPECT_TRUE(Open());
  EXPECT_EQ(StepWhileOpen(), 15) << "in and out, 4 s in all";
}

TEST_F(DrawMarqueeWindowTest, ClosingStopsTheMovesAndKeepsTheQueueForTheNextOpening) {
  Arrive(1, "第一条", 2);
  Manager().CloseWindow(WindowID::DrawMarqueeWindow);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_FALSE(Shown(0));
  EXPECT_FLOAT_EQ(X(0), DrawMarqueeWindow::kParkedX) << "the pending entry was stopped";

  Arrive(2, "第二条", 1);
  EXPECT_EQ(RunUntilClosed(), (std::vector<std::string>{"第一条", "第二条"}));
}

TEST_F(DrawMarqueeWindowTest, AnOpeningThatQueuesNothingClosesOnceMoreThanTheTimeScaleHasPassed) {
  Manager().OpenWindow(WindowID::DrawMarqueeWindow);
  EXPECT_FALSE(Open()) << "no arguments: closed at once";

  GlobalData::SaveMarqueeRead(9);
  Arrive(9, "已读", 1);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_TRUE(Open()) << "one second is not more than the time scale";
  Step();
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace screens_testing
