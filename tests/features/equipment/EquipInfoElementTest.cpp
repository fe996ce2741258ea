/*
 * Tests the equipment detail panel: which sections, lines and buttons it shows for a piece, how
 * tall it becomes, and what each button sends or opens. The panel is built from its template
 * inside an open host window, then filled through ShowEquipInfo with a piece and a mode for an own
 * piece, a preview or a change. The piece passed in supplies the values, while the loadouts in the
 * data store decide whether it is worn and how its suit counts, so a test sets up both before it
 * shows the panel. Button tests end at a recorded request, a tip or an opened window.
 */
#include "features/equipment/EquipInfoElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EquipFixture.h"
#include "data/GlobalData.h"
#include "app/Debuger.h"
#include "engine/Log.h"
#include "data/tables/ConstantCsvData.h"
#include "engine/Instantiate.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kHelmet = 200103;     // level 20, quality 3, three quality buffs, no suit
constexpr int32_t kTopHelmet = 200106;  // level 50, quality 6, suit 2 of four bonuses
constexpr int32_t kSilverBead = 201003; // magic treasure, quality 3
constexpr int32_t kSilverWing = 200903; // wing, levels 0 to 5, buffs from level 3
constexpr int32_t kMedal = 201101;      // medal, levels 0 to 5
// Any player level may wear this one, so a piece of it raised to level 60 still goes on the
// level-20 player.
constexpr int32_t kAnyLevelHelmet = 200101;

// The panel from its template in an open host window.
class EquipInfoElementTest : public EquipFixture {
 protected:
  // The host window has to be open before its Center node can be found, and the panel must be
  // called Panel because the tap paths contain that name.
  void SetUp() override {
    AddWindow(WindowID::PlayerWindow, eWindowLayer::Normal);
    ASSERT_NE(Manager().OpenWindow(WindowID::PlayerWindow), nullptr);
    const auto* source = engine::Resources::Load<engine::Template>(EquipInfoElement::kTemplatePath);
    ASSERT_NE(source, nullptr);
    engine::GameObject* host = engine::GameObject::Find(kHost);
    ASSERT_NE(host, nullptr);
    engine::GameObject& area = engine::Instantiate(*source, &host->GetTransform());
    area.SetName("Panel");
    panel_ = area.GetComponent<EquipInfoElement>();
    ASSERT_NE(panel_, nullptr);
    // An empty description means that no bound field failed to find its node in the template.
    EXPECT_EQ(ui_testing::DescribeBindings(panel_->Binder().Missing()), "");
  }

  // The panel gets the piece directly, so a test may change it and show it again without storing
  // it. The frame step lets the layout settle before sizes are read or buttons tapped.
  EquipInfoElement& Show(const std::shared_ptr<EquipSvrData>& piece, int32_t mode = EquipInfoRules::kModeOwn) {
    panel_->ShowEquipInfo(*piece, mode);
    StepFrames();
    return *panel_;
  }

  // The visible lines of a section as "title value" entries, dimmed ones marked "~".
  std::vector<std::string> Lines(const char* section) const {
    std::vector<std::string> lines;
    const engine::Transform* root = panel_->GetTransform().Find(std::string("Attribute/") + section);
    // A missing section and a hidden one both give an empty list, so an empty result does not tell
    // them apart.
    if (!root || !root->GetGameObject().ActiveSelf()) return lines;
    for (int i = 0; i < root->ChildCount(); ++i) {
      const engine::GameObject& child = root->GetChild(i)->GetGameObject();
      const auto* line = child.GetComponent<SingleDataElement>();
      // Children that are no lines, such as a heading, and lines that are switched off are passed
      // over.
      if (!line || !child.ActiveSelf()) continue;
      // A gem line holds one text without a title, so it is read on its own and never gets the
      // dimmed mark.
      if (line->gemVal) {
        lines.push_back(line->gemVal->GetText());
        continue;
      }
      // A bonus that is not active yet is drawn with an alpha below 1.
      const bool dimmed = line->Val->GetColor().a < 1.0f;
      lines.push_back((dimmed ? "~" : "") + line->Title->GetText() + line->Val->GetText());
    }
    return lines;
  }
  std::string TextAt(const std::string& path) const {
    const engine::Transform* node = panel_->GetTransform().Find(path);
    // A wrong path gives "?", which turns up in the failure message instead of crashing the test.
    // The node itself has to carry a Text.
    return node ? node->GetGameObject().GetComponent<engine::ui::Text>()->GetText() : "?";
  }
  bool Shown(const std::string& path) const {
    const engine::Transform* node = panel_->GetTransform().Find(path);
    // Looks at the node's own switch and not at its parents, so a child of a hidden section can
    // still count as shown.
    return node && node->GetGameObject().ActiveSelf();
  }
  // The numbers used here are 1 artifact, 3 strengthen, 4 recast, 5 enchant, 7 wear, 8 take off, 9
  // decompose and 10 refine.
  void TapButton(int number) { Tap(std::string(kHost) + "/Panel/Btns/btnType" + std::to_string(number)); }

  static constexpr const char* kHost = "UIRoot/UIWin/Normal/p_PlayerWindow/Center";
  // Set in SetUp for each test; the object belongs to the host window's tree.
  EquipInfoElement* panel_ = nullptr;
};

TEST_F(EquipInfoElementTest, AWornPieceShowsItsAttributesAndThePanelGrowsToFit) {
  auto helmet = Own(1, kHelmet);
  helmet->recastId = 1;
  helmet->recastVal = 1200;
  helmet->qualityBuffId({101, 0, 103});
  helmet->Score = 321;
  // Must come before Place, which looks the piece up to find its slot and would put an unknown id
  // at 99.
  Store(*helmet);
  Place(0, true, {1});
  EquipInfoElement& panel = Show(helmet);

  EXPECT_EQ(TextAt("equipName"), "银头盔");
  EXPECT_EQ(TextAt("equipType"), "头盔");
  EXPECT_EQ(TextAt("score/Score"), "321");
  EXPECT_TRUE(Shown("inEquip"));
  EXPECT_TRUE(Shown("btnLock/Animator/img_off"));
  EXPECT_EQ(TextAt("Attribute/Main/Recast/mainLv"), "普通");
  EXPECT_EQ(TextAt("Attribute/Main/mainTitle1") + TextAt("Attribute/Main/mainVal1"), "生命：1200");
  // The second attribute is listed before it counts; its suffix names the strengthen level, 12,
  // that activates it.
  EXPECT_EQ(TextAt("Attribute/Main/mainTitle2") + TextAt("Attribute/Main/mainVal2"), "暴击率：150（强化+12激活）");
  EXPECT_EQ(Lines("Quality"), (std::vector<std::string>{"暴击率：0.5%", "暴击率：1.5%"})) << "a padding id shows nothing";
  EXPECT_EQ(Lines("Enchant"), (std::vector<std::string>{"无"}));
  EXPECT_FALSE(Shown("Attribute/Artifact"));
  EXPECT_FALSE(Shown("Attribute/Suit"));
  EXPECT_EQ(TextAt("Decompose/item1/decomposeVal1") + "," + TextAt("Decompose/item2/decomposeVal2"), "3,1500");

  // Strengthen, recast, enchant, change and take off: two rows.
  EXPECT_EQ(EquipInfoRules::CountShown(panel.ShownButtons()), 5);
  const float sections = 100 + (40 + 2 * 30) + 70;
  EXPECT_FLOAT_EQ(panel.PanelHeight(), 110 + sections + 260);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->SizeDelta().y, panel.PanelHeight());
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->SizeDelta().x, 360);
  // The 120 of the two button rows is in this offset too, so the decompose block moves up as rows
  // are added.
  EXPECT_FLOAT_EQ(panel.sections.Decompose->AnchoredPosition().y, 20 + 120 + 30);
  EXPECT_TRUE(Shown("img_Line"));

  // Strengthened past 12 the ratio applies and the advanced line is active.
  helmet->strengthLv = 12;
  Show(helmet);
  EXPECT_EQ(TextAt("Attribute/Main/mainVal1"), "3600");
  EXPECT_EQ(TextAt("Attribute/Main/mainVal2"), "150");
}

TEST_F(EquipInfoElementTest, TheRecastGradeTakesTheColourOfItsGradeAndAPreviewTheFirst) {
  struct Case {
    int32_t recastLv;
    int32_t mode;
    std::string grade;
    std::size_t colour;
  };
  // The colour index is the grade's colour quality minus one, so index 1 is never used. The
  // preview comes last on purpose: it reuses the label just coloured for grade 4 and must both
  // empty it and put the first colour back.
  const Case cases[] = {{1, EquipInfoRules::kModeOwn, "普通", 0},      {2, EquipInfoRules::kModeOwn, "标准", 2},
                        {3, EquipInfoRules::kModeOwn, "优秀", 3},      {4, EquipInfoRules::kModeOwn, "极品", 4},
                        {4, EquipInfoRules::kModeTemplate, "", 0}};
  for (const Case& c : cases) {
    auto helmet = Own(1, kHelmet);
    helmet->recastLv = c.recastLv;
    Store(*helmet);
    Show(helmet, c.mode);
    const auto* grade = panel_->sections.mainLv.Get();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->GetText(), c.grade) << "grade " << c.recastLv << ", mode " << c.mode;
    EXPECT_EQ(grade->GetColor(), GlobalData::QualityColor[c.colour]) << "grade " << c.recastLv << ", mode " << c.mode;
  }
}

TEST_F(EquipInfoElementTest, ATopPieceShowsItsGemsAndTheSuitCountOfTheLoadoutInUse) {
  auto top = Own(1, kTopHelmet);
  // The three hole values stand for drilled but empty (0), undrilled (-1) and filled, where the
  // number is the gem's item id.
  top->dicHole = {{0, 0}, {1, -1}, {2, 100302}};
  top->artifactBuffId({0, 104});
  Store(*top);
  Own(2, 200206);  // the armour of the same suit
  Place(0, true, {1, 2});
  // Switched on before the panel is drawn, so that the message about the line left out reaches the
  // capture.
  Debuger::EnableLog = true;
  engine::LogCapture log;
  EquipInfoElement& panel = Show(top);
  EXPECT_EQ(Lines("Gem"), (std::vector<std::string>{"未镶嵌", "未打孔", "攻击宝石"}));
  EXPECT_EQ(Lines("Artifact"), (std::vector<std::string>{"暴击率：2%"}));
  // Four bonuses, three lines: the last is left out.
  EXPECT_EQ(Lines("Suit"), (std::vector<std::string>{"攻击：500(2/2)", "~生命：5000(2/4)", "~暴击率：6%(2/6)"}));
  EXPECT_EQ(EquipInfoRules::CountShown(panel.ShownButtons()), 7) << "artifact and refine join at the top quality";

  // Worn in a loadout that is not in use: no count for its suit.
  Place(0, true, {});
  // Place with no ids keeps the pieces a loadout already holds, so loadout 0 has to be removed for
  // its count to go.
  DataManager::Remove<EquipTeamData>(RecordKey::Int(0));
  Place(1, false, {1, 2});
  Show(top);
  EXPECT_EQ(Lines("Suit"), (std::vector<std::string>{"~攻击：500(0/2)", "~生命：5000(0/4)", "~暴击率：6%(0/6)"}));
  const auto lines = log.Lines();
  // The same suit was drawn twice by now, yet the message may appear a single time; otherwise each
  // redraw would repeat it.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& line) { return line.message.find("suit lines of 200106") != std::string::npos; }),
            1)
      << "what does not fit is logged once";
}

TEST_F(EquipInfoElementTest, APreviewExplainsWhatThePieceWillGetAndOffersNoButton) {
  auto row = Own(1, kTopHelmet);
  // The piece is gone from the store but kept alive by the pointer, which shows that a preview
  // needs no owned record.
  DataManager::Remove<EquipSvrData>(RecordKey::Int(1));
  EquipInfoElement& panel = Show(row, EquipInfoRules::kModeTemplate);
  EXPECT_FALSE(Shown("score"));
  EXPECT_FALSE(Shown("btnLock"));
  EXPECT_FALSE(Shown("Attribute/Main/Recast"));
  // A preview shows the main attribute as a plain number, with no recast grade beside it.
  EXPECT_EQ(TextAt("Attribute/Main/mainTitle1") + TextAt("Attribute/Main/mainVal1"), "生命：2400");
  EXPECT_EQ(Lines("Quality"), (std::vector<std::string>{"4条随机品质属性"}));
  EXPECT_EQ(Lines("Artifact"), (std::vector<std::string>{"根据星级获得对应条数随机属性"}));
  EXPECT_EQ(Lines("Gem"), (std::vector<std::string>{"未打孔", "未打孔", "未打孔"}));
  EXPECT_EQ(Lines("Enchant"), (std::vector<std::string>{"无（附魔可获得1条随机属性）"}));
  EXPECT_EQ(Lines("Suit").size(), 3u);
  EXPECT_EQ(EquipInfoRules::CountShown(panel.ShownButtons()), 0);
  EXPECT_FALSE(Shown("img_Line"));
  EXPECT_TRUE(Shown("Decompose"));
  // No button means no rows, so the sum starts at -10. Main, quality, artifact, gem, enchant and
  // suit take 100, 70, 70, 130, 70 and 130, together 570, which makes the panel 820 high.
  EXPECT_FLOAT_EQ(panel.PanelHeight(), -10 + (100 + 70 + 70 + 130 + 70 + 130) + 260);

  auto bead = Own(2, kSilverBead);
  Show(bead, EquipInfoRules::kModeTemplate);
  EXPECT_EQ(Lines("Quality"), (std::vector<std::string>{"根据品质获得对应条数随机属性"}));
  // A magic treasure has no main attribute, so the section shown for the helmet before has to
  // disappear again.
  EXPECT_FALSE(Shown("Attribute/Main"));
}

TEST_F(EquipInfoElementTest, MagicTreasuresMedalsAndWingsShowTheirOwnSections) {
  auto bead = Own(1, kSilverBead);
  // 999 has no buff row and is skipped without leaving an empty line, just like a padding 0.
  bead->enchantBuffId({101, 999, 102});
  Store(*bead);
  EquipInfoElement& panel = Show(bead);
  EXPECT_EQ(Lines("Enchant"), (std::vector<std::string>{"暴击率：0.5%", "暴击率：1%"}));
  EXPECT_EQ(EquipInfoRules::CountShown(panel.ShownButtons()), 3) << "enchant, decompose and refine";

  auto medal = Own(2, kMedal);
  medal->strengthLv = 1;
  Store(*medal);
  Show(medal);
  EXPECT_EQ(Lines("Quality"), (std::vector<std::string>{"攻击：40", "暴击：20"}));
  EXPECT_TRUE(panel.ShownButtons()[1]) << "a medal with a next level offers its level-up";
  // Level 5 is the medal's last, so there is no next row to reach and the button goes.
  medal->strengthLv = 5;
  Show(medal);
  EXPECT_FALSE(panel.ShownButtons()[1]) << "not at its last level";

  auto wing = Own(3, kSilverWing);
  // At level 4 the buffs that start at level 3 count, while the one marked +5 is listed but
  // dimmed.
  wing->strengthLv = 4;
  Store(*wing);
  Show(wing);
  EXPECT_FALSE(Shown("btnLock"));
  EXPECT_EQ(TextAt("Attribute/Main/mainTitle1") + TextAt("Attribute/Main/mainVal1"), "生命：7500");
  EXPECT_EQ(TextAt("Attribute/Main/mainTitle2") + TextAt("Attribute/Main/mainVal2"), "攻击：750");
  EXPECT_EQ(Lines("Quality"), (std::vector<std::string>{"攻击加成：3%", "生命加成：3%", "~防御加成：3%(+5激活)"}));
  EXPECT_TRUE(panel.ShownButtons()[1]);
  // The level is still below the last, so this isolates ownership as the reason for the missing
  // button.
  wing->isGet = false;
  Show(wing);
  EXPECT_FALSE(panel.ShownButtons()[1]) << "a wing not got cannot level up";
}

TEST_F(EquipInfoElementTest, WearingNeedsThePlayersLevelUnlessAnyLevelMayWearThePiece) {
  Own(1, kAnyLevelHelmet);
  Place(2, true, {1});
  // The row asks for level 50 and the player has 20, so the press ends in a tip before any request
  // is made.
  auto high = Own(2, kTopHelmet);
  Show(high, EquipInfoRules::kModeChange);
  TapButton(7);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10033)}));
  EXPECT_TRUE(requests_.sent.empty());

  auto anyLevel = Own(3, kAnyLevelHelmet);
  // The level is raised far above the player's 20, so that the request can go out only if the
  // level check is skipped for this piece.
  anyLevel->Level = 60;
  Store(*anyLevel);
  Show(anyLevel, EquipInfoRules::kModeChange);
  TapButton(7);
  ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSHumanWearEquip"}));
  const auto wear = requests_.Body<pb::CSHumanWearEquip>("CSHumanWearEquip");
  EXPECT_EQ(wear.teamindex(), 2) << "the loadout in use";
  EXPECT_EQ(wear.equipid(), 3);
  // The slot is sent counted from 0, the way Place keys the loadout by position minus one.
  EXPECT_EQ(wear.locate(), 0);
}

TEST_F(EquipInfoElementTest, TakingOffWithAFullBagShowsOnlyTheBagTip) {
  // Limits the equipment bag to two pieces, so that two loose ones fill it.
  testsupport::AddRow<ConstantCsvData>("16,装备背包容量,2,");
  auto worn = Own(1, kHelmet);
  Place(1, false, {1});
  Place(0, true, {});
  // These two lie loose and fill the bag. The worn helmet does not count: with one of them removed
  // below, the same press goes through, although two pieces are still owned.
  Own(2, kSilverBead);
  Own(3, kMedal);
  Show(worn);
  TapButton(8);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10022)}));
  EXPECT_TRUE(requests_.sent.empty());

  DataManager::Remove<EquipSvrData>(RecordKey::Int(3));
  TapButton(8);
  ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSHumanDownEquip"}));
  const auto down = requests_.Body<pb::CSHumanDownEquip>("CSHumanDownEquip");
  // Loadout 0 is in use but empty, so a request built from the loadout in use would name the wrong
  // one.
  EXPECT_EQ(down.teamindex(), 1) << "the loadout that holds the piece";
  EXPECT_EQ(down.locate(), 0);
}

TEST_F(EquipInfoElementTest, LockingSendsTheOppositeOfTheShownState) {
  auto piece = Own(1, kHelmet);
  piece->isLock = true;
  Store(*piece);
  Show(piece);
  EXPECT_TRUE(Shown("btnLock/Animator/img_on"));
  Tap(std::string(kHost) + "/Panel/btnLock");
  const auto lock = requests_.Body<pb::CSEquipLock>("CSEquipLock");
  EXPECT_EQ(lock.id(), 1);
  EXPECT_FALSE(lock.lock());
  // The tap itself changes nothing on the piece, so the test plays the server's answer by calling
  // ShowLock with the new state. Store put a copy in the data store, so this changes just the
  // test's own piece.
  piece->isLock = false;
  panel_->ShowLock(*piece);
  EXPECT_TRUE(Shown("btnLock/Animator/img_off"));
  Tap(std::string(kHost) + "/Panel/btnLock");
  // The index 1 picks the second lock request; the first is still in the record.
  EXPECT_TRUE(requests_.Body<pb::CSEquipLock>("CSEquipLock", 1).lock());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button01", "ui_Button01"}));

  // The other buttons act on the piece of the last lock reply too: unlocked
  // now, it may be decomposed.
  TapButton(9);
  EXPECT_TRUE(Tips().empty());
  EXPECT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
}

TEST_F(EquipInfoElementTest, DecomposingAsksFirstAndRefusesALockedPiece) {
  auto piece = Own(1, kHelmet);
  piece->isLock = true;
  Store(*piece);
  Show(piece);
  TapButton(9);
  // The lock is checked before the question, so the popup never opens.
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10034)}));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::PopupWindow));

  struct AskCase {
    int32_t strengthLv;
    int32_t question;
  };
  // A strengthened piece gets a different question from one at level 0, so both wordings are
  // covered.
  for (const AskCase c : {AskCase{0, 10011}, AskCase{1, 10010}}) {
    piece->isLock = false;
    piece->strengthLv = c.strengthLv;
    Store(*piece);
    Show(piece);
    TapButton(9);
    ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
    const auto* text = engine::GameObject::Find(
        testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->GetText(), Text(c.question));
    // Declining also closes the popup, so the next round starts without it.
    Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnNo"));
    EXPECT_TRUE(requests_.sent.empty()) << "cancelling sends nothing";
  }
  // The panel still shows the level-1 piece of the last round; confirming this time is what sends
  // the request.
  TapButton(9);
  Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk"));
  const auto decompose = requests_.Body<pb::CSEquipDecompose>("CSEquipDecompose");
  // The request carries a list of ids, and a press on this panel puts just the shown piece into
  // it.
  EXPECT_EQ(std::vector<int32_t>(decompose.id().begin(), decompose.id().end()), (std::vector<int32_t>{1}));
}

TEST_F(EquipInfoElementTest, TheDevelopmentAndArtifactButtonsOpenTheirWindows) {
  auto piece = Own(1, kTopHelmet);
  // Level 18 is the last, so strengthening has no next row and answers with a tip, while the other
  // modes stay available for the same piece.
  piece->strengthLv = 18;
  Store(*piece);
  Show(piece);
  TapButton(3);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10032)})) << "no level above the last";
  // Pairs of button number and development mode: 4 opens recast, 5 enchant and 10 refine.
  const std::pair<int, int32_t> modes[] = {{4, 1}, {5, 3}, {10, 4}};
  for (const auto& [button, mode] : modes) {
    TapButton(button);
    auto* develop = dynamic_cast<EquipDevelopWindow*>(Manager().GetWindow(WindowID::EquipDevelopWindow));
    // A window object may outlive its closing, so being active is checked as well as being there.
    ASSERT_TRUE(develop && develop->IsActive) << button;
    EXPECT_EQ(develop->State().developType, mode);
    EXPECT_EQ(develop->State().equipSvrData->Id, 1);
    // Closed so that the next button has to open it again with its own mode.
    develop->Close();
  }
  // Still the one tip of the strengthen button, so the three openings added none.
  EXPECT_EQ(Tips().size(), 1u);
  EXPECT_TRUE(requests_.sent.empty());
  // The artifact window exists: its button opens it on the piece.
  TapButton(1);
  EXPECT_EQ(Tips().size(), 1u);
  EXPECT_TRUE(testsupport::IsWindowOpen(WindowID::ArtifactWindow));
}

}  // namespace
}  // namespace equiptest
