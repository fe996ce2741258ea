#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TimeManager.h"
#include "data/tables/QuestionCsvData.h"
#include "proto/client/Human.pb.h"
#include "ui/dialogs/DialogFixture.h"

namespace {

using dialog_testing::AddConstant;
using dialog_testing::AddRow;
using dialog_testing::DialogTest;

// 2024-03-05 12:00:00 UTC, in milliseconds.
constexpr int64_t kStartMs = 1709640000000;

// Taps held on the result screen's centre, on a server clock the test sets
// before each tap; radius 30, ten taps, eight seconds.
class RepeatedTapTest : public DialogTest {
 protected:
  RepeatedTapTest() {
    AddConstant(31, "8");
    AddConstant(32, "10");
    AddConstant(33, "30");
    AddConstant(34, "3");
    AddRow<QuestionCsvData>("1,q1,a,b,c,d");
    AddRow<QuestionCsvData>("2,q2,a,b,c,d");
    AddTemplate("UI/Window/p_FightResultWindow",
                R"({ "name": "p_FightResultWindow", "rect": { "sizeDelta": [750, 1334] },
        "components": [ { "type": "RecordingWindow", "WindowLayer": 0, "listText": [] } ],
        "children": [ { "name": "Center", "rect": { "sizeDelta": [750, 1334] }, "children": [
          { "name": "Panel", "rect": { "sizeDelta": [750, 1334] }, "children": [
            { "name": "Hit", "rect": { "sizeDelta": [700, 1200] }, "components": [ { "type": "Image" } ] } ] } ] } ] })");
    Manager().curFightStageId = [] { return 1203; };
  }
  ~RepeatedTapTest() override { Manager().curFightStageId = nullptr; }

  void SetUp() override {
    ASSERT_NE(Manager().OpenWindow(WindowID::FightResultWindow), nullptr);
    StepFrames();
  }

  // A press held long enough to count, at a screen point (canvas point plus
  // (375, 667) on this 750 by 1334 screen), at the given server time.
  void TapAt(engine::Vector2 screen, int64_t atMs) {
    TimeManager::GetSingleton()->SetServerNowTime(atMs);
    input_->PressAt(screen);
    StepFrames(2);
    input_->Release();
    StepFrames();
  }
  [[nodiscard]] std::vector<int32_t> Counts() const {
    std::vector<int32_t> counts;
    for (const auto& [spot, record] : WindowManager::GetSingleton()->dicClick) counts.push_back(record.totalClick);
    return counts;
  }
};

TEST_F(RepeatedTapTest, TenTapsOnOneSpotWithinTheWindowAreReportedAndAskAQuestion) {
  for (int i = 0; i < 9; ++i) TapAt({400, 700}, kStartMs + i * 500);
  EXPECT_EQ(Counts(), std::vector<int32_t>{9});
  EXPECT_TRUE(sender_.sent.empty());
  EXPECT_FALSE(PopupShown());

  TapAt({405, 690}, kStartMs + 4500);
  EXPECT_TRUE(Counts().empty());
  ASSERT_EQ(sender_.Types(), std::vector<std::string>{"CSHumanCheatLog"});
  com::halcyon::protomsg::CSHumanCheatLog report;
  ASSERT_TRUE(report.ParseFromArray(sender_.sent[0].body.data(), static_cast<int>(sender_.sent[0].body.size())));
  // The first tap's spot in canvas units, as "x,y".
  const std::string point = report.point();
  const size_t comma = point.find(',');
  ASSERT_NE(comma, std::string::npos) << point;
  EXPECT_NEAR(std::stof(point.substr(0, comma)), 25, 0.01) << point;
  EXPECT_NEAR(std::stof(point.substr(comma + 1)), 33, 0.01) << point;
  EXPECT_EQ(report.clicknum(), 10);
  EXPECT_EQ(report.stageid(), 1203);
  // The clock also ticks a whole second of its own while the taps are held.
  EXPECT_GE(report.duration(), 4);
  EXPECT_LE(report.duration(), 5);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Popup()->State().popupType, ePopupType::Question);

  // The popup covers the result screen until it is answered.
  Manager().CloseWindow(WindowID::PopupWindow);
  TapAt({400, 700}, kStartMs + 5000);
  EXPECT_EQ(Counts(), std::vector<int32_t>{1});
}

TEST_F(RepeatedTapTest, ATapAfterTheWindowRemovesTheRecordAndStartsNothing) {
  for (int i = 0; i < 9; ++i) TapAt({400, 700}, kStartMs + i * 500);
  TapAt({400, 700}, kStartMs + 9000);
  EXPECT_TRUE(Counts().empty());
  EXPECT_TRUE(sender_.sent.empty());
  EXPECT_FALSE(PopupShown());
  TapAt({400, 700}, kStartMs + 9500);
  EXPECT_EQ(Counts(), std::vector<int32_t>{1});
}

TEST_F(RepeatedTapTest, ATapExactlyTheRadiusAwayStartsARecordOfItsOwnAndSpotsCountApart) {
  // (375, 667) is the canvas origin and (375, 697) lands on (0, 30) with
  // no rounding, so the second tap is exactly the radius away. (405, 667)
  // would not do: it lands 30.0000305 away.
  TapAt({375, 667}, kStartMs);
  TapAt({375, 697}, kStartMs);
  EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1}));
  for (int i = 0; i < 3; ++i) {
    TapAt({376, 667}, kStartMs);
    TapAt({376, 698}, kStartMs);
    TapAt({377, 698}, kStartMs);
  }
  EXPECT_EQ(Counts(), (std::vector<int32_t>{4, 7}));
}

TEST_F(RepeatedTapTest, NothingIsCollectedWhenSwitchedOffBeforeLoginOrWithoutThresholds) {
  TapAt({400, 700}, kStartMs);
  AddConstant(35, "0");
  TapAt({400, 700}, kStartMs);
  EXPECT_EQ(Counts(), std::vector<int32_t>{1}) << "switched off, the records are kept as they are";

  AddConstant(35, "1");
  DataManager::RemoveTable<ConstantCsvData>();
  engine::LogCapture log;
  TapAt({400, 700}, kStartMs);
  EXPECT_EQ(Counts(), std::vector<int32_t>{1});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "constants 31 to 33"));

  DataManager::RemoveTable<UserInfoData>();
  TapAt({500, 700}, kStartMs);
  EXPECT_TRUE(Counts().empty());
}

TEST_F(RepeatedTapTest, EnteringTheGameForgetsEveryRecord) {
  TapAt({400, 700}, kStartMs);
  TapAt({100, 100}, kStartMs);
  EXPECT_EQ(Counts().size(), 2u);
  Manager().ResetData();
  EXPECT_TRUE(Counts().empty());
}

}  // namespace
