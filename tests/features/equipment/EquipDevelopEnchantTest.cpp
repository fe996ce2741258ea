/*
 * Drives the development window through enchanting (mode 3) and refining (mode 4), and through
 * strengthening (mode 2) where the hidden mode repeats it. A test stores a piece, opens the window
 * on it, presses a button and checks the request; it may then answer with a changed copy of the
 * piece, which goes through the real listener into the store and back to the window. Results of a
 * reply are read after the effect's clip has run out. Tests that loop clear the recorded requests
 * and openings for each pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EquipDevelopFixture.h"
#include "app/GameSettings.h"
#include "app/Hasher.h"
#include "engine/ui/Image.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "proto/client/Equip.pb.h"

namespace equiptest {
namespace {

constexpr int32_t kEnchantStone = 100171;
constexpr int32_t kRefineStone = 100175;
constexpr int32_t kStone = 100010;

class EquipDevelopEnchantTest : public EquipDevelopFixture {
 protected:
  // The settings are global to the process, so they go back to an empty configuration before the
  // folder they point into is deleted. Tests that never called Configure have nothing to undo.
  ~EquipDevelopEnchantTest() override {
    if (!configured_) return;
    GameSettings::Initialize({});
    std::filesystem::remove_all(Folder());
  }

  // A folder of this test's own: tests run in parallel processes.
  static std::filesystem::path Folder() {
    return std::filesystem::path(::testing::TempDir()) /
           ("develop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  // The markers of the debug and hidden modes in the writable data folder,
  // and a configuration that names their digests (switched on) or names none,
  // as shipped.
  void Configure(bool switched) {
    // Set before anything is created, so the destructor still cleans up if a later step throws.
    configured_ = true;
    const std::filesystem::path data = Folder() / "data";
    std::filesystem::create_directories(data / "raw");
    for (const char* marker : {GameSettings::kDebugMarker, GameSettings::kEggshellMarker}) {
      // The digest below is taken over this same text, so the two literals have to change
      // together. The files are written in both cases; only the configuration differs.
      std::ofstream(data / "raw" / marker, std::ios::binary) << "marker";
    }
    const std::string digest = switched ? Hasher::CalcHash(std::string_view("marker")) : "";
    GameSettings::Initialize({data.string(), (Folder() / "ship").string(), {digest, "", digest}});
  }

  // A quality-4 helmet (level 30 in its row) at the level and enchant grade.
  std::shared_ptr<EquipSvrData> Helmet(int32_t level, int32_t grade) {
    // The enchant value is 120 plus the grade, so grade 2 gets 122, which the window shows as 2%.
    // Grade 0 means no enchantment and leaves the value at 0.
    return Piece(1, 200104, [level, grade](EquipSvrData& piece) {
      piece.Level = level;
      piece.enchantId = grade;
      piece.enchantVal = grade > 0 ? 120 + grade : 0;
    });
  }
  // A quality-4 magic treasure of level 20 with the enchant buffs.
  std::shared_ptr<EquipSvrData> Treasure(std::vector<int32_t> buffs) {
    return Piece(2, 201004, [&buffs](EquipSvrData& piece) {
      piece.Level = 20;
      piece.enchantBuffId(buffs);
    });
  }
  [[nodiscard]] static std::size_t GradeImagesShown() {
    std::size_t shown = 0;
    for (int n = 1; n <= 3; ++n) shown += Shown("EquipDevelop/Enchant/Normal/SSS/sss" + std::to_string(n)) ? 1 : 0;
    return shown;
  }
  // Any list name other than refine reads the enchant lines. The index counts from 0, so single3
  // in a path is index 2 here, and at() throws for an index with no line.
  [[nodiscard]] static bool Chosen(const EquipDevelopWindow& window, const std::string& list, std::size_t i) {
    const auto& lines =
        list == "refine" ? window.Refine().Controls().listRefine : window.Enchant().Controls().listEnchants;
    return lines.at(i)->Choose();
  }
  void TapLine(const std::string& path) { Press(path); }

  bool configured_ = false;
};

TEST_F(EquipDevelopEnchantTest, ACommonPieceShowsItsEnchantmentGradeAndBothPrices) {
  struct Case {
    int32_t level;
    int32_t grade;
    int32_t coin;
    int32_t gold;
    const char* coinText;
    const char* goldText;
    bool coinRed;
    bool goldRed;
    std::size_t images;
    const char* title;
    const char* value;
  };
  // Level 21 costs 10584, shown as 1.0584 ten thousands, and 9600 coins fall short, so that price
  // turns red; 14 gold against 14 is enough. At level 0 the coin price is 0, which 0 coins cover,
  // while 1 gold does not cover 2.
  const Case cases[] = {
      {20, 2, 9600, 10, "9600", "10", false, false, 2, "技能伤害：", "2%"},
      {21, 5, 9600, 14, "1.0584万", "14", true, false, 1, "技能伤害：", "5%"},
      {0, 0, 0, 1, "0", "2", false, true, 0, "无", ""},
  };
  for (const Case& c : cases) {
    user_->coin = c.coin;
    user_->gold = c.gold;
    EquipDevelopWindow& window = Open(Helmet(c.level, c.grade), 3);
    EXPECT_TRUE(Shown("EquipDevelop/Enchant/Normal"));
    EXPECT_FALSE(Shown("EquipDevelop/Enchant/Magic"));
    EXPECT_EQ(TextOf("EquipDevelop/Enchant/Normal/btnCoin/Text"), c.coinText) << c.level;
    EXPECT_EQ(TextOf("EquipDevelop/Enchant/Normal/btnGold/Text"), c.goldText) << c.level;
    // Index 5 is the colour of a price the player cannot pay, index 0 of one that is covered.
    EXPECT_EQ(window.Enchant().Controls().coinPrice->GetColor(), GlobalData::QualityColor[c.coinRed ? 5 : 0])
        << c.level;
    EXPECT_EQ(window.Enchant().Controls().goldPrice->GetColor(), GlobalData::QualityColor[c.goldRed ? 5 : 0])
        << c.level;
    EXPECT_EQ(GradeImagesShown(), c.images) << c.grade;
    EXPECT_EQ(TextOf("EquipDevelop/Enchant/Normal/normalEnchantTitle"), c.title);
    EXPECT_EQ(TextOf("EquipDevelop/Enchant/Normal/normalEnchantVal"), c.value);
    window.Close();
  }
}

TEST_F(EquipDevelopEnchantTest, EnchantingChecksThePriceThenAsksForTheTwoBestGrades) {
  struct Case {
    const char* what;
    int32_t grade;
    const char* button;
    int32_t coin;
    int32_t gold;
    std::string tip;
    bool asks;
    int32_t enchantType;  // 0: nothing sent
  };
  // The short cases sit one below the price (9599 of 9600, 9 of 10). The other currency is 0 in
  // every case, so a button must check only its own. Grades 1 and 2 are the best and bring up the
  // question; grade 3 is the first that does not.
  const Case cases[] = {
      {"coin short", 3, "btnCoin", 9599, 0, "金币不足", false, 0},
      {"gold short", 3, "btnGold", 0, 9, "元宝不足", false, 0},
      {"grade 3 by coin at once", 3, "btnCoin", 9600, 0, "", false, 1},
      {"grade 3 by gold at once", 3, "btnGold", 0, 10, "", false, 2},
      {"grade 2 asks first", 2, "btnCoin", 9600, 0, "", true, 1},
      {"grade 1 asks first", 1, "btnGold", 0, 10, "", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user_->coin = c.coin;
    user_->gold = c.gold;
    // The recordings outlive one pass of the loop; without clearing them, the tips and requests of
    // earlier cases would be counted again.
    requests_.sent.clear();
    opens_.clear();
    EquipDevelopWindow& window = Open(Helmet(20, c.grade), 3);
    const std::string button = std::string("EquipDevelop/Enchant/Normal/") + c.button;
    Press(button);
    EXPECT_EQ(Tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    EXPECT_EQ(testsupport::IsWindowOpen(WindowID::PopupWindow), c.asks);
    if (c.asks) {
      EXPECT_EQ(Sent(), 0U);
      Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk"));
    }
    ASSERT_EQ(Sent(), c.enchantType != 0 ? 1U : 0U);
    // The pressed button disappears once its request is out and stays where the press was refused.
    EXPECT_EQ(Shown(button), c.enchantType == 0);
    if (c.enchantType != 0) {
      const auto body = requests_.Body<pb::CSEquipEnchant>("CSEquipEnchant");
      EXPECT_EQ(body.id(), 1);
      EXPECT_EQ(body.equiptype(), 1);
      EXPECT_EQ(body.enchanttype(), c.enchantType);
      EXPECT_EQ(body.index(), 0);
    }
    window.Close();
  }
}

TEST_F(EquipDevelopEnchantTest, AMagicTreasureEnchantsTheOneChosenLine) {
  user_->coin = 64000;
  Hold(kEnchantStone, 1);
  EquipDevelopWindow& window = Open(Treasure({121}), 3);
  EXPECT_TRUE(Shown("EquipDevelop/Enchant/Magic"));
  EXPECT_TRUE(Shown("EquipDevelop/Public/Cost"));
  EXPECT_EQ(TextOf("EquipDevelop/Enchant/Magic/single1/txtTitle"), "技能伤害：");
  EXPECT_EQ(TextOf("EquipDevelop/Enchant/Magic/single1/txtVal"), "1%");
  EXPECT_EQ(TextOf("EquipDevelop/Enchant/Magic/single2/txtTitle"), "无");
  EXPECT_EQ(TextOf("EquipDevelop/Enchant/Magic/single3/txtTitle"), "无");
  // The held amount drops its fraction and the price keeps it: 64000 reads as 6 on the left and
  // 6.4 on the right, both in ten thousands. Holding exactly the price is enough.
  EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost1/costVal1"), "<color=#4CFF51>6万</color>/6.4万");
  EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost2/costVal2"), "<color=#4CFF51>1</color>/1");

  Press("EquipDevelop/Enchant/Magic/btnEnchant");
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10078)})) << "nothing chosen";
  TapLine("EquipDevelop/Enchant/Magic/single1");
  TapLine("EquipDevelop/Enchant/Magic/single3");
  EXPECT_FALSE(Chosen(window, "enchant", 0)) << "a second choice clears the first";
  EXPECT_TRUE(Chosen(window, "enchant", 2));
  TapLine("EquipDevelop/Enchant/Magic/single3");
  EXPECT_FALSE(Chosen(window, "enchant", 2)) << "tapping the chosen line again clears it";
  Press("EquipDevelop/Enchant/Magic/btnEnchant");
  EXPECT_EQ(Tips().size(), 2U);
  EXPECT_EQ(Sent(), 0U);

  TapLine("EquipDevelop/Enchant/Magic/single3");
  Press("EquipDevelop/Enchant/Magic/btnEnchant");
  const auto body = requests_.Body<pb::CSEquipEnchant>("CSEquipEnchant");
  EXPECT_EQ(body.equiptype(), 2);
  EXPECT_EQ(body.enchanttype(), 1);
  EXPECT_EQ(body.index(), 2);
  EXPECT_FALSE(Shown("EquipDevelop/Enchant/Magic/btnEnchant"));

  EquipSvrData after = *window.State().equipSvrData;
  // Dropping the 0 moves 124 up from third to second place, so its 4% is expected on line two.
  after.enchantBuffId({121, 0, 124});
  ReplyWith<pb::SCEquipEnchant>(pb::SC_EQUIP_ENCHANT, after);
  // One frame more than the clip is long, so that the effect has ended before the result is read.
  StepFrames(kClipFrames + 1);
  EXPECT_EQ(Tips().back(), Text(10071));
  EXPECT_EQ(TextOf("EquipDevelop/Enchant/Magic/single2/txtVal"), "4%") << "the listener drops the empty id";
  EXPECT_FALSE(Chosen(window, "enchant", 2)) << "the redraw clears the choice";
}

TEST_F(EquipDevelopEnchantTest, AMagicEnchantNeedsCoinAndAStone) {
  Hold(kEnchantStone, 0);
  // Coin and stone are both short at first, and the coin tip shows which is checked first. The
  // second press sees the new coin without reopening the window and gets the stone tip, so the
  // refusal kept the chosen line.
  user_->coin = 63999;
  Open(Treasure({121}), 3);
  TapLine("EquipDevelop/Enchant/Magic/single1");
  Press("EquipDevelop/Enchant/Magic/btnEnchant");
  user_->coin = 64000;
  Press("EquipDevelop/Enchant/Magic/btnEnchant");
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10030), "附魔石不足"}));
  EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost2/costVal2"), "<color=#E93F48>0</color>/1");
  EXPECT_EQ(Sent(), 0U);
}

TEST_F(EquipDevelopEnchantTest, AMedalShowsAnEmptyEnchantPage) {
  Open(Piece(3, 201101, [](EquipSvrData&) {}), 3);
  EXPECT_FALSE(Shown("EquipDevelop/Enchant/Normal"));
  EXPECT_FALSE(Shown("EquipDevelop/Enchant/Magic"));
  EXPECT_FALSE(Shown("EquipDevelop/Public/Cost"));
}

TEST_F(EquipDevelopEnchantTest, ARefinedBuffStaysChosenAndIsTheOneRefined) {
  user_->coin = 1000000;
  Hold(kRefineStone, 3);
  const auto piece = Piece(1, 200106, [](EquipSvrData& p) {
    // 102 is the second of the three buffs, so line index 1 is chosen as soon as the window opens,
    // before any tap.
    p.qualityBuffId({101, 102, 103});
    p.refineBuffId = 102;
  });
  EquipDevelopWindow& window = Open(piece, 4);
  EXPECT_TRUE(Shown("EquipDevelop/Refine/refineGrid/single3"));
  EXPECT_FALSE(Shown("EquipDevelop/Refine/refineGrid/single4"));
  EXPECT_TRUE(Chosen(window, "refine", 1));
  TapLine("EquipDevelop/Refine/refineGrid/single1");
  EXPECT_FALSE(Chosen(window, "refine", 0)) << "no other line can be chosen";
  EXPECT_TRUE(Chosen(window, "refine", 1));
  TapLine("EquipDevelop/Refine/refineGrid/single2");
  EXPECT_TRUE(Chosen(window, "refine", 1)) << "nor the refined one unchosen";
  EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost1/costVal1"), "<color=#4CFF51>100万</color>/3万");
  EXPECT_EQ(TextOf("EquipDevelop/Public/Cost/cost2/costVal2"), "<color=#4CFF51>3</color>/1");
  Press("EquipDevelop/Refine/btnRefine");
  const auto body = requests_.Body<pb::CSEquipRefine>("CSEquipRefine");
  EXPECT_EQ(body.id(), 1);
  EXPECT_EQ(body.qualitybuffid(), 102);
  EXPECT_FALSE(Shown("EquipDevelop/Refine/btnRefine"));

  EquipSvrData after = *piece;
  // 105 takes the place of 102 both in the list and as the refined buff, so the refined id is
  // again on the second line and that line stays chosen.
  after.qualityBuffId({101, 105, 103});
  after.refineBuffId = 105;
  ReplyWith<pb::SCEquipRefine>(pb::SC_EQUIP_REFINE, after);
  StepFrames(kClipFrames + 1);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10069)}));
  EXPECT_TRUE(Chosen(window, "refine", 1));
  EXPECT_EQ(TextOf("EquipDevelop/Refine/refineGrid/single2/txtVal"), "2.5%");
}

TEST_F(EquipDevelopEnchantTest, AnUnrefinedPieceRefinesTheChosenLineAndSizesThePageToItsLines) {
  user_->coin = 1000000;
  Hold(kRefineStone, 1);
  // Six buffs with rows and one without, which gets no line.
  EquipDevelopWindow& window = Open(Piece(1, 200106, [](EquipSvrData& p) {
    p.qualityBuffId({101, 102, 99999, 103, 104, 105, 106});
  }), 4);
  EXPECT_TRUE(Shown("EquipDevelop/Refine/refineGrid/single6"));
  EXPECT_FALSE(Shown("EquipDevelop/Refine/refineGrid/single7"));
  // With six lines the frame is 705 high and the grid 265, against 620 and 180 in the
  // strengthening mode below: both grow by the same 85.
  EXPECT_EQ(window.Frame().Controls().developPanel->SizeDelta(), (engine::Vector2{550, 705}));
  EXPECT_EQ(window.Refine().Controls().refineGrid->SizeDelta(), (engine::Vector2{300, 265}));
  Press("EquipDevelop/Refine/btnRefine");
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10079)}));
  TapLine("EquipDevelop/Refine/refineGrid/single3");
  Press("EquipDevelop/Refine/btnRefine");
  // 103 is fourth in the list but sits on the third line, as 99999 got none; the request must
  // carry the id behind the line, not the list entry at its number.
  EXPECT_EQ(requests_.Body<pb::CSEquipRefine>("CSEquipRefine").qualitybuffid(), 103);
  // Another mode gives the frame its own size back.
  window.Close();
  Open(window.State().equipSvrData, 2);
  EXPECT_EQ(window.Frame().Controls().developPanel->SizeDelta(), (engine::Vector2{550, 620}));
  EXPECT_EQ(window.Refine().Controls().refineGrid->SizeDelta(), (engine::Vector2{300, 180}));
}

TEST_F(EquipDevelopEnchantTest, OnlyAConfigurationThatSwitchesTheHiddenModeOnRepeatsStrengtheningAndCoinEnchanting) {
  // The stocks are large so that a shortage does not end the repeats; only the mode may decide
  // that.
  Hold(kStone, 1000000);
  Hold(100001, 100000000);
  user_->coin = 100000000;
  for (const bool eggshell : {false, true}) {
    SCOPED_TRACE(eggshell);
    Configure(eggshell);
    ASSERT_EQ(GameSettings::Eggshell(), eggshell);
    requests_.sent.clear();
    opens_.clear();
    const auto helmet = Piece(1, 200104, [](EquipSvrData& p) {
      p.strengthLv = 6;
      p.enchantId = 5;
    });
    EquipDevelopWindow& window = Open(helmet, 2);
    Press("EquipDevelop/Strength/btnStrength");
    EquipSvrData after = *helmet;
    after.strengthLv = 7;
    ReplyStrength(after);
    StepFrames(kClipFrames + 1);
    if (eggshell) {
      // In the hidden mode the success to 7 shows no tip; by the time the clip is over the window
      // has sent the next request by itself, with cost2 off.
      EXPECT_TRUE(Tips().empty());
      EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSEquipEnhance", "CSEquipEnhance"}));
      EXPECT_FALSE(requests_.Body<pb::CSEquipEnhance>("CSEquipEnhance", 1).cost2());
      EXPECT_FALSE(Shown("EquipDevelop/Strength/btnStrength"));
      // A failure at 7 goes on; a success to 10 stops with its result.
      ReplyStrength(after, false);
      // No frame has been stepped since the failure, so the repeat goes out with the reply itself.
      EXPECT_EQ(Sent(), 3U);
      after.strengthLv = 10;
      ReplyStrength(after);
      StepFrames(kClipFrames + 1);
      EXPECT_EQ(Sent(), 3U);
    } else {
      EXPECT_EQ(Sent(), 1U);
    }
    // Both modes end with one tip: the normal one after its single success, the hidden one only
    // after reaching 10.
    EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10073)}));
    window.Close();

    // Coin enchanting of a common piece goes on while its grade is worse than 3.
    requests_.sent.clear();
    opens_.clear();
    // The piece is read back from the store, where the listener put the strengthened one. Its
    // grade is still 5, so the coin button sends without asking.
    Open(std::make_shared<EquipSvrData>(*DataManager::Get<EquipSvrData>(RecordKey::Int(1))), 3);
    Press("EquipDevelop/Enchant/Normal/btnCoin");
    EquipSvrData enchanted = *window.State().equipSvrData;
    enchanted.enchantId = 4;
    ReplyWith<pb::SCEquipEnchant>(pb::SC_EQUIP_ENCHANT, enchanted);
    StepFrames(kClipFrames + 1);
    // Grade 4 is still worse than 3, so the hidden mode has sent a second request; the reply with
    // grade 3 below ends the run and brings the tip.
    EXPECT_EQ(Sent(), eggshell ? 2U : 1U);
    if (eggshell) {
      EXPECT_TRUE(Tips().empty());
      enchanted.enchantId = 3;
      ReplyWith<pb::SCEquipEnchant>(pb::SC_EQUIP_ENCHANT, enchanted);
      StepFrames(kClipFrames + 1);
      EXPECT_EQ(Sent(), 2U);
    }
    EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10071)}));
    window.Close();
  }
}

}  // namespace
}  // namespace equiptest
