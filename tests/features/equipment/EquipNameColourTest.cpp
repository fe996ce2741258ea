// Every view that heads a piece with its name colours the name by the
// piece's own quality: the detail panel and the development, level-up and
// artifact windows.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "EquipFixture.h"
#include "data/GlobalData.h"
#include "engine/ui/Text.h"
#include "features/equipment/ArtifactWindow.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoWindow.h"
#include "features/equipment/EquipUpgradeWindow.h"

namespace equiptest {
namespace {

// Only the bag popup is stood in for, so the four windows of the table below are the real ones and
// their own name texts can be read.
class EquipNameColourTest : public EquipFixture {
 protected:
  EquipNameColourTest() {
    StandIn({WindowID::BagPopupWindow});
    stagetest::LoadSampleTables({"starweight"});
  }
};

// The windows keep their name text in different places, so each case brings its own way to reach
// it, and one loop then checks them all by the same rule.
TEST_F(EquipNameColourTest, ThePiecesNameTakesTheColourOfItsQualityInEveryHeader) {
  struct Case {
    const char* what;
    WindowID id;
    int32_t csvId;
    WindowArgs extra;
    std::function<engine::ui::Text*(Window&)> name;
  };
  // Only the development window is given an argument beyond the piece.
  const Case cases[] = {
      {"detail panel", WindowID::EquipInfoWindow, 200102, {},
       [](Window& w) { return static_cast<EquipInfoWindow&>(w).curEquipInfo->equipName.Get(); }},
      {"development window", WindowID::EquipDevelopWindow, 200102, {std::any(int32_t{1})},
       [](Window& w) { return static_cast<EquipDevelopWindow&>(w).Frame().Controls().equipName.Get(); }},
      {"level-up window", WindowID::EquipUpgradeWindow, 201101, {},
       [](Window& w) { return static_cast<EquipUpgradeWindow&>(w).equipName.Get(); }},
      {"artifact window", WindowID::ArtifactWindow, 200106, {},
       [](Window& w) { return static_cast<ArtifactWindow&>(w).equipName.Get(); }},
  };
  for (const Case& c : cases) {
    // Two qualities make a fixed colour fail: 2 must give QualityColor[1] and 5 must give
    // QualityColor[4], as the table starts at quality 1.
    for (const int32_t quality : {2, 5}) {
      auto piece = Own(1, c.csvId);
      piece->quality = quality;
      Store(*piece);
      // The window gets a copy made after the quality is set, so the argument and the stored piece
      // agree.
      WindowArgs args{std::any(std::make_shared<EquipSvrData>(*piece))};
      args.insert(args.end(), c.extra.begin(), c.extra.end());
      Window* window = Manager().OpenWindow(c.id, args);
      ASSERT_NE(window, nullptr) << c.what;
      StepFrames();
      engine::ui::Text* name = c.name(*window);
      ASSERT_NE(name, nullptr) << c.what;
      EXPECT_EQ(name->GetColor(), GlobalData::QualityColor[quality - 1]) << c.what << ", quality " << quality;
      EXPECT_FALSE(name->GetText().empty()) << c.what;
      // Closed every round, so the next quality is read from a newly opened window.
      Manager().CloseWindow(c.id);
    }
  }
}

}  // namespace
}  // namespace equiptest
