/*
 * Opens the buff dialog with a user buff or an activity buff and checks its drawn lines, its
 * give-up flow and its mask. A buff carries its table row with it, so rows have to be in the store
 * before the buff is built. Device time is replaced by a fixed clock for the length of a test,
 * because end times are printed in local time.
 */
#include "features/equipment/BuffWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EquipFixture.h"
#include "app/DeviceTime.h"
#include "data/tables/BuffCsvData.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "platform/DeviceClock.h"
#include "proto/client/Buff.pb.h"
#include "ui/icon/PropElement.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// 2024-03-05 09:07 in UTC+8, the zone the tests run in.
constexpr int64_t kEnd = 1709600820;
// The drop buff of the sample tables, given by item 100210 (quality 3, blue).
constexpr int32_t kDropBuff = 9;

// The buff dialog from its template over the sample buff, item and
// attribute tables, opened as the top bar opens it.
class BuffWindowTest : public EquipFixture {
 protected:
  BuffWindowTest() {
    // The offset is 8 * 3600 seconds, so kEnd, which is 01:07 in UTC, prints as 09:07 on any
    // machine.
    DeviceTime::SetClock(std::make_shared<platform::FixedDeviceClock>(0, 8 * 3600));
    // An icon atlas holding the activity buff's sprite.
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<icon_testing::PlaceholderSprites>());
    // Lists the sprite's path and its short name at the same position in two arrays. The icon test
    // looks for that short name.
    AddTemplate("Art/Atlas/icon", R"({ "name": "icon", "components": [ { "type": "SpriteMap",
        "spriteList": ["Art/Atlas/icon/buff_act4"], "list": ["buff_act4"] } ] })");
  }
  // The clock is shared static state, so it goes back to the system's before another test runs.
  ~BuffWindowTest() override { DeviceTime::UseSystem(); }

  BuffWindow& Open(const BuffSvrData& buff, int32_t kind = BuffWindow::kUserBuff) {
    Window* window = Manager().OpenWindow(WindowID::BuffWindow, {int32_t{1}, kind, buff});
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<BuffWindow*>(window);
  }
  // The table row is looked up here, once. A row added or replaced later does not reach a buff
  // that was already built.
  static BuffSvrData UserBuff(int32_t id, int32_t times, int64_t expire) {
    BuffSvrData buff;
    buff.Id = id;
    buff.Times = times;
    buff.Expire = expire;
    buff.BuffCsv = DataManager::Get<BuffCsvData>(RecordKey::Int(id));
    return buff;
  }
  // The shown info lines as title and value.
  [[nodiscard]] static std::vector<std::pair<std::string, std::string>> Lines(const BuffWindow& window) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::size_t line = 0; line < BuffWindow::kLines; ++line) {
      const engine::ui::Text* title = window.listTitle[line].Get();
      // A line is hidden through the parent of its title, so that object decides whether the line
      // counts. An empty result therefore means that no line is shown.
      if (!title->GetTransform().Parent()->GetGameObject().ActiveSelf()) continue;
      lines.emplace_back(title->GetText(), window.listVal[line]->GetText());
    }
    return lines;
  }
  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(WindowID::BuffWindow, relative);
  }
  [[nodiscard]] static std::string PopupText() {
    const auto* text =
        engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"));
    return text ? text->GetComponent<engine::ui::Text>()->GetText() : "";
  }
};

TEST_F(BuffWindowTest, TheLinesShowTheBonusByTheWindowsPercentSetAndHowLongTheBuffLasts) {
  struct Case {
    const char* name;
    int32_t attribute;
    int32_t times;
    std::vector<std::pair<std::string, std::string>> lines;
  };
  // The end time is given in every case, but a count above 0 takes its place: 3 monsters left
  // shows the count, 0 shows the time.
  const std::pair<std::string, std::string> counted{"剩余怪物数量：", "3"};
  const std::pair<std::string, std::string> timed{"结束时间：", "2024-03-05 09:07"};
  // The same 150 reads as 1.5% or as 150 depending on the attribute id. An id without an attribute
  // row still takes up the first line, with both texts blank.
  const Case cases[] = {
      {"monsters left", 9, 3, {{"掉落加成：", "1.5%"}, counted}},
      {"an end time", 9, 0, {{"掉落加成：", "1.5%"}, timed}},
      {"23 is a percentage here", 23, 3, {{"生命恢复：", "1.5%"}, counted}},
      {"attack is flat", 2, 3, {{"攻击：", "150"}, counted}},
      {"35 is flat", 35, 3, {{"宠物加成：", "150"}, counted}},
      {"44 is a percentage", 44, 3, {{"战斗速度：", "1.5%"}, counted}},
      {"a type without an attribute row", 99, 3, {{"", ""}, counted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces row 901 with the attribute under test on each pass. Item 100210 in the row is the
    // source whose quality colours the name.
    testsupport::AddRow<BuffCsvData>("901,测试符," + std::to_string(c.attribute) + ",150,150,buff_x,buff_x,100210,d");
    BuffWindow& window = Open(UserBuff(901, c.times, kEnd));
    EXPECT_EQ(Lines(window), c.lines);
    EXPECT_EQ(window.propName->GetText(), "测试符");
    EXPECT_EQ(window.propName->GetColor(), GlobalData::QualityColorOf(3)) << "the source item's quality";
    EXPECT_EQ(window.propType->GetText(), "");
    EXPECT_FALSE(window.autoUse->GetGameObject().ActiveSelf());
  }
}

// The request must wait for the confirming tap, and the dialog must not wait for a reply. No
// answer is ever played here, yet the window is closed at the end.
TEST_F(BuffWindowTest, GivingUpAsksFirstAndClosesTheDialogBeforeTheServerAnswers) {
  Open(UserBuff(kDropBuff, 2, 0));
  EXPECT_EQ(Lines(*static_cast<BuffWindow*>(Manager().GetWindow(WindowID::BuffWindow))).front().second, "20%");
  Tap(Path("Buff/btnAbandon"));
  EXPECT_EQ(PopupText(), "是否放弃<color=#4CCAFF>掉落符</color>？");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ui_Button01"});
  // Cancel closes just the question. The dialog has to stay usable, because the test taps its
  // give-up button a second time.
  Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnNo"));
  EXPECT_TRUE(requests_.sent.empty());
  EXPECT_TRUE(testsupport::IsWindowOpen(WindowID::BuffWindow)) << "cancel does nothing";

  Tap(Path("Buff/btnAbandon"));
  Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk"));
  EXPECT_EQ(requests_.Body<pb::CSBuffDelete>("CSBuffDelete").id(), kDropBuff);
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::BuffWindow));
}

TEST_F(BuffWindowTest, TheActivityBuffShowsItsFirstRowsIconAndNameAndCannotBeGivenUp) {
  // A user buff is shown first so that its two lines are there to be left behind if the activity
  // buff did not hide them.
  Open(UserBuff(kDropBuff, 2, 0));
  BuffSvrData activity;
  activity.Id = 3;
  activity.State = true;
  // Two rows are given, and the name and icon must come from the first, 304. The buff's own id, 3,
  // matches neither row.
  activity.activityBuff = {DataManager::Get<BuffCsvData>(RecordKey::Int(304)),
                           DataManager::Get<BuffCsvData>(RecordKey::Int(15))};
  BuffWindow& window = Open(activity, BuffWindow::kActivityBuff);
  EXPECT_EQ(window.propName->GetText(), "极速挑战");
  EXPECT_TRUE(Lines(window).empty()) << "no line of the earlier user buff is left";
  const engine::Sprite* icon = window.PropIcon->Icon->GetSprite();
  // Stops the test here if no sprite was found, since the next check reads through the pointer.
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Name(), "buff_act4") << "drawn from the row's source";

  EXPECT_FALSE(window.btnAbandon->GetGameObject().ActiveSelf()) << "no give-up button that does nothing";
  // A corner of the screen, outside the dialog: the mask.
  StepFrames();
  input_->TapAt({5, 5});
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::BuffWindow));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ui_Button03"});

  // Hiding the button for an activity buff must not stick: opening the dialog again for a user
  // buff has to show it.
  EXPECT_TRUE(Open(UserBuff(kDropBuff, 2, 0)).btnAbandon->GetGameObject().ActiveSelf()) << "a user buff's is back";
}

}  // namespace
}  // namespace equiptest
