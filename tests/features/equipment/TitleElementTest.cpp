/*
 * Tests single title rows and the summary window that adds up the owned titles. Ownership lives in
 * user_->dicTitle, which maps a title id to a worn flag and the time it was received; a row reads
 * it when ShowTitleData runs, so a change shows only after another call. The rows stand directly
 * on the normal layer, which exists only once the fixture has opened a window. A tap on an owned
 * title that isn't worn becomes a request to the server, and the test then swaps the flags itself
 * as the reply would.
 */
#include "features/equipment/TitleElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/DeviceTime.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/TitleAttributeWindow.h"
#include "platform/DeviceClock.h"
#include "proto/client/Title.pb.h"
#include "ui/windows/ElementFactory.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// 2024-03-05 09:07 in UTC+8, the zone the tests run in.
constexpr int64_t kGot = 1709600820;
constexpr const char* kRowParent = "UIRoot/UIWin/Normal";

// Title rows made from their template on the normal layer, above a stand-in
// of the achievement window, and the title
// summary from its template, over the sample title, buff and attribute
// tables: 500001 (attack 100), 500002 (crit rate 200), 500003 (attack 100,
// damage 300).
class TitleTest : public EquipFixture {
 protected:
  TitleTest() {
    stagetest::LoadSampleTables({"title"});
    // The clock carries a fixed offset of 8 * 3600 seconds, so the expected dates don't depend on
    // the zone of the machine that runs the tests.
    DeviceTime::SetClock(std::make_shared<platform::FixedDeviceClock>(0, 8 * 3600));
    // The rows' own holder, whose opening also makes the layers.
    StandIn({WindowID::AchievementWindow});
    Manager().OpenWindow(WindowID::AchievementWindow);
  }
  // DeviceTime is shared by the whole process, so the fixed clock has to be taken out again for
  // later tests.
  ~TitleTest() override { DeviceTime::UseSystem(); }

  TitleElement& Row(int32_t titleId) {
    engine::GameObject* parent = engine::GameObject::Find(kRowParent);
    EXPECT_NE(parent, nullptr);
    auto* row = ElementFactory::Make<TitleElement>(TitleElement::kTemplatePath, parent->GetTransform(), "TitleTest");
    row->GetGameObject().SetName("Title" + std::to_string(titleId));
    // One below the other, so each takes its own taps.
    row->GetTransform().SetLocalPosition({0, 400.0f - 190.0f * static_cast<float>(rows_++), 0});
    // The id must have a row in the title table, since the result is dereferenced at once.
    row->ShowTitleData(*DataManager::Get<TitleCsvData>(RecordKey::Int(titleId)));
    StepFrames();
    return *row;
  }
  [[nodiscard]] static std::string RowPath(int32_t titleId) {
    return std::string(kRowParent) + "/Title" + std::to_string(titleId);
  }
  [[nodiscard]] static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }
  // "E" worn, "U" not owned, "G" owned, and the two date texts.
  [[nodiscard]] static std::string State(const TitleElement& row) {
    // The letters come first and the two dates follow after bars, so a title that isn't owned
    // reads "U||" with both dates empty.
    std::string state;
    if (Shown(row.isEquip.Get())) state += "E";
    if (Shown(row.Unget.Get())) state += "U";
    if (Shown(row.Got.Get())) state += "G";
    return state + "|" + row.getTime->GetText() + "|" + row.getTime1->GetText();
  }
  // Counts the rows made in this test to place the next one: the first stands at y 400, the second
  // at 210 and the third at 20.
  int rows_ = 0;

  [[nodiscard]] static std::vector<std::string> Buffs(const TitleElement& row) {
    std::vector<std::string> texts;
    for (const auto& text : row.listBuffAdd) {
      // A line that is shown with an empty text is kept, which sets it apart from a hidden line.
      if (Shown(&text->GetGameObject())) texts.push_back(text->GetText());
    }
    return texts;
  }
};

TEST_F(TitleTest, OnlyAnOwnedTitleNotWornTakesATapWhichAsksTheServerToWearIt) {
  user_->dicTitle[500001] = {true, kGot};
  user_->dicTitle[500003] = {false, kGot};
  TitleElement& worn = Row(500001);
  TitleElement& unowned = Row(500002);
  TitleElement& owned = Row(500003);
  EXPECT_EQ(State(worn), "E|2024-03-05 |2024-03-05 ");
  EXPECT_EQ(State(unowned), "U||");
  EXPECT_EQ(State(owned), "G|2024-03-05 |2024-03-05 ");
  EXPECT_EQ(owned.Name->GetText(), "屠龙勇士");
  EXPECT_EQ(owned.Name->GetColor(), GlobalData::QualityColorOf(5));
  EXPECT_EQ(owned.Desc->GetText(), "击杀世界首领获得");

  // The worn title and the one not owned must stay silent as well as send nothing.
  Tap(RowPath(500001));
  Tap(RowPath(500002));
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(Sounds().empty());
  Tap(RowPath(500003));
  EXPECT_EQ(requests_.Body<pb::CSHumanChangeTitle>("CSHumanChangeTitle").id(), 500003);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ui_Button01"});

  // The reply swaps the worn flags; the list redraws its rows.
  user_->dicTitle[500001].first = false;
  user_->dicTitle[500003].first = true;
  // No list stands behind these rows, so the test redraws both by hand with the table row each
  // already holds.
  owned.ShowTitleData(*owned.titleCsvData);
  worn.ShowTitleData(*worn.titleCsvData);
  Tap(RowPath(500003));
  EXPECT_EQ(requests_.sent.size(), 1u) << "the worn title ignores taps";
  Tap(RowPath(500001));
  EXPECT_EQ(requests_.Body<pb::CSHumanChangeTitle>("CSHumanChangeTitle", 1).id(), 500001);
}

TEST_F(TitleTest, ARowsBuffTextsUseTheTitleRowsPercentSet) {
  // The third cell is the attribute and the fourth the value. Attribute 22 is shown as a
  // percentage, so 150 becomes 1.5%, while 23, 44 and 2 show the plain 150. Attribute 99 has no
  // row of its own.
  for (const char* buff : {"951,a,23,150,150,i,i,0,d", "952,b,22,150,150,i,i,0,d", "953,c,44,150,150,i,i,0,d",
                           "954,d,99,150,150,i,i,0,d", "955,e,2,150,150,i,i,0,d"}) {
    testsupport::AddRow<BuffCsvData>(buff);
  }
  testsupport::AddRow<TitleCsvData>("509001,测试称号,1,3,951;952;960;953,title_x,d");
  // The missing buff 960 takes up no line, so 953 moves up to the third.
  EXPECT_EQ(Buffs(Row(509001)), (std::vector<std::string>{"生命恢复+150", "闪避率+1.5%", "战斗速度+150"}))
      << "a buff id without a row makes no text";
  testsupport::AddRow<TitleCsvData>("509002,测试称号,1,3,954;955;951;952,title_x,d");
  // Here buff 954 exists and only its attribute is unknown. It uses a line with an empty text,
  // which leaves no room for 952.
  EXPECT_EQ(Buffs(Row(509002)), (std::vector<std::string>{"", "攻击+150", "生命恢复+150"}))
      << "an attribute without a row gives an empty text; a fourth is not shown";
  testsupport::AddRow<TitleCsvData>("509003,测试称号,1,3,,title_x,d");
  EXPECT_TRUE(Buffs(Row(509003)).empty());
}

class TitleAttributeWindowTest : public TitleTest {
 protected:
  TitleAttributeWindow& Open() {
    Window* window = Manager().OpenWindow(WindowID::TitleAttributeWindow);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return static_cast<TitleAttributeWindow&>(*window);
  }
  // The value of each line, by attribute id.
  [[nodiscard]] static std::map<int32_t, std::string> Values(const TitleAttributeWindow& window) {
    std::map<int32_t, std::string> values;
    for (const auto& [attribute, line] : window.dicAttribute) values[attribute] = line->Val->GetText();
    return values;
  }
};

TEST_F(TitleAttributeWindowTest, TheSummaryAddsEveryOwnedTitleWornOrNot) {
  TitleAttributeWindow& window = Open();
  // The checks stop the test here if a line is missing; further down the lines are reached with
  // [], and the result is dereferenced.
  ASSERT_TRUE(window.dicAttribute.contains(2));
  ASSERT_TRUE(window.dicAttribute.contains(14));
  // Without titles the lines must still show a zero, with or without the percent sign.
  for (const auto& [attribute, value] : Values(window)) {
    EXPECT_TRUE(value == "0" || value == "0%") << attribute << " without titles: " << value;
  }
  Tap(testsupport::WindowObjectPath(WindowID::TitleAttributeWindow, "TitleAttribute/btnClose"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::TitleAttributeWindow));

  user_->dicTitle[500001] = {true, kGot};
  user_->dicTitle[500003] = {false, kGot};
  user_->dicTitle[599999] = {false, kGot};  // no table row: adds nothing
  // The test goes on using the reference from the first opening, so it relies on the closed window
  // being kept and used again.
  Open();
  std::map<int32_t, std::string> values = Values(window);
  // Attack comes from both titles, the worn 500001 and the unworn 500003: 100 + 100 = 200. Damage
  // 300 comes from 500003 alone and reads 3%.
  EXPECT_EQ(values[2], "200");
  EXPECT_EQ(values[14], "3%") << "the attribute line's own percent set";
  EXPECT_EQ(values[19], "0%") << "500002 is not owned";
  EXPECT_EQ(window.dicAttribute[2]->Title->GetText(), "攻击：");
  // A corner of the screen, outside the dialog: the mask.
  StepFrames();
  input_->TapAt({5, 5});
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::TitleAttributeWindow));
  // The close button and the mask make the same sound, one entry for each closing.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button03", "ui_Button03"}));
}

}  // namespace
}  // namespace equiptest
