/*
 * Plays three panels against the local servers: skills are placed and taken out, a buff is given
 * up, and a title is worn and added up in the summary. Both tests start from ReachTopBar, which
 * changes the role before the main screen opens. After that a step is a tap, then frames until
 * UserInfoData shows the reply, then checks on the window. Each test ends by expecting that
 * nothing was refused.
 */
#include <string>

#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "features/equipment/BuffWindow.h"
#include "features/equipment/SkillElement.h"
#include "features/equipment/SkillIconElement.h"
#include "features/equipment/SkillWindow.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/TitleAttributeWindow.h"
#include "features/equipment/TitleElement.h"
#include "proto/client/MessageType.pb.h"
#include "ui/windows/ElementFactory.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kRoleLevel = 10;
// The drop buff, counted in fights.
constexpr int32_t kDropBuff = 9;
// Titles the role is given on the local server, the first worn.
constexpr int32_t kWornTitle = 500001;
// Owned but not worn at the start; the title test puts it on in place of the first.
constexpr int32_t kSpareTitle = 500002;

// The skill window and the buff dialog played from the top bar against the
// local servers, and the title row and summary that the achievement window
// holds: every change goes to the game server and comes back through the
// role and task listeners.
class PanelRoadTest : public StagePlayRoadTest {
 protected:
  // An ASSERT in here leaves only this helper, so each test checks HasFatalFailure before it goes
  // on.
  void ReachTopBar() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    MoveRoleOn([](sandbox::Role& role) {
      role.level = kRoleLevel;
      // The 3 is the count that the buff dialog later shows as "3".
      role.buffs[kDropBuff] = {3, 0};
      // The flag says whether the title is worn and arrives as the first half of the dicTitle
      // entry.
      role.panels.titles[kWornTitle] = {true, 1700000000};
      role.panels.titles[kSpareTitle] = {false, 1700000000};
    });
    ASSERT_FALSE(HasFatalFailure());
    OpenMainScreen();
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
  }
  // The window must be open: the pointer is dereferenced unchecked.
  [[nodiscard]] static SkillWindow& Skills() {
    return *static_cast<SkillWindow*>(Windows().GetWindow(WindowID::SkillWindow));
  }
  // Slots count from 0 and an empty one holds 0; a slot missing from the map throws.
  [[nodiscard]] static int32_t Slot(int32_t slot) {
    return DataManager::Get<UserInfoData>()->dicSkillPos.at(slot);
  }
  // Names each row after its skill, so that a path can pick one: skill 3 becomes "Row3". Rows
  // without skill data keep their name.
  static void NameRows() {
    for (const auto& row : Skills().listSkills) {
      if (row && row->skillCsvData) row->GetGameObject().SetName("Row" + std::to_string(row->skillCsvData->Id));
    }
  }
  void TapToggle(int32_t skillId) {
    // Named again before every tap, so the path stays right even if a row has come to hold another
    // skill.
    NameRows();
    Tap(WindowID::SkillWindow, "Center/List/Viewport/Content/Row" + std::to_string(skillId) + "/offset/tog_Equip");
  }
};

TEST_F(PanelRoadTest, ThePlayerPlacesSkillsAndGivesUpABuffFromTheTopBar) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());

  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Skill");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SkillWindow); }));
  Settle();
  TapToggle(3);
  // The first skill must be in slot 0 before the next tap, as skill 4 is then expected in slot 1.
  ASSERT_TRUE(FramesUntil([] { return Slot(0) == 3; })) << "no slot reply";
  TapToggle(4);
  ASSERT_TRUE(FramesUntil([] { return Slot(1) == 4; }));
  input_->StepFrames();
  Shot("skills");
  // The second slot's take-out button empties it again.
  const SkillIconElement* second =
      Skills().listSkillPos[1]->GetGameObject().GetComponentInChildren<SkillIconElement>(true);
  ASSERT_NE(second, nullptr);
  // Slot 1 of the data is img_Skill2 on the screen, where counting starts at 1. The icon's own
  // object name completes the path.
  Tap(WindowID::SkillWindow, "EquipSkill/equipSkill/grid/img_Skill2/" + second->GetGameObject().Name() +
                                 "/offset/btn_Close");
  ASSERT_TRUE(FramesUntil([] { return Slot(1) == 0; }));
  // Two placements and one removal, each sent as its own request.
  EXPECT_EQ(requests_.Bodies(pb::CS_HUMAN_CHANGE_SKILL).size(), 3u);
  Tap(WindowID::SkillWindow, "Top/btnBack");
  EXPECT_FALSE(IsOpen(WindowID::SkillWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));

  // The first buff icon is the drop buff; giving it up leaves the activity's.
  Tap(WindowID::MainTitleWindow, "grid_Buff/I_BuffIcon1");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BuffWindow); }));
  Settle();
  auto& buff = *static_cast<BuffWindow*>(Windows().GetWindow(WindowID::BuffWindow));
  EXPECT_EQ(buff.BuffSvr.Id, kDropBuff);
  EXPECT_EQ(buff.listVal[1]->GetText(), "3");
  Shot("buff");
  Tap(WindowID::BuffWindow, "Buff/btnAbandon");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); }));
  Shot("buff_give_up");
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  // The OK closes the dialog at once; the buff leaves listBuff only with the reply, which is
  // awaited next.
  EXPECT_FALSE(IsOpen(WindowID::BuffWindow));
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->listBuff.empty(); })) << "no give-up reply";
  Settle();
  Tap(WindowID::MainTitleWindow, "grid_Buff/I_BuffIcon1");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BuffWindow); }));
  Settle();
  // The reference from the first opening is read again, so this relies on the window object
  // outliving its closing.
  EXPECT_EQ(buff.IdType, BuffWindow::kActivityBuff);
  EXPECT_FALSE(buff.propName->GetText().empty());
  Shot("buff_activity");
  UntilNothingWaits();
  const auto middle = engine::ui::ScriptedInput::ScreenPointOf(PathIn(WindowID::BuffWindow, "img_Mask"));
  ASSERT_TRUE(middle.has_value());
  // Near the left edge at the mask's middle height, so that the tap meets the mask beside the
  // dialog and not the dialog itself.
  input_->TapAt({5, middle->y});
  input_->StepFrames();
  EXPECT_FALSE(IsOpen(WindowID::BuffWindow)) << "the mask closes the dialog";
  ExpectNothingRefused();
}

TEST_F(PanelRoadTest, ATitleRowWearsATitleAndTheSummaryAddsTheOwnedOnes) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_TRUE(user->dicTitle.contains(kWornTitle));
  EXPECT_TRUE(user->dicTitle.find(kWornTitle)->second.first);

  // The achievement window's list holds the rows; here one row stands alone
  // on the normal layer.
  engine::GameObject* layer = engine::GameObject::Find("UIRoot/UIWin/Normal");
  ASSERT_NE(layer, nullptr);
  Windows().CloseAllWindow();
  auto* row = ElementFactory::Make<TitleElement>(TitleElement::kTemplatePath, layer->GetTransform(), "PanelRoadTest");
  ASSERT_NE(row, nullptr);
  row->GetGameObject().SetName("Spare");
  row->ShowTitleData(*DataManager::Get<TitleCsvData>(RecordKey::Int(kSpareTitle)));
  UntilNothingWaits();
  input_->StepFrames();
  ASSERT_TRUE(input_->Tap("UIRoot/UIWin/Normal/Spare"));
  // Both flags are awaited, since wearing one title must also take the other off.
  ASSERT_TRUE(FramesUntil([] {
    const auto& titles = DataManager::Get<UserInfoData>()->dicTitle;
    return titles.find(kSpareTitle)->second.first && !titles.find(kWornTitle)->second.first;
  })) << "no title reply";
  // No window redraws this lone row, so the test shows the same title again to pick up the new
  // worn flag.
  row->ShowTitleData(*row->titleCsvData);
  EXPECT_TRUE(row->isEquip->ActiveSelf());
  Shot("title_row");
  row->GetGameObject().SetActive(false);

  ASSERT_NE(Windows().OpenWindow(WindowID::TitleAttributeWindow), nullptr);
  Settle();
  auto& summary = *static_cast<TitleAttributeWindow*>(Windows().GetWindow(WindowID::TitleAttributeWindow));
  // Attribute 2 comes from the title just taken off and 19 from the one now worn, so owning a
  // title is enough to count.
  EXPECT_EQ(summary.dicAttribute.at(2)->Val->GetText(), "100") << "the unworn first title";
  EXPECT_EQ(summary.dicAttribute.at(19)->Val->GetText(), "2%") << "the worn second title";
  Shot("title_summary");
  Tap(WindowID::TitleAttributeWindow, "TitleAttribute/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::TitleAttributeWindow));
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e
