/*
 * Checks how a hole cell of a piece looks and what a tap on it opens, for the three states a hole
 * can have: undrilled, empty and filled with a gem. The fixture builds three cells on a host
 * window and draws a piece onto them; the tests then read text and picture back or tap a cell by
 * its path. Windows opened by a tap are replaced by recorders, so the tests look at the arguments
 * passed to them and not at their contents.
 */
#include "features/equipment/EquipHoleElement.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/ElementFactory.h"

namespace equiptest {
namespace {

// Needs a row in the loaded item table: HoldGem looks it up, and the tap test expects the stack
// made for a filled hole to have one.
constexpr int32_t kHoleGem = 100301;

// Three hole cells on a stand-in window, drawn the way the artifact window
// draws them: first undrilled, then each hole the piece lists.
class EquipHoleElementTest : public EquipFixture {
 protected:
  EquipHoleElementTest() {
    StandIn({WindowID::BagPopupWindow, WindowID::PopupWindow, WindowID::HelpWindow});
    // Atlases of the two pictures a cell shows.
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<icon_testing::PlaceholderSprites>());
    // Each atlas lists the one sprite the tests ask for by name, so a cell that picks another
    // picture fails the sprite check.
    AddTemplate("Art/Atlas/main", R"({ "name": "main", "components": [ { "type": "SpriteMap",
        "spriteList": ["Art/Atlas/main/ui_main_lock01"], "list": ["ui_main_lock01"] } ] })");
    AddTemplate("Art/Atlas/icon", R"({ "name": "icon", "components": [ { "type": "SpriteMap",
        "spriteList": ["Art/Atlas/icon/item_100399"], "list": ["item_100399"] } ] })");
    Window* host = Manager().OpenWindow(WindowID::HelpWindow);
    for (int n = 0; n < 3; ++n) {
      auto* cell = ElementFactory::Make<EquipHoleElement>(EquipHoleElement::kTemplatePath, host->GetTransform(), "test");
      // TapHole finds the cells by these names. They stand 100 apart in height, so that a tap
      // lands on the intended one.
      cell->GetGameObject().SetName("hole" + std::to_string(n));
      cell->GetTransform().SetLocalPosition({0, 200.0f - 100.0f * static_cast<float>(n), 0});
      cells_.push_back(cell);
    }
    StepFrames();
  }
  // The order matters. The first pass sets all three cells to -1, undrilled, and the second
  // overwrites the holes the piece lists, so a hole missing from dicHole stays undrilled and
  // nothing is left from an earlier drawing. A hole number above 2 throws at the at() call.
  void Draw(const EquipSvrData& piece) {
    for (int32_t i = 0; i < 3; ++i) cells_[static_cast<std::size_t>(i)]->ShowHoleInfo(piece, i, -1);
    for (const auto& [hole, value] : piece.dicHole) cells_.at(static_cast<std::size_t>(hole))->ShowHoleInfo(piece, hole, value);
  }
  [[nodiscard]] std::string ValueOf(int n) const { return cells_[static_cast<std::size_t>(n)]->holeVal->GetText(); }
  [[nodiscard]] bool IconShown(int n) const {
    return cells_[static_cast<std::size_t>(n)]->Icon->GetGameObject().ActiveSelf();
  }
  [[nodiscard]] std::string Sprite(int n) const {
    const engine::Sprite* sprite = cells_[static_cast<std::size_t>(n)]->Icon->GetSprite();
    // An icon without a sprite reads as an empty name instead of failing on a null pointer.
    return sprite ? sprite->Name() : "";
  }
  void TapHole(int n) { Tap(testsupport::WindowObjectPath(WindowID::HelpWindow, "hole" + std::to_string(n))); }
  std::shared_ptr<EquipSvrData> Sword(std::initializer_list<std::pair<int32_t, int32_t>> holes) {
    auto piece = Own(7, 200406);
    for (const auto& [hole, value] : holes) piece->dicHole[hole] = value;
    return piece;
  }
  // The stack id is separate from the gem id, unlike in HoldStack, because the tap test depends on
  // that difference.
  static void HoldGem(int32_t stackId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = stackId;
    stack->CsvId = kHoleGem;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(kHoleGem));
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }

  // Plain pointers to cells that live under the host window, so they are valid while that window
  // exists.
  std::vector<EquipHoleElement*> cells_;
};

TEST_F(EquipHoleElementTest, EachHoleShowsItsState) {
  Draw(*Sword({}));
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(ValueOf(n), "未打孔") << n;
    EXPECT_TRUE(IconShown(n)) << n;
    EXPECT_EQ(Sprite(n), "ui_main_lock01") << n;
  }
  // The $ in the description stands for a line break, and the icon name matches the atlas set up
  // by the fixture.
  testsupport::AddRow<ItemCsvData>("100399,测试宝石,4,3,2,item_100399,2,0,,2000000000,,131,,A$B,");
  // Redraws the cells that just showed the lock: hole 0 must hide its icon, hole 1 must swap it
  // for the gem, and hole 2 must keep it.
  Draw(*Sword({{0, 0}, {1, 100399}}));
  EXPECT_EQ(ValueOf(0), "未镶嵌");
  EXPECT_FALSE(IconShown(0));
  EXPECT_EQ(ValueOf(1), "A\nB") << "a gem's description, on two lines";
  EXPECT_TRUE(IconShown(1));
  EXPECT_EQ(Sprite(1), "item_100399") << "the full-size icon";
  EXPECT_EQ(ValueOf(2), "未打孔");
}

TEST_F(EquipHoleElementTest, ATapOpensTheStepOfTheHolesState) {
  const auto sword = Sword({{0, 0}, {1, kHoleGem}});
  Draw(*sword);

  TapHole(2);
  ASSERT_EQ(OpensOf(WindowID::PopupWindow).size(), 1U) << "the socket-opening popup for an undrilled hole";

  TapHole(0);
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text(10031)})) << "no gem held";
  EXPECT_TRUE(OpensOf(WindowID::BagPopupWindow).empty());

  // With a gem in the bag the same tap on the same empty hole now opens the bag popup instead of
  // showing a tip.
  HoldGem(55, 2);
  TapHole(0);
  ASSERT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1U);
  const WindowArgs empty = OpensOf(WindowID::BagPopupWindow).back();
  ASSERT_EQ(empty.size(), 3U);
  EXPECT_EQ(std::any_cast<int32_t>(empty[0]), 7);
  EXPECT_EQ(std::any_cast<int32_t>(empty[1]), 7);
  // The third argument is the hole number, counted from 0.
  EXPECT_EQ(std::any_cast<int32_t>(empty[2]), 0);

  // The stack held under the gem's own id goes with the filled hole; the
  // player's stack 55 of that gem has another id, so a stack of 1 is made.
  TapHole(1);
  WindowArgs filled = OpensOf(WindowID::BagPopupWindow).back();
  ASSERT_EQ(filled.size(), 4U);
  EXPECT_EQ(std::any_cast<int32_t>(filled[2]), 1);
  auto gem = std::any_cast<std::shared_ptr<ItemSvrData>>(filled[3]);
  EXPECT_EQ(gem->Id, kHoleGem);
  EXPECT_EQ(gem->CsvId, kHoleGem);
  EXPECT_EQ(gem->Count, 1);
  EXPECT_NE(gem->ItemCsv, nullptr);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(RecordKey::Int(kHoleGem)), nullptr) << "the made stack is not stored";

  // Now a stack exists under the gem's own id, so the stored one with its count of 4 is passed and
  // no stack of 1 is made.
  HoldGem(kHoleGem, 4);
  TapHole(1);
  filled = OpensOf(WindowID::BagPopupWindow).back();
  EXPECT_EQ(std::any_cast<std::shared_ptr<ItemSvrData>>(filled[3])->Count, 4);
  // Five taps were made, on holes 2, 0, 0, 1 and 1. Each sounds, the one refused with a tip
  // included.
  EXPECT_EQ(Sounds(), std::vector<std::string>(5, "ui_Button01"));
}

}  // namespace
}  // namespace equiptest
