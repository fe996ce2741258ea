/*
 * Runs the artifact dialog from its real template, with taps as input and tips, sent requests and
 * drawn texts as output. Its tabs are numbered 1 for reset, 2 for star-up and 3 for gems, and an
 * optional second argument picks the one to open on. A test puts a piece and stacks in the store,
 * opens the window and taps. Server answers are played by changing the stored piece first and
 * raising the equipment event afterwards, since the window redraws from the store when the event
 * arrives.
 */
#include "features/equipment/ArtifactWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipHoleElement.h"
#include "proto/client/Equip.pb.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int32_t kArtifactHelmet = 200106;
constexpr int32_t kGold = 100002;
constexpr int32_t kStarStone = 100016;
constexpr int32_t kGem = 100301;

// The artifact dialog from its template over the sample star table: star 0
// costs a star stone and 5000 coin to raise and has nothing to reset; star
// 1 resets for 10 gold; star 5 is the last.
class ArtifactWindowTest : public EquipFixture {
 protected:
  ArtifactWindowTest() {
    StandIn({WindowID::BagPopupWindow});
    stagetest::LoadSampleTables({"starweight"});
  }

  // Stores the piece under id 9 on each call, so a second call within a test stands for the
  // server's update of the same piece. The last entry of buffs is the latest star's buff.
  std::shared_ptr<EquipSvrData> Piece(int32_t star, bool upStar, std::vector<int32_t> buffs) {
    auto piece = Own(9, kArtifactHelmet);
    piece->star = star;
    piece->UpStar = upStar;
    piece->artifactBuffId(std::move(buffs));
    return piece;
  }
  // The piece is the first argument and extra follows it, so a tab number passed in extra lands at
  // index 1. Frames are stepped before returning, so that callers see the laid-out window.
  ArtifactWindow& Open(const std::shared_ptr<EquipSvrData>& piece, WindowArgs extra = {}) {
    WindowArgs args{std::any(piece)};
    args.insert(args.end(), extra.begin(), extra.end());
    Window* window = Manager().OpenWindow(WindowID::ArtifactWindow, args);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<ArtifactWindow*>(window);
  }
  void TapIn(const std::string& relative) { Tap(testsupport::WindowObjectPath(WindowID::ArtifactWindow, relative)); }
  [[nodiscard]] static bool ActionShown() { return ShownIn(WindowID::ArtifactWindow, "Dialog/Recast/btnRecast"); }
  // The action button's label; empty while the button is hidden.
  [[nodiscard]] static std::string Label() {
    const engine::GameObject* label = engine::GameObject::Find(
        testsupport::WindowObjectPath(WindowID::ArtifactWindow, "Dialog/Recast/btnRecast/Animator/Text"));
    // Both a missing object and an object without a text component end as an empty string.
    const auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : std::string();
  }
};

TEST_F(ArtifactWindowTest, OpeningWithThePieceOnlyLandsOnTheResetTabWhichRefusesAPieceWithoutAGainedStar) {
  struct Case {
    const char* what;
    bool upStar;
    std::vector<int32_t> buffs;
  };
  // Both pieces are at star 1, so the refusal comes from the missing flag or the missing buff id
  // and not from the star count.
  for (const Case& c : {Case{"no star gained", false, {111}}, Case{"a gained star the server named no buff for", true, {}}}) {
    ArtifactWindow& window = Open(Piece(1, c.upStar, c.buffs));
    EXPECT_EQ(window.winType, 1) << c.what;
    EXPECT_TRUE(ShownIn(WindowID::ArtifactWindow, "Dialog/Recast")) << c.what;
    EXPECT_FALSE(ShownIn(WindowID::ArtifactWindow, "Dialog/Inlay")) << c.what;
    EXPECT_EQ(Label(), "洗星");
    EXPECT_EQ(window.equipAdd->GetText(), "无") << c.what;
    TapIn("Dialog/Recast/btnRecast");
    // Reads the last tip because tips pile up over the two passes of the loop.
    EXPECT_EQ(Tips().back(), Text(10053)) << c.what;
    EXPECT_TRUE(requests_.sent.empty()) << c.what;
    Manager().CloseWindow(WindowID::ArtifactWindow);
  }
}

TEST_F(ArtifactWindowTest, AResetSendsTheLatestStarsBuffOnceTheMaterialsAreHeld) {
  HoldStack(kGold, 5);
  // Buff 111 comes last and is the one drawn as +1% and sent in the request. The star number and
  // the order of ids are independent here, since 112 is listed first.
  ArtifactWindow& window = Open(Piece(1, true, {112, 111}));
  EXPECT_EQ(window.equipAdd->GetText(), "伤害加深+1%");
  EXPECT_EQ(window.listMaterial.texts[0]->GetText(), "<color=#E93F48>5</color>/10");
  TapIn("Dialog/Recast/btnRecast");
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10040)});

  HoldStack(kGold, 10);
  // Redraws after the stock change, so that the next tap is judged with 10 gold held against the
  // 10 needed.
  window.ShowWinData();
  TapIn("Dialog/Recast/btnRecast");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSEquipRefineStar"});
  const auto body = requests_.Body<pb::CSEquipRefineStar>("CSEquipRefineStar");
  EXPECT_EQ(body.id(), 9);
  EXPECT_EQ(body.artifactbuffid(), 111);
}

TEST_F(ArtifactWindowTest, StarUpRefusesTheLastStarAndOtherwiseAsks) {
  // Star 5 is the last one. No materials are held either, so the tip also proves that the
  // last-star check runs before the material check.
  Open(Piece(5, true, {111, 112, 113, 114, 115}), {std::any(int32_t{2})});
  EXPECT_EQ(Label(), "升星");
  TapIn("Dialog/Recast/btnRecast");
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10054)});
  Manager().CloseWindow(WindowID::ArtifactWindow);

  HoldStack(kStarStone, 1);
  ArtifactWindow& window = Open(Piece(0, false, {}), {std::any(int32_t{2})});
  EXPECT_EQ(window.listMaterial.texts[0]->GetText(), "<color=#4CFF51>1</color>/1");
  EXPECT_EQ(window.listMaterial.texts[1]->GetText(), "<color=#E93F48>0</color>/5000") << "coin counts as its stack";
  // Item 100001 is coin. The window counts it as an item stack here, so the test holds a stack of
  // 5000 and leaves the user's coin field alone.
  HoldStack(100001, 5000);
  window.ShowWinData();
  TapIn("Dialog/Recast/btnRecast");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSEquipUpgradeStar"});
  EXPECT_EQ(requests_.Body<pb::CSEquipUpgradeStar>("CSEquipUpgradeStar").id(), 9);
}

TEST_F(ArtifactWindowTest, TheButtonHidesDuringTheResultAndATabChangeShowsItAgain) {
  ArtifactWindow& window = Open(Piece(1, true, {111}));
  // Changes the stored piece before the event is raised. In the opposite order the window would
  // redraw the old star.
  Piece(2, true, {111, 113});
  // The event carries 0 although the piece has id 9. Star 2 still appears, so the window looks the
  // piece up by the id it already holds.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipUpStar, 0);
  EXPECT_FALSE(ActionShown());
  EXPECT_TRUE(Playing(window.EquipEffect));
  EXPECT_EQ(window.equipSvrData->star, 2) << "the piece is read again by its own id";

  // Changing tab while the effect plays brings the button back at once, but the effect goes on and
  // its tip is still to come.
  TapIn("Dialog/Table/Tab2");
  EXPECT_EQ(window.winType, 2);
  EXPECT_TRUE(ActionShown());
  EXPECT_EQ(Label(), "升星");
  TapIn("Dialog/Table/Tab2");  // the current tab again: nothing
  EXPECT_EQ(window.winType, 2);

  EXPECT_TRUE(Tips().empty());
  // The success tip waits for the effect to end. The extra 0.1 seconds steps safely past the last
  // frame.
  input_->StepSeconds(PlayLength(window.EquipEffect) + 0.1);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10051)});
  EXPECT_FALSE(Playing(window.EquipEffect));
  EXPECT_EQ(window.equipAdd->GetText(), "伤害加深+3%");

  // The reset event follows the same path, with its own tip at the end of the effect. The stored
  // piece is left unchanged, so only the tip is checked.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipResetStar, 9);
  input_->StepSeconds(PlayLength(window.EquipEffect) + 0.1);
  EXPECT_EQ(Tips().back(), Text(10052));
}

TEST_F(ArtifactWindowTest, TheGemTabDrawsEachHoleFromDicHoleAndRedrawsOnAHole) {
  auto piece = Piece(0, false, {});
  // A key in dicHole means the hole is drilled: value 0 leaves it empty and any other value is the
  // gem's item id. Hole 2 gets no key at all.
  piece->dicHole[0] = 0;
  piece->dicHole[1] = kGem;
  ArtifactWindow& window = Open(piece, {std::any(int32_t{3})});
  EXPECT_FALSE(ShownIn(WindowID::ArtifactWindow, "Dialog/Recast"));
  ASSERT_EQ(window.listHole.size(), 3u);
  // Reads the cell afresh at each call, so the same helper serves before and after the redraw. The
  // icon is hidden only for a drilled, empty hole, while an undrilled one shows it.
  const auto state = [&](std::size_t k) {
    const EquipHoleElement& cell = *window.listHole[k];
    return std::pair{cell.holeVal->GetText(), cell.Icon->GetGameObject().ActiveSelf()};
  };
  EXPECT_EQ(state(0), (std::pair<std::string, bool>{"未镶嵌", false}));
  EXPECT_EQ(state(1), (std::pair<std::string, bool>{"可镶嵌在装备上", true}));
  EXPECT_EQ(state(2), (std::pair<std::string, bool>{"未打孔", true})) << "a hole missing from dicHole is undrilled";
  EXPECT_EQ(window.listHole[1]->DiaId, kGem);

  // The new hole is drilled on a copy that is then stored, so the object passed to Open is not
  // edited here. The cell changes only if the window picks up the stored record.
  auto drilled = std::make_shared<EquipSvrData>(*piece);
  drilled->dicHole[2] = 0;
  DataManager::AddOrUpdateSvrData(drilled);
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipHole, 9);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10050)});
  EXPECT_EQ(state(2), (std::pair<std::string, bool>{"未镶嵌", false}));

  // The filled hole's tap opens the item popup in the gem mode with the gem.
  TapIn("Dialog/Inlay/hole2");
  const auto opens = OpensOf(WindowID::BagPopupWindow);
  ASSERT_EQ(opens.size(), 1u);
  ASSERT_EQ(opens[0].size(), 4u);
  EXPECT_EQ(std::any_cast<int32_t>(opens[0][1]), 7);
  EXPECT_EQ(std::any_cast<int32_t>(opens[0][2]), 1);
}

}  // namespace
}  // namespace equiptest
