/*
 * Drives the real development window through its four modes: recast, strengthen, enchant and
 * refine. A test stores a piece and the materials, opens the window on a mode and presses buttons
 * by their path; requests are recorded instead of sent, and the test plays the server by handing
 * in a reply. A result first runs an effect clip, and the tip and the redraw come after it, so the
 * tests step frames to just before and just after its end. Recorded requests and tips pile up
 * within a test, which is why looping tests clear them for each case.
 */
#include "features/equipment/EquipDevelopWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipDevelopFixture.h"
#include "data/GlobalData.h"
#include "data/tables/StrengthenCsvData.h"
#include "engine/ui/Toggle.h"
#include "proto/client/Equip.pb.h"
#include "ui/icon/PropElement.h"

namespace equiptest {
namespace {

// These ids must match the cost columns of the table rows used below, such as 100010|500 and
// 100001|100; otherwise the test fills a stack that the window never charges.
constexpr int32_t kStrengthenStone = 100010;  // the strengthen stone
constexpr int32_t kCoin = 100001;
constexpr int32_t kRecastStone = 100023;

// Adds one standard piece and a check for the result effect to the shared fixture.
class EquipDevelopWindowTest : public EquipDevelopFixture {
 protected:
  // A level-40 helmet at strengthen level 0, its main attribute 1000.
  std::shared_ptr<EquipSvrData> Helmet(int32_t strengthLv = 0) {
    return Piece(1, 200105, [strengthLv](EquipSvrData& piece) {
      piece.strengthLv = strengthLv;
      // recastVal is what the strengthen factor multiplies: at strengthen level 6 the 1000 is
      // drawn as 1600, with (1000) beside it.
      piece.recastLv = 2;
      piece.recastId = 1;
      piece.recastVal = 1000;
    });
  }
  [[nodiscard]] bool EffectShown(const EquipDevelopWindow& window) const {
    const engine::GameObject* effect = window.EquipEffect.Effect();
    // A missing effect counts as hidden, and so does an active one under a hidden parent.
    return effect && effect->ActiveInHierarchy();
  }
};

TEST_F(EquipDevelopWindowTest, OpensOnTheModeItIsGivenAndClosesWithoutArgumentsOrByItsControls) {
  // Without arguments there is neither a piece nor a mode to draw, so the window must not stay
  // open.
  Manager().OpenWindow(kId, {});
  EXPECT_FALSE(IsOpen());
  const auto helmet = Helmet();
  struct Case {
    int32_t mode;
    const char* panel;
    const char* title;
  };
  const Case cases[] = {{1, "Recast", "装备重铸"}, {2, "Strength", "装备强化"}, {3, "Enchant", "装备附魔"},
                        {4, "Refine", "装备洗炼"}};
  for (const Case& c : cases) {
    // The loop does not close the window between modes, so each opening also has to hide the panel
    // of the mode before.
    EquipDevelopWindow& window = Open(helmet, c.mode);
    EXPECT_EQ(window.State().developType, c.mode);
    // Checking all four panels proves that the right one shows and that the other three do not.
    for (const char* panel : {"Recast", "Strength", "Enchant", "Refine"}) {
      EXPECT_EQ(Shown(std::string("EquipDevelop/") + panel), std::string(panel) == c.panel) << c.mode << panel;
    }
    EXPECT_EQ(TextOf("EquipDevelop/Public/Title"), c.title);
    EXPECT_EQ(TextOf("EquipDevelop/Public/equipName"), "玄头盔");
    EXPECT_EQ(TextOf("EquipDevelop/Public/equipType"), "头盔");
    EXPECT_EQ(Shown("EquipDevelop/Public/strengToggle"), c.mode == 2);
    // A common piece pays its enchantment on the coin and gold buttons.
    EXPECT_EQ(Shown("EquipDevelop/Public/Cost"), c.mode != 3);
  }
  Press("EquipDevelop/Public/btnClose");
  EXPECT_FALSE(IsOpen());
  Open(helmet, 1);
  // The tap goes by screen position, so the window needs a frame to be laid out first.
  StepFrames();
  input_->TapAt({20, 20});  // the mask beside the panel
  EXPECT_FALSE(IsOpen());
  // Both ways of closing play the same sound, once each.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button03", "ui_Button03"}));
}

TEST_F(EquipDevelopWindowTest, StrengtheningChecksTheCostsItDrewBeforeItSends) {
  // The first cost asks 500 stones a level, the second (when the row has one)
  // 100 coin a level, of a level-40 piece: 4001 and 801.
  struct Case {
    const char* what;
    bool withCost2;
    int32_t saved;
    int32_t stones;
    int32_t coin;
    std::string tip;  // empty: sent
    bool sentCost2;
  };
  // The shortage of the second cost matters just when the saved state is 1. With 800 of 801 coin,
  // state 1 stops the request with a tip, while state 0 lets it go with cost2 false.
  const Case cases[] = {
      {"one stone short", false, 0, 4000, 0, "强化石不足", false},
      {"just enough, no second cost: the saved state still goes", false, 1, 4001, 0, "", true},
      {"second cost on and short", true, 1, 4001, 800, "金币不足", false},
      {"second cost off: its shortage does not stop the request", true, 0, 4001, 800, "", false},
      {"both enough", true, 1, 4001, 801, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sample rows go first, so that the row added next alone decides the costs.
    DataManager::RemoveTable<StrengthenCsvData>();
    // An empty last column means that there is no second cost.
    testsupport::AddRow<StrengthenCsvData>(c.withCost2 ? "1,10000,1,100010|500,100001|100" : "1,10000,1,100010|500,");
    GlobalData::SetUseStrength(c.saved);
    Hold(kStrengthenStone, c.stones);
    Hold(kCoin, c.coin);
    // The cases share the recorders. Without clearing, a tip or request of an earlier case would
    // be counted again here.
    requests_.sent.clear();
    opens_.clear();
    EquipDevelopWindow& window = Open(Helmet(), 2);
    // The toggle has a meaning only for a second cost, so both appear and vanish together.
    EXPECT_EQ(Shown("EquipDevelop/Public/strengToggle"), c.withCost2);
    EXPECT_EQ(Shown("EquipDevelop/Public/Cost/cost2"), c.withCost2);
    EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost1/costVal1"),
              std::string("<color=#") + (c.stones >= 4001 ? "4CFF51" : "E93F48") + ">" + std::to_string(c.stones) +
                  "</color>/4001");
    Press("EquipDevelop/Strength/btnStrength");
    if (!c.tip.empty()) {
      // A shortage stops the press before anything is sent, and the button stays so that the
      // player can try again.
      EXPECT_EQ(Tips(), (std::vector<std::string>{c.tip}));
      EXPECT_EQ(Sent(), 0U);
      EXPECT_TRUE(Shown("EquipDevelop/Strength/btnStrength"));
    } else {
      ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSEquipEnhance"}));
      const auto body = requests_.Body<pb::CSEquipEnhance>("CSEquipEnhance");
      EXPECT_EQ(body.id(), 1);
      // The flag follows the saved state and not the row: the second case sends true although its
      // row has no second cost.
      EXPECT_EQ(body.cost2(), c.sentCost2);
      EXPECT_FALSE(Shown("EquipDevelop/Strength/btnStrength")) << "one request per press";
    }
    // A sent request leaves the button hidden, so the next case needs a fresh opening to get it
    // back.
    window.Close();
  }
}

TEST_F(EquipDevelopWindowTest, TheToggleSavesItsStateForTheNextOpening) {
  Hold(kStrengthenStone, 10000);
  // Set before opening, because the toggle starts from the saved state.
  GlobalData::SetUseStrength(0);
  Open(Helmet(), 2);
  auto* toggle = engine::GameObject::Find(Path("EquipDevelop/Public/strengToggle"))->GetComponent<engine::ui::Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  Press("EquipDevelop/Public/strengToggle");
  // The press alone saves the state; no strengthening has to follow.
  EXPECT_EQ(GlobalData::GetUseStrength(), 1);
}

TEST_F(EquipDevelopWindowTest, AStrengtheningShowsItsEffectForTheClipThenTheTipAndRedraws) {
  // Ample materials keep the cost checks out of the way, for the second press as well.
  Hold(kStrengthenStone, 100000);
  Hold(kCoin, 10000000);
  const auto helmet = Helmet(6);
  EquipDevelopWindow& window = Open(helmet, 2);
  EXPECT_EQ(TextOf("EquipDevelop/Strength/strengAtVal"), "1600");
  EXPECT_EQ(TextOf("EquipDevelop/Strength/strengAtRange"), "(1000)");
  Press("EquipDevelop/Strength/btnStrength");
  EXPECT_FALSE(Shown("EquipDevelop/Strength/btnStrength"));

  // The reply carries a changed copy, so the test's own helmet stays at level 6 and cannot make
  // the redraw look right by itself.
  EquipSvrData after = *helmet;
  after.strengthLv = 7;
  ReplyStrength(after);
  EXPECT_TRUE(EffectShown(window)) << "the effect plays on the icon";
  EXPECT_EQ(window.EquipEffect.Effect()->GetTransform().Parent()->GetGameObject().Name(), "Icon");
  // Stops just short of the clip's end; the three frames stepped later cross it. A tip or redraw
  // tied to the reply instead of the clip would fail in between.
  StepFrames(kClipFrames - 2);
  EXPECT_TRUE(Tips().empty()) << "the tip waits for the clip";
  EXPECT_FALSE(Shown("EquipDevelop/Strength/btnStrength"));
  StepFrames(3);
  EXPECT_FALSE(EffectShown(window));
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10073)}));
  EXPECT_TRUE(Shown("EquipDevelop/Strength/btnStrength")) << "the redraw shows the button again";
  // The redraw uses the replied level: 1000 * 1.7 at level 7.
  EXPECT_EQ(TextOf("EquipDevelop/Strength/strengAtVal"), "1700");

  // A failed strengthening keeps the piece and says so.
  Press("EquipDevelop/Strength/btnStrength");
  ReplyStrength(after, false);
  StepFrames(kClipFrames + 1);
  // Tips are listed since the start of the test, so the success tip of the first press still
  // leads.
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10073), Text(10074)}));
  EXPECT_EQ(window.State().equipSvrData->strengthLv, 7);
  EXPECT_TRUE(Shown("EquipDevelop/Strength/btnStrength"));
}

// The press hides the button and the redraw after a result brings it back. A refusal brings no
// result, so no redraw happens while the window stays open.
TEST_F(EquipDevelopWindowTest, ARefusedRequestLeavesTheButtonHiddenUntilTheWindowOpensAgain) {
  Hold(kStrengthenStone, 100000);
  Hold(kCoin, 10000000);
  const auto helmet = Helmet();
  EquipDevelopWindow& window = Open(helmet, 2);
  Press("EquipDevelop/Strength/btnStrength");
  StepFrames(60);  // the server answered with an error code: no event comes
  EXPECT_FALSE(Shown("EquipDevelop/Strength/btnStrength"));
  window.Close();
  Open(helmet, 2);
  EXPECT_TRUE(Shown("EquipDevelop/Strength/btnStrength"));
}

TEST_F(EquipDevelopWindowTest, TheStepToTheLastLevelClosesTheWindowAfterItsResult) {
  Hold(kStrengthenStone, 100000);
  Hold(kCoin, 10000000);
  const auto helmet = Helmet(17);
  Open(helmet, 2);
  Press("EquipDevelop/Strength/btnStrength");
  EquipSvrData after = *helmet;
  after.strengthLv = 18;
  ReplyStrength(after);
  // The reply alone must not close the window, or the player would miss the effect and the tip.
  EXPECT_TRUE(IsOpen());
  StepFrames(kClipFrames + 1);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10073)}));
  EXPECT_FALSE(IsOpen()) << "no row for level 19";
}

TEST_F(EquipDevelopWindowTest, TheRecastViewShowsTheGradeInItsColourAndTheRange) {
  // A main attribute of 1000 lets the ranges be read straight off the factors: 1.14 and 1.28
  // appear as 1140 and 1280.
  testsupport::AddRow<EquipCsvData>("209901,测试盔,equip_200101,40,1,1,4,1|1000,19|50,,,,100010|1,100001|1000;100023|1,1,,0");
  struct Case {
    int32_t grade;
    int32_t deify;
    const char* name;
    const char* gradeText;
    engine::Color colour;
    const char* range;
  };
  // The colour index is the grade's colour quality minus one: grade 2 has quality 3 and so index
  // 2. Deify 125 adds its number to the name and scales both bounds by 1.5.
  const Case cases[] = {
      {1, 0, "测试盔", "普通", GlobalData::QualityColor[0], "(1000-1140)"},
      {2, 0, "测试盔", "标准", GlobalData::QualityColor[2], "(1140-1280)"},
      {2, 125, "测试盔（125）", "标准", GlobalData::QualityColor[2], "(1710-1920)"},
      {4, 0, "测试盔", "极品", GlobalData::QualityColor[4], "(1420-1640)"},
  };
  for (const Case& c : cases) {
    EquipDevelopWindow& window = Open(Piece(9, 209901, [&c](EquipSvrData& piece) {
      piece.recastLv = c.grade;
      piece.deifyLevel = c.deify;
      piece.recastId = 1;
      // The value is drawn as stored and not forced into the range: at grade 1 the 1200 lies above
      // the upper bound of 1140 and still shows.
      piece.recastVal = 1200;
    }), 1);
    EXPECT_EQ(TextOf("EquipDevelop/Public/equipName"), c.name);
    EXPECT_EQ(TextOf("EquipDevelop/Recast/recastAtQuality"), c.gradeText) << c.grade;
    EXPECT_EQ(window.Recast().Controls().recastAtQuality->GetColor(), c.colour) << c.grade;
    EXPECT_EQ(TextOf("EquipDevelop/Recast/recastAtVal"), "1200");
    EXPECT_EQ(TextOf("EquipDevelop/Recast/recastAtRange"), c.range) << c.grade << "/" << c.deify;
    window.Close();
  }
}

TEST_F(EquipDevelopWindowTest, RecastingChecksCoinAndMaterialAndAsksAtTheBestGrade) {
  // The helmet's recast costs 5000 coin and one recast stone; its grade-4
  // bound for base 2000 is 3280.
  struct Case {
    const char* what;
    int32_t coin;
    int32_t stones;
    int32_t grade;
    int32_t value;
    std::string tip;
    bool asks;
    bool sent;
  };
  // The last two rows are one point apart: 3279 can still improve and asks, while 3280 is the
  // bound and gets a tip with neither question nor request.
  const Case cases[] = {
      {"coin short", 4999, 1, 3, 2000, "金币不足", false, false},
      {"no recast stone", 5000, 0, 3, 2000, "重铸石不足", false, false},
      {"grade 3 recasts at once", 5000, 1, 3, 2000, "", false, true},
      {"grade 4 below its bound asks first", 5000, 1, 4, 3279, "", true, true},
      {"grade 4 at its bound", 5000, 1, 4, 3280, Text(10077), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Coin is set on the player's record here, while the stones are held as an item.
    user_->coin = c.coin;
    Hold(kRecastStone, c.stones);
    requests_.sent.clear();
    opens_.clear();
    EquipDevelopWindow& window = Open(Piece(1, 200105, [&c](EquipSvrData& piece) {
      piece.recastLv = c.grade;
      piece.recastId = 1;
      piece.recastVal = c.value;
    }), 1);
    Press("EquipDevelop/Recast/btnRecast");
    EXPECT_EQ(Tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    EXPECT_EQ(testsupport::IsWindowOpen(WindowID::PopupWindow), c.asks);
    if (c.asks) {
      const auto* question = engine::GameObject::Find(
          testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"));
      EXPECT_EQ(question->GetComponent<engine::ui::Text>()->GetText(), Text(10015));
      EXPECT_EQ(Sent(), 0U) << "nothing before the answer";
      // Asking does not hide the button; sending does. A player who declines can therefore press
      // it again.
      EXPECT_TRUE(Shown("EquipDevelop/Recast/btnRecast"));
      Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk"));
    }
    EXPECT_EQ(Sent(), c.sent ? 1U : 0U);
    EXPECT_EQ(Shown("EquipDevelop/Recast/btnRecast"), !c.sent);
    if (c.sent) {
      EXPECT_EQ(requests_.Body<pb::CSEquipRecast>("CSEquipRecast").id(), 1);
    }
    // Closing lets the next case start with a visible button, even after a sent request.
    window.Close();
  }
}

TEST_F(EquipDevelopWindowTest, ARecastResultRedrawsTheNewGrade) {
  user_->coin = 100000;
  Hold(kRecastStone, 5);
  const auto helmet = Helmet();
  Open(helmet, 1);
  Press("EquipDevelop/Recast/btnRecast");
  EquipSvrData after = *helmet;
  // Grade and value change together, and 3000 lies within the grade-4 range of 2840 to 3280 for
  // the helmet's base of 2000.
  after.recastLv = 4;
  after.recastVal = 3000;
  ReplyWith<pb::SCEquipRecast>(pb::SC_EQUIP_RECAST, after);
  StepFrames(kClipFrames + 1);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10075)}));
  EXPECT_EQ(TextOf("EquipDevelop/Recast/recastAtQuality"), "极品");
  EXPECT_EQ(TextOf("EquipDevelop/Recast/recastAtVal"), "3000");
  EXPECT_TRUE(Shown("EquipDevelop/Recast/btnRecast"));
}

}  // namespace
}  // namespace equiptest
